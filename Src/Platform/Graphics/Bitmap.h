#pragma once

#include "Platform/Graphics/Graphic.h"

#include <optional>

namespace Lumora {

enum TPixelFormat {
    /// Whatever suits the screen, which is 32 bits.
    pfDevice,
    pf1bit,
    /// At most 16 colours; in memory each pixel still has a byte of its own.
    pf4bit,
    pf8bit,
    pf15bit,
    pf16bit,
    pf24bit,
    pf32bit,
    /// Stands for no particular depth; held like pfDevice.
    pfCustom
};

enum TTransparentMode {
    /// The bottom left pixel has the transparent colour.
    tmAuto,
    tmFixed
};

/// A picture of 1 to 32 bits per pixel, which reads and writes BMP files. Its rows hold blue, green, red in this
/// order. The fourth byte of a 32-bit pixel means nothing, unless the bitmap was made from a picture with alpha.
///
/// Copies share their pixels until one is written to. Drawing onto it is in Canvas.h.
class TBitmap : public TGraphic {
    LUMORA_CLASS(TBitmap, TGraphic)
public:
    /// Whether drawing leaves out the pixels that have the transparent colour.
    bool Transparent = false;

    TBitmap() = default;
    /// White. Throws EImageTooLarge.
    TBitmap(int width, int height, TPixelFormat format = pfDevice);
    /// Shares the pixels where the image's format is one of ours.
    explicit TBitmap(QImage image) { SetImage(std::move(image)); }
    /// Shares the pixels, alpha included.
    explicit TBitmap(const TBitmap32& bitmap) : TBitmap(bitmap.Image()) {}
    TBitmap(const TBitmap&) = default;
    TBitmap& operator=(const TBitmap&) = default;

    /// The picture resource of that name (see Resources.h); nothing when there is none.
    static std::optional<TBitmap> FromResource(const QString& name);

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    QSize FullSize() const override { return m_fullSize.isValid() ? m_fullSize : QSize(m_width, m_height); }
    /// Keeps the pixels that still fit; new ones are white. Throws EImageTooLarge.
    void SetSize(int width, int height);

    TPixelFormat PixelFormat() const { return m_format; }
    /// Converts the pixels; below 32 bits alpha is dropped.
    void SetPixelFormat(TPixelFormat format);

    /// clNone when it is to come from a pixel that is missing or not opaque.
    TColor TransparentColor() const;
    TTransparentMode TransparentMode() const { return m_transparentColor ? tmFixed : tmAuto; }
    /// A colour makes the mode tmFixed, nothing makes it tmAuto.
    void SetTransparentColor(std::optional<TColor> color) { m_transparentColor = color; }
    /// The pixels in 32 bits, those of the colour with alpha 0. With clNone they stay as they are.
    TBitmap32 Masked(TColor color) const;

    /// Row 0 is the top one. Both throw EListError for a row that does not exist.
    const Byte* ConstScanLine(int y) const;
    Byte* ScanLine(int y);
    /// clNone outside the bitmap.
    TColor Pixel(int x, int y) const;

    const QImage& Image() const { return m_image; }
    /// Replaces pixels, size and pixel format.
    void SetImage(QImage image);
    /// The same for a picture that a decoder has shrunk from its size in the file.
    void SetReducedImage(QImage image, QSize fullSize);
    /// The pixels for a QPainter, which cannot handle a palette: such a bitmap becomes pfDevice.
    QImage& PaintDevice();

    void Assign(const TGraphic& source) override { *this = source.ToBitmap(); }
    TBitmap ToBitmap() const override { return *this; }
    void LoadFromStream(TStream& stream) override;
    /// A BMP file shrinks while it is read when the needed size allows a factor of 2 or more.
    void LoadReducedFromStream(TStream& stream, const TNeededSize& neededSize) override;
    void SaveToStream(TStream& stream) const override;

protected:
    /// The name under which Qt knows the file format of this class.
    virtual const char* FileFormat() const { return "bmp"; }

private:
    QImage CleanImage() const;

    QImage m_image;
    int m_width = 0;
    int m_height = 0;
    /// Invalid unless the pixels were reduced from a larger picture.
    QSize m_fullSize;
    TPixelFormat m_format = pfDevice;
    std::optional<TColor> m_transparentColor;
    bool m_rowsWritten = false;  // so the fourth bytes of an opaque bitmap may hold anything
};

}  // namespace Lumora
