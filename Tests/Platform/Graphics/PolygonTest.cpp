/*
 * Draws small shapes into tiny bitmaps and counts or reads the pixels, so that each expected
 * number can be worked out by hand. The polygon tests cover fill rules, soft edges, clipping and
 * outlines, mostly with squares from one helper. The last two tests check where an image lands
 * after a rotation and how glyph outlines are measured.
 */
#include "Platform/Graphics/Polygon.h"

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/GlyphOutline.h"
#include "Platform/Graphics/Transform.h"
#include "Tests/Support/Ink.h"
#include "Tests/Support/Testing.h"

namespace Lumora {
namespace {

using namespace Testing;

TArrayOfFixedPoint Square(double from, double to)
{
    return {{Fixed(from), Fixed(from)}, {Fixed(to), Fixed(from)}, {Fixed(to), Fixed(to)}, {Fixed(from), Fixed(to)}};
}

TEST(Polygon, FillRulesDifferWhereContoursOverlap)
{
    for (const TPolyFillMode mode : {pfAlternate, pfWinding}) {
        TBitmap32 bitmap(12, 12, clBlack32);
        // The empty contour between the two squares has to be passed over without effect.
        PolyPolygonXS(bitmap, {Square(1, 11), {}, Square(4, 8)}, clRed32, mode);
        EXPECT_EQ(InkBounds(bitmap, clBlack32), (TRect{1, 1, 11, 11}));
        // The outer square covers 10 x 10 = 100 pixels. The alternate rule leaves out the inner 4
        // x 4, so 84 remain, while under the winding rule two squares drawn in the same direction
        // fill both.
        EXPECT_EQ(CountPixels(bitmap, clRed32), mode == pfWinding ? 100 : 84);
    }
}

TEST(Polygon, PartlyCoveredTransparentPixelsTakeThePureColour)
{
    TBitmap32 bitmap(6, 6, 0x00FFFFFF);
    PolyPolygonXS(bitmap, {Square(1.5, 4)}, SetAlpha(clBlue32, 200));
    EXPECT_EQ(bitmap.Pixel(0, 0), 0x00FFFFFFu);
    EXPECT_EQ(bitmap.Pixel(3, 3), SetAlpha(clBlue32, 200));
    EXPECT_EQ(SetAlpha(bitmap.Pixel(1, 3), 255), clBlue32);
    // The edge at 1.5 covers half of pixel column 1, so alpha 200 becomes 100. The corner pixel is
    // covered by half in both directions, which gives 50. The background's white must not leak
    // into the colour, since its alpha is zero.
    EXPECT_NEAR(AlphaComponent(bitmap.Pixel(1, 3)), 100, 1);
    EXPECT_NEAR(AlphaComponent(bitmap.Pixel(1, 1)), 50, 1);
}

TEST(Polygon, PlainFillsHaveNoShadesAndHugeOnesClip)
{
    TBitmap32 bitmap(8, 8, clBlack32);
    PolyPolygonTS(bitmap, {Square(1.3, 4.7)}, clRed32);
    EXPECT_EQ(CountPixels(bitmap, clRed32), 16);
    EXPECT_EQ(CountPixels(bitmap, clBlack32), 48);

    bitmap.SetClipRect({2, 2, 5, 7});
    PolyPolygonXS(bitmap, {Square(-1e6, 1e6)}, clLime32);
    // The clip rectangle is 3 wide and 5 high.
    EXPECT_EQ(CountPixels(bitmap, clLime32), 15);
}

TEST(Polygon, OutlinesCloseOnlyWhenAsked)
{
    for (const auto draw : {PolyPolylineTS, PolyPolylineAS, PolyPolylineXS}) {
        for (const bool closed : {false, true}) {
            TBitmap32 bitmap(8, 8, clBlack32);
            draw(bitmap, {Square(1, 6)}, clRed32, closed);
            // Each side counts 5 pixels, as the point where a line ends is left to the next line.
            // An open outline therefore has 3 x 5 = 15, without its last point.
            EXPECT_EQ(CountPixels(bitmap, clRed32), closed ? 20 : 15);
        }
    }
}

TEST(Transform, RotatesCounterClockwiseAndLeavesTheRestAlone)
{
    TBitmap32 source(3, 1, clRed32);
    source.SetPixel(2, 0, clBlue32);
    TAffineTransformation transformation{.SrcRect = {0, 0, 3, 1}};
    transformation.Rotate(0, 0, 90);
    // Source pixel (2, 0) turns to (0, -2) and moves to (1, 1), while (0, 0) ends at (1, 3).
    transformation.Translate(1, 3);
    for (const TStretchFilter filter : {sfNearest, sfLinear}) {
        source.StretchFilter = filter;
        TBitmap32 dest(4, 5, clBlack32);
        Transform(dest, source, transformation);
        EXPECT_EQ(InkBounds(dest, clBlack32), (TRect{1, 1, 2, 4}));
        EXPECT_EQ(dest.Pixel(1, 1), clBlue32);
        EXPECT_EQ(dest.Pixel(1, 3), clRed32);
    }
}

TEST(GlyphOutline, MetricsAreMeasuredFromTheBaseline)
{
    // The underline must not add a contour: the O keeps its two and the space has none.
    const TFont font{.Name = "Arial", .Height = -100, .Style = {fsUnderline}};
    // The matrix negates the vertical axis, so Y grows downwards and is above zero for a glyph
    // that reaches below the baseline.
    const auto glyph = [&](char32_t character) { return GetGlyphOutline(font, character, {{0, 1}, {}, {}, {0, -1}}); };

    EXPECT_EQ(glyph(U'H').Metrics.gmptGlyphOrigin, (TPoint{8, 0}));
    EXPECT_EQ(glyph(U'H').Metrics.gmCellIncX, 72);
    EXPECT_GT(glyph(U'g').Metrics.gmptGlyphOrigin.Y, 0);
    EXPECT_LT(glyph(U'-').Metrics.gmptGlyphOrigin.Y, 0);
    EXPECT_EQ(glyph(U'O').Outline.size(), 2u);
    EXPECT_TRUE(glyph(U' ').Outline.empty());
    EXPECT_EQ(glyph(U' ').Metrics.gmCellIncX, 28);
}

}  // namespace
}  // namespace Lumora
