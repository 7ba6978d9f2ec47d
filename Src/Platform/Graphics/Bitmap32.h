#pragma once

#include "Platform/Graphics/Blend.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Graphics/Resample.h"

#include <QImage>

#include <functional>
#include <optional>

namespace Lumora {

/// Stores in back what front makes of it.
using TPixelCombineEvent = std::function<void(TColor32 front, TColor32& back, int masterAlpha)>;

/// A picture of TColor32 pixels with straight alpha; rows follow each other without a gap, top first.
///
/// It is a value: copies share their pixels until one is written to, which ends the life of pointers from Bits().
/// All drawing clips, and empty or inverted rectangles draw nothing. Lines are in Lines.h, QPainter in Canvas.h.
class TBitmap32 {
public:
    /// @name How this bitmap is drawn onto others
    /// @{
    TDrawMode DrawMode = dmOpaque;
    int MasterAlpha = 255;
    TStretchFilter StretchFilter = sfNearest;
    TPixelCombineEvent OnPixelCombine;
    /// @}

    TBitmap32() = default;
    /// Throws EImageTooLarge.
    TBitmap32(int width, int height, TColor32 color = 0);
    /// Shares the pixels of an ARGB32 or RGB32 image and converts any other.
    explicit TBitmap32(QImage image);
    // No moves: they would leave a size without pixels, and copies are cheap.
    TBitmap32(const TBitmap32&) = default;
    TBitmap32& operator=(const TBitmap32&) = default;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Empty() const { return m_width == 0 || m_height == 0; }
    TRect BoundsRect() const { return {0, 0, m_width, m_height}; }
    /// Another size gives transparent black pixels and lifts the clip rectangle. Throws EImageTooLarge.
    void SetSize(int width, int height);

    /// Limits all drawing onto this bitmap.
    TRect ClipRect() const { return m_clip ? m_clip->Intersected(BoundsRect()) : BoundsRect(); }
    void SetClipRect(const TRect& rect) { m_clip = rect; }
    void ResetClipRect() { m_clip.reset(); }

    const TColor32* ConstBits() const { return reinterpret_cast<const TColor32*>(m_image.constBits()); }
    const TColor32* ConstScanLine(int y) const { return ConstBits() + std::ptrdiff_t(y) * m_width; }
    /// For writing; fetch it once, not for every pixel.
    TColor32* Bits();
    TColor32* ScanLine(int y) { return Bits() + std::ptrdiff_t(y) * m_width; }
    /// 0 outside the bitmap.
    TColor32 Pixel(int x, int y) const { return BoundsRect().Contains({x, y}) ? ConstScanLine(y)[x] : 0; }
    void SetPixel(int x, int y, TColor32 color);

    /// Shares the pixels.
    const QImage& Image() const { return m_image; }
    /// The pixels with their alpha ignored, for showing on the screen. Valid until the bitmap changes.
    QImage OpaqueView() const;
    bool SamePixels(const TBitmap32& other) const;

    /// Sets every pixel, whatever the clip rectangle.
    void Clear(TColor32 color = clBlack32);
    /// Makes every pixel opaque.
    void ResetAlpha();
    /// Moves the content; the pixels it uncovers stay as they were.
    void Roll(int dx, int dy);

    /// Sets the pixels to the colour.
    void FillRectS(const TRect& rect, TColor32 color);
    /// Blends the colour over the pixels.
    void FillRectTS(const TRect& rect, TColor32 color);

    /// @name Drawing another bitmap, by its draw mode, master alpha and stretch filter
    /// At equal sizes no filter is used and nothing is allocated.
    /// @{
    void Draw(int x, int y, const TBitmap32& source) { Draw(x, y, source.BoundsRect(), source); }
    void Draw(int x, int y, const TRect& sourceRect, const TBitmap32& source);
    void Draw(const TRect& destRect, const TBitmap32& source) { Draw(destRect, source.BoundsRect(), source); }
    void Draw(const TRect& destRect, const TRect& sourceRect, const TBitmap32& source);
    /// @}

    /// Copies pixels, alpha included, whatever the source's draw mode.
    void CopyFrom(int x, int y, const TRect& sourceRect, const TBitmap32& source);
    /// A new bitmap with the pixels scaled, whatever the draw mode. Throws EImageTooLarge.
    TBitmap32 Scaled(int width, int height, TStretchFilter filter) const;

    /// Puts a block of pixels onto another the way this bitmap is drawn.
    void Combine(const TPixelTransfer& block) const;

private:
    void Allocate(int width, int height);
    TPixelTransfer ClipTransfer(int x, int y, const TRect& sourceRect, const TBitmap32& source);

    QImage m_image;
    int m_width = 0;
    int m_height = 0;
    std::optional<TRect> m_clip;
};

}  // namespace Lumora
