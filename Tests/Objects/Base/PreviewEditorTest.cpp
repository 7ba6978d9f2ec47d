/*
 * Sends left-button mouse events to the preview editor helpers and checks the rectangle or path
 * they leave behind, then checks raster snapping on its own. A press chooses what is dragged,
 * moves act on that choice and a release ends it, so the order of calls matters. Each helper keeps
 * its state from one block of a test to the next.
 */
#include "Objects/Base/PreviewEditorHelper.h"
#include "Objects/Base/Raster.h"
#include "Platform/Graphics/Bitmap32.h"
#include "Tests/Support/Testing.h"

namespace Lumora::Testing {
namespace {

class PreviewEditor : public testing::Test {
protected:
    TBitmap32 Slide{1000, 1000};

    TPreviewEditorInfo At(int x, int y, TRaster* raster = nullptr, Qt::KeyboardModifiers keys = {})
    {
        // The slide is 1000 pixels wide and high, so one pixel equals 1000 path units.
        return {x, y, Qt::LeftButton, keys, &Slide, &Slide, Slide.BoundsRect(), raster};
    }
};

TEST_F(PreviewEditor, PressesFindEdgesAndCorners)
{
    // Edges are hit slightly off the line: y 97 is 3 pixels above the top and counts, while y 204
    // is 4 below the bottom and misses.
    const std::pair<TPoint, TPlacementToolMode> cases[] = {
        {{150, 150}, ptmMove},        {{98, 150}, ptmResizeLeft}, {{302, 198}, ptmResizeBottomRight},
        {{98, 98}, ptmResizeTopLeft}, {{200, 204}, ptmNone},      {{200, 97}, ptmResizeTop},
        {{297, 150}, ptmResizeRight}};
    for (const auto& [point, mode] : cases)
        EXPECT_EQ(TMoveRectPreviewEditorHelper().GetPlacementToolMode(At(point.X, point.Y), {100, 100, 300, 200}),
                  mode);
}

TEST_F(PreviewEditor, DragsTurnOverAndSnapUnlessCtrlIsHeld)
{
    TRaster raster;
    raster.LineCount = 10;
    raster.SetSize(1000, 1000, false);
    TMoveRectPreviewEditorHelper editor;
    editor.Rect = {100, 100, 300, 200};

    editor.MouseDown(At(98, 150));
    EXPECT_TRUE(editor.MouseMove(At(350, 10)));
    // The left edge passes the right one at 300, so the two swap roles.
    EXPECT_EQ(editor.Rect, TRect(300, 100, 350, 200));
    editor.MouseUp(At(350, 10));
    EXPECT_FALSE(editor.MouseMove(At(0, 0)));

    editor.MouseDown(At(320, 150));
    editor.MouseMove(At(430, 190, &raster));
    // The drag gives left 410, which snaps to 400 with the width kept; top 140 is too far from a
    // line.
    EXPECT_EQ(editor.Rect, TRect(400, 140, 450, 240));
    editor.MouseMove(At(430, 190, &raster, Qt::ControlModifier));
    EXPECT_EQ(editor.Rect.Left, 410);
    editor.MouseUp(At(430, 190));

    // A mere click must not snap the rectangle to the grid.
    editor.Rect = {112, 112, 312, 212};
    editor.MouseDown(At(200, 150, &raster));
    EXPECT_TRUE(editor.MouseMove(At(200, 150, &raster)));
    EXPECT_EQ(editor.Rect, TRect(112, 112, 312, 212));
    editor.MouseMove(At(200, 150, &raster));
    EXPECT_EQ(editor.Rect, TRect(100, 100, 300, 200));
}

TEST_F(PreviewEditor, PathPointsAreDraggedRetimedAndDeleted)
{
    TTimeToVector2DValue path;
    for (const int i : {0, 1, 2})
        path.AddKey(1000 * i, {100'000 * (i + 1), 500'000});
    TMoveableRectPreviewEditorHelper editor(&path);

    editor.MouseDown(At(100, 500));
    EXPECT_FALSE(editor.MouseMove(At(10, 10)));
    EXPECT_TRUE(editor.MouseDown(At(202, 498)));
    editor.MouseMove(At(250, 750));
    EXPECT_EQ(path.Key(1).Value, TVector2D(250'000, 750'000));

    // Time 2000 belongs to the third key, so nothing changes; 3000 is free, and the selection
    // follows its key to index 2.
    editor.SetSelectedPathPointTime(2000);
    EXPECT_EQ(path.Key(1).Time, 1000);
    editor.SetSelectedPathPointTime(3000);
    EXPECT_EQ(editor.SelectedPoint(), 2);
    editor.DeleteSelectedMovePoint();
    editor.MouseDown(At(300, 500));
    editor.DeleteSelectedMovePoint();
    // Two deletions empty a path of three keys: the start key does not stay alone.
    EXPECT_EQ(path.Count(), 0);
}

TEST(Raster, LinesAndSnapping)
{
    TRaster raster;
    raster.SetSize(1024, 0, 4, 3, false);
    EXPECT_EQ(std::pair(raster.VerticalLines.size(), raster.HorizontalLines.size()), std::pair(23ul, 17ul));
    raster.SetSize(1024, 768, true);
    EXPECT_EQ(raster.CorrectHorz(0.505L), 0.5);

    raster.LineCount = 10;
    raster.SetSize(100, 100, false);
    for (const auto& [value, snapped] : {std::pair{12, 10}, {13, 13}, {18, 20}, {8, 10}, {4, 4}, {92, 90}})
        EXPECT_EQ(raster.CorrectVert(value, 100), snapped);
}

}  // namespace
}  // namespace Lumora::Testing
