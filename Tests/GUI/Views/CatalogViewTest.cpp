/*
 * Binds a catalog view to small documents, drives it with selection calls, mouse, keyboard and
 * drag events, and compares what it shows and selects with the document. The fixture plays the
 * host: edits leave records in Show, and OnChange or the test itself calls Replay(), which lets
 * the view apply them before they are dropped. Outlines such as "A G(B C) D" give the objects and
 * their nesting, and results come back as strings of names. Objects that a test adds directly get
 * their nodes from InitSlideShow(), so it has to run after them. The menu and the stored
 * properties are tested without the fixture.
 */
#include "GUI/Views/CatalogView.h"

#include "Chore/Document/DummySlideShowObject.h"
#include "Chore/Document/GroupingObjects.h"
#include "GUI/Views/SlideShowContextMenuManager.h"
#include "GUI/Views/SlideShowTree.h"
#include "Objects/Pictures/PicSlideShowObject.h"
#include "Platform/Runtime/Random.h"
#include "Platform/Runtime/Stream.h"
#include "Tests/Support/Documents.h"
#include "Tests/Support/MockMainApplication.h"
#include "Tests/Support/Testing.h"

#include <QDropEvent>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

namespace Lumora {

namespace {

using namespace Testing;
using TNode = TVirtualTreeDataNode;

/// The catalog in the hands of a host.
class CatalogViewTest : public testing::Test {
protected:
    TRegistration Classes{TDummySlideShowObject::Class()};
    TSlideShow Show;
    TSlideShowObjectRefList Active;
    // Declared after Show and Active, whose addresses Bind() hands to it, and therefore destroyed
    // before them.
    TCatalogView View;
    // Refers into View and so has to follow it, since members are initialised in the order of
    // their declaration.
    TSlideShowCatalog& Catalog = *View.Catalog;

    void Bind(const QString& outline)
    {
        AddObjects(Show.Objects, outline);
        // Drops the records of building the outline. InitSlideShow() reads the objects themselves,
        // so replaying their additions as well would be wrong.
        Show.FreeUpdates();
        Show.OnChange = [this](auto*) { Replay(); };
        View.SetOnSlideShowChanged([this](auto*) { Replay(); });
        View.InitSlideShow(&Show, &Active);
        View.resize(560, 350);
        View.show();
        View.activateWindow();
        // Lets the pending show, resize and paint events run, so that the cells are laid out
        // before a test asks for their places.
        QApplication::processEvents();
    }

    // The order matters: the view reads the records in SlideShowModified(), and FreeUpdates() then
    // discards them so that the next replay does not apply them twice.
    void Replay()
    {
        View.SlideShowModified();
        Show.FreeUpdates();
    }

    TSlideShowObject* Object(const QString& name) { return &Named(Show.Objects, name); }
    TNode* Node(const QString& name) { return View.NodeAtPath(Object(name)->Path()); }

    // Names the shown cells in their order. Children count only while their group is open: "A G(B
    // C) D" gives "AGD" with G closed and "AGBCD" with G open.
    QString Cells()
    {
        TSlideShowObjectRefList objects;
        for (int cell = 0; cell < Catalog.GetVisibleNodeCount(); ++cell)
            objects.Add(View.GetSlideShowObject(Catalog.NodeAtAbsoluteIndex(cell)));
        return Names(objects);
    }

    /// Drags the selection to that share of a cell's width; to empty space without a name.
    Qt::DropAction DragTo(const QString& name, double across, Qt::KeyboardModifiers shift = {})
    {
        // Without a name the rectangle has no width, so the point is (500, 320) whatever the
        // share. For a cell 130 wide, a share of 0.1 lies 13 pixels from its left edge.
        const TRect cell = name.isEmpty() ? Bounds(500, 300, 0, 0) : Catalog.NodeRect(Node(name));
        const QPoint point(cell.Left + Round(cell.Width() * across), cell.Top + 20);
        // Has to come before the events, because both of them carry this source as their data.
        Catalog.FillDropSource();
        QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, &Catalog.DropSource(), Qt::LeftButton, shift);
        QApplication::sendEvent(&Catalog, &enter);
        QDropEvent drop(point, enter.possibleActions(), enter.mimeData(), {}, shift);
        QApplication::sendEvent(&Catalog, &drop);
        // An event that nobody accepted still names a proposed action, so acceptance is checked
        // first.
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }

    /// Nodes that are not initialised stay so, as they would out of sight.
    void ExpectMirrors(TNode* parent, const TSlideShowObjectList& objects)
    {
        ASSERT_EQ(parent->ExistingChildCount(), objects.Count());
        for (TNode* node = parent->FirstChild(); node; node = node->NextSibling()) {
            // The node's index is its place among its siblings, so this also finds nodes that are
            // in the wrong order.
            const TSlideShowObject* object = objects.GetItem(node->Index);
            if (node->Initialized()) {
                ASSERT_EQ(View.GetSlideShowObject(node), object);
                ASSERT_EQ(node->States.Contains(nsHasChildren), object->ChildList() && !object->ChildList()->Empty());
            }
            // A closed group may have no child nodes yet, and its count would then differ from the
            // list's, so it is left out until it has some or is open.
            if (node->FirstChild() || Catalog.GetNodeExpanded(node))
                ExpectMirrors(node, *object->ChildList());
        }
    }
};

TEST_F(CatalogViewTest, ShowsTheDocumentAfterAnyEdits)
{
    // A fixed seed repeats the same edits in every run, so the round printed on failure is enough
    // to find them again.
    SetRandSeed(7);
    Bind("A G(B H(C D) E) F K(L) M N O");
    for (int round = 0; round < 400; ++round) {
        for (int edits = 1 + Random(5); edits > 0; --edits)
            EditAtRandom(Show);
        Replay();
        ExpectMirrors(Catalog.RootNode(), Show.Objects);
        // A failed ASSERT inside ExpectMirrors() leaves only that call, so the loop has to ask for
        // failures itself to stop at the first bad round.
        ASSERT_FALSE(HasFailure()) << round;

        // Selecting and scrolling bring other nodes into being, so that the next round's edits
        // meet a different mix of initialised and untouched ones.
        View.SelectSlideShowObject(RandomObject(Show.Objects), false);
        Catalog.ScrollBy(0, Random(400) - 200);
        QApplication::processEvents();
        // Edits can shorten the document below the current offset. With 10 rows of 106 in a height
        // of 300 the offset may be 760 at most, and 0 once everything fits.
        ASSERT_LE(Catalog.GetOffsetY(), std::max(0, Catalog.GetTotalHeight() - Catalog.Height()));
    }
}

TEST_F(CatalogViewTest, ReplayKeepsWhatIsSelectedAndOpenWithItsObject)
{
    Bind("A G(B C) D");
    // C lies in the closed group G, which has to open for C to be selected in sight.
    View.SelectSlideShowObjects(TSlideShowObjectRefList{Object("C"), Object("D")}, false);
    TSlideShowObjectRefList moved{Object("B")};
    Show.Objects.MoveListTo(moved, 0, true, true);
    Replay();
    EXPECT_EQ(Cells(), "BAGCD");
    EXPECT_EQ(Names(*View.GetVisibleSelection()), "CD");

    // The record's path is out of date by the time that it is replayed.
    Show.UpdateList.Add(nullptr, *Object("G"), utCollapsed);
    // Takes B back into G. The record was made when G stood at index 2 of B A G D; afterwards G is
    // at index 1 and index 2 is D, so a replay by path would close the wrong node.
    Show.UndoList.ExecuteUndoStep();
    Replay();
    EXPECT_EQ(Cells(), "AGD");
}

TEST_F(CatalogViewTest, BindsOnlyTheCellsInSightAndScrollsByItsBar)
{
    for (int i = 0; i < 10'000; ++i)
        Show.Objects.AddNew<TDummySlideShowObject>();
    Bind("");
    EXPECT_EQ(std::pair(Catalog.NodeWidth(), Catalog.NodeHeight()), std::pair(130, 106));

    QScrollBar& bar = *View.OffsetYScrollBar;
    // A width of 560 holds four cells of 130, so 10,000 objects make 2500 rows. The bar ends where
    // the last row touches the bottom.
    EXPECT_EQ(std::tuple(bar.maximum(), bar.pageStep(), bar.singleStep()),
              std::tuple(2500 * 106 - Catalog.Height(), Catalog.Height(), Catalog.Height() / 5));
    EXPECT_FALSE(View.OffsetXScrollBar->isEnabled());
    bar.setValue(106 * 1000);
    // The offset is exactly 1000 rows, and 1000 * 4 is the index of the first cell there.
    EXPECT_EQ(Catalog.TopNode()->Index, 4000);
    // Object 7000 is in row 1750, far below the rows in sight. Its change must not initialise its
    // node, or the count below would be 33.
    Show.Objects.GetItem(7000)->Change({uimThumbnailChanged});
    QApplication::processEvents();

    int bound = 0;
    for (TNode* node = Catalog.GetFirstNode(); node; node = node->NextSibling())
        bound += node->Initialized() ? 1 : 0;
    // The view's height shows at least a part of four rows, four cells each: 16 at the top of the
    // document and 16 from row 1000 on.
    EXPECT_EQ(bound, 2 * 16);

    View.GotoSlideShowObject(Show.Objects.GetItem(40));
    // Object 40 is in row 10. Coming from below, the view scrolls up just until that row touches
    // its top, at 10 * 106.
    EXPECT_EQ(bar.value(), 1060);
}

TEST_F(CatalogViewTest, RepaintsACellOnlyForChangesThatShow)
{
    Bind("A");
    // A cell does not show the duration, so the painted buffer has to remain valid.
    Object("A")->Change({uimDurationChanged});
    EXPECT_TRUE(Catalog.BufferValid());

    const TBitmap32 before = Catalog.Buffer();
    Object("A")->SetEnabled(false);
    QApplication::processEvents();
    // Compares pixels rather than validity, which proves both that the cell was painted again and
    // that the change is visible.
    EXPECT_FALSE(before.SamePixels(Catalog.Buffer()));

    // An object may be gone before the host has the queue replayed.
    Show.Objects.Clear();
    // Forces a full paint with no Replay() since the objects went, while the view still has a node
    // for A.
    Catalog.Invalidate(true, true);
    EXPECT_NO_THROW(Catalog.PaintComplete());
}

/// A kind of object that brings no picture of its own.
class TBareObject : public TDummySlideShowObject {
    LUMORA_CLASS(TBareObject, TDummySlideShowObject)
public:
    std::unique_ptr<TBitmap> ObjectGlyph() const override { return nullptr; }
};

TEST_F(CatalogViewTest, PaintsTheCellOfAnObjectWithoutAPicture)
{
    Show.Objects.AddNew<TBareObject>().Text = "ohne Bild";
    Bind("");
    Catalog.Invalidate(true, true);
    EXPECT_NO_THROW(Catalog.PaintComplete());
    // Node rectangles do not follow scrolling, whereas the buffer holds what is in sight, hence
    // the conversion.
    const TRect cell = Catalog.AbsoluteToRelative(Catalog.NodeRect(Catalog.GetFirstNode()));
    // With no glyph to draw, the place where a picture would be keeps the plain background.
    EXPECT_EQ(Catalog.Buffer().Pixel(cell.Left + cell.Width() / 2, cell.Top + cell.Height() / 3), Color32(clBtnFace));
}

TEST_F(CatalogViewTest, ListsEachSelectedObjectOnce)
{
    Bind("A G(B H(C)) K(L) D");
    // Opens G and H on the way to C. Closing H then hides C again, and K has never been open, so
    // the selection covers both kinds of hidden children.
    View.GotoSlideShowObject(Object("C"));
    Catalog.SetNodeExpanded(Node("H"), false);
    View.SelectAll();

    // The three lists differ in what they leave out: nothing, then C and L, which are hidden, then
    // every object whose group is itself selected.
    EXPECT_EQ(Names(*View.GetSortedSelection()), "AGBHCKLD");
    EXPECT_EQ(Names(*View.GetVisibleSelection()), "AGBHKD");
    EXPECT_EQ(Names(*View.GetSortedSelectionWithoutChildren()), "AGKD");
    EXPECT_TRUE(View.IsSlideShowObjectSelected(Object("L")));
    // L is selected too, but it is not shown, so the next one after K is D.
    EXPECT_EQ(View.GetNextSelected(Object("K")), Object("D"));
    EXPECT_EQ(View.GetLastSelected(), Object("D"));
}

TEST_F(CatalogViewTest, GoingToAnObjectOpensANestedGroupThatWasClosedAgain)
{
    Bind("G(H(C)) D");
    View.GotoSlideShowObject(Object("C"));
    Catalog.SetNodeExpanded(Node("H"), false);
    // By now C has been shown once, so finding it is not enough: H has to be opened again as well.
    View.GotoSlideShowObject(Object("C"));
    EXPECT_EQ(Cells(), "GHCD");
}

TEST_F(CatalogViewTest, OnlyTheFocusedViewSetsTheActiveObjectsAndOthersFollow)
{
    Bind("A G(B C) D");
    TCatalogView follower;
    follower.FollowFocus = true;
    follower.InitSlideShow(&Show, &Active);
    int reports = 0;
    View.SetOnActiveObjectsChange([&](auto*) { ++reports; });
    View.SetOnSelectionChange([&](auto* sender) { follower.SelectionChanged(sender); });
    View.SetOnFocusedNodeChange([&](auto* sender) { follower.FocusedNodeChanged(sender, sender->FocusedNode()); });

    Catalog.setFocus();
    Catalog.DoSelection(Node("G"), cmNode, {});
    Catalog.DoSelection(Node("D"), cmNode, Qt::ControlModifier);
    // D leads the list as the focused object although it follows G in the document, and each of
    // the two selections is reported once.
    EXPECT_EQ(std::pair(Names(Active), reports), std::pair(QString("DG"), 2));
    EXPECT_EQ(Names(*follower.GetVisibleSelection()), "GD");
    EXPECT_EQ(follower.FocusedNode(), Object("D"));

    follower.SelectSlideShowObject(Object("G"), true);
    EXPECT_EQ(Names(*follower.GetVisibleSelection()), "GBCD");
    // The follower has no focus, so its wider selection stays its own until FrameEnter() makes it
    // the view that sets Active.
    EXPECT_EQ(Names(Active), "DG");
    follower.FrameEnter();
    EXPECT_EQ(Names(Active), "DGBC");

    View.ClearSelection();
    // With nothing selected, the focused object alone remains active.
    EXPECT_EQ(Names(Active), "D");
}

TEST_F(CatalogViewTest, AfterACutNothingIsActiveAndEndGoesToTheLastCell)
{
    Bind("A B C D E");
    Catalog.setFocus();
    Catalog.DoSelection(Node("B"), cmNode, {});
    Catalog.DoSelection(Node("C"), cmNode, Qt::ShiftModifier);
    ASSERT_TRUE(SlideShowTree::DeleteSlideShowObjects(Show, {Object("B"), Object("C")}, nullptr));
    Replay();
    // The focus moves on to the object after the gap, but that must not make it active, since the
    // user has not chosen it.
    EXPECT_EQ(View.FocusedNode(), Object("D"));
    EXPECT_LT(Active.IndexOf(Object("D")), 0);
    QTest::keyClick(&Catalog, Qt::Key_End);
    EXPECT_EQ(Names(*View.GetVisibleSelection()), "E");
}

TEST_F(CatalogViewTest, ADoubleClickOpensAGroupOrGoesToTheHost)
{
    Bind("A G(B)");
    int doubleClicks = 0;
    View.SetOnDoubleClickSlideShowObject([&](auto*) { ++doubleClicks; });
    for (const char* name : {"A", "G"}) {
        const QPoint middle = ToQRect(Catalog.NodeRect(Node(name))).center();
        // Press, release, double click, release is the order in which a widget gets them from a
        // real mouse.
        QTest::mouseClick(&Catalog, Qt::LeftButton, {}, middle);
        QTest::mouseDClick(&Catalog, Qt::LeftButton, {}, middle);
        QTest::mouseRelease(&Catalog, Qt::LeftButton, {}, middle);
    }
    EXPECT_EQ(std::pair(Cells(), doubleClicks), std::pair(QString("AGB"), 1));
}

TEST_F(CatalogViewTest, ADoubleClickOnAGroupsButtonOnlyTogglesTheGroup)
{
    Bind("A G(B)");
    int doubleClicks = 0;
    View.SetOnDoubleClickSlideShowObject([&](auto*) { ++doubleClicks; });
    QTest::mouseClick(&Catalog, Qt::LeftButton, {}, ToQRect(Catalog.NodeRect(Node("A"))).center());
    const QPoint button = ToQRect(Catalog.ButtonRect(Node("G"), Catalog.NodeRect(Node("G")))).center();
    QTest::mouseClick(&Catalog, Qt::LeftButton, {}, button);
    QTest::mouseDClick(&Catalog, Qt::LeftButton, {}, button);
    QTest::mouseRelease(&Catalog, Qt::LeftButton, {}, button);
    // G starts closed, so a single toggle gives "AGB". If the click and the double click both
    // toggled it, "AG" would be left.
    EXPECT_EQ(std::pair(Cells(), doubleClicks), std::pair(QString("AGB"), 0));
    EXPECT_EQ(View.FocusedNode(), Object("A"));
}

TEST_F(CatalogViewTest, ADragMovesAndWithCtrlCopies)
{
    Bind("A B G(C) D");
    Show.Objects.AddNew<TContainerSlideShowObject>().Name = "E";
    // E was added after Bind(), so the view is bound again to get a node for it.
    View.InitSlideShow(&Show, &Active);
    const struct {
        const char* Target;
        double Across;
        Qt::KeyboardModifiers Shift;
        const char* Result;
    } cases[] = {{"G", 0.1, {}, "B A G(C) D E"},
                 {"G", 0.5, {}, "B G(C A) D E"},
                 {"D", 0.6, {}, "B G(C) D A E"},
                 {"", 0, {}, "B G(C) D E A"},
                 {"B", 0.9, Qt::ControlModifier, "A B A G(C) D E"},
                 {"E", 0.5, {}, "B G(C) D E(A)"}};
    for (const auto& [target, across, shift, result] : cases) {
        // Takes back the previous case's drop, so that each case starts from "A B G(C) D E". The
        // first has nothing to undo.
        if (Show.UndoList.UndoAvailable())
            Show.UndoList.ExecuteUndoStep();
        Replay();
        Catalog.DoSelection(Node("A"), cmNode, {});
        EXPECT_EQ(DragTo(target, across, shift), shift ? Qt::CopyAction : Qt::MoveAction);
        // The empty container E would otherwise end in "()", which the expected outlines leave
        // out.
        EXPECT_EQ(Outline(Show.Objects).remove("()"), result);
        EXPECT_EQ(Show.UndoList.Steps().size(), 1);
        ExpectMirrors(Catalog.RootNode(), Show.Objects);
    }
}

TEST_F(CatalogViewTest, ADragOffersTheFilesThatExistWithThoseOfChildren)
{
    const TTempFolder folder;
    const QString file = folder.Write("Bilder/a.jpg");
    // The pictures' names are relative, and this sets the folder against which they are resolved.
    Show.SetFilename(folder.Path("show.qsx"));
    TSlideShowObjectList& children = Show.Objects.AddNew<TContainerSlideShowObject>().CreateCollection();
    for (const char* name : {"Bilder\\a.jpg", "missing.jpg", ""})
        children.AddNew<TPicSlideShowObject>().SetFilename(name);
    Bind("");

    View.SelectSlideShowObject(Show.Objects.First(), true);
    Catalog.FillDropSource();
    // The container has no file itself; of its children, the missing file and the empty name are
    // left out.
    EXPECT_THAT(Catalog.DropSource().urls(), testing::ElementsAre(QUrl::fromLocalFile(file)));
}

TEST_F(CatalogViewTest, HintsCarryTheHundredths)
{
    Bind("A");
    // The second value needs its leading zero, and the third rounds up to 66 seconds, where the
    // carry must reach the seconds instead of giving "1:05.100".
    for (const auto& [duration, text] : {std::pair{65'430, "1:05.43"}, {65'050, "1:05.05"}, {65'996, "1:06.00"}}) {
        Object("A")->SetDuration(duration);
        EXPECT_EQ(Catalog.GetNodeHint(Node("A")), Object("A")->ObjectCaption() + "\rDauer: " + text);
    }
    // Here the fraction has thousandths and is dropped for whole seconds, unlike in the hint,
    // which keeps ".00".
    EXPECT_EQ(CatalogView::FormatDuration(5'050, true), "0:05.050");
    EXPECT_EQ(CatalogView::FormatDuration(65'000, true), "1:05");
}

TEST(ObjectPopupMenu, IsTheHostsAndMissingWithoutAHost)
{
    TSlideShowContextMenuManager manager;
    manager.ShowMenu(TSlideShowObjectRefList());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    QMenu menu;
    menu.addAction("Löschen");
    TMockMainApplication host;
    EXPECT_CALL(host, GetObjectPopupMenu).WillRepeatedly(testing::Return(&menu));
    EXPECT_EQ(TCatalogView().Catalog->PopupMenu, &menu);
    // The disabled case comes first, because the menu stays open once shown and would still be
    // visible in the reverse order.
    for (const bool enabled : {false, true}) {
        manager.MenuEnabled = enabled;
        manager.ShowMenu(TSlideShowObjectRefList());
        EXPECT_EQ(menu.isVisible(), enabled);
    }
}

TEST(CatalogViewProperties, AreTwoBytes)
{
    TCatalogViewProperties properties;
    TMemoryStream stream;
    ASSERT_TRUE(properties.SaveToStream(stream, 0, 0));
    // The first byte is ShowFilenames, on by default, and the second ShowHint, off by default. A
    // stream that ends before the second fails to load.
    EXPECT_EQ(stream.Data(), Hex("01 00"));

    stream.SetData(Hex("00 01"));
    EXPECT_TRUE(properties.LoadFromStream(stream, 0, 0) && !properties.ShowFilenames && properties.ShowHint);
    stream.SetData(Hex("00"));
    EXPECT_FALSE(properties.LoadFromStream(stream, 0, 0));
}

}  // namespace

}  // namespace Lumora
