/*
 * Tests the object tree and the column sizes it uses, from single nodes up to real drags on a
 * display. The tree keeps nodes of its own, so edits reach it through the document's update list:
 * they are recorded there, applied to the nodes and then freed. The first fixture connects the two
 * and compares the nodes with both the document and Qt's view. A second one checks how column
 * widths follow their rules, and a third drives two views in another program with the mouse and
 * reads back what they print.
 */
#include "GUI/Views/SlideShowTree.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Document/DummySlideShowObject.h"
#include "Chore/Document/GroupingObjects.h"
#include "GUI/Views/VirtualTreeColumnSizeManager.h"
#include "Objects/Pictures/PicSlideShowObject.h"
#include "Platform/Runtime/Random.h"
#include "Platform/Runtime/Stream.h"
#include "Tests/Host/VirtualScreen.h"
#include "Tests/Support/Documents.h"
#include "Tests/Support/Testing.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

namespace Lumora {

namespace {

using namespace Testing;

/// The tree in the hands of a host.
class SlideShowTreeTest : public testing::Test {
protected:
    TRegistration Classes{TDummySlideShowObject::Class(), TPicSlideShowObject::Class()};
    TSlideShow Show;
    TSlideShowTree Tree;

    // Objects are added before the tree is attached and their updates are freed, so the tree reads
    // the finished document instead of replaying how it was built. Showing it and handling events
    // gives the rows the geometry that Click and Drop rely on.
    void Bind(const QString& outline)
    {
        AddObjects(Show.Objects, outline);
        Show.FreeUpdates();
        // Changes made through the document and changes made through the tree end in the same
        // replay.
        Show.OnChange = Tree.OnSlideShowChanged = [this](auto*) { Replay(); };
        Tree.CreateSlideShowColumns();
        Tree.SetSlideShow(&Show);
        Tree.resize(600, 300);
        Tree.show();
        QApplication::processEvents();
    }

    // The updates have to be applied before they are freed, or the tree would miss them; if they
    // were kept, the next call would apply them again.
    void Replay()
    {
        Tree.ApplySlideShowUpdates();
        Show.FreeUpdates();
    }

    TSlideShowObject* Object(const QString& name) { return &Named(Show.Objects, name); }
    // Opens the groups above the object on its way, so asking for a node can change which rows are
    // visible.
    TVirtualNode& Node(const QString& name) { return *Tree.OpenPath(Object(name)->Path()); }

    void Select(const QString& names)
    {
        Tree.ClearSelection();
        // Each letter is taken as a name, so objects selected this way need names of one letter.
        for (const QChar name : names)
            Tree.SetSelected(Node(name), true);
    }

    /// Asks Qt's view, not the nodes.
    QString Rows()
    {
        TSlideShowObjectRefList objects;
        // Walks the rows as shown, which leaves out whatever lies in a closed group.
        for (auto row = Tree.model()->index(0, 0); row.isValid(); row = Tree.indexBelow(row))
            objects.Add(Tree.GetSlideShowObject(static_cast<TVirtualNode*>(row.internalPointer())));
        return Names(objects);
    }

    // The x is counted from the left edge of the node: 100 hits the text, 9 the check box and -10
    // the button that opens and closes the row.
    void Click(const QString& name, int x, Qt::KeyboardModifiers shift = {})
    {
        const QRect row = Tree.NodeRect(Node(name));
        QTest::mouseClick(Tree.viewport(), Qt::LeftButton, shift, {row.left() + x, row.center().y()});
    }

    /// Drops at that share of a row's height; on empty space without a name.
    bool Drop(const QMimeData& data, const QString& name, double down, Qt::KeyboardModifiers shift = {})
    {
        // With the tree 300 high, y 250 is below the rows of the short outlines used here. The
        // height of 0 makes the share irrelevant in that case.
        const QRect row = name.isEmpty() ? QRect(0, 250, 0, 0) : Tree.NodeRect(Node(name));
        const QPoint point(150, row.top() + Round(row.height() * down));
        // A drop has to be preceded by an enter event, as Qt sends them, so that the view can
        // prepare for the data.
        QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, shift);
        QApplication::sendEvent(Tree.viewport(), &enter);
        QDropEvent drop(point, enter.possibleActions(), &data, {}, shift);
        QApplication::sendEvent(Tree.viewport(), &drop);
        return drop.isAccepted();
    }

    // Compares each level with the document and goes down into open nodes. A failed ASSERT leaves
    // just the current call, so a caller that loops has to check HasFailure itself.
    void ExpectMirrors(TVirtualNode& parent, const TSlideShowObjectList& objects)
    {
        ASSERT_EQ(parent.ChildCount(), objects.Count());
        for (TVirtualNode* node = parent.Child(0); node; node = node->NextSibling()) {
            const TSlideShowObject* object = objects.GetItem(node->Index());
            ASSERT_EQ(Tree.GetSlideShowObject(node), object);
            ASSERT_EQ(node->HasChildren, object->ChildList() && !object->ChildList()->Empty());
            // A node that is scrolled out of sight has no row at that point. The index is then
            // invalid, and Qt must report it as neither open nor selected.
            const QModelIndex row = Tree.indexAt(Tree.NodeRect(*node).center());
            ASSERT_EQ(Tree.isExpanded(row.siblingAtColumn(0)), row.isValid() && node->Expanded());
            ASSERT_EQ(Tree.selectionModel()->isSelected(row), row.isValid() && node->Selected());
            if (node->Expanded())
                ExpectMirrors(*node, *object->ChildList());
        }
    }
};

TEST_F(SlideShowTreeTest, ShowsTheDocumentAfterAnyEdits)
{
    // A fixed seed makes a failure in some round repeatable.
    SetRandSeed(11);
    Bind("A G(B H(C D) E) F K(L) M N O");
    for (int round = 0; round < 400; ++round) {
        if (Random(8) == 0)
            Tree.DeleteSelection();
        // Several edits may come before one replay, so updates are also applied whose objects have
        // since moved on or gone.
        for (int edits = 1 + Random(5); edits > 0; --edits)
            EditAtRandom(Show);
        Replay();
        ExpectMirrors(Tree.RootNode(), Show.Objects);
        ASSERT_FALSE(HasFailure()) << round;

        // There is no object to pick once the document is empty. Otherwise the next round starts
        // with another open branch, a larger selection and a new scroll position, all of which the
        // replay has to carry along.
        if (const TSlideShowObject* object = RandomObject(Show.Objects)) {
            TVirtualNode* node = Tree.OpenPath(object->Path());
            Tree.SetSelected(*node, true);
            Tree.SetFocusedNode(node);
            Tree.ScrollIntoView(*node);
        }
        QApplication::processEvents();
    }
}

TEST_F(SlideShowTreeTest, ReplayKeepsWhatIsSelectedOpenAndInSight)
{
    Bind("A G(B C) D" + QString(" N").repeated(50));
    // Selecting C opens G, so its children are among the rows from here on.
    Select("CD");
    Tree.verticalScrollBar()->setValue(41);
    // B goes from inside the open group to the very top, so the number of visible rows stays the
    // same and the view must not scroll.
    TSlideShowObjectRefList moved{Object("B")};
    Show.Objects.MoveListTo(moved, 0, true, true);
    Replay();
    EXPECT_EQ(Rows().left(6), "BAGCDN");
    EXPECT_EQ(Names(Tree.GetVisibleSelection()), "CD");
    EXPECT_EQ(Tree.verticalScrollBar()->value(), 41);
}

TEST_F(SlideShowTreeTest, PointerAndKeysSelectExpandAndCollapse)
{
    Bind("A G(B H(C)) D E");
    int changes = 0;
    Tree.OnChange = [&](auto*) { ++changes; };
    Click("G", 100);
    Click("D", 100, Qt::ShiftModifier);
    // Each click counts as one change, although the second selects a range.
    EXPECT_EQ(changes, 2);
    // B, H and C are listed because they lie in the selected but closed G; they are not selected
    // themselves, as the check on B shows.
    EXPECT_EQ(Names(Tree.GetSortedSelectionSlideShowObject()), "GBHCD");
    EXPECT_EQ(Tree.GetNextSelectedSlideShowObject(Object("G")), Object("D"));
    // The path of C is {1, 1, 0}. Nothing below G has been opened yet, so the search ends at G
    // with two steps remaining.
    EXPECT_EQ(Tree.FindSlideShowObjectNode(Object("C")).Remaining, 2);
    EXPECT_FALSE(Tree.IsSlideShowObjectSelected(Object("B")));

    Click("G", -10);
    EXPECT_EQ(Rows(), "AGBHDE");
    Click("H", 100, Qt::ControlModifier);
    QTest::keyClick(&Tree, Qt::Key_Right);
    EXPECT_EQ(Rows(), "AGBHCDE");
    EXPECT_EQ(Names(Tree.GetVisibleSelection()), "GHD");
    // H is left out because the selected G already contains it.
    EXPECT_EQ(Names(Tree.GetSortedSelectionWithoutChildrenSlideShowObject()), "GD");

    Click("G", -10);
    EXPECT_EQ(Rows(), "AGDE");
    // H had the focus and disappears with the closing group, so the focus moves up to G. The Down
    // key then continues from there to D.
    EXPECT_EQ(Tree.FocusedNodeSlideShowObject(), Object("G"));
    QTest::keyClick(&Tree, Qt::Key_Down);
    EXPECT_EQ(Names(Tree.GetVisibleSelection()), "D");

    Click("G", 100);
    QTest::keyClick(&Tree, Qt::Key_Asterisk);
    EXPECT_EQ(Rows(), "AGBHCDE");
    // G has no child 7, so the last one, H, is taken and the search ends there. In the next path B
    // exists but has no children, so B is the answer.
    EXPECT_EQ(Tree.LastNodeAtPath({1, 7, 0}), &Node("H"));
    EXPECT_EQ(Tree.LastNodeAtPath({1, 0, 0}), &Node("B"));
}

TEST_F(SlideShowTreeTest, DeletesTheSelectionInOneStep)
{
    Bind("A G(B C) D");
    // Nothing is selected yet, and an empty deletion must not leave an undo step behind.
    Tree.DeleteSelection();
    EXPECT_FALSE(Show.UndoList.UndoAvailable());

    // B lies inside G and must not be deleted a second time. One undo step brings back both.
    Select("GB");
    Tree.DeleteSelection();
    Replay();
    EXPECT_EQ(Rows(), "AD");
    // D was number 3 and has to be renumbered even though it was not changed itself.
    EXPECT_THAT(Tree.DoGetText(Node("D"), stcObject).toStdString(), testing::StartsWith("2. "));
    Show.UndoList.ExecuteUndoStep();
    EXPECT_EQ(Outline(Show.Objects), "A G(B C) D");
    EXPECT_FALSE(Show.UndoList.UndoAvailable());
}

TEST_F(SlideShowTreeTest, AfterACutEndGoesToTheLastRow)
{
    Bind("A B C D E");
    const auto focused = [this] {
        TSlideShowObjectRefList focus;
        if (TSlideShowObject* object = Tree.FocusedNodeSlideShowObject())
            focus.Add(object);
        return Names(focus);
    };
    const struct {
        // LastLeft is the row that End reaches afterwards. For A to B no row precedes the block,
        // so nothing has the focus, and End still has to find E. For A to E no row is left at all.
        QString First, Last, Focused, LastLeft;
    } cases[] = {{"A", "B", "", "E"}, {"C", "D", "B", "E"}, {"D", "E", "C", "C"}, {"A", "E", "", ""}};
    // The tree cuts the block itself, or hears of it from another view. The focus goes to the row before the block.
    for (const bool own : {true, false}) {
        for (const auto& [first, last, focusedAfter, lastLeft] : cases) {
            Click(first, 100);
            Click(last, 100, Qt::ShiftModifier);
            if (own)
                Tree.DeleteSelection();
            else
                SlideShowTree::DeleteSlideShowObjects(Show, Tree.GetSortedSelectionSlideShowObject().Items(), nullptr);
            Replay();
            EXPECT_EQ(focused(), focusedAfter) << qPrintable(first + last);
            QTest::keyClick(&Tree, Qt::Key_End);
            EXPECT_EQ(focused(), lastLeft) << qPrintable(first + last);
            // Brings the five rows back, as the next case starts from the full list.
            Show.UndoList.ExecuteUndoStep();
            Replay();
        }
    }
}

TEST_F(SlideShowTreeTest, CheckBoxDisablesABranchUnlessRefused)
{
    Bind("A G(B)");
    // Refusing has to leave both the object and the undo list untouched, not just the check mark.
    Tree.OnChecking = [](auto&) { return false; };
    Click("G", 9);
    EXPECT_TRUE(Object("G")->Enabled());
    EXPECT_FALSE(Show.UndoList.UndoAvailable());

    Tree.OnChecking = nullptr;
    Click("G", 9);
    EXPECT_FALSE(Object("G")->Enabled());
    // B is still enabled itself, but it is drawn as disabled because its group is. A shows that an
    // ordinary row has no colour of its own.
    EXPECT_TRUE(Tree.DoGetTextColor(Node("B"), stcObject) && Tree.DoGetImageIndex(Node("B"), stcObject).Ghosted);
    EXPECT_FALSE(Tree.DoGetTextColor(Node("A"), stcObject));
    Show.UndoList.ExecuteUndoStep();
    // No replay is called here: the undo step itself reports the change, and the node follows.
    EXPECT_TRUE(Node("G").Checked);
    EXPECT_FALSE(Show.UndoList.UndoAvailable());
}

TEST_F(SlideShowTreeTest, DropsMoveOrCopyToWhereThePointerIs)
{
    Bind("A G(B) D");
    const struct {
        const char* Target;
        double Down;
        Qt::KeyboardModifiers Shift;
        const char* Outline;
    } cases[] = {{"D", 0.1, {}, "G(B) A D"}, {"D", 0.5, {}, "G(B) D A"}, {"G", 0.5, {}, "G(B A) D"},
                 {"G", 0.9, {}, "G(B) A D"}, {"", 0, {}, "G(B) D A"},    {"B", 0.1, Qt::ControlModifier, "A G(A B) D"}};
    for (const auto& drop : cases) {
        // Selects anew in each case, since the data for the drop is made from the selection.
        Select("A");
        EXPECT_TRUE(Drop(*Tree.RenderSelection(), drop.Target, drop.Down, drop.Shift));
        EXPECT_EQ(Outline(Show.Objects), drop.Outline);
        ExpectMirrors(Tree.RootNode(), Show.Objects);
        Show.UndoList.ExecuteUndoStep();
        Replay();
    }
}

TEST_F(SlideShowTreeTest, OwnDragKeepsGroupsOpenAndIsRefusedOnItself)
{
    Bind("A G(H(B)) D");
    // Called just to open G and H; the last check needs to see them open.
    Node("B");
    Select("G");
    const auto data = Tree.RenderSelection();
    // Even a copy is refused beside the dragged object itself. The refusal shows in Effect, which
    // the tree sets to ignore.
    for (const Qt::DropAction effect : {Qt::MoveAction, Qt::CopyAction}) {
        TVirtualTreeDrag onItself{*data, &Node("G"), dmBelow, {}, &Tree, effect};
        Tree.DoDragDrop(onItself);
        EXPECT_EQ(onItself.Effect, Qt::IgnoreAction);
        EXPECT_FALSE(Show.UndoList.UndoAvailable());
    }
    TVirtualTreeDrag drag{*data, &Node("A"), dmAbove, {}, &Tree, Qt::MoveAction};
    Tree.DoDragDrop(drag);
    EXPECT_EQ(Rows(), "GHBAD");
}

TEST_F(SlideShowTreeTest, HandsDroppedFilesToTheHostWhileItHasADocument)
{
    Bind("A D");
    QStringList calls;
    Tree.OnGetFiles = [&](auto*, const QStringList& files, auto&, int index) {
        // Dropped on the lower part of A, the files belong after it, hence index 1 in the expected
        // call.
        calls << files[0] + QString::number(index);
    };
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/a.jpg")});
    EXPECT_TRUE(Drop(data, "A", 0.9));
    Tree.SetSlideShow(nullptr);
    // Without a document there are no rows to aim at and no list to fill, so the host must not be
    // called again.
    EXPECT_FALSE(Drop(data, "", 0));
    EXPECT_EQ(calls, QStringList{"/a.jpg1"});
}

TEST_F(SlideShowTreeTest, ColumnsDescribeTheObjectAndItsFile)
{
    const TTempFolder folder;
    const QString file = folder.Write("a.jpg", QByteArray(1'234'567, 0));
    // The document needs its own folder first, since the pictures below are stored with relative
    // names.
    Show.SetFilename(folder.Path("show.qsx"));
    for (const char* name : {"a.jpg", "gone.jpg"}) {
        auto& picture = Show.Objects.AddNew<TPicSlideShowObject>();
        picture.SetFilename(name);
        picture.SetDuration(5000);
    }
    auto& note = Show.Objects.AddNew<TDummySlideShowObject>();
    note.Text = "two\r\nlines";
    // Adds no further objects and just attaches the tree to the ones made above.
    Bind({});
    const auto text = [&](int row, int column) { return Tree.DoGetText(*Tree.NodeAtPath({row}), column); };
    EXPECT_EQ(text(0, stcDuration), "5,0 s");
    EXPECT_EQ(text(0, stcFileSize), "1.234.567");
    EXPECT_EQ(text(0, stcFileDate), QDate::currentDate().toString("dd.MM.yyyy"));
    EXPECT_EQ(text(0, stcFileName), file);
    EXPECT_EQ(text(0, stcSlideShow), Show.FileName());
    // The three columns are joined into one text. For a missing file the size is unknown and the
    // name stays as stored, without the folder.
    EXPECT_EQ(text(1, stcFileSize) + text(1, stcFileDate) + text(1, stcFileName), "? gone.jpg");
    // The line break in the text becomes a space, as a row has a single line.
    EXPECT_EQ(text(2, stcObject), "3. " + note.Caption() + ": two lines");
    EXPECT_GE(Tree.DoGetImageIndex(*Tree.NodeAtPath({2}), stcText).Index, 0);
    EXPECT_EQ(Tree.DoGetImageIndex(*Tree.NodeAtPath({2}), stcSound).Index, -1);

    Tree.SelectAll();
    // The missing picture and the note have no file to offer, so one address is left of three
    // selected rows.
    EXPECT_EQ(Tree.RenderSelection()->urls(), QList{QUrl::fromLocalFile(file)});
}

class ColumnSizeManagerTest : public testing::Test {
protected:
    // Counts how often sizes are applied and still applies them.
    struct TCountingManager : TVirtualTreeColumnSizeManager {
        int Applied = 0;
        void ApplyColumnSize() override
        {
            ++Applied;
            TVirtualTreeColumnSizeManager::ApplyColumnSize();
        }
    };

    TVirtualStringTree Tree;
    TCountingManager Manager;

    ColumnSizeManagerTest()
    {
        // Without a frame and a scroll bar the columns get the full width of the widget, which
        // keeps the expected numbers exact.
        Tree.setFrameShape(QFrame::NoFrame);
        Tree.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Tree.SetColumns({{"a"}, {"b"}, {"c"}});
        Tree.show();
        Manager.SetVirtualTree(&Tree);
        // Column 0 takes what is left, column 1 has a fixed width, and column 2 keeps the
        // defaults: a quarter of the width, but at least 10.
        Manager.Rules.Items = {{.Mode = csmAutoSize}, {.Size = 120.9, .Reserved = 7, .Mode = csmFixed}, {}};
    }

    std::vector<int> WidthsAt(int width)
    {
        Tree.resize(width, 100);
        QApplication::processEvents();
        return {Tree.columnWidth(0), Tree.columnWidth(1), Tree.columnWidth(2)};
    }
};

TEST_F(ColumnSizeManagerTest, AppliesItsRulesOnceAndLearnsFromTheUser)
{
    // A quarter of 150 is 37.5, cut to 37, and 120.9 is cut to 120. That leaves less than nothing
    // for column 0, which gets its minimum of 10.
    EXPECT_EQ(WidthsAt(150), (std::vector{10, 120, 37}));
    Manager.Applied = 0;
    // Events are not handled in between, so all these resizes have to end in a single application
    // of the sizes. At 400 a quarter is 100 and column 0 gets 400 - 120 - 100 = 180.
    for (int width = 300; width < 304; ++width)
        Tree.resize(width, 100);
    EXPECT_EQ(WidthsAt(400), (std::vector{180, 120, 100}));
    EXPECT_EQ(Manager.Applied, 1);

    // Widths set on the tree flow back into the rules. The 3 is raised to the minimum of 10, and
    // 200 of 400 is remembered as a half, which gives 100 at a width of 200.
    Tree.setColumnWidth(1, 3);
    Tree.setColumnWidth(2, 200);
    EXPECT_EQ(WidthsAt(200), (std::vector{180, 10, 100}));
    Tree.hideColumn(2);
    // Hiding a column must not be taken for a width of 0 chosen by the user, or it would come back
    // without its size.
    EXPECT_EQ(Manager.Rules.Items[2].Size, 0.5);
    Tree.showColumn(2);
    // Two rules no longer fit three columns, so they are not applied and the widths stay as they
    // are at 500.
    Manager.Rules.Items.pop_back();
    EXPECT_EQ(WidthsAt(500), (std::vector{180, 10, 100}));
}

TEST_F(ColumnSizeManagerTest, StoresItsRulesAndRefusesDamagedOnes)
{
    TMemoryStream stream;
    ASSERT_TRUE(Manager.SaveToStream(stream));
    const QByteArray stored = stream.Data();
    // A count of 3, then 17 bytes for each rule: Size as a double, the minimum width, Reserved and
    // a byte for the mode. The default Size is the double 0.25.
    EXPECT_EQ(stored, Hex("03000000 000000000000D03F 0A000000 00000000 02"
                          "9A99999999395E40 0A000000 07000000 00 000000000000D03F 0A000000 00000000 01"));
    const auto loads = [&](const QByteArray& bytes) {
        TMemoryStream source(bytes);
        return Manager.LoadFromStream(source);
    };
    // One byte is missing here, the next record ends in a mode above those stored above, and the
    // third has an infinite Size.
    EXPECT_FALSE(loads(stored.chopped(1)));
    EXPECT_FALSE(loads(stored.chopped(1) + '\3'));
    EXPECT_FALSE(loads(Hex("01000000 000000000000F07F 0A000000 00000000 01")));
    ASSERT_TRUE(loads(stored));
    EXPECT_EQ(WidthsAt(400), (std::vector{180, 120, 100}));
}

/// The object tree beside a catalog of the same document, in a program of their own on a display of its own.
class ViewsOnADisplay : public testing::Test {
protected:
    // Declared before the program that runs on it, so that the display is taken down last.
    TVirtualScreen Screen;
    TChildProcess Views;
    QString Outline;
    // Where each object is on the display: Rows for the tree, Cells for the catalog.
    std::map<QString, QPoint> Rows;
    std::map<QString, QPoint> Cells;

    // ASSERT macros cannot be used in a constructor, so the start is here. The views print a first
    // line without any change, and it has to be read before a test can aim at anything.
    void SetUp() override
    {
        Screen.Start(Views, SlideShowGlobals::HomeDir + "drag-peer", {});
        ASSERT_TRUE(NextState()) << Views.readAllStandardError().constData();
    }

    /// Waits for the outline that the views print after a change, and for where its objects are shown.
    bool NextState()
    {
        if (!QTest::qWaitFor([&] { return Views.canReadLine(); }, Patience))
            return false;
        // The line reads outline|name=x,y;name=x,y|name=x,y, with the tree's places before the
        // catalog's. Parts that are missing turn into empty texts, not errors.
        const QStringList parts = QString::fromUtf8(Views.readLine()).trimmed().split(u'|');
        Outline = parts.value(0);
        for (auto [places, text] : {std::pair{&Rows, parts.value(1)}, {&Cells, parts.value(2)}}) {
            // Old places are dropped, since objects move with every change and a stale point would
            // send the next drag elsewhere.
            places->clear();
            for (const QString& place : text.split(u';', Qt::SkipEmptyParts)) {
                const QStringList nameAndPoint = place.split(u'=');
                const QStringList xy = nameAndPoint.value(1).split(u',');
                (*places)[nameAndPoint.value(0)] = {xy.value(0).toInt(), xy.value(1).toInt()};
            }
        }
        return true;
    }

    void Pointer(const QStringList& arguments) const
    {
        TChildProcess xdotool;
        Screen.Start(xdotool, "xdotool", arguments);
        // Waiting for the tool to exit keeps the pointer actions in order.
        EXPECT_EQ(xdotool.WaitForExit(), 0);
    }

    /// Presses the left button, moves in steps as a hand would, holds Ctrl on the way when asked, and lets go.
    void Drag(QPoint from, QPoint to, bool withCtrl = false) const
    {
        const auto moveTo = [&](QPoint point) {
            Pointer({"mousemove", QString::number(point.x()), QString::number(point.y())});
            // Gives the views time to handle the movement before the next one.
            QTest::qWait(50);
        };
        moveTo(from);
        Pointer({"mousedown", "1"});
        for (int step = 1; step <= 10; ++step) {
            // Multiplies before dividing, so the tenth step ends exactly at the target. From 0,0
            // to 100,50 the third step is at 30,15.
            moveTo(from + (to - from) * step / 10);
            // Ctrl comes down halfway, when the drag is already under way, so the views have to
            // change from moving to copying during it.
            if (step == 5 && withCtrl)
                Pointer({"keydown", "ctrl"});
        }
        QTest::qWait(200);
        // The button goes up before Ctrl is released, because the drop has to happen while the key
        // still asks for a copy.
        Pointer({"mouseup", "1"});
        if (withCtrl)
            Pointer({"keyup", "ctrl"});
    }
};

TEST_F(ViewsOnADisplay, MoveWithinAndBetweenTheViewsCopyWithCtrlAndTakeFilesFromAnotherProgram)
{
    EXPECT_EQ(Outline, "A B G(C) D");

    // Onto the lower quarter of a row is after it.
    Drag(Rows["A"], Rows["D"] + QPoint(0, 7));
    ASSERT_TRUE(NextState());
    EXPECT_EQ(Outline, "B G(C) D A");

    // The places were read anew by NextState, so G is hit at its current row. The middle of a
    // group's row takes B in, after C.
    Drag(Cells["B"], Rows["G"]);
    ASSERT_TRUE(NextState());
    EXPECT_EQ(Outline, "G(C B) D A");

    // Into the catalog's empty space, which appends.
    Drag(Rows["D"], {700, 300}, true);
    ASSERT_TRUE(NextState());
    EXPECT_EQ(Outline, "G(C B) D A D");

    const TTempFolder folder;
    TChildProcess files;
    // A second program on the same display offers the file. Its name goes beyond ASCII and has to
    // arrive unchanged.
    Screen.Start(files, SlideShowGlobals::HomeDir + "drag-peer", {"files", folder.Write("Łódź.jpg")});
    // The line it prints shows that it is running, so the drag does not start too early.
    ASSERT_TRUE(QTest::qWaitFor([&] { return files.canReadLine(); }, Patience));
    Drag({100, 500}, {150, 300});
    ASSERT_TRUE(NextState());
    EXPECT_EQ(Outline, "G(C B) D A D Łódź.jpg");
}

}  // namespace

}  // namespace Lumora
