/*
 * Changes bitmaps pixel by pixel, in place for colour corrections and into a new bitmap for
 * convolutions. The corrections hand a small function to ChangeQuietly or ChangeWithProgress,
 * which run it over each row through ChangeRow. The fixed filters build a mask in FilterWith and
 * go through Filter24Bit to Convolved. All of them touch just the first three bytes of a pixel, so
 * a fourth one survives.
 */
#include "MiscUnits/BitmapFilters.h"

#include "MiscUnits/BitmapTools.h"
#include "Platform/Runtime/Random.h"

#include <algorithm>
#include <vector>

namespace Lumora::BitmapTools {

namespace {

/// The order of a pixel's bytes.
enum TChannel { Blue, Green, Red, ChannelCount };

using TCurve = std::array<Byte, 256>;
using TCurves = std::array<TCurve, ChannelCount>;

/// Makes sure that each channel has a byte of its own, and returns the size of a pixel.
int RequireTrueColor(TBitmap& bitmap)
{
    if (GetBitsPerPixel(bitmap) < 24)
        bitmap.SetPixelFormat(pf24bit);
    return bitmap.Image().depth() / 8;
}

/// Returns the number of rows done.
template <typename Change>
int ChangeRow(TBitmap& bitmap, int y, Change change)
{
    // Comes before ScanLine, since a conversion changes the layout of the rows. After the first
    // row it finds nothing left to convert.
    const int pixelSize = RequireTrueColor(bitmap);
    Byte* pixel = bitmap.ScanLine(y);
    for (int x = bitmap.Width(); x > 0; --x, pixel += pixelSize)
        change(pixel);
    return y + 1;
}

template <typename Change>
void ChangeQuietly(TBitmap& bitmap, Change change)
{
    for (int y = 0; y < bitmap.Height(); ++y)
        ChangeRow(bitmap, y, change);
}

template <typename Change>
void ChangeWithProgress(TBitmap& bitmap, Change change)
{
    WithProgress(bitmap.Height(), bitmap.Height(), [&](int y) { return ChangeRow(bitmap, y, change); });
}

/// The change that sends each channel's values through function(value, that channel's argument).
template <typename Argument, typename Function>
auto Curves(Argument red, Argument green, Argument blue, Function function)
{
    // Reordered to match the bytes of a pixel, so that one index serves arguments, curves and
    // pixel alike.
    const std::array arguments{blue, green, red};
    TCurves curves;
    for (int channel = 0; channel < ChannelCount; ++channel) {
        // The function runs 256 times per channel however large the bitmap is; the pixels only
        // look up results. Clamping keeps these within a byte: 240 with an offset of 30 gives 255,
        // not 14.
        for (int value = 0; value < 256; ++value)
            curves[channel][value] = Byte(std::clamp<Int64>(function(value, arguments[channel]), 0, 255));
    }
    return [curves](Byte* pixel) {
        for (int channel = 0; channel < ChannelCount; ++channel)
            pixel[channel] = curves[channel][pixel[channel]];
    };
}

int Power(int value, Extended exponent)
{
    // Scales to 0..1 and back, so 0 and 255 stay put for a positive exponent, while 128 with
    // exponent 2 becomes 64. A negative exponent would exceed 255, hence the cap.
    return std::min(Round(std::pow(value / 255.0L, exponent) * 255), 255);
}

void ApplyGamma(TBitmap& bitmap, Extended red, Extended green, Extended blue, int (*curve)(int, Extended))
{
    BeginProgress(bitmap.Height());
    ChangeQuietly(bitmap, Curves(red, green, blue, curve));
    ReportProgress(0);
}

void Dither(Byte* pixel)
{
    constexpr int Step = 8;
    for (int channel = 0; channel < ChannelCount; ++channel) {
        // The darker, the likelier; from the tenth step on, every other one.
        const int odds = Step - pixel[channel] / Step;
        // The limit keeps the sum within a byte: 246 may become 254, and 247 stays. A value of 20
        // has odds of 6, so it is raised in five cases out of six.
        if (pixel[channel] < 255 - Step && Random(odds < 0 ? 2 : odds) > 0)
            pixel[channel] += Step;
    }
}

/// A weight that is not 0, with its place relative to the centre.
struct TTap {
    int X;
    int Y;
    Int64 Weight;
};

std::vector<TTap> TapsOf(const TMask& mask)
{
    std::vector<TTap> taps;
    for (int row = 0; row < mask.Height; ++row) {
        for (int column = 0; column < mask.Width; ++column) {
            // Weights are stored by column first. at() throws for a mask larger than the array,
            // which Filter24Bit answers with an empty result.
            if (const int weight = mask.Weights.at(column).at(row))
                taps.push_back({column - mask.Width / 2, row - mask.Height / 2, weight});
        }
    }
    return taps;
}

TBitmap Convolved(TBitmap source, const std::vector<TTap>& taps)
{
    Int64 total = 0;
    for (const TTap& tap : taps)
        total += tap.Weight;
    // The total is the divisor below, so this has to be ruled out before any row is computed.
    if (total == 0)
        throw EZeroDivide();

    // Converted before the copy is made, so that source and result share one pixel size.
    const int pixelSize = RequireTrueColor(source);
    const int width = source.Width();
    const int height = source.Height();
    TBitmap result = source;
    WithProgress(height, height, [&](int y) {
        std::vector<std::array<Int64, ChannelCount>> sums(width);
        for (const TTap& tap : taps) {
            // Reads from the source, never from the result, or rows already filtered would feed
            // into later ones. Clamping repeats the edge: row 0 with a tap at -1 reads row 0
            // again.
            const Byte* row = source.ConstScanLine(std::clamp(y + tap.Y, 0, height - 1));
            for (int x = 0; x < width; ++x) {
                const Byte* pixel = row + std::clamp(x + tap.X, 0, width - 1) * pixelSize;
                for (int channel = 0; channel < ChannelCount; ++channel)
                    sums[x][channel] += tap.Weight * pixel[channel];
            }
        }
        // ChangeRow visits the pixels from left to right, so advancing the iterator once per call
        // keeps sums and pixels in step.
        return ChangeRow(result, y, [&, sum = sums.begin()](Byte* pixel) mutable {
            std::ranges::transform(*sum++, pixel,
                                   [&](Int64 value) { return std::clamp<Int64>(value / total, 0, 255); });
        });
    });
    return result;
}

/// With a square mask, written row by row.
std::optional<TBitmap> FilterWith(const TBitmap& bitmap, std::initializer_list<std::initializer_list<int>> rows)
{
    // The number of rows sets both sides, so each row needs as many weights as there are rows.
    TMask mask{int(rows.size()), int(rows.size())};
    for (int row = 0; row < mask.Height; ++row) {
        for (int column = 0; column < mask.Width; ++column)
            mask.Weights[column][row] = std::data(std::data(rows)[row])[column];
    }
    return Filter24Bit(bitmap, mask);
}

}  // namespace

void RGBBitmap24Bit(TBitmap& bitmap, int red, int green, int blue)
{
    // The offset is widened to Int64 so that adding it cannot overflow an int.
    ChangeWithProgress(bitmap, Curves(red, green, blue, [](int value, Int64 offset) { return value + offset; }));
}

void GammaBitmap24Bit(TBitmap& bitmap, Extended red, Extended green, Extended blue)
{
    // An argument of 3 gives exponent 2 and darkens 128 to 64; one between 4 and 5 brightens.
    ApplyGamma(bitmap, red, green, blue, [](int value, Extended gamma) { return Power(value, 5 - gamma); });
}

void GammaBitmap24BitInvert(TBitmap& bitmap, Extended red, Extended green, Extended blue)
{
    // With exponent 2, 127 is turned into 128, lowered to 64 and turned back into 191, so
    // exponents above 1 brighten here.
    ApplyGamma(bitmap, red, green, blue, [](int value, Extended gamma) { return 255 - Power(255 - value, gamma); });
}

void GrayScaleBitmap24Bit(TBitmap& bitmap)
{
    ChangeWithProgress(bitmap, [](Byte* pixel) {
        // The weights add up to 100, so greys keep their value and the result fits a byte. A pure
        // green of 200 becomes 118.
        std::fill_n(pixel, ChannelCount, Byte(Round((30 * pixel[Red] + 59 * pixel[Green] + 11 * pixel[Blue]) / 100.0)));
    });
}

void InvertBitmap24BPP(TBitmap& bitmap)
{
    // Flipping all bits of a byte equals 255 less its value: 10 becomes 245.
    ChangeQuietly(bitmap, [](Byte* pixel) { std::transform(pixel, pixel + ChannelCount, pixel, std::bit_not()); });
}

void DitherBitmap24To16(TBitmap& bitmap)
{
    ChangeQuietly(bitmap, Dither);
}

void DitherBitmap32To16(TBitmap& bitmap)
{
    ChangeQuietly(bitmap, Dither);
}

std::optional<TBitmap> Filter24Bit(const TBitmap& bitmap, const TMask& mask)
{
    std::optional<TBitmap> result;
    // If Convolved throws, the assignment never happens and the result stays empty.
    Succeeds([&] { result = Convolved(bitmap, TapsOf(mask)); });
    return result;
}

std::optional<TBitmap> MedianStrongFilterBitmap24Bit(const TBitmap& bitmap)
{
    return FilterWith(bitmap, {{1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}});
}

std::optional<TBitmap> MedianFilterBitmap24Bit(const TBitmap& bitmap)
{
    return FilterWith(bitmap, {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}});
}

std::optional<TBitmap> GaussFilterBitmap24Bit(const TBitmap& bitmap)
{
    return FilterWith(bitmap, {{1, 2, 1}, {2, 4, 2}, {1, 2, 1}});
}

std::optional<TBitmap> SharpenFilterBitmap24Bit(const TBitmap& bitmap)
{
    // The weights sum to 24, so even areas stay as they are. A 110 among 100s becomes 2720 / 24,
    // cut to 113.
    return FilterWith(bitmap, {{-1, -1, -1}, {-1, 32, -1}, {-1, -1, -1}});
}

std::optional<TBitmap> SharpenMoreFilterBitmap24Bit(const TBitmap& bitmap)
{
    // The sum is only 8, so the neighbours count for more: the same 110 becomes 960 / 8 = 120.
    return FilterWith(bitmap, {{-1, -1, -1}, {-1, 16, -1}, {-1, -1, -1}});
}

std::optional<TBitmap> ReliefFilterBitmap24Bit(const TBitmap& bitmap)
{
    // The sum is -42, so dividing reverses the signs: the centre counts negatively and its
    // neighbours positively. Even areas still keep their value.
    return FilterWith(bitmap, {{-20, -1, -2}, {-1, 20, -2}, {-8, -8, -20}});
}

std::optional<TBitmap> BlurStrongFilterBitmap24Bit(const TBitmap& bitmap)
{
    // Averages a ring of 16 pixels and leaves out the centre itself.
    return FilterWith(bitmap, {{0, 0, 1, 1, 1, 0, 0},
                               {0, 1, 0, 0, 0, 1, 0},
                               {1, 0, 0, 0, 0, 0, 1},
                               {1, 0, 0, 0, 0, 0, 1},
                               {1, 0, 0, 0, 0, 0, 1},
                               {0, 1, 0, 0, 0, 1, 0},
                               {0, 0, 1, 1, 1, 0, 0}});
}

std::optional<TBitmap> BlurMediumFilterBitmap24Bit(const TBitmap& bitmap)
{
    return FilterWith(bitmap, {{0, 1, 1, 1, 0}, {1, 0, 0, 0, 1}, {1, 0, 0, 0, 1}, {1, 0, 0, 0, 1}, {0, 1, 1, 1, 0}});
}

std::optional<TBitmap> BlurFilterBitmap24Bit(const TBitmap& bitmap)
{
    // The ring lies around column 1, row 1, but the mask's centre is column 2, row 2. The taps
    // therefore reach from -2 to 0 in both directions.
    return FilterWith(bitmap, {{1, 1, 1, 0, 0}, {1, 0, 1, 0, 0}, {1, 1, 1, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
}

}  // namespace Lumora::BitmapTools
