/*
 * Checks the fixed-point geometry under text and shapes: rounding, glyph matrices, curve
 * flattening, filling and text on a path. Flattening and one form of BuildGlyphPolygon leave their
 * result in shared state, read back through CurvePoints, GetCurvePointsCount and GlyphPolygon, so
 * a result has to be examined before the next such call. The drawing tests paint on small bitmaps
 * and measure the ink by colour.
 */
#include "Objects/Text/Bitmap32Ex.h"
#include "Tests/Support/Ink.h"
#include "Tests/Support/Testing.h"

#include <numbers>

namespace Lumora::OutlineTools {
namespace {

using namespace Testing;

constexpr int SmoothFill = pdoAntialiased | pdoFill;

// Turns whole pixels into fixed-point points, so the tests can state shapes in pixels.
TArrayOfFixedPoint Pixels(std::initializer_list<TPoint> points)
{
    TArrayOfFixedPoint result;
    for (const TPoint point : points)
        result.push_back({Fixed(point.X), Fixed(point.Y)});
    return result;
}

TEST(OutlineTools, RoundingAndWrapping)
{
    // The two midpoints round differently: MiddleLine cuts -1.5 towards zero to -1, while Mdl
    // rounds it down to -2.
    EXPECT_EQ(MiddleLine({-3, 0}, {0, 0}), (TFixedPoint{-1, 0}));
    EXPECT_EQ(Mdl(-3, 0), -2);
    // The square of FixedOne is 2^32, which wraps to 0 in 32 bits and leaves 3 * 3 = 9.
    EXPECT_EQ(SqrDistance({0, 0}, {FixedOne, 3}), 9);
    // FIXED holds an unsigned fraction above a signed whole part, so -0.25 is -1 + 0xC000 / 65536.
    EXPECT_EQ(FloatToWinFix(-0.25f), (FIXED{0xC000, -1}));
    EXPECT_EQ(WinFixToFixed({0xC000, -1}), -FixedOne / 4);
    // The point lies both left of and below the rectangle; below wins.
    EXPECT_EQ(PointRegion({-1, 11}, {0, 0, 10, 10}), prBelow);
}

TEST(OutlineTools, GlyphMatrices)
{
    const auto mat2 = [](float m11, float m12, float m21, float m22) {
        return MAT2{FloatToWinFix(m11), FloatToWinFix(m12), FloatToWinFix(m21), FloatToWinFix(m22)};
    };
    // The nines mark the cells that a 2 x 2 matrix has no room for and that must not leak into it.
    const MAT2 a = FloatMatrixToMat2({{{1, 2, 9}, {3, 4, 9}, {9, 9, 9}}});
    EXPECT_EQ(a, mat2(1, 2, 3, 4));
    // The second argument is the left factor: the first cell is 5 * 1 + 6 * 3 = 23, where the
    // other order would give 19.
    EXPECT_EQ(MultiplyMat2(a, mat2(5, 6, 7, 8)), mat2(23, 34, 31, 46));
    EXPECT_EQ(Mat2Determinant(a), -2);
    EXPECT_EQ(RotationMat2(std::numbers::pi / 2), mat2(0, -1, 1, 0));

    TBitmap32Ex bitmap(1, 1);
    // Selecting returns the matrix that was selected before, here the initial one with y flipped.
    // The next call therefore hands back the upper left part of this one.
    EXPECT_EQ(bitmap.SelectFontTransform({{{1, 2, 9}, {3, 4, 9}, {9, 9, 9}}}),
              (TFloatMatrix{{{1, 0, 0}, {0, -1, 0}, {0, 0, 1}}}));
    EXPECT_EQ(bitmap.SelectFontMat2(Identity_mat2), a);
}

TEST(OutlineTools, FlatteningRefinesOnlyWhatIsCurvedAndVisible)
{
    // Nearly a quarter circle of radius 100 around the origin, so each flattened point must lie
    // 100 away and the length must be 50 * pi.
    const auto arc = Pixels({{100, 0}, {100, 55}, {55, 100}, {0, 100}});
    FlattenBezier(arc, Fixed(8), {});
    EXPECT_GT(GetCurvePointsCount(), 50);
    // Neighbouring cubics share an end point, so n of them take 3n + 1 points.
    EXPECT_EQ(GetCurvePointsCount() % 3, 1);
    for (const TFixedPoint point : CurvePoints())
        EXPECT_NEAR(FixedToFloat(Distance(point, {})), 100, 0.2);
    EXPECT_NEAR(FixedToFloat(BezierPathLength(arc)), 50 * std::numbers::pi, 0.2);

    // The arc ends at x = 100, left of this rectangle, and so keeps its four points.
    FlattenBezier(arc, Fixed(8), FixedRect(TRect{200, 0, 300, 300}));
    EXPECT_EQ(CurvePoints(), arc);
    // Length alone is no reason to split: 900 pixels of straight line stay one cubic.
    FlattenBezier(Pixels({{0, 0}, {0, 0}, {900, 0}, {900, 0}}), Fixed(8), {});
    EXPECT_EQ(GetCurvePointsCount(), 4);
    // Even with 0 as the second argument the splitting ends: a curve one fixed-point unit long is
    // halved once, giving 2 * 3 + 1 points.
    FlattenBezier({{0, 0}, {0, 0}, {0, 0}, {1, 0}}, 0, {});
    EXPECT_EQ(GetCurvePointsCount(), 7);
}

TEST(OutlineTools, GlyphContoursAreClosedOnce)
{
    // The first contour repeats a point and is left open, the second already returns to its start,
    // and the third has two control points in a row.
    const TGlyphOutline outline{{{}, {{ctLines, Pixels({{4, 0}, {4, 0}, {4, 4}})}}},
                                {{}, {{ctLines, Pixels({{2, 0}, {2, 2}, {0, 0}})}}},
                                {{}, {{ctQuadratic, Pixels({{40, 0}, {40, 40}, {0, 40}})}}}};
    TPolygon32 polygon;
    BuildGlyphPolygon(polygon, outline, Fixed(8), FixedOne, 0, {});
    // Everything moves right by the offset of one pixel. The repeated point is gone, each contour
    // ends on its start just once, and (41, 20) is the implied point midway between the two
    // controls.
    EXPECT_THAT(polygon.Points,
                testing::ElementsAre(Pixels({{1, 0}, {5, 0}, {5, 4}, {1, 0}}), Pixels({{1, 0}, {3, 0}, {3, 2}, {1, 0}}),
                                     Pixels({{1, 0}, {41, 0}, {41, 20}, {41, 40}, {1, 40}, {1, 0}})));
    BuildGlyphPolygon(outline, Fixed(8), 0, 0, FixedRect(TRect{0, 0, 99, 99}));
    EXPECT_GT(GlyphPolygon().Points[2].size(), 30u);
}

TEST(OutlineTools, BadAndInvisibleContoursDoNotCancelTheOthers)
{
    // Two straight cubics in 3 * 2 + 1 points. It comes last in the list, so both contours before
    // it must be passed over without ending the drawing.
    const auto triangle = Pixels({{2, 2}, {2, 2}, {18, 2}, {18, 2}, {18, 2}, {18, 18}, {18, 18}});
    // Five points do not form whole cubics. Were this contour drawn, the ink would begin at x = 0
    // instead of 2.
    const auto five = Pixels({{0, 0}, {0, 20}, {5, 20}, {5, 0}, {0, 0}});
    const auto outside = Pixels({{50, 0}, {60, 0}, {60, 9}, {50, 9}});
    TBitmap32Ex bitmap(20, 20, clBlack32);
    gPolyPolyBezier(bitmap, {outside, five, triangle}, clRed32, SmoothFill, true, pfAlternate);
    EXPECT_EQ(InkBounds(bitmap, clBlack32), (TRect{2, 2, 18, 18}));

    EXPECT_THAT([&] { bitmap.GetPointAtSegment(0, five, 0, true); },
                testing::ThrowsMessage<Exception>(testing::EndsWith("a cubic segment needs four points, not 5")));
}

TEST(Bitmap32Ex, ShapesFollowTheOptionsAndTheOrigin)
{
    // Runs through each combination of the four lowest option bits.
    for (int options = 0; options < 16; ++options) {
        TBitmap32Ex bitmap(40, 40, clBlack32);
        // The origin is subtracted from the coordinates, so the ellipse from 105 to 135 lands on
        // columns 5 to 35.
        bitmap.OriginX = Fixed(100);
        bitmap.Ellipse(FixedRect(TRect{105, 10, 135, 30}), clRed32, options);
        EXPECT_EQ(bitmap.Pixel(20, 20), options & pdoFill ? clRed32 : clBlack32) << options;
        // Inside the bounding box but outside the curve, which tells an ellipse from a rectangle.
        EXPECT_EQ(bitmap.Pixel(6, 11), clBlack32) << options;
        EXPECT_EQ(InkBounds(bitmap, clBlack32).TopLeft(), (TPoint{5, 10})) << options;
        // Pixels that are neither red nor black are blended edges.
        const bool shaded = CountPixels(bitmap, clRed32) + CountPixels(bitmap, clBlack32) < 40 * 40;
        EXPECT_EQ(shaded, bool(options & pdoAntialiased)) << options;
    }

    TBitmap32Ex bitmap(10, 10, clBlack32);
    bitmap.RectangleHole(TRect{2, 3, 6, 8}, clRed32, pdoFill);
    // Red counts as the background here, so the bounds are those of the hole that stayed black.
    EXPECT_EQ(InkBounds(bitmap, clRed32), (TRect{2, 3, 6, 8}));
}

TEST(OutlineTools, OnlySubPixelFillsFollowTheFillMode)
{
    // Both squares run the same way round, so their overlap winds twice: filled by the winding
    // rule, a hole by the alternate rule. (4, 4) lies in one square, (9, 9) in both.
    const TArrayOfArrayOfFixedPoint overlapping{Pixels({{2, 2}, {12, 2}, {12, 12}, {2, 12}}),
                                                Pixels({{6, 6}, {16, 6}, {16, 16}, {6, 16}})};
    for (const auto& [options, winds] : {std::pair{pdoFill, false},
                                         {pdoAntialiased | pdoFill, false},
                                         {pdoFill | pdoOutlinedFill, false},
                                         {pdoAntialiased | pdoFill | pdoOutlinedFill, false},
                                         {pdoAntialiased | pdoSubPixel | pdoFill, true},
                                         {pdoAntialiased | pdoSubPixel | pdoFill | pdoOutlinedFill, true}}) {
        TBitmap32 bitmap(20, 20, clBlack32);
        gPolyPolygon(bitmap, overlapping, clRed32, options, true, pfWinding);
        EXPECT_EQ(bitmap.Pixel(4, 4), clRed32) << options;
        EXPECT_EQ(bitmap.Pixel(9, 9), winds ? clRed32 : clBlack32) << options;
    }
}

TEST(Bitmap32Ex, WalksAPathToItsEnd)
{
    const auto down = Pixels({{10, 0}, {10, 30}, {10, 60}, {10, 90}});
    TBitmap32Ex bitmap(100, 100);
    // The returned index is where the next call resumes, yet distances still count from the start
    // of the path: 70 means y = 70, not 90.
    const TSegmentPoint first = bitmap.GetPointAtSegment(0, down, Fixed(20), true);
    EXPECT_NEAR(first.Position.Y, Fixed(20), 16);
    // Y grows downwards, so a quarter turn points down.
    EXPECT_DOUBLE_EQ(first.Angle, std::numbers::pi / 2);
    const TSegmentPoint second = bitmap.GetPointAtSegment(first.Index, down, Fixed(70), false);
    EXPECT_NEAR(second.Position.Y, Fixed(70), 16);
    // The path is 90 pixels long; a distance beyond it gives the end point.
    EXPECT_EQ(bitmap.GetPointAtSegment(second.Index, down, Fixed(500), false).Position, down.back());
}

TEST(Bitmap32Ex, TextStandsOnItsPath)
{
    TBitmap32Ex level(200, 200, clBlack32);
    level.RenderTextEx(Fixed(10), Fixed(100), "HH H", clWhite32, SmoothFill);
    const TRect ink = InkBounds(level, clBlack32);
    EXPECT_EQ(ink.Bottom, 100);

    // Heading down the screen, the letters' tops point to the right.
    TBitmap32Ex turned(200, 200, clBlack32);
    turned.RenderFittedText("HH H", clWhite32, SmoothFill, Pixels({{100, 10}, {100, 70}, {100, 130}, {100, 190}}));
    const TRect turnedInk = InkBounds(turned, clBlack32);
    // The baseline runs along x = 100. The path starts at y = 10 as the level text started at x =
    // 10, so the same gap precedes the first letter.
    EXPECT_EQ(turnedInk.TopLeft(), (TPoint{100, ink.Left}));
    EXPECT_EQ(turnedInk.Width(), ink.Height());
    EXPECT_NEAR(turnedInk.Height(), ink.Width(), 2);
}

}  // namespace
}  // namespace Lumora::OutlineTools
