/*
 * Exercises TCustomCatalog, a tree whose visible nodes are laid out row by row as grid cells, in a
 * real widget of known size. A test builds a TGrid, sends it input events or edits nodes directly,
 * and compares selection, focus, scroll offset or painted cells. Cells are addressed by absolute
 * index, their position among the visible nodes in pre-order, so an index can mean another node
 * once earlier ones are inserted, deleted, opened or closed. Painting is deferred, hence
 * processEvents before results that depend on it.
 */
#include "GUI/TreeData/CustomCatalog.h"

#include "GUI/TreeData/VirtualTreeDataPlugins.h"
#include "Platform/Runtime/Random.h"
#include "Tests/Support/Testing.h"

#include <QContextMenuEvent>
#include <QTest>

namespace Lumora {

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using TNode = TVirtualTreeDataNode;

/// Four columns of 80 x 60 with margins of 5, and two whole rows.
class TGrid : public TCustomCatalog {
public:
    std::vector<int> Painted;
    int Initialised = 0;
    int Drags = 0;

    explicit TGrid(int count)
    {
        // Set before the nodes exist, so that the first initialisations are counted as well.
        OnInitNode = [this](auto&, auto*, auto*) { ++Initialised; };
        resize(330, 130);
        SetRootNodeCount(count);
        show();
        activateWindow();
        setFocus();
        QApplication::processEvents();
    }

    void FillDropSource() override { ++Drags; }

    void PaintNode(TBitmap32& bitmap, TNode* node, const TRect& nodeRect, const TRect& clipRect) override
    {
        Painted.push_back(Cell(node));
        TCustomCatalog::PaintNode(bitmap, node, nodeRect, clipRect);
        // The colour follows from the index, in steps of 40 that wrap at 256, so a cell left in
        // the wrong place shows up when ExpectBufferIsCurrent compares pixels.
        bitmap.FillRectTS(nodeRect.Inflated(-10, -10), Color32(Byte(Cell(node) * 40), 0, 0, 100));
    }

    static int Cell(TNode* node) { return node ? static_cast<TCatalogNode*>(node)->GetAbsoluteIndex() : -1; }
    TNode* operator[](int cell) { return NodeAtAbsoluteIndex(cell); }
    QPoint Middle(int cell) { return ToQRect(AbsoluteToRelative(NodeRect((*this)[cell]))).center(); }
    void Click(int cell, Qt::KeyboardModifiers shift = {})
    {
        QTest::mouseClick(this, Qt::LeftButton, shift, Middle(cell));
    }

    // Announces the children, then expands the node. After Open(1, 3) in a grid of four, the
    // children are cells 2 to 4 and the former cell 2 is cell 5.
    void Open(int cell, int childCount)
    {
        (*this)[cell]->ChildCount = childCount;
        SetNodeExpanded((*this)[cell], true);
    }

    std::vector<int> Selection()
    {
        std::vector<int> cells;
        for (TNode* node = GetFirstSelected(); node; node = GetNextSelected(node))
            cells.push_back(Cell(node));
        return cells;
    }

    void ExpectBufferIsCurrent()
    {
        QApplication::processEvents();
        // Keeps what partial updates produced, then repaints everything and expects the same
        // pixels. Stale or wrongly scrolled areas make the two differ.
        const TBitmap32 shown = Buffer();
        Invalidate(true, true);
        QApplication::processEvents();
        EXPECT_TRUE(shown.SamePixels(Buffer()));
    }
};

TEST(CatalogGrid, CentresItsColumnsAndFindsCells)
{
    TGrid grid(9);
    EXPECT_EQ(std::tuple(grid.ColCount(), grid.RowCount(), grid.MarginLeft(), grid.MarginRight()),
              std::tuple(4, 2, 5, 5));
    // Right and bottom name the last pixel of the 80 x 60 cell: 5 + 79 and 60 + 59.
    EXPECT_EQ(grid.NodeRect(grid[4]), (TRect{5, 60, 84, 119}));
    EXPECT_EQ(grid.GetTotalHeight(), 180);
    // x = 324 is still in column (324 - 5) / 80 = 3, which in the second row is cell 4 + 3 = 7;
    // 325 is already margin.
    for (const auto& [x, y, cell] :
         {std::tuple{4, 0, -1}, {5, 0, 0}, {324, 60, 7}, {325, 0, -1}, {90, 130, -1}, {5, -1, -1}})
        EXPECT_EQ(TGrid::Cell(grid.NodeAt(x, y, false)), cell) << x << ", " << y;

    // Narrower than one column, the grid still keeps one and has no margin left to share out.
    grid.resize(50, 130);
    EXPECT_EQ(std::tuple(grid.ColCount(), grid.GetTotalWidth(), grid.MarginLeft()), std::tuple(1, 80, 0));
}

TEST(CatalogGrid, CellsFollowThePreOrderThroughRandomChanges)
{
    SetRandSeed(1);
    TGrid grid(20);
    for (int step = 0; step < 600; ++step) {
        // An empty grid gives a null node here, which leads to the default case and a new root
        // node.
        TNode* node = grid[Random(grid.GetVisibleNodeCount())];
        grid.BatchUpdate([&] {
            switch (node ? Random(7) : -1) {
            case 0: grid.InsertNode(node, amInsertBefore); break;
            case 1: grid.InsertNode(node, amInsertAfter); break;
            case 2: grid.DeleteNode(node); break;
            case 3: grid.SetNodeExpanded(node, false); break;
            case 4: grid.ResetNode(node); break;
            case 5: grid.Open(TGrid::Cell(node), std::max(node->ChildCount, 2)); break;
            default: grid.SetRootNodeCount(grid.RootNodeCount() + 1);
            }
        });
        grid.ScrollBy(0, Random(200) - 100);
        QApplication::processEvents();

        // Not after every step, so that stale cells pile up.
        if (step % 3 != 0)
            continue;
        int cell = 0;
        // Walks without initialising nodes, so the check does not alter the state it examines.
        for (node = grid.GetFirstNode(); node; node = grid.GetNextNoInit(node)) {
            if (grid.GetNodeVisible(node)) {
                ASSERT_EQ(grid[cell++], node) << step;
            }
        }
        ASSERT_EQ(grid.GetVisibleNodeCount(), cell);
        // Integer division picks the topmost row in sight, even if partly scrolled out: offset 130
        // gives row 2, cell 8.
        ASSERT_EQ(grid.TopNode(), grid[grid.GetOffsetY() / 60 * 4]) << step;
    }
}

TEST(CatalogGrid, MakesChildrenWhenTheOwnerAnnouncesThem)
{
    TGrid grid(0);
    grid.OnInitNode = [](auto&, auto*, TNode* node) {
        node->ChildCount = node->Level() < 2 ? 2 : 0;
        node->States.Set(nsHasChildren, node->ChildCount > 0);
        node->States.Set(nsExpanded, node->Level() == 0);
    };
    grid.InitAllNodes = true;
    grid.SetRootNodeCount(1);
    // The node itself is not counted: two children and four grandchildren make 6. Three cells are
    // visible, as just level 0 starts expanded.
    EXPECT_EQ(grid[0]->GetTotalCount(), 6);
    EXPECT_EQ(grid.GetVisibleNodeCount(), 3);

    // Returning false refuses the expansion. Of the two children the second opens, which gives 3 +
    // 2 = 5 cells.
    grid.OnExpandNode = [](auto&, TNode* node) { return node->Index == 1; };
    grid.FullExpand(nullptr);
    EXPECT_EQ(grid.GetVisibleNodeCount(), 5);
    EXPECT_THAT(grid[4]->Path(), ElementsAre(0, 1, 1));
    // A node and its descendant compare as equal.
    EXPECT_EQ(grid.CompareNodePos(grid[0], grid[4]), 0);
    EXPECT_EQ(grid.CompareNodePos(grid[1], grid[4]), -1);
    EXPECT_THROW(grid.InsertNode(grid[0], amAddChildLast), EAssertionFailed);

    grid.CollapseAll();
    EXPECT_EQ(grid.GetVisibleNodeCount(), 1);
}

TEST(CatalogGrid, ReportsABatchOfChangesOnce)
{
    TGrid grid(1);
    int changes = 0;
    int sizeChanges = 0;
    grid.OnChange = [&](auto&) { ++changes; };
    grid.OnSizeChanged = [&](auto&) { ++sizeChanges; };
    grid.BatchUpdate([&] {
        for (int i = 0; i < 10; ++i)
            grid.InsertNode(grid.GetFirstNode(), amInsertBefore);
        // Runs the event loop inside the update to show that no report slips out before it ends.
        QApplication::processEvents();
        EXPECT_EQ(changes + sizeChanges, 0);
    });
    EXPECT_EQ(std::pair(changes, sizeChanges), std::pair(1, 2));
    grid.ExpectBufferIsCurrent();
}

TEST(CatalogGrid, InitialisesAndPaintsOnlyWhatComesIntoSight)
{
    TGrid grid(100'000);
    // 130 pixels touch three rows, two whole and 10 pixels of the third: 12 cells.
    EXPECT_EQ(grid.Initialised, 12);

    grid.Painted.clear();
    grid.ScrollBy(0, -60);
    QApplication::processEvents();
    // Row 1 was already complete and is merely moved. Row 2 had been cut off after 10 pixels and
    // is painted again; row 3 is new.
    EXPECT_THAT(grid.Painted, ElementsAre(8, 9, 10, 11, 12, 13, 14, 15));
    grid.ExpectBufferIsCurrent();

    // A cell that waits to be painted is scrolled along.
    grid.SetNodeSelected(grid[9], true);
    grid.ScrollBy(0, -45);
    grid.ExpectBufferIsCurrent();

    // Stops at the last 130 pixels. MinInt has no positive counterpart in an int, so it cannot
    // simply be negated. The end adds three rows to the 16 cells seen so far, 28 in all.
    grid.ScrollBy(0, MinInt);
    QApplication::processEvents();
    EXPECT_EQ(grid.GetOffsetY(), 25'000 * 60 - 130);
    EXPECT_LE(grid.Initialised, 28);
}

TEST(CatalogGrid, ScrollsByWheelAndNearTheEdge)
{
    TGrid grid(100);
    // Three turns of 40 make up the 120 of one wheel notch; smaller amounts are collected until
    // then.
    for (const int expected : {0, 0, 13}) {
        QWheelEvent turn({}, {}, {}, {0, -40}, {}, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&grid, &turn);
        EXPECT_EQ(grid.GetOffsetY(), expected);
    }
    grid.CorrectWindowPos(100, 65);
    EXPECT_EQ(grid.GetOffsetY(), 13);
    // 140 lies below the 130 pixel widget and scrolls by 30, whereas 65 was well inside.
    grid.CorrectWindowPos(100, 140);
    EXPECT_EQ(grid.GetOffsetY(), 43);
    // The 25 rows take 1500 pixels and now fit, so the offset falls back to 0.
    grid.resize(330, 2000);
    EXPECT_EQ(grid.GetOffsetY(), 0);
}

TEST(CatalogGrid, SelectsByMouse)
{
    TGrid grid(7);
    grid.Click(0);
    grid.Click(1);
    grid.Click(3, Qt::ShiftModifier);
    EXPECT_THAT(grid.Selection(), ElementsAre(1, 2, 3));
    EXPECT_EQ(grid.SelectionAnchor(), grid[1]);

    // A press on a selected cell leaves the selection alone until the release, as the press may
    // still become a drag. The cell gets the focus although it ends up deselected.
    QTest::mousePress(&grid, Qt::LeftButton, Qt::ControlModifier, grid.Middle(2));
    EXPECT_EQ(grid.SelectedCount(), 3);
    QTest::mouseRelease(&grid, Qt::LeftButton, Qt::ControlModifier, grid.Middle(2));
    EXPECT_THAT(grid.Selection(), ElementsAre(1, 3));
    EXPECT_EQ(grid.FocusedNode(), grid[2]);

    // Deletes the anchor. The former cell 3, now 2, stays selected, and the Shift click adds just
    // cell 5 instead of a range.
    grid.DeleteNode(grid[1]);
    grid.Click(5, Qt::ShiftModifier);
    EXPECT_THAT(grid.Selection(), ElementsAre(2, 5));

    const QPoint emptySpace(300, 100);
    QTest::mouseClick(&grid, Qt::LeftButton, Qt::ControlModifier, emptySpace);
    EXPECT_EQ(std::pair(grid.SelectedCount(), TGrid::Cell(grid.FocusedNode())), std::pair(2, -1));
    QTest::mouseClick(&grid, Qt::LeftButton, {}, emptySpace);
    EXPECT_THAT(grid.Selection(), IsEmpty());
}

TEST(CatalogGrid, ARangeFromAChildToItsGroupEndsAtTheChild)
{
    TGrid grid(4);
    grid.Open(1, 3);
    grid.Click(3);
    // The range runs backwards from child to group. Cell 4, the last child, stays out although its
    // group is selected.
    grid.Click(1, Qt::ShiftModifier);
    EXPECT_THAT(grid.Selection(), ElementsAre(1, 2, 3));

    // The child's button closes the group.
    QTest::mouseClick(&grid, Qt::LeftButton, {}, ToQPoint(grid.NodeRect(grid[2]).TopLeft()) + QPoint(8, 8));
    // Closing the group hides the children but keeps them selected.
    EXPECT_EQ(std::pair(grid.GetVisibleNodeCount(), grid.SelectedCount()), std::pair(4, 3));
}

TEST(CatalogGrid, SelectsByKey)
{
    TGrid grid(18);
    // Four columns and two whole rows make a page of 8 cells: 0 to 8, and 9 back to 1. Up moves
    // one row, 17 to 13; Down at 17 has no cell below and stays.
    const std::pair<Qt::Key, int> steps[] = {
        {Qt::Key_A, 0},      {Qt::Key_Left, 0}, {Qt::Key_PageDown, 8}, {Qt::Key_PageUp, 8}, {Qt::Key_Right, 9},
        {Qt::Key_PageUp, 1}, {Qt::Key_End, 17}, {Qt::Key_Down, 17},    {Qt::Key_Up, 13},    {Qt::Key_Home, 0}};
    for (const auto& [key, cell] : steps) {
        QTest::keyClick(&grid, key);
        EXPECT_THAT(grid.Selection(), ElementsAre(cell)) << key;
        EXPECT_FALSE(grid.FocusedNodeOutOfView());
    }

    grid.ScrollBy(0, -150);
    QTest::keyClick(&grid, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_THAT(grid.Selection(), ElementsAre(0, 1));
    EXPECT_EQ(grid.GetOffsetY(), 0);
}

TEST(CatalogGrid, AfterACutTheKeysGoOnFromTheNodeAfterTheBlockOrBeforeIt)
{
    // A block of cells is cut as a document tells of it: node by node, in one update.
    const struct {
        // First, Last and Focused are cells before the cut, FocusedAfter one after it. Cutting 0
        // to 7 turns the former 8 into 0, cutting 10 to 17 falls back to 9, and cutting everything
        // gives -1.
        int First, Last, Focused;
        bool Backwards;
        int FocusedAfter;
    } cases[] = {{0, 7, 7, false, 0}, {0, 7, 0, false, 0},    {4, 7, 7, true, 4},
                 {4, 7, 5, true, 4},  {10, 17, 17, false, 9}, {0, 17, 3, false, -1}};
    for (const auto& [first, last, focused, backwards, focusedAfter] : cases) {
        TGrid grid(18);
        grid.SelectNodes(grid[first], grid[last], true);
        grid.SetFocusedNode(grid[focused]);
        grid.BatchUpdate([&] {
            // Forwards, the next node to go is always at first, since the rest move up; backwards,
            // the index runs from last down to first.
            for (int i = first; i <= last; ++i)
                grid.DeleteNode(grid.RootNode()->Child(backwards ? last + first - i : first));
        });
        EXPECT_EQ(TGrid::Cell(grid.FocusedNode()), focusedAfter) << first << " to " << last;
        QTest::keyClick(&grid, Qt::Key_End);
        const int left = 18 - (last - first + 1);
        EXPECT_EQ(grid.Selection(), left > 0 ? std::vector{left - 1} : std::vector<int>()) << first << " to " << last;
    }

    // A group whose children go takes the focus from them.
    TGrid grid(3);
    grid.Open(1, 2);
    grid.SetFocusedNode(grid[3]);
    grid.DeleteChildren(grid[1]);
    EXPECT_EQ(TGrid::Cell(grid.FocusedNode()), 1);
}

TEST(CatalogGrid, ADragStartsAtFivePixelsAndShowsTheSelection)
{
    TGrid grid(8);
    grid.Click(1);
    grid.Click(6, Qt::ControlModifier);
    const QPoint start = grid.Middle(6);
    QTest::mousePress(&grid, Qt::LeftButton, {}, start);
    for (const auto& [distance, drags] : {std::pair{4, 0}, {5, 1}}) {
        const QPoint point = start + QPoint(distance, 0);
        QMouseEvent move(QEvent::MouseMove, point, grid.mapToGlobal(point), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&grid, &move);
        EXPECT_EQ(grid.Drags, drags);
    }

    const TDragImage image = grid.CreateDragImage(200, 100);
    // Cells 1 and 6 span (85, 0) to (244, 119), hence 159 x 119. The hot spot is relative to that
    // corner: 200 - 85 = 115. Pixel (120, 30) falls on cell 2, which is not selected and stays
    // transparent.
    EXPECT_EQ(image.Image.size(), QSize(159, 119));
    EXPECT_EQ(image.HotSpot, (TPoint{115, 100}));
    EXPECT_GT(qAlpha(image.Image.pixel(40, 30)), 0);
    EXPECT_EQ(qAlpha(image.Image.pixel(120, 30)), 0);
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, start);
}

TEST(CatalogGrid, MarksWhereADropWouldAttach)
{
    TGrid grid(5);
    grid[4]->States.Include(nsHasChildren);
    const QMimeData data;
    // Cell 0 has no children and splits in the middle, 5 + 79 / 2 = 44. Cell 4 announces children,
    // so its outer quarters of 19 pixels insert before or after, and 24 to 65 adds a child.
    const std::tuple<int, int, TVirtualTreeDataAttachMode> cases[] = {
        {43, 30, amInsertBefore}, {44, 30, amInsertAfter},  {84, 30, amNoWhere},    {23, 90, amInsertBefore},
        {24, 90, amAddChildLast}, {65, 90, amAddChildLast}, {66, 90, amInsertAfter}};
    for (const auto& [x, y, mode] : cases) {
        TVirtualTreeDataDrag drag{data, {x, y}};
        grid.DropTargetDragOver(drag);
        EXPECT_EQ(drag.AttachMode, mode) << x;
        // Moving the mark also has to wipe out the previous one.
        grid.ExpectBufferIsCurrent();
    }
    EXPECT_EQ(grid.DropMarkRect(), (TRect{81, 60, 88, 119}));

    grid.DeleteNode(grid[4]);
    EXPECT_EQ(grid.DropTargetNode(), nullptr);
}

TEST(CatalogGrid, TheMenuKeepsTheSelectionUnlessAnEditorTookThePress)
{
    // Takes the press on the node with index 3 alone, which keeps the menu away; the count shows
    // that the release reached the editor too.
    struct TEditor : TVirtualTreeDataNodeEditor {
        int Releases = 0;
        bool MouseDown(TVirtualTreeData&, const QMouseEvent&) override { return GetNode()->Index == 3; }
        bool MouseUp(TVirtualTreeData&, const QMouseEvent&) override { return ++Releases > 0; }
    };

    TGrid grid(4);
    const auto editor = std::make_shared<TEditor>();
    int menus = 0;
    grid.OnCreateEditor = [&](auto&, auto*) { return editor; };
    grid.OnBeforePoPup = [&](auto&) { ++menus; };
    const auto rightClick = [&](int cell) {
        QTest::mousePress(&grid, Qt::RightButton, {}, grid.Middle(cell));
        // Sent by hand between press and release, as QTest delivers just the mouse events.
        QContextMenuEvent request(QContextMenuEvent::Mouse, grid.Middle(cell), {});
        QApplication::sendEvent(&grid, &request);
        QTest::mouseRelease(&grid, Qt::RightButton, {}, grid.Middle(cell));
    };

    grid.SelectAll();
    rightClick(3);
    EXPECT_EQ(std::pair(menus, editor->Releases), std::pair(0, 1));
    rightClick(1);
    EXPECT_EQ(std::pair(menus, grid.SelectedCount()), std::pair(1, 4));

    EXPECT_EQ(grid.EditNode(), grid[1]);
    grid.Clear();
    EXPECT_EQ(grid.EditNode(), nullptr);
}

}  // namespace

}  // namespace Lumora
