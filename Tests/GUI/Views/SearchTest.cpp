/*
 * Tests searching from the matching of one object up to the result rows and their effect on the
 * document and the host. The first tests check matching rules and stored bytes without a form. The
 * others share a fixture in which words typed into the form are searched for in the open document
 * or in files, the hits arrive in a results view supplied by the mocked host, and the assertions
 * read that view's tree. Hits from the open document have to follow its changes, while hits from
 * files are copies whose documents are opened through the host.
 */
#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Document/DummySlideShowObject.h"
#include "GUI/Views/SearchResultsView.h"
#include "GUI/Views/SimpleSearchForm.h"
#include "GUI/Views/SlideShowTree.h"
#include "GUI/Views/VirtualTreeColumnSizeManager.h"
#include "Objects/Pictures/PicSlideShowObject.h"
#include "Platform/Runtime/Stream.h"
#include "Tests/Support/Documents.h"
#include "Tests/Support/FakeLauncher.h"
#include "Tests/Support/MessageBoxes.h"
#include "Tests/Support/MockMainApplication.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>

namespace Lumora {

namespace {

using namespace Testing;
using testing::_;
using testing::Return;

TEST(SearchProperties, MatchesByWordsOptionsAndPlaces)
{
    TPicSlideShowObject picture;
    picture.SetKeywords("bergsee im Gruß");
    picture.SetFilename("C:\\Urlaub\\a.jpg");
    const TSearchWhat all = TSearchProperties().SearchWhat;
    // Words match as parts of longer words, so "see" and "berg" are both found in "bergsee"
    // whatever their order and spacing. With soAllwords the words may come from different places:
    // "see a.jpg" takes one from the keywords and one from the file name. As a single expression
    // the text has to occur as it stands, which "see im" does. Ignoring case does not make "SS"
    // equal to "ß", and a blank text finds nothing instead of everything.
    const struct {
        const char* Text;
        TSearchOptions Options;
        TSearchWhat What;
        bool Found;
    } cases[] = {{"  see  berg ", {soAllwords}, all, true},
                 {"see tal", {soAllwords}, all, false},
                 {"tal see", {}, all, true},
                 {"see a.jpg", {soAllwords}, all, true},
                 {"  see  berg ", {soSingleExpression}, all, false},
                 {"see im", {soSingleExpression}, all, true},
                 {"BERG", {soCaseSensitive}, all, false},
                 {"BERG", {}, all, true},
                 {"GRUSS", {}, all, false},
                 {"berg", {}, {swText}, false},
                 {"Urlaub", {}, {swDirnames}, true},
                 {"Urlaub", {}, {swFilenames}, false},
                 {"a.jpg", {}, {swDirnames}, false},
                 {"", {soSingleExpression}, all, false},
                 {"  ", {soAllwords}, all, false}};
    for (const auto& search : cases) {
        TSearchProperties properties;
        properties.LastSearchText = search.Text;
        properties.SearchOptions = search.Options;
        properties.SearchWhat = search.What;
        EXPECT_EQ(properties.MatchesObject(picture), search.Found) << search.Text;
    }
}

TEST(SearchProperties, StoresItsRecordWithTheLastHundredTexts)
{
    TSearchProperties properties;
    properties.Directory = "/";
    // The repeated "a" moves to the front instead of being listed twice, which leaves "a", "b" as
    // the history.
    for (const char* text : {"a", "b", "a"})
        properties.RememberSearchText(text);
    TMemoryStream stream;
    ASSERT_TRUE(properties.SaveToStream(stream, 0, 0));
    // The leading length counts its own four bytes: 1F is 31, the size of the whole record.
    // Strings follow their length, so the history is 6 and then "a" and "b" with a line break
    // after each.
    EXPECT_EQ(stream.Data(), Hex("1F000000 1F 07 00 01000000 2F 00000000 01000000 61 06000000 610D0A620D0A"));

    TSearchProperties copy;
    copy.Assign(properties);
    // With "a" and "b" already there, 99 new texts would make 101. The limit of 100 pushes out the
    // oldest, "b", so "a" is now last.
    for (int i = 0; i < 99; ++i)
        copy.RememberSearchText(QString::number(i));
    EXPECT_EQ(SplitLines(copy.SearchHistory).size(), 100);
    EXPECT_EQ(SplitLines(copy.SearchHistory).last(), "a");
}

TEST(SearchResults, StoreTheirRulesAfterTheViewRecordAndKeepOnlyFittingOnes)
{
    TSearchResultsView stored;
    stored.ColumnManager->Rules.Items[stcObject].MinWidth = 33;
    TMemoryStream bytes;
    TQBFStreamWinTypes stream(bytes, ssSimpleStream);
    ASSERT_TRUE(stored.SaveToQBFStream(stream));
    constexpr int ViewRecordSize = 20;
    constexpr int RuleSize = 17;
    ASSERT_EQ(bytes.Size(), ViewRecordSize + 8 + 10 * RuleSize);
    // B2 is 178, the 8 bytes of length and count plus 10 rules of 17 bytes; 0A is the number of
    // rules.
    EXPECT_EQ(bytes.Data().mid(ViewRecordSize, 8), Hex("B2000000 0A000000"));
    // MinWidth comes after the 8 bytes of the rule's Size, hence the second 8. 21 is the 33 set
    // above.
    EXPECT_EQ(bytes.Data().mid(ViewRecordSize + 8 + 8, 4), Hex("21000000"));

    const int ownMinWidth = TSearchResultsView().ColumnManager->Rules.Items[stcObject].MinWidth;
    // Ten has to come before nine, because shrinking the list loses the last rule for good. A
    // record with nine rules still loads and is read to its end, so that data behind it would stay
    // in step, but the view keeps its own ten rules.
    for (const int ruleCount : {10, 9}) {
        stored.ColumnManager->Rules.Items.resize(ruleCount);
        TMemoryStream record;
        TQBFStreamWinTypes recordStream(record, ssSimpleStream);
        ASSERT_TRUE(stored.SaveToQBFStream(recordStream));
        recordStream.Seek(0);
        TSearchResultsView view;
        ASSERT_TRUE(view.LoadFromQBFStream(recordStream) && recordStream.Eof());
        EXPECT_EQ(view.ColumnManager->Rules.Items.size(), 10);
        EXPECT_EQ(view.ColumnManager->Rules.Items[stcObject].MinWidth, ruleCount == 10 ? 33 : ownMinWidth) << ruleCount;
    }
}

// Joins form, host, document and view. Members are built in this order and destroyed in reverse,
// so the classes stay registered for as long as the document and the views exist.
class SearchTest : public testing::Test {
protected:
    TRegistration Classes{TDummySlideShowObject::Class(), TPicSlideShowObject::Class()};
    testing::NiceMock<TMockMainApplication> Host;
    TSlideShow Show;
    TSearchResultsView View;
    // Refers into View and therefore has to be declared after it.
    TSlideShowTree& Tree = *View.Tree;
    TSimpleSearchForm Form;

    SearchTest()
    {
        Form.Properties->DefaultValues();
        // This is how hits get from the form to View: the host is asked for the results plugin and
        // answers with it.
        ON_CALL(Host, GetPluginView(TSearchResultsViewPlugin::Class())).WillByDefault(Return(&View));
        View.InitSlideShow(&Show, nullptr);
        View.show();
    }

    /// For any of the words.
    bool Search(const QString& words)
    {
        // Execute does not return before the form is done, so the input is queued first and runs
        // once the form handles events. The result is true for a search that ran to its end, even
        // without a hit, and false for one that was stopped.
        QTimer::singleShot(0, &Form, [&] {
            Form.SearchWordEdit->setEditText(words);
            Form.SingleExpressionCheck->setChecked(false);
            Form.OkButton->click();
        });
        return Form.Execute(&Show);
    }

    // A top row of the tree stands for one document, and the child list of its object holds the
    // hits.
    QString Hits(int group = 0) { return Outline(*Tree.GetSlideShowObject(Tree.NodeAtPath({group}))->ChildList()); }
    QString Text(const TPath& row, int column) { return Tree.DoGetText(*Tree.OpenPath(row), column); }

    // Clears first, so that no earlier row stays selected beside the new one. The row of a
    // document can be focused this way but does not become selected.
    void Choose(const TPath& row)
    {
        Tree.BatchUpdate([&] {
            Tree.ClearSelection();
            Tree.SetFocusedNode(Tree.OpenPath(row));
            Tree.SetSelected(*Tree.FocusedNode(), true);
        });
    }
};

TEST_F(SearchTest, FindsLiveObjectsAndLeadsToThem)
{
    AddObjects(Show.Objects, "A G(B C) D");
    Show.SetFilename("/shows/a.qsx");
    {
        const TMessageBoxRecorder boxes;
        EXPECT_TRUE(Search("Z"));
        EXPECT_EQ(boxes.Texts(), QStringList{"Die Suche war erfolglos."});
        EXPECT_FALSE(Form.AllwordsCheck->isChecked());
    }
    ASSERT_TRUE(Search("G D"));
    // The row counts the hits with everything inside them, G, B, C and D, whereas the label below
    // counts the two matches.
    EXPECT_EQ(Text({0}, stcObject), "1. aktuelle Lumora \"a.qsx\" (4 Objekte)");
    EXPECT_EQ(Form.ObjectsFoundLabel->text(), "2");

    // Has to be set before the row is chosen, since choosing a hit is what makes the host show the
    // object.
    EXPECT_CALL(Host, ShowObject(&Named(Show.Objects, "D"), true, 0));
    Choose({0});
    EXPECT_EQ(Tree.SelectedCount(), 0);
    Choose({0, 1});
    // The hit already belongs to the open document, so there is no file to open.
    EXPECT_FALSE(View.OpenInSlideShowAction->isEnabled());

    // Neither a check box nor a drop changes the document from here.
    EXPECT_FALSE(Tree.SetChecked(*Tree.GetFirst(), false));
    const auto data = Tree.RenderSelection();
    TVirtualTreeDrag drag{*data, Tree.NodeAtPath({0, 0}), dmOnNode, {}, nullptr, Qt::MoveAction};
    Tree.DoDragDrop(drag);
    EXPECT_EQ(Outline(Show.Objects), "A G(B C) D");
    EXPECT_FALSE(Show.UndoList.UndoAvailable());
}

TEST_F(SearchTest, LiveHitsGoWithTheirObjectsAndTheirDocument)
{
    AddObjects(Show.Objects, "A G(B C) D E");
    ASSERT_TRUE(Search("A B G D E"));
    // The hits are A, G, B, D, E in document order, which makes row 3 D.
    Choose({0, 3});
    // The deletion is announced while G still exists, because Named has to find it. B is inside G,
    // so its own row goes as well, and the selection stays on D although D moves from row 3 to row
    // 1.
    Show.UpdateList.Add(nullptr, Named(Show.Objects, "G"), utDeleted);
    Show.Objects.Delete(1);
    View.SlideShowModified();
    EXPECT_EQ(Hits(), "A D E");
    EXPECT_EQ(Tree.GetFirst()->ChildCount(), 3);
    EXPECT_EQ(Names(Tree.GetVisibleSelection()), "D");

    TSlideShow other;
    View.InitSlideShow(&other, nullptr);
    EXPECT_EQ(View.ResultsList(), nullptr);
    EXPECT_EQ(Tree.RootNodeCount(), 0);
}

TEST_F(SearchTest, LiveHitsThatOnlyMoveStay)
{
    AddObjects(Show.Objects, "A G(B C) D");
    ASSERT_TRUE(Search("A C"));
    // C leaves its group here. A move must not be mistaken for a deletion, so both rows survive
    // it.
    TSlideShowObjectRefList moved{&Named(Show.Objects, "C"), &Named(Show.Objects, "A")};
    ASSERT_TRUE(Show.Objects.MoveListTo(moved, TSlideShowObjectList::AtEnd, true, false));
    View.SlideShowModified();
    EXPECT_EQ(Hits(), "A C");
    EXPECT_EQ(Tree.GetFirst()->ChildCount(), 2);
}

TEST_F(SearchTest, HitsThatVanishUnannouncedAreNeverUsed)
{
    AddObjects(Show.Objects, "A B C");
    ASSERT_TRUE(Search("A B C"));
    // Deletes without an entry in the update list and without telling the view, which must notice
    // by itself that A is gone before it hands its results to the host.
    Show.Objects.Delete(0);
    EXPECT_CALL(Host, SelectObjects(_, true, 0)).WillOnce([](const TSlideShowObjectList& results, bool, int) {
        EXPECT_EQ(results.First()->ChildList()->Count(), 2);
    });
    View.SelectResultsAction->trigger();

    // Opening the row again has to build its children from the hits that still exist, which is now
    // C alone.
    Tree.SetExpanded(*Tree.GetFirst(), false);
    Show.Objects.Delete(0);
    Tree.SetExpanded(*Tree.GetFirst(), true);
    EXPECT_EQ(Tree.GetFirst()->ChildCount(), 1);
}

TEST_F(SearchTest, FindsCopiesInFilesAndOpensTheirDocuments)
{
    const TTempFolder folder;
    const QString picture = folder.Write("sub/P.jpg");
    TSlideShow stored;
    AddObjects(stored.Objects, "A H(B G(C D))");
    stored.Objects.AddNew<TPicSlideShowObject>().SetFilename("P.jpg");
    // The leading dash and the shell characters show further down that the name reaches a new
    // program as one unchanged argument.
    const QString file = folder.Write("sub/-a $(b).qsx", SavedBytes(stored));
    // Neither the unreadable file nor the link to a document already searched may add a row of its
    // own.
    folder.Write("damaged.qsx", "G");
    QFile::link(file, folder.Path("sub/link.qsx"));
    Form.Properties->SearchWhere = swDirectory;
    Form.Properties->SearchWhat = {swText, swFilenames};
    Form.Properties->Directory = folder.Path();

    ASSERT_TRUE(Search("G P.jpg"));
    ASSERT_EQ(Tree.RootNodeCount(), 1);
    EXPECT_EQ(Text({0}, stcObject), "1. \"-a $(b).qsx\" (4 Objekte)");
    // The document stores just "P.jpg", which is resolved against the folder of the document.
    EXPECT_EQ(Text({0, 1}, stcFileName), picture);
    EXPECT_EQ(Text({0, 0, 1}, stcSlideShow), file);

    Choose({0, 0, 1});
    // The first attempt is cancelled and must end there, so the object is looked up once, after
    // the second. Its path in the file is {1, 1, 1}: H, then G, then D.
    EXPECT_CALL(Host, OpenSlideShowFile(file)).WillOnce(Return(marCancel)).WillOnce(Return(marOK));
    EXPECT_CALL(Host, FindObjectByPath(TPath{1, 1, 1}, true)).WillOnce(Return(stored.Objects.First()));
    EXPECT_CALL(Host, ShowObject(stored.Objects.First(), true, 0));
    View.OpenInSlideShowAction->trigger();
    View.OpenInSlideShowAction->trigger();
    const TFakeLauncher launcher;
    View.OpenNewSlideShowInstanceAction->trigger();
    EXPECT_EQ(launcher.Started.at(0).Arguments, QStringList{file});

    Form.Properties->SearchWhere = swSlideShowFiles;
    // The empty line and the repeated file are passed over. The last name differs in case alone
    // and counts as another file, which makes two documents.
    Form.Properties->SlideShowFiles = JoinLines({file, "", file, folder.Write("sub/-A $(B).qsx", SavedBytes(stored))});
    ASSERT_TRUE(Search("D"));
    EXPECT_EQ(Tree.RootNodeCount(), 2);
    ASSERT_TRUE(Search("Z"));
    EXPECT_EQ(Tree.RootNodeCount(), 0);
}

TEST_F(SearchTest, ClosingStopsTheSearchAndHandsNothingOver)
{
    AddObjects(Show.Objects, "A A A");
    EXPECT_CALL(Host, GetPluginView(_)).Times(0);
    // Closing during the search merely asks it to stop, so the form is still visible right
    // afterwards. One of the three matches has been counted by then, Execute reports false, and
    // the host is never asked for the results view.
    Form.Progress.OnProgress = [&](auto*, auto*) {
        EXPECT_FALSE(Form.OkButton->isEnabled());
        Form.close();
        EXPECT_TRUE(Form.isVisible());
    };
    EXPECT_FALSE(Search("A"));
    EXPECT_EQ(Form.ObjectsFoundLabel->text(), "1");
}

}  // namespace

}  // namespace Lumora
