/*
 * Shows real paint boxes and compares pixels grabbed from the screen with what the handlers
 * painted. Invalidation only marks areas, and the paint follows when events are processed, whereas
 * Flush and ReleaseMemCanvas are checked without processing events in between.
 */
#include "Chore/Core/WinPaintBox.h"
#include "Chore/Core/WinPaintBox32.h"
#include "Tests/Support/Testing.h"

#include <QScreen>
#include <QTest>

namespace Lumora::Testing {
namespace {

// Processes events after the exposure so that the first paint is over before a test counts or
// changes handlers. A failed ASSERT leaves only this helper, not the calling test.
void ShowAt100(QWidget& widget)
{
    widget.resize(100, 100);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QCoreApplication::processEvents();
}

/// Without causing a paint.
QRgb OnScreen(QWidget& widget, int x, int y)
{
    return widget.screen()->grabWindow(widget.winId()).toImage().pixel(x, y);
}

TEST(PaintBox32, RedrawsTheBufferOnlyWhenItIsInvalid)
{
    TWinPaintBox32 box;
    int redraws = 0;
    TRect painted;
    box.OnPaintBuffer = [&](TObject*) { ++redraws; };
    box.OnGDIOverlay = [&](TObject*) { painted = box.GetCanvasClipRect(); };
    ShowAt100(box);
    EXPECT_EQ(redraws, 1);

    // Clipped to the 100 by 100 box this becomes {0, 90, 20, 100}; the second rectangle lies
    // outside and adds nothing.
    box.InvalidateScreen({-10, 90, 20, 110});
    box.InvalidateScreen({200, 0, 210, 10});
    QCoreApplication::processEvents();
    EXPECT_EQ(painted, (TRect{0, 90, 20, 100}));
    EXPECT_EQ(redraws, 1);

    box.ValidateBuffer();
    // Two invalid areas join to their bounding rectangle, and one redraw serves both.
    box.InvalidateBuffer({0, 0, 10, 10});
    box.InvalidateScreenAndBuffer({20, 20, 30, 30});
    EXPECT_EQ(box.GetInvalidBufferRect(), (TRect{0, 0, 30, 30}));
    QCoreApplication::processEvents();
    EXPECT_EQ(redraws, 2);
}

TEST(PaintBox32, FlushShowsJustThatAreaWithoutARedraw)
{
    TWinPaintBox32 box;
    box.FixBufferSize({200, 200});
    ShowAt100(box);
    // Set after the first paint, which may still ask for the buffer.
    box.OnPaintBuffer = [](TObject*) { ADD_FAILURE(); };
    box.InvalidateBuffer();
    box.Buffer().Clear(clRed32);
    // The 200 wide buffer is shown at half size, so its left 100 columns cover screen columns 0 to
    // 49.
    box.Flush({0, 0, 100, 200});
    EXPECT_EQ(box.Buffer().Width(), 200);
    EXPECT_EQ(OnScreen(box, 49, 99), clRed32);
    EXPECT_EQ(OnScreen(box, 50, 99), clBlack32);
}

TEST(PaintBox, PaintsWithAndWithoutItsOwnBuffer)
{
    for (const bool buffered : {false, true}) {
        TWinPaintBox box;
        box.DoubleBuffered = buffered;
        QColor color = Qt::blue;
        // Fills the whole box, yet only the invalid area may change: pixel 9 turns red and pixel
        // 10 stays blue.
        box.OnPaint = [&](TObject*) { box.Canvas().fillRect(box.rect(), color); };
        ShowAt100(box);
        color = Qt::red;
        box.InvalidateRect({0, 0, 10, 10});
        QCoreApplication::processEvents();
        EXPECT_EQ(OnScreen(box, 9, 9), clRed32);
        EXPECT_EQ(OnScreen(box, 10, 10), clBlue32);
    }
}

TEST(PaintBox, MemoryCanvasIsCounted)
{
    TWinPaintBox box;
    ShowAt100(box);
    TCanvas& canvas = box.GetMemCanvas();
    // The second call returns the same canvas and needs a second release; a third release finds
    // nothing.
    EXPECT_EQ(&box.GetMemCanvas(), &canvas);
    canvas.fillRect(box.rect(), Qt::red);
    EXPECT_TRUE(box.ReleaseMemCanvas({0, 0, 10, 10}));
    EXPECT_EQ(OnScreen(box, 9, 9), clRed32);
    EXPECT_NE(OnScreen(box, 10, 10), clRed32);
    EXPECT_TRUE(box.ReleaseMemCanvas());
    EXPECT_EQ(OnScreen(box, 10, 10), clRed32);
    EXPECT_FALSE(box.ReleaseMemCanvas());

    box.GetMemCanvas();
    // Resizing discards the canvas, even though it was not released.
    box.resize(50, 50);
    EXPECT_FALSE(box.ReleaseMemCanvas());
}

}  // namespace
}  // namespace Lumora::Testing
