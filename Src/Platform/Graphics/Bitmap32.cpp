/*
 * Keeps a picture in a QImage whose rows have no padding, and fills it, shifts it and draws other
 * bitmaps onto it. Pointers for writing come from Bits(), which makes sure that the image is
 * marked ARGB32. At equal sizes ClipTransfer turns the rectangles into pointers with strides, and
 * the source's Combine applies the source's own draw mode. Stretched draws go through Resample,
 * which hands runs of pixels to the same Combine.
 */
#include "Platform/Graphics/Bitmap32.h"

#include "Platform/Graphics/PixelMemory.h"

#include <cstring>
#include <span>

namespace Lumora {

TBitmap32::TBitmap32(int width, int height, TColor32 color)
{
    Allocate(width, height);
    Clear(color);
}

TBitmap32::TBitmap32(QImage image) : m_image(std::move(image)), m_width(m_image.width()), m_height(m_image.height())
{
    if (m_image.format() != QImage::Format_RGB32)
        m_image.convertTo(QImage::Format_ARGB32);
    // ScanLine() steps by m_width pixels, so an image with other row lengths is copied into one
    // without padding.
    if (m_image.bytesPerLine() != m_width * qsizetype(sizeof(TColor32)))
        m_image = m_image.copy();
    // The sizes were read before the conversions, so a null image that still has a size means that
    // one of them failed.
    if (m_image.isNull() && !Empty())
        throw EImageTooLarge(m_width, m_height);
}

void TBitmap32::Allocate(int width, int height)
{
    // Comes first, so that a throw leaves the old image and sizes in step.
    m_image = AllocateImage(width, height, QImage::Format_ARGB32);
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
}

void TBitmap32::SetSize(int width, int height)
{
    if (width == m_width && height == m_height)
        return;
    Allocate(width, height);
    Clear(0);
    ResetClipRect();
}

TColor32* TBitmap32::Bits()
{
    DetachImage(m_image);
    // Pixels written from now on may carry alpha, which an RGB32 image ignores. The data itself is
    // not converted.
    if (m_image.format() == QImage::Format_RGB32)
        m_image.reinterpretAsFormat(QImage::Format_ARGB32);
    return reinterpret_cast<TColor32*>(m_image.bits());
}

void TBitmap32::SetPixel(int x, int y, TColor32 color)
{
    if (ClipRect().Contains({x, y}))
        ScanLine(y)[x] = color;
}

QImage TBitmap32::OpaqueView() const
{
    return {m_image.constBits(), m_width, m_height, m_image.bytesPerLine(), QImage::Format_RGB32};
}

bool TBitmap32::SamePixels(const TBitmap32& other) const
{
    return BoundsRect() == other.BoundsRect() && std::equal(ConstBits(), ConstScanLine(m_height), other.ConstBits());
}

void TBitmap32::Clear(TColor32 color)
{
    // A shared image gets a new buffer, which spares copying pixels that the fill would overwrite
    // at once.
    if (!m_image.isDetached() || m_image.format() != QImage::Format_ARGB32)
        Allocate(m_width, m_height);
    m_image.fill(color);
}

void TBitmap32::ResetAlpha()
{
    if (m_image.format() == QImage::Format_RGB32)
        return;
    for (TColor32& pixel : std::span(Bits(), std::size_t(m_width) * m_height))
        pixel |= clBlack32;
}

void TBitmap32::Roll(int dx, int dy)
{
    const TRect dest = BoundsRect().Moved(dx, dy).Intersected(BoundsRect());
    for (int row = 0; row < dest.Height(); ++row) {
        // Content moving down is taken from the bottom up, so that a row is read before it is
        // overwritten: with dy 1 and a height of 4, row 3 takes row 2, then 2 takes 1 and 1 takes
        // 0.
        const int y = dy > 0 ? dest.Bottom - 1 - row : dest.Top + row;
        TColor32* to = ScanLine(y) + dest.Left;
        std::memmove(to, ConstScanLine(y - dy) + (dest.Left - dx), dest.Width() * sizeof(TColor32));
    }
}

void TBitmap32::FillRectS(const TRect& rect, TColor32 color)
{
    const TRect area = rect.Intersected(ClipRect());
    if (area.IsEmpty())
        return;
    TColor32* first = ScanLine(area.Top) + area.Left;
    std::fill_n(first, area.Width(), color);
    // The filled row serves as the source for the rows below it, repeated by the stride of 0.
    if (area.Height() > 1)
        CombinePixels(dmOpaque, {first, 0, first + m_width, m_width, area.Width(), area.Height() - 1});
}

void TBitmap32::FillRectTS(const TRect& rect, TColor32 color)
{
    const TRect area = rect.Intersected(ClipRect());
    std::array<TColor32, 256> row;
    row.fill(color);
    // One short row, repeated downwards, covers the area in strips: a width of 600 takes strips of
    // 256, 256 and 88.
    for (int x = area.Left; x < area.Right; x += int(row.size())) {
        const int width = std::min(int(row.size()), area.Right - x);
        CombinePixels(dmBlend, {row.data(), 0, ScanLine(area.Top) + x, m_width, width, area.Height()});
    }
}

TPixelTransfer TBitmap32::ClipTransfer(int x, int y, const TRect& sourceRect, const TBitmap32& source)
{
    // The difference of two ints may not fit in an int. With x at -10 and a source from 0 to 50,
    // dx is -10, the target keeps columns 0 to 40, and reading starts at source column 10.
    const Int64 dx = Int64(x) - sourceRect.Left;
    const Int64 dy = Int64(y) - sourceRect.Top;
    const TRect dest = sourceRect.Intersected(source.BoundsRect()).Moved(dx, dy).Intersected(ClipRect());
    if (dest.IsEmpty())
        return {};
    return {source.ConstScanLine(int(dest.Top - dy)) + (dest.Left - dx),
            source.m_width,
            ScanLine(dest.Top) + dest.Left,
            m_width,
            dest.Width(),
            dest.Height()};
}

void TBitmap32::Combine(const TPixelTransfer& block) const
{
    // Without a handler, dmCustom goes to CombinePixels, which copies the pixels. The handler gets
    // MasterAlpha unclamped.
    if (DrawMode == dmCustom && OnPixelCombine) {
        for (int y = 0; y < block.Height; ++y) {
            for (int x = 0; x < block.Width; ++x)
                OnPixelCombine(block.Source[y * block.SourceStride + x], block.Dest[y * block.DestStride + x],
                               MasterAlpha);
        }
    } else {
        CombinePixels(DrawMode, block, MasterAlpha);
    }
}

void TBitmap32::Draw(int x, int y, const TRect& sourceRect, const TBitmap32& source)
{
    // The copy has the same draw settings and keeps the old pixels, so that source and target do
    // not overlap once this bitmap is written to.
    if (&source == this)
        Draw(x, y, sourceRect, TBitmap32(source));
    else
        source.Combine(ClipTransfer(x, y, sourceRect, source));
}

void TBitmap32::CopyFrom(int x, int y, const TRect& sourceRect, const TBitmap32& source)
{
    if (&source == this)
        CopyFrom(x, y, sourceRect, TBitmap32(source));
    else
        CombinePixels(dmOpaque, ClipTransfer(x, y, sourceRect, source));
}

void TBitmap32::Draw(const TRect& destRect, const TRect& sourceRect, const TBitmap32& source)
{
    if (destRect.Width() == sourceRect.Width() && destRect.Height() == sourceRect.Height()) {
        Draw(destRect.Left, destRect.Top, sourceRect, source);
    } else if (&source == this) {
        Draw(destRect, sourceRect, TBitmap32(source));
    } else {
        TColor32* bits = Bits();
        const TStretch stretch{source.ConstBits(), source.m_width, source.m_height,     sourceRect,
                               destRect,           ClipRect(),     source.StretchFilter};
        // Each run is a block one row high, so its strides of 0 are never stepped by.
        Resample(stretch, source.DrawMode != dmCustom, [&](int x, int y, const TColor32* pixels, int count) {
            source.Combine({pixels, 0, bits + std::ptrdiff_t(y) * m_width + x, 0, count, 1});
        });
    }
}

TBitmap32 TBitmap32::Scaled(int width, int height, TStretchFilter filter) const
{
    if (Empty())
        return {width, height};
    // Built from the image alone, so it has the default opaque mode whatever this bitmap's
    // settings are.
    TBitmap32 source(m_image);
    if (width == m_width && height == m_height)
        return source;
    source.StretchFilter = filter;
    TBitmap32 result;
    result.Allocate(width, height);
    result.Draw(result.BoundsRect(), source);
    return result;
}

}  // namespace Lumora
