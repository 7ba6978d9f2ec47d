/*
 * Checks 32-bit drawing against slow, plain references computed in the tests themselves. Blending
 * is first pinned on hand-picked colours, and the one-pixel functions then serve as the reference
 * for whole draws. Scaling is compared with a floating-point sum over the entire source or, for
 * huge sources, with a ramp whose average is known in advance. The remaining tests compare two
 * routes to one picture, or count colours to show which pixels a draw touched.
 */
#include "Platform/Graphics/Bitmap32.h"

#include "Platform/Graphics/Lines.h"
#include "Platform/Graphics/PixelMemory.h"
#include "Platform/Runtime/Random.h"
#include "Tests/Support/InstructionSets.h"
#include "Tests/Support/PeakMemory.h"
#include "Tests/Support/Testing.h"

#include <numbers>
#include <span>

namespace Lumora::Testing {
namespace {

// Alpha runs from lowestAlpha to 255, so passing 255 gives a wholly opaque picture and passing 0
// gives every degree of transparency.
TBitmap32 Noise(int width, int height, int lowestAlpha)
{
    TBitmap32 bitmap(width, height);
    for (TColor32& pixel : std::span(bitmap.Bits(), width * height))
        pixel = SetAlpha(Random(1 << 24), lowestAlpha + Random(256 - lowestAlpha));
    return bitmap;
}

int CountPixels(const TBitmap32& bitmap, TColor32 color)
{
    // The scan line at Height() is one past the last row and serves only as the end pointer, which
    // relies on the rows lying in memory without gaps.
    return int(std::count(bitmap.ConstBits(), bitmap.ConstScanLine(bitmap.Height()), color));
}

TEST(Blend, PixelRules)
{
    const TColor32 picture = Color32(200, 100, 50, 7);
    const TColor32 frame = Color32(100, 150, 50);
    // Sums stop at 255 and differences at 0, channel by channel: red 200 + 100 gives 255, green
    // 100 - 150 gives 0. The result keeps the picture's alpha of 7, not the frame's.
    EXPECT_EQ(CombinePixel(dmAdd, picture, frame), Color32(255, 250, 100, 7));
    EXPECT_EQ(CombinePixel(dmSub, picture, frame), Color32(100, 0, 0, 7));
    // Products drop their fraction: 100 * 150 / 255 is 58.8 and gives 58.
    EXPECT_EQ(CombinePixel(dmModulate, picture, frame), Color32(78, 58, 9, 7));
    EXPECT_EQ(CombinePixel(dmMin, picture, frame), Color32(100, 100, 50, 7));
    EXPECT_EQ(CombinePixel(dmMax, picture, frame), Color32(200, 150, 50, 7));
    EXPECT_EQ(BlendPixel(clWhite32, clBlack32, 127), Color32(127, 127, 127));
    EXPECT_EQ(BlendPixel(0x80FF0000, 0x00FFFFFF), 0x80FF0000);
    // Two half-transparent layers: alpha is 128 + 128 * 127 / 255, about 192 (C0). Red holds 128
    // of those 192 parts, which gives AA, and blue the other 64, which gives 55.
    EXPECT_EQ(BlendPixel(0x80FF0000, 0x800000FF), 0xC0AA0055);
}

TEST(Blend, KernelsAgreeWithThePixelRules)
{
    OnEveryInstructionSet([] {
        for (const TDrawMode mode : {dmOpaque, dmBlend, dmAdd, dmSub, dmModulate, dmMin, dmMax}) {
            // Translucent and opaque pictures, over translucent and opaque frames.
            for (const int lowestAlpha : {0, 255, 256, 511}) {
                // One number encodes both lowest alphas: the quotient by 256 picks the front's and
                // the remainder the back's. So 255 means a translucent front over an opaque back,
                // and 256 the reverse. The odd width of 71 leaves a remainder for kernels that
                // take several pixels at a time.
                TBitmap32 front = Noise(71, 40, lowestAlpha / 256 * 255);
                front.DrawMode = mode;
                front.MasterAlpha = Random(256);
                const TBitmap32 back = Noise(80, 40, lowestAlpha % 256);
                TBitmap32 result = back;
                result.Draw(3, 0, front);
                for (int y = 0; y < 40; ++y) {
                    for (int x = 0; x < 80; ++x) {
                        // This is computed for the columns beside the front too, where x - 3 lies
                        // outside it; the comparison below then discards the value and expects the
                        // back untouched.
                        const TColor32 combined =
                            CombinePixel(mode, front.Pixel(x - 3, y), back.Pixel(x, y), front.MasterAlpha);
                        ASSERT_EQ(result.Pixel(x, y), x >= 3 && x < 74 ? combined : back.Pixel(x, y)) << int(mode);
                    }
                }
            }
        }
    });
}

double ReferenceKernel(TStretchFilter filter, double x)
{
    using std::numbers::pi;
    x = std::abs(x);
    if (filter == sfLinear)
        return std::max(1 - x, 0.0);
    // The product of sin(pi x) / (pi x) and the same at x / 3, cut off at 3. Zero needs its own
    // case, since the formula would divide 0 by 0 there.
    if (filter == sfLanczos)
        return x >= 3 ? 0 : x == 0 ? 1 : 3 * std::sin(pi * x) * std::sin(pi * x / 3) / (pi * pi * x * x);
    if (filter == sfSpline)
        return x >= 2 ? 0 : x >= 1 ? std::pow(2 - x, 3) / 6 : 2.0 / 3 - x * x + x * x * x / 2;
    // Any filter not handled above gets this cubic. Its two pieces meet at x = 1, where both give
    // 1/18.
    return x >= 2   ? 0
           : x >= 1 ? (-7 * x * x * x + 36 * x * x - 60 * x + 32) / 18
                    : (21 * x * x * x - 36 * x * x + 16) / 18;
}

/// Blue, green, red and alpha of one scaled pixel, straight from the definition.
std::array<double, 4> ReferencePixel(const TBitmap32& source, QSize size, TStretchFilter filter, int x, int y)
{
    // Distances run between pixel centres, in source pixels. Shrinking divides them by the scale,
    // which widens the kernel to cover all the source; enlarging leaves them alone. From 37 to 10
    // the scale is 3.7, so target 0 is centred on 1.85 and source pixel 1, at 1.5, lies 0.35 / 3.7
    // away.
    const auto weight = [&](int from, int fromSize, int to, int toSize) {
        const double scale = double(fromSize) / toSize;
        return ReferenceKernel(filter, (from + 0.5 - (to + 0.5) * scale) / std::max(scale, 1.0));
    };
    std::array<double, 4> sums{};
    double total = 0;
    for (int v = 0; v < source.Height(); ++v) {
        const double down = weight(v, source.Height(), y, size.height());
        for (int u = 0; down != 0 && u < source.Width(); ++u) {
            const double w = down * weight(u, source.Width(), x, size.width());
            const TColor32 pixel = source.Pixel(u, v);
            for (int channel = 0; channel < 4; ++channel)
                sums[channel] += w * AlphaComponent(pixel) * (channel < 3 ? pixel >> 8 * channel & 0xFF : 1);
            total += w;
        }
    }
    // Colours are weighted by alpha and so divided by the alpha sum, while alpha is divided by the
    // plain weights. Dividing by the weights actually used also makes up for those cut off at the
    // borders. A wholly transparent neighbourhood would give 0 / 0, which the caller's lowest
    // alpha of 100 rules out.
    return {sums[0] / sums[3], sums[1] / sums[3], sums[2] / sums[3], sums[3] / total};
}

TEST(Resample, KernelsAgreeWithTheDefinition)
{
    const TBitmap32 source = Noise(37, 9, 100);
    OnEveryInstructionSet([&] {
        for (const TStretchFilter filter : {sfLinear, sfSpline, sfLanczos, sfMitchell}) {
            // In turn both sides shrink, the width grows while the height shrinks, and the width
            // collapses to one pixel while the height grows.
            for (const QSize size : {QSize(10, 4), QSize(53, 5), QSize(1, 14)}) {
                const TBitmap32 scaled = source.Scaled(size.width(), size.height(), filter);
                for (int i = 0; i < size.width() * size.height(); ++i) {
                    const auto expected = ReferencePixel(source, size, filter, i % size.width(), i / size.width());
                    for (int channel = 0; channel < 4; ++channel) {
                        // Filters with negative lobes overshoot near sharp edges, hence the clamp
                        // before comparing with a byte.
                        ASSERT_NEAR(scaled.ConstBits()[i] >> 8 * channel & 0xFF,
                                    std::clamp(expected[channel], 0.0, 255.0), 1);
                    }
                }
            }
        }
    });
}

TEST(Resample, TransparentPixelsLeaveNoFringe)
{
    // The transparent half is white, so a filter that averaged colours without regard to alpha
    // would turn the edge pink.
    TBitmap32 source(8, 1, 0x00FFFFFF);
    source.FillRectS({0, 0, 4, 1}, clRed32);
    const TBitmap32 scaled = source.Scaled(29, 1, sfMitchell);
    for (const TColor32 pixel : std::span(scaled.ConstBits(), 29))
        EXPECT_TRUE(AlphaComponent(pixel) == 0 || (pixel & 0xFFFFFF) == 0xFF0000) << std::hex << pixel;
}

TEST(Resample, ClippedAndThreadedDrawsGiveTheSamePixels)
{
    TBitmap32 source = Noise(900, 700, 255);
    for (const TStretchFilter filter : {sfNearest, sfLanczos}) {
        source.StretchFilter = filter;
        TBitmap32 expected(40, 30);
        // The reference scales the whole picture and then cuts out columns 100 to 139 and rows 200
        // to 229; the other draw stretches straight into the window.
        expected.Draw(-100, -200, source.Scaled(1000, 500, filter));
        TBitmap32 window(40, 30);
        window.Draw(Bounds(-100, -200, 1000, 500), source);
        EXPECT_TRUE(window.SamePixels(expected));
    }
}

TEST(Resample, ExtremeShapesHoldLittleAndAverage)
{
    // Along the long side, three quarters of a green ramp, then transparent blue.
    const auto ramp = [](int at, int length) {
        return 4 * at < 3 * length ? Color32(255, Trunc(255.0 * at / length), 0) : Color32(0, 0, 255, 0);
    };
    for (const auto& [sourceSize, size] : {std::pair{QSize(8'000'000, 1), QSize(1920, 1)},
                                           {QSize(1, 8'000'000), QSize(1, 1080)},
                                           {QSize(3'000'001, 3), QSize(999, 2)}}) {
        const bool across = size.width() > 1;
        const int length = across ? sourceSize.width() : sourceSize.height();
        const int count = across ? size.width() : size.height();
        TBitmap32 source(sourceSize.width(), sourceSize.height());
        for (int i = 0; i < sourceSize.width() * sourceSize.height(); ++i)
            source.Bits()[i] = ramp(across ? i % length : i, length);
        for (const TStretchFilter filter : {sfLinear, sfLanczos, sfMitchell}) {
            SCOPED_TRACE(testing::Message() << sourceSize.width() << " x " << sourceSize.height() << ", " << filter);
            TBitmap32 scaled;
            // The source exists before the measurement, so only the scaling counts. An
            // intermediate copy at 16 bytes a source pixel would need 128 million bytes and fail.
            EXPECT_LT(PeakRise([&] { scaled = source.Scaled(size.width(), size.height(), filter); }), 48 << 20);
            for (int i = 0; i < size.width() * size.height(); ++i) {
                const TColor32 pixel = scaled.ConstBits()[i];
                const int at = across ? i % count : i / size.width();
                const double covered = (at + 0.5) / count;
                // Shrinking stretches the widest kernel to three result pixels each way, so a
                // margin of four keeps both plain zones free of the edge. With 1920 pixels, only
                // 1436 to 1443 fall between them.
                if (covered < 0.75 - 4.0 / count) {
                    ASSERT_EQ(pixel >> 16 & 0xFF, 255);
                    // The half subtracted is what Trunc takes off the ramp on average.
                    ASSERT_NEAR(pixel >> 8 & 0xFF, 255 * covered - 0.5, 1.5) << at;
                    ASSERT_EQ(AlphaComponent(pixel), 255);
                } else if (covered > 0.75 + 4.0 / count) {
                    // Even where all alpha is 0 the blue must survive, so weighting by alpha alone
                    // is not enough here.
                    ASSERT_EQ(pixel, Color32(0, 0, 255, 0));
                } else {
                    ASSERT_TRUE(AlphaComponent(pixel) == 0 || (pixel & 0xFF) == 0) << std::hex << pixel;
                }
            }
        }
    }
}

TEST(Bitmap32, CopiesAreIndependentAndMayDrawOnThemselves)
{
    const TBitmap32 original = Noise(20, 20, 255);
    TBitmap32 drawn = original;
    EXPECT_EQ(drawn.ConstBits(), original.ConstBits());
    // Source and target are the same pixels, so the draw must not read any that it has already
    // overwritten.
    drawn.Draw(3, 2, drawn);
    TBitmap32 rolled = original;
    rolled.Roll(3, 2);
    EXPECT_TRUE(drawn.SamePixels(rolled));
    EXPECT_EQ(rolled.Pixel(19, 19), original.Pixel(16, 17));
    // Roll does not wrap around: the strip it uncovers keeps its old pixels, just as drawing the
    // opaque picture over itself does.
    EXPECT_EQ(rolled.Pixel(2, 19), original.Pixel(2, 19));
    EXPECT_THROW(TBitmap32(60'000, 60'000), EImageTooLarge);
}

TEST(Bitmap32, AllDrawingClips)
{
    const TBitmap32 red(4, 4, clRed32);
    const int edges[] = {MinInt, -3, 0, 5, 12, MaxInt};
    for (const TRect& clip : {TRect{2, 2, 8, 8}, TRect{}}) {
        TBitmap32 bitmap(10, 10, clBlue32);
        bitmap.SetClipRect(clip);
        // Reads i as four base-6 digits, one per edge, so all 1296 rectangles occur, including
        // inverted and empty ones and those whose width overflows an int.
        for (int i = 0; i < 6 * 6 * 6 * 6; ++i) {
            const TRect r{edges[i % 6], edges[i / 6 % 6], edges[i / 36 % 6], edges[i / 216]};
            bitmap.FillRectS(r, clRed32);
            bitmap.FillRectTS(r, clRed32);
            bitmap.Draw(r, red);
            bitmap.Draw(r.Left, r.Top, r, red);
            bitmap.Draw({0, 0, 10, 10}, r, red);
            FrameRectS(bitmap, r, clRed32);
            LineS(bitmap, r.TopLeft(), {r.Right, r.Bottom}, clRed32);
            LineXS(bitmap, {r.Left, r.Top}, {r.Right, r.Bottom}, clRed32);
        }
        // Holds only if the whole clip was painted and nothing outside it: 64 blue pixels remain
        // for the first clip, and all 100 for the empty one, which must block everything.
        EXPECT_EQ(CountPixels(bitmap, clBlue32), 100 - clip.Width() * clip.Height());
    }
}

TEST(Lines, NoPixelIsDrawnTwice)
{
    const TColor32 half = Color32(255, 255, 255, 128);
    const TColor32 grey = Color32(128, 128, 128);
    // Half-transparent white over black gives 128 once but a lighter grey twice, so a corner drawn
    // by two sides would be missing from the count. The 5 x 4 frame has 2 * 5 + 2 * 4 - 4 = 14
    // pixels.
    for (const auto& [rect, pixels] : {std::pair{TRect{1, 1, 6, 5}, 14}, {{1, 1, 2, 5}, 4}, {{1, 1, 2, 2}, 1}}) {
        TBitmap32 bitmap(8, 8, clBlack32);
        FrameRectTS(bitmap, rect, half);
        EXPECT_EQ(CountPixels(bitmap, grey), pixels);
        EXPECT_EQ(CountPixels(bitmap, clBlack32), 64 - pixels);
    }

    TBitmap32 bitmap(8, 8, clBlack32);
    // Halfway between two rows, the line puts half its white in each: four columns by two rows.
    // The end point at column 1 is left out.
    LineXS(bitmap, {Fixed(5), Fixed(2.5)}, {Fixed(1), Fixed(2.5)}, clWhite32);
    EXPECT_EQ(CountPixels(bitmap, grey), 8);
    EXPECT_EQ(bitmap.Pixel(1, 2), clBlack32);
    // Position 1.75 is a quarter white and three quarters the next colour, which wraps round to
    // black: 255 / 4 gives 64.
    EXPECT_EQ((TStipple{{clBlack32, clWhite32}, 1, 1.75}.Color()), Color32(64, 64, 64));
}

}  // namespace
}  // namespace Lumora::Testing
