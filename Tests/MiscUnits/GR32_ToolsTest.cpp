/*
 * Checks the drawing helpers for 32 bit pictures by exact colours at chosen pixels: blending,
 * conversion, image lists, disabled looks, blur, rotation and bevels. Most tests start from a
 * plain red picture, so any other colour or alpha in the result comes from the helper.
 */
#include "MiscUnits/GR32_Tools.h"

#include "Platform/Graphics/Polygon.h"
#include "Platform/Widgets/ImageList.h"
#include "Tests/Support/Ink.h"
#include "Tests/Support/Testing.h"

namespace Lumora::GR32_Tools {
namespace {

using namespace Testing;

TEST(GR32_Tools, ColourFunctionsKeepTheFirstAlpha)
{
    constexpr TColor32 front = 0x80FF4010;
    constexpr TColor32 back = 0x20FF1040;
    // Channels are held between 0 and 0xFF by themselves: 0xFF + 0xFF stays 0xFF, and 0x10 - 0x40
    // below gives 0.
    EXPECT_EQ(ColorAddLeaveAlpha(front, back), 0x80FF5050);
    EXPECT_EQ(ColorSubLeaveAlpha(front, back), 0x80003000);
    // The product loses its lower eight bits, so 0xFF times 0xFF ends at 0xFE.
    EXPECT_EQ(ColorModulateLeaveAlpha(front, back), 0x80FE0404);
    EXPECT_EQ(ColorMaxLeaveAlpha(front, back), 0x80FF4040);
    EXPECT_EQ(ColorMinLeaveAlpha(front, back), 0x80FF1010);
    EXPECT_EQ(Color32Blend(front, back, 255), 0x80FF1040);
    // 85 of 255 is a third of the way: from 0x40 towards 0x10 gives 0x30, from 0x10 towards 0x40
    // gives 0x20.
    EXPECT_EQ(Color32Blend(front, back, 85), 0x80FF3020);
}

TEST(GR32_Tools, ConversionsDropAlphaAndMaskTheTransparentColour)
{
    TBitmap32 source(2, 2, clRed32);
    source.SetPixel(0, 1, SetAlpha(clBlue32, 9));
    TBitmap bitmap = Bitmap32ToBitmap(source);
    EXPECT_EQ(bitmap.PixelFormat(), pf32bit);

    TBitmap32 copy;
    AssignBitmapSetAlpha(bitmap, copy);
    EXPECT_EQ(copy.Pixel(0, 1), clBlue32);
    // Blue, at the lower left, now counts as the transparent colour: its alpha becomes 0 while its
    // colour bits stay, and the three red pixels remain opaque.
    bitmap.Transparent = true;
    AssignBitmapSetAlpha(bitmap, copy);
    EXPECT_EQ(copy.Pixel(0, 1), SetAlpha(clBlue32, 0));
    EXPECT_EQ(CountPixels(copy, clRed32), 3);

    TBitmap32 tooSmall(1, 1);
    EXPECT_THROW(AssignAlphaChannel(source, tooSmall), EAssertionFailed);
}

TEST(GR32_Tools, ImageListEntriesAreCentredAndWhole)
{
    TImageList list;
    const TColor32 hidden = SetAlpha(Color32(clFuchsia), 0);
    TBitmap32 wide(64, 32, clRed32);
    TBitmap32 small(4, 6, clRed32);
    EXPECT_EQ(AddBitmap32ToImageList(nullptr, list, true, clFuchsia), -1);
    // The wide picture shrinks to 16 by 8 and starts at (16 - 8) / 2 = 4 from the top. The small
    // one keeps its size and starts at (16 - 4) / 2 = 6 and (16 - 6) / 2 = 5.
    EXPECT_EQ(InkBounds(list.Image(AddBitmap32ToImageList(&wide, list, true, clFuchsia)), hidden),
              (TRect{0, 4, 16, 12}));
    EXPECT_EQ(InkBounds(list.Image(AddBitmap32ToImageList(&small, list, false, clFuchsia)), hidden),
              (TRect{6, 5, 10, 11}));
}

TEST(GR32_Tools, DisabledImagesAreGreyOnTheirBackground)
{
    TImageList list(2, 1);
    list.Add(TBitmap32(1, 1, clRed32));

    const auto disabled = CreateDisabledBitmap(list, 0, clWhite32);
    EXPECT_EQ(disabled->Pixel(0, 0), 0xFFAEAEAE);
    // The picture is narrower than the entry, so the background shows through in the second
    // column.
    EXPECT_EQ(disabled->Pixel(1, 0), clWhite32);
    const auto faded = CreateDisabledBitmapFromBitmap(list, 0, TBitmap32(2, 1, clBlack32));
    EXPECT_EQ(faded->Pixel(0, 0), 0xFF4B1616);
    EXPECT_EQ(faded->Pixel(1, 0), clBlack32);

    // An index outside the list gives no picture.
    EXPECT_FALSE(CreateDisabledBitmap(list, 1, clWhite32));
    EXPECT_FALSE(CreateDisabledBitmapFromBitmap(list, -1, *faded));
}

TEST(GR32_Tools, BlurSpreadsAndFades)
{
    TBitmap32 bitmap(32, 32);
    bitmap.FillRectS({8, 8, 24, 24}, clRed32);
    TBitmap32 gone = bitmap;

    Blur(bitmap, 2, 55, true, false);
    // The fade takes 55 off the full alpha, 255 - 55 = 200, and the colour turns black. The pixel
    // at x = 7 lies just outside the square and shows the spread.
    EXPECT_EQ(bitmap.Pixel(16, 16), SetAlpha(clBlack32, 200));
    EXPECT_GT(AlphaComponent(bitmap.Pixel(7, 16)), 0);
    // The blur must leave the filter setting of the bitmap as it was.
    EXPECT_EQ(bitmap.StretchFilter, sfNearest);
    Blur(gone, 2, 255, false, true);
    EXPECT_EQ(CountPixels(gone, 0), 32 * 32);
}

TEST(GR32_Tools, ApplyTransformSizesTheResultByMode)
{
    struct TCase {
        float Angle;
        bool Proportional;
        TRotateMode Mode;
        TPoint Size;
        double OutWidth;
    };
    // Kept in proportion, 41 by 21 becomes 80 wide and 21 * 80 / 41 high, cut to 40. The quarter
    // turn stands the picture upright; the other modes size the result to it instead of to the
    // whole 80 by 80.
    for (const TCase& test : {TCase{0, false, rmFit, {80, 80}, 80},
                              {0, true, rmFit, {80, 40}, 80},
                              {90, true, rmFit, {80, 80}, 82},
                              {90, true, rmFitCrop, {41, 81}, 82},
                              {90, true, rmMax, {40, 79}, 80}}) {
        TBitmap32 source(41, 21, clRed32);
        TBitmap32 dest;
        const auto result = ApplyTransform(source, dest, 80, 80, test.Proportional, test.Angle, test.Mode);
        EXPECT_EQ((TPoint{dest.Width(), dest.Height()}), test.Size);
        EXPECT_EQ(result.OutWidth, test.OutWidth);
        EXPECT_EQ(dest.Pixel(20, 20), clRed32);
        // Upright, the picture does not fill the first column, which stays transparent.
        EXPECT_EQ(AlphaComponent(dest.Pixel(0, 20)), test.Angle == 0 ? 255 : 0);
    }
}

TEST(GR32_Tools, BevelLightsTheUpperLeftEdges)
{
    constexpr TColor32 gray = 0xFF808080;
    TPolygon32 square{{{{Fixed(1), Fixed(1)}, {Fixed(8), Fixed(1)}, {Fixed(8), Fixed(8)}, {Fixed(1), Fixed(8)}}}};
    TBitmap32 bitmap(10, 10, gray);
    // A strength of 0 must not touch a single pixel.
    DrawPolyBevel(bitmap, square, 0, -45);
    EXPECT_EQ(CountPixels(bitmap, gray), 100);

    DrawPolyBevel(bitmap, square, 100, -45);
    // The light comes from the upper left at 45 degrees to every edge, so all four get the same
    // weight: white on the top and left, black on the right and bottom.
    EXPECT_EQ(bitmap.Pixel(4, 1), BlendPixel(clWhite32, gray, 181));
    EXPECT_EQ(bitmap.Pixel(1, 4), BlendPixel(clWhite32, gray, 181));
    EXPECT_EQ(bitmap.Pixel(8, 4), BlendPixel(clBlack32, gray, 181));
    EXPECT_EQ(bitmap.Pixel(4, 8), BlendPixel(clBlack32, gray, 181));
}

}  // namespace
}  // namespace Lumora::GR32_Tools
