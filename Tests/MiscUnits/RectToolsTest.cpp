/*
 * Checks the arithmetic on integer and floating-point rectangles with fixed numbers: fitting one
 * into another, converting to and from fractions of a reference, rounding and intersecting, with
 * empty and reversed rectangles among the inputs.
 */
#include "MiscUnits/RectTools.h"

#include "Tests/Support/Testing.h"

namespace Lumora::Testing {
namespace {

using namespace RectTools;

TEST(RectTools, ProportionalScaling)
{
    const TRect area = Bounds(10, 20, 100, 100);
    // 400 x 300 fits at a quarter, as 100 x 75. Half of the 25 spare rows, cut to 12, goes above
    // it, so the top is 20 + 12 = 32.
    EXPECT_EQ(ProportionalScale({0, 0, 400, 300}, area, true), Bounds(10, 32, 100, 75));
    EXPECT_EQ(ProportionalScale({0, 0, 300, 400}, area, false), Bounds(10, 20, 75, 100));
    EXPECT_EQ(ProportionalScale({0, 0, 1000, 290}, area, false).Height(), 29);
    // A tenth of one row would vanish, so the height is kept at 1.
    EXPECT_EQ(ProportionalScale({0, 0, 1000, 1}, area, false).Height(), 1);
    EXPECT_EQ(ProportionalScale({}, area, true), area);
    EXPECT_EQ(ProportionalScaleMax({0, 0, 400, 300}, area, true), Bounds(-7, 20, 133, 100));
    EXPECT_THROW(ProportionalScaleMax({}, area, true), EZeroDivide);
}

TEST(RectTools, PlacementsAreFractionsOfTheReference)
{
    const TRect screen = Bounds(10, 20, 1024, 768);
    const TDoubleRect middle{0.25, 0.25, 0.75, 0.75};
    EXPECT_EQ(PlacementRectToRect(middle, screen), TRect(266, 212, 778, 596));
    EXPECT_EQ(RectToPlacementRect({266, 212, 778, 596}, screen), middle);
    EXPECT_THROW(RectToPlacementRect(screen, {}), EZeroDivide);
}

TEST(RectTools, DoubleRectangles)
{
    EXPECT_EQ(DoubleRectWidth({3, 0, 1, 0}), 2);
    EXPECT_FALSE(IsDoubleRectEmpty({3, 0, 1, 0}));
    EXPECT_EQ(IntersectDoubleRect({0, 0, 2, 2}, {1, 1, 3, 3}), DoubleRect(1, 1, 2, 2));
    EXPECT_EQ(IntersectDoubleRect({0, 0, 1, 1}, {2, 0, 3, 1}), std::nullopt);
    EXPECT_EQ(IntersectDoubleRect({0, 0, 1, 1}, {1, 1, 2, 2}), std::nullopt);

    const TDoubleRect square{1, 1, 3, 3};
    for (const auto& [x, y] : {std::pair(1.0, 1.0), {3, 3}, {1, 3}, {3, 1}, {2, 2}})
        EXPECT_TRUE(PtInDoubleRect(square, x, y)) << x << ", " << y;
    for (const auto& [x, y] : {std::pair(0.99, 2.0), {3.01, 2}, {2, 0.99}, {2, 3.01}})
        EXPECT_FALSE(PtInDoubleRect(square, x, y)) << x << ", " << y;

    // Halves go to the even neighbour: 0.5 becomes 0, while 1.5 and 2.5 both become 2.
    EXPECT_EQ(DoubleRectToRect({0.5, 1.5, 2.5, -0.5}), TRect(0, 2, 2, 0));
    EXPECT_EQ(DoubleRectToRectTrunc({0.9, -0.9, 2.9, -2.9}), TRect(0, 0, 2, -2));
    TDoubleRect moved{3, 4, 1, 1};
    // The reversed edges come out in order: the width |1 - 3| = 2 and the height |1 - 4| = 3 are
    // added to the new corner.
    SetDoubleRectEdge(10, 20, moved);
    EXPECT_EQ(moved, DoubleRect(10, 20, 12, 23));
}

}  // namespace
}  // namespace Lumora::Testing
