#include "MiscUnits/BitmapTools.h"

#include "MiscUnits/RectTools.h"
#include "Platform/Codecs/JPEGImage.h"
#include "Platform/Codecs/Picture.h"
#include "Platform/Codecs/StandardGraphics.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/Runtime/Resources.h"
#include "Platform/Runtime/Stream.h"
#include "Platform/Widgets/ImageList.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <cstring>
#include <numbers>
#include <span>
#include <vector>

namespace Lumora {

void TBitmapProgress::SetProgress(int value)
{
    Position = value;
    if (OnProgress)
        OnProgress(this);
}

}  // namespace Lumora

namespace Lumora::BitmapTools {

constinit std::unique_ptr<TBitmapProgress> BitmapProgress;

namespace {

/// By TPixelFormat.
constexpr std::array Depths{32, 1, 4, 8, 15, 16, 24, 32, 0};
constexpr TColor32 ColorBits = 0xFFFFFF;

/// Whether every pixel has one of the colours.
bool UsesOnly(const TBitmap32& pixels, const QList<QRgb>& colors)
{
    const QSet<QRgb> opaque(colors.begin(), colors.end());
    return std::all_of(pixels.ConstBits(), pixels.ConstScanLine(pixels.Height()),
                       [&](TColor32 pixel) { return opaque.contains(pixel | 0xFF000000); });
}

/// Gives the bitmap these pixels in the pixel format that it has.
void SetPixels(TBitmap& bitmap, const TBitmap32& pixels)
{
    const TPixelFormat format = bitmap.PixelFormat();
    const QImage& before = bitmap.Image();
    // Pixels that were only moved keep their palette; converting to one bit would make any two colours black and white.
    if (!before.colorTable().isEmpty() && UsesOnly(pixels, before.colorTable())) {
        bitmap.SetImage(pixels.Image().convertToFormat(before.format(), before.colorTable()));
    } else {
        const bool alpha = before.hasAlphaChannel();
        bitmap.SetImage(alpha ? pixels.Image() : pixels.Image().convertToFormat(QImage::Format_RGB32));
    }
    bitmap.SetPixelFormat(format);
}

template <typename Edit>
void EditPixels(TBitmap& bitmap, Edit edit)
{
    if (bitmap.Empty())
        return;
    TBitmap32 pixels = bitmap.ToBitmap32();
    edit(pixels);
    SetPixels(bitmap, pixels);
}

std::span<TColor32> Row(TBitmap32& pixels, int y)
{
    return {pixels.ScanLine(y), std::size_t(pixels.Width())};
}

TBitmap QuarterTurn(const TBitmap& bitmap, bool clockwise)
{
    const TBitmap32 source = bitmap.ToBitmap32();
    const int width = source.Width();
    const int height = source.Height();
    TBitmap32 turned(height, width);
    TColor32* dest = turned.Bits();
    WithProgress(height, height, [&](int y) {
        const TColor32* row = source.ConstScanLine(y);
        for (Int64 x = 0; x < width; ++x)
            dest[clockwise ? x * height + (height - 1 - y) : (width - 1 - x) * height + y] = row[x];
        return y + 1;
    });
    TBitmap result = bitmap;
    SetPixels(result, turned);
    return result;
}

template <typename Change>
TColor EachChannel(TColor color, Change change)
{
    const auto channel = [&](int shift) { return std::clamp<int>(change(color >> shift & 0xFF), 0, 255) << shift; };
    return (color & ~clWhite) | channel(0) | channel(8) | channel(16);
}

void FillWith(void* dest, int count, const auto& element)
{
    for (int i = 0; i < count; ++i)
        std::memcpy(static_cast<Byte*>(dest) + i * sizeof element, &element, sizeof element);
}

}  // namespace

void BeginProgress(int max)
{
    if (BitmapProgress)
        BitmapProgress->Max = max;
    ReportProgress(0);
}

void ReportProgress(int position)
{
    if (BitmapProgress)
        BitmapProgress->SetProgress(position);
}

void WithProgress(int max, int count, const std::function<int(int)>& step)
{
    BeginProgress(max);
    for (int i = 0; i < count; ++i)
        ReportProgress(step(i));
    ReportProgress(0);
}

std::optional<TBitmap> GraphicToBMP(const TGraphic* graphic)
{
    if (!graphic)
        return std::nullopt;
    if (Is<TBitmap>(graphic) || Is<TJPEGImage>(graphic))
        return graphic->ToBitmap();
    TBitmap bitmap(graphic->Width(), graphic->Height(), pf24bit);
    {
        TCanvas canvas(bitmap);
        graphic->Draw(canvas, 0, 0);
    }
    return bitmap;
}

std::optional<TBitmap> PicToBMP(const TPicture& picture)
{
    return GraphicToBMP(picture.Graphic());
}

std::unique_ptr<TBitmap> GraphicToBMPClass(const TGraphic* graphic, const TClass* bitmapClass)
{
    if (!graphic)
        return nullptr;
    auto bitmap = bitmapClass->Create<TBitmap>();
    bitmap->Assign(*GraphicToBMP(graphic));
    return bitmap;
}

std::unique_ptr<TBitmap> PicToBMPClass(const TPicture& picture, const TClass* bitmapClass)
{
    return GraphicToBMPClass(picture.Graphic(), bitmapClass);
}

bool IsVector(const TGraphic*)
{
    return false;
}

bool IsTransparent(const TGraphic* graphic)
{
    const auto* bitmap = dynamic_cast<const TBitmap*>(graphic);
    return bitmap ? bitmap->Transparent : Is<TIcon>(graphic);
}

int CountColors(const TBitmap& bitmap)
{
    Assert(bitmap.PixelFormat() == pf24bit, "Das Bild muss 24 Bit Farbtiefe haben");
    std::vector<bool> seen(ColorBits + 1);
    int count = 0;
    const TBitmap32 pixels = bitmap.ToBitmap32();
    for (const TColor32 pixel : std::span(pixels.ConstBits(), pixels.ConstScanLine(pixels.Height()))) {
        count += !seen[pixel & ColorBits];
        seen[pixel & ColorBits] = true;
    }
    return count;
}

TRect GetExactRec32BPP(const TBitmap& bitmap, TColor color)
{
    const TBitmap32 pixels = bitmap.ToBitmap32();
    TRect bounds;
    for (int y = 0; y < pixels.Height(); ++y) {
        const TColor32* row = pixels.ConstScanLine(y);
        for (int x = 0; x < pixels.Width(); ++x) {
            if (WinColor(row[x]) != color)
                bounds = bounds.United({x, y, x + 1, y + 1});
        }
    }
    return bounds.IsEmpty() ? bounds : TRect{bounds.Left, bounds.Top, bounds.Right - 1, bounds.Bottom - 1};
}

int GetBitsPerPixel(const TBitmap& bitmap)
{
    return Depths[bitmap.PixelFormat()];
}

TPixelFormat CalcPixelFormat(int bits)
{
    return TPixelFormat(std::find(&Depths[pf1bit], &Depths[pfCustom], bits) - Depths.data());
}

int FirstBitmapByte(TBitmap& bitmap, Byte*& first)
{
    first = bitmap.ScanLine(0);
    return Saturate(bitmap.ScanLine(bitmap.Height() - 1) - first + bitmap.Width() * Int64(sizeof(TRGBTriple)));
}

TBitmap Create32BitBitmap(int width, int height)
{
    return {width, height, pf32bit};
}

TBitmap RotateBitmapFree(const TBitmap& bitmap, Extended angle, int x, int y, TColor color)
{
    const TBitmap32 source = bitmap.ToBitmap32();
    const int height = source.Height();
    const Extended theta = -angle * std::numbers::pi_v<Extended> / 180;
    const auto sine = double(std::sin(theta));
    const auto cosine = double(std::cos(theta));
    // Coordinates are doubled, so that the centres of pixels are whole numbers.
    const auto doubled = [](int pixel, int centre) { return 2 * (double(pixel) - centre) + 1; };
    const auto halved = [](double offset, int centre) { return Saturate((Int64(Round(offset)) - 1) / 2 + centre); };

    TBitmap32 rotated(source.Width(), height, Color32(color));
    WithProgress(height, height, [&](int done) {
        const int row = height - 1 - done;
        TColor32* dest = rotated.ScanLine(row);
        const double dy = doubled(row, y);
        for (int column = 0; column < source.Width(); ++column) {
            const double dx = doubled(column, x);
            const TPoint from{halved(dx * cosine - dy * sine, x), halved(dx * sine + dy * cosine, y)};
            if (source.BoundsRect().Contains(from))
                dest[column] = source.ConstScanLine(from.Y)[from.X];
        }
        return done + 1;
    });
    TBitmap result(rotated);
    result.SetPixelFormat(pf24bit);
    return result;
}

TBitmap Rotate90DegreesCounterClockwise(const TBitmap& bitmap)
{
    return QuarterTurn(bitmap, false);
}

TBitmap Rotate270DegreesCounterClockwise(const TBitmap& bitmap)
{
    return QuarterTurn(bitmap, true);
}

void HorzMirrorBitmap(TBitmap& bitmap)
{
    EditPixels(bitmap, [](TBitmap32& pixels) {
        // Progress counts pairs of columns, but memory is quicker to go through by rows: each step takes its share.
        const int steps = (pixels.Width() + 1) / 2;
        int y = 0;
        WithProgress(pixels.Width(), steps, [&](int step) {
            for (; y < Int64(pixels.Height()) * (step + 1) / steps; ++y)
                std::ranges::reverse(Row(pixels, y));
            return 2 * step;
        });
    });
}

void VertMirrorBitmap(TBitmap& bitmap)
{
    EditPixels(bitmap, [](TBitmap32& pixels) {
        WithProgress(pixels.Height(), (pixels.Height() + 1) / 2, [&](int y) {
            std::ranges::swap_ranges(Row(pixels, y), Row(pixels, pixels.Height() - 1 - y));
            return 2 * y;
        });
    });
}

void MirrorBitmap(TBitmap& bitmap, bool horizontal, bool vertical)
{
    if (vertical)
        VertMirrorBitmap(bitmap);
    if (horizontal)
        HorzMirrorBitmap(bitmap);
}

void CropBitmap(TBitmap& bitmap, const TRect& rect)
{
    if (rect.Left > 0 || rect.Top > 0)
        EditPixels(bitmap, [&](TBitmap32& pixels) { pixels.CopyFrom(0, 0, rect, pixels); });
    bitmap.SetSize(std::min(bitmap.Width(), rect.Width()), std::min(bitmap.Height(), rect.Height()));
}

void InvertBitmap(TBitmap& bitmap, const TRect& rect)
{
    EditPixels(bitmap, [area = rect.Intersected(bitmap.BoundsRect())](TBitmap32& pixels) {
        for (int y = area.Top; y < area.Bottom; ++y) {
            for (TColor32& pixel : Row(pixels, y).subspan(area.Left, area.Width()))
                pixel ^= ColorBits;
        }
    });
}

void CorrectRect(TRect& rect)
{
    rect = RectTools::CorrectRect(rect);
}

TColor TRGBTripleToTColor(TRGBTriple triple)
{
    return RGB(triple.Red, triple.Green, triple.Blue);
}

Cardinal ScanLineRGB32Bit(Byte red, Byte green, Byte blue)
{
    return Color32(red, green, blue, 0);
}

Cardinal TColor2ScanLineRGB32Bit(TColor color)
{
    return ScanLineRGB32Bit(Byte(color), Byte(color >> 8), Byte(color >> 16));
}

Cardinal Convert16To32RGB(T16BPPColor color)
{
    const auto channel = [color](int shift) { return Byte((color >> shift & 0x1F) * 8); };
    return ScanLineRGB32Bit(channel(10), channel(5), channel(0));
}

TColor Darken(TColor color, Byte amount)
{
    return EachChannel(color, [&](int value) { return value - amount; });
}

TColor DarkenPercent(TColor color, int percent)
{
    return EachChannel(color, [&](int value) { return Round(Extended(value) * percent / 100); });
}

TColor InvertColor(TColor color)
{
    return ColorToRGB(color) ^ clWhite;
}

TColor MakeVisibleColor(TColor color)
{
    constexpr int LeastContrast = 30;
    const TColor32 inverse = Color32(InvertColor(color));
    for (const int value : {RedComponent(inverse), GreenComponent(inverse), BlueComponent(inverse)}) {
        if (std::abs(value - (255 - value)) >= LeastContrast)
            return WinColor(inverse);
    }
    return RedComponent(inverse) > 127 ? clBlack : clWhite;
}

TColor HSVToRGB(const THSV& hsv)
{
    const int hue = (hsv.Hue % 360 + 360) % 360;
    const auto level = [&](int degrees) { return Byte((255 - hsv.Saturation * degrees / 60) * hsv.Value / 255); };
    const Byte high = hsv.Value;
    const Byte low = level(60);
    const Byte falling = level(hue % 60);
    const Byte rising = level(60 - hue % 60);
    const std::array sectors{RGB(high, rising, low),  RGB(falling, high, low), RGB(low, high, rising),
                             RGB(low, falling, high), RGB(rising, low, high),  RGB(high, low, falling)};
    return sectors[hue / 60];
}

void DrawChecker(QPainter& canvas, const TRect& rect, int cellWidth, int cellHeight, TColor colorA, TColor colorB)
{
    Assert(cellWidth > 0 && cellHeight > 0, "Die Felder müssen mindestens einen Punkt groß sein");
    const std::array colors{ToQColor(colorB), ToQColor(colorA)};
    const TRect first = Bounds(rect.Left, rect.Top, cellWidth, cellHeight);
    for (Int64 row = 0; row * cellHeight < rect.Height(); ++row) {
        for (Int64 column = 0; column * cellWidth < rect.Width(); ++column) {
            const TRect cell = first.Moved(column * cellWidth, row * cellHeight).Intersected(rect);
            canvas.fillRect(ToQRect(cell), colors[(column + row) % 2]);
        }
    }
}

std::optional<TBitmap> DisableBitmap(const TBitmap& bitmap)
{
    TBitmap disabled = bitmap;
    const bool drawn = !bitmap.Empty() && Succeeds([&] {
        TImageList list(bitmap.Width(), bitmap.Height());
        TCanvas canvas(disabled);
        list.Draw(canvas, 0, 0, list.AddMasked(bitmap, bitmap.TransparentColor()), false);
    });
    return drawn ? std::optional(disabled) : std::nullopt;
}

bool CreateSecondGlyph(TBitmap& bitmap)
{
    const std::optional<TBitmap> disabled = DisableBitmap(bitmap);
    if (!disabled)
        return false;
    bitmap.SetSize(2 * disabled->Width(), disabled->Height());
    EditPixels(bitmap, [&](TBitmap32& strip) {
        strip.CopyFrom(disabled->Width(), 0, disabled->BoundsRect(), disabled->ToBitmap32());
    });
    return true;
}

void FillLong(void* dest, int count, int value)
{
    FillWith(dest, count, value);
}

void MoveLong(const void* source, void* dest, int count)
{
    if (count > 0)
        std::memmove(dest, source, count * sizeof(Cardinal));
}

void Fill24BitRGB(void* dest, int count, Byte first, Byte second, Byte third)
{
    FillWith(dest, count, std::array{first, second, third});
}

void LoadIconFromResource(const QString& name, TIcon* icon)
{
    if (!icon)
        return;
    TMemoryStream resource(LoadResource(name));
    icon->LoadFromStream(resource);
}

void LoadIconFromResourceID(int id, TIcon* icon)
{
    LoadIconFromResource(QString::number(id), icon);
}

void StartUp()
{
    BitmapProgress = std::make_unique<TBitmapProgress>();
}

void ShutDown()
{
    BitmapProgress.reset();
}

}  // namespace Lumora::BitmapTools
