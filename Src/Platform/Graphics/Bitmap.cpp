/*
 * Holds a bitmap as one QImage beside its own size and pixel format, and moves it between depths,
 * sizes and file data. Loading, resizing and changing the depth build the new image before the
 * members are set, so a throw on the way leaves the bitmap as it was. ScanLine() hands out raw
 * rows and sets m_rowsWritten; from then on the fourth bytes of RGB32 pixels may hold anything.
 * Painting, masking, saving and changing the depth therefore take their pixels through
 * CleanImage().
 */
#include "Platform/Graphics/Bitmap.h"

#include "Platform/Graphics/BMPCodec.h"
#include "Platform/Graphics/ImageFile.h"
#include "Platform/Graphics/PixelMemory.h"
#include "Platform/Runtime/Resources.h"
#include "Platform/Runtime/Stream.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace Lumora {

namespace {

QImage::Format ImageFormatOf(TPixelFormat format)
{
    switch (format) {
    case pf1bit: return QImage::Format_Mono;
    case pf4bit:
    case pf8bit: return QImage::Format_Indexed8;
    case pf15bit: return QImage::Format_RGB555;
    case pf16bit: return QImage::Format_RGB16;
    case pf24bit: return QImage::Format_BGR888;
    default: return QImage::Format_RGB32;
    }
}

TPixelFormat PixelFormatOf(const QImage& image)
{
    // pf4bit is left out because it shares Format_Indexed8 with pf8bit, so an indexed image counts
    // as pf8bit. A palette with a translucent entry gives the image an alpha channel, and it ends
    // as pf32bit.
    for (const TPixelFormat format : {pf1bit, pf8bit, pf15bit, pf16bit, pf24bit}) {
        if (image.format() == ImageFormatOf(format) && !image.hasAlphaChannel())
            return format;
    }
    return pf32bit;
}

bool HasPalette(TPixelFormat format)
{
    return format == pf1bit || format == pf4bit || format == pf8bit;
}

QList<QRgb> SixteenColors()
{
    QList<QRgb> colors;
    for (const int level : {128, 255}) {
        // Bits 0, 1 and 2 switch on red, green and blue: 3 at level 128 gives (128, 128, 0) at
        // index 3, and 1 at level 255 gives pure red at index 9.
        for (int channels = 0; channels < 8; ++channels)
            colors.append(qRgb(channels & 1 ? level : 0, channels & 2 ? level : 0, channels & 4 ? level : 0));
    }
    colors[8] = qRgb(192, 192, 192);  // in place of a second black
    return colors;
}

QImage Converted(const QImage& image, TPixelFormat format)
{
    // Alpha survives only where the target is held in 32 bits; for the others the step through
    // RGB32 drops it before the colours are reduced.
    if (image.isNull() || (image.hasAlphaChannel() && ImageFormatOf(format) == QImage::Format_RGB32))
        return image;
    const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    QImage result = format == pf4bit ? opaque.convertToFormat(QImage::Format_Indexed8, SixteenColors())
                                     : opaque.convertToFormat(ImageFormatOf(format), Qt::ThresholdDither);
    if (result.isNull())
        throw EImageTooLarge(image.width(), image.height());
    return result;
}

}  // namespace

TBitmap::TBitmap(int width, int height, TPixelFormat format) : m_format(format)
{
    // m_format has to be set by now, since SetSize() converts the new white pixels to it.
    SetSize(width, height);
}

std::optional<TBitmap> TBitmap::FromResource(const QString& name)
{
    const QString path = FindResource(name);
    if (QImage image; !path.isEmpty() && image.load(path))
        return TBitmap(std::move(image));
    return std::nullopt;
}

void TBitmap::SetImage(QImage image)
{
    const QSize size = image.size();
    const TPixelFormat format = PixelFormatOf(image);
    if (format == pf32bit)
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // A failed conversion leaves a null image, which shows as a changed size.
    if (image.size() != size)
        throw EImageTooLarge(size.width(), size.height());
    m_image = std::move(image);
    m_width = size.width();
    m_height = size.height();
    m_format = format;
    m_rowsWritten = false;
    m_fullSize = QSize();
}

void TBitmap::SetReducedImage(QImage image, QSize fullSize)
{
    // Has to come first, because SetImage() clears m_fullSize. A picture of 4000 x 3000 shrunk to
    // 1000 x 750 then keeps 4000 x 3000 as its full size.
    SetImage(std::move(image));
    if (fullSize != QSize(m_width, m_height))
        m_fullSize = fullSize;
}

void TBitmap::SetSize(int width, int height)
{
    if (width == m_width && height == m_height)
        return;
    // Cropping needs both sides to fit: 10 x 10 to 20 x 5 takes the other branch. So does 0 x 0,
    // which copy() would take for the whole image.
    if (width <= m_width && height <= m_height && width > 0 && height > 0) {
        m_image = m_image.copy(0, 0, width, height);
    } else {
        TBitmap32 grown(width, height, clWhite32);
        grown.CopyFrom(0, 0, BoundsRect(), ToBitmap32());
        const bool alpha = m_image.hasAlphaChannel();
        m_image = Converted(alpha ? grown.Image() : grown.Image().convertToFormat(QImage::Format_RGB32), m_format);
    }
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_fullSize = QSize();
}

void TBitmap::SetPixelFormat(TPixelFormat format)
{
    if (format == m_format)
        return;
    m_image = Converted(CleanImage(), format);
    m_format = format;
}

QImage TBitmap::CleanImage() const
{
    if (!m_rowsWritten || m_image.format() != QImage::Format_RGB32)
        return m_image;
    QImage image = m_image;
    // Converting RGB32 to RGB32 would change nothing. Read as ARGB32, the pixels do get converted,
    // which sets each fourth byte to 255; m_image itself keeps its bytes.
    image.reinterpretAsFormat(QImage::Format_ARGB32);
    return std::move(image).convertToFormat(QImage::Format_RGB32);
}

TColor TBitmap::TransparentColor() const
{
    if (m_transparentColor)
        return *m_transparentColor;
    // Without pixels there is no alpha channel, so pixel() is not asked for row -1, and Pixel()
    // answers clNone.
    const bool translucent = m_image.hasAlphaChannel() && qAlpha(m_image.pixel(0, m_height - 1)) < 255;
    return translucent ? clNone : Pixel(0, m_height - 1);
}

TBitmap32 TBitmap::Masked(TColor color) const
{
    TBitmap32 result = Empty() ? TBitmap32(m_width, m_height) : TBitmap32(CleanImage());
    if (color != clNone) {
        const TColor32 key = Color32(color);
        // The comparison covers all 32 bits, so a stray fourth byte would keep a pixel from
        // matching.
        std::ranges::replace(std::span(result.Bits(), std::size_t(m_width) * m_height), key, SetAlpha(key, 0));
    }
    return result;
}

const Byte* TBitmap::ConstScanLine(int y) const
{
    CheckIndex(y, m_height);
    return m_image.constScanLine(y);
}

Byte* TBitmap::ScanLine(int y)
{
    CheckIndex(y, m_height);
    DetachImage(m_image);
    // Set even if the caller only reads, as writes through the pointer go unseen.
    m_rowsWritten = true;
    return m_image.scanLine(y);
}

TColor TBitmap::Pixel(int x, int y) const
{
    return m_image.valid(x, y) ? WinColor(m_image.pixel(x, y)) : clNone;
}

QImage& TBitmap::PaintDevice()
{
    if (HasPalette(m_format))
        SetPixelFormat(pfDevice);
    // Cleaning may move the pixels to new memory, so pointers from earlier ScanLine() calls must
    // not be used afterwards.
    m_image = CleanImage();
    m_rowsWritten = false;
    return m_image;
}

void TBitmap::LoadFromStream(TStream& stream)
{
    // A class for another format is decoded by Qt.
    if (std::strcmp(FileFormat(), "bmp") == 0)
        SetImage(DecodeBMP(stream).Image);
    else
        SetImage(DecodeImage(stream, FileFormat()));
}

void TBitmap::LoadReducedFromStream(TStream& stream, const TNeededSize& neededSize)
{
    // Other formats are decoded at full size, and the needed size is ignored.
    if (std::strcmp(FileFormat(), "bmp") != 0) {
        LoadFromStream(stream);
        return;
    }
    TReducedImage decoded = DecodeBMP(stream, neededSize);
    SetReducedImage(std::move(decoded.Image), decoded.FullSize);
}

void TBitmap::SaveToStream(TStream& stream) const
{
    stream.WriteBytes(EncodeImage(CleanImage(), FileFormat()));
}

}  // namespace Lumora
