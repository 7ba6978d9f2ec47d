/*
 * Edits pictures and text objects through the keyword, text and EXIF views, and checks the
 * objects, the undo list and what the views show. Bind() connects a view to Show and Active and
 * replays each announced change to it; Activate() then replaces the active objects and tells the
 * view. The first active object decides what is shown, while an edit goes to all active objects
 * that support it. Further tests cover lists that still name deleted objects, the layout of the
 * EXIF list, and saving and loading its settings. Two picture classes supply EXIF data built in
 * memory.
 */
#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Document/DummySlideShowObject.h"
#include "GUI/Views/ExifView.h"
#include "GUI/Views/MemoViews.h"
#include "GUI/Views/VirtualTreeColumnSizeManager.h"
#include "Media/Exif.h"
#include "Objects/Pictures/PicSlideShowObject.h"
#include "Platform/Runtime/Stream.h"
#include "Platform/Widgets/VirtualStringTree.h"
#include "Tests/Support/Documents.h"
#include "Tests/Support/Testing.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

namespace Lumora {

namespace {

using namespace Testing;

/// Taken with a camera of the make "Foo", and nothing else is known.
class TPictureWithExif : public TPicSlideShowObject {
public:
    TSlideShowObjectExif* GetExif() override
    {
        m_exif.Container = {
            Hex("0022 457869660000 49492A00 08000000 0100 0F01 0200 04000000 466F6F00 00000000"), {}, {}};
        // Points into the picture, so the result is valid as long as the picture is; a further
        // call fills the same member again.
        return &m_exif;
    }

private:
    TSlideShowObjectExif m_exif;
};

/// With a dozen short texts of the first directory, each "Foo".
class TPictureWithLongExif : public TPicSlideShowObject {
public:
    TSlideShowObjectExif* GetExif() override
    {
        // In ascending order, as the TIFF format demands of a directory's entries.
        const std::array<quint16, 12> tags{0x010D, 0x010E, 0x010F, 0x0110, 0x0131, 0x0132,
                                           0x013B, 0x013C, 0x8298, 0x9C9B, 0x9C9C, 0x9C9F};
        QByteArray ifd = Hex("49492A00 08000000");
        // The number of entries takes two bytes, low byte first: 12, then 0.
        ifd += char(tags.size()) + QByteArray(1, 0);
        // The tag's bytes are taken as they lie in memory, which fits the data's byte order on a
        // little-endian machine. The raw array copies nothing, but the sum is a new array, made
        // while the tag still exists.
        for (const quint16 tag : tags)
            ifd += QByteArray::fromRawData(reinterpret_cast<const char*>(&tag), 2) + Hex("0200 04000000 466F6F00");
        ifd += Hex("00000000");
        const QByteArray segment = Hex("457869660000") + ifd;
        // The length counts its own two bytes and is stored high byte first. Twelve entries of 12
        // bytes make a directory of 158 with its header, count and end; the segment is then 164
        // bytes and the length 166.
        const qsizetype length = segment.size() + 2;
        QByteArray exif(1, char(length >> 8));
        exif += char(length & 0xFF) + segment;
        m_exif.Container = {exif, {}, {}};
        return &m_exif;
    }

private:
    TSlideShowObjectExif m_exif;
};

class PropertyViewsTest : public testing::Test {
protected:
    TRegistration Classes{TDummySlideShowObject::Class(), TPicSlideShowObject::Class()};
    TSlideShow Show;
    TSlideShowObjectRefList Active;

    // The handler keeps a reference to the view, which is a local of the test, while Show lives
    // longer: no change may be announced once the view is gone. Records of objects added earlier
    // are dropped first, since the view starts from the document as it is.
    void Bind(TSlideShowControlView& view)
    {
        Show.FreeUpdates();
        Show.OnChange = [this, &view](auto*) {
            view.SlideShowModified();
            Show.FreeUpdates();
        };
        view.InitSlideShow(&Show, &Active);
        view.show();
    }

    // The view knows Active by its address from Bind(), but does not notice a new content by
    // itself, so the call has to follow the assignment.
    void Activate(TSlideShowControlView& view, const TSlideShowObjectRefList& objects)
    {
        Active = objects;
        view.ActiveObjectsChanged(nullptr);
    }
};

TEST_F(PropertyViewsTest, AKeystrokeEditsAllActiveObjectsInOneStep)
{
    auto& first = Show.Objects.AddNew<TPicSlideShowObject>();
    auto& plain = Show.Objects.AddNew<TSlideShowObject>();
    auto& third = Show.Objects.AddNew<TPicSlideShowObject>();
    first.SetKeywords("ee");
    third.SetKeywords("berg");
    Active = {&first, &plain, &third};
    TIKeywordsView view;
    Bind(view);

    QTest::keyClick(view.KeywordsEdit, 's');
    // The memo shows "ee" of the first object with the caret at its start. The whole new text
    // "see" goes to the third as well and replaces its "berg"; the plain object has no keywords
    // and is passed over.
    EXPECT_EQ(first.GetKeywords() + third.GetKeywords(), "seesee");
    EXPECT_EQ(Show.UndoList.Steps().size(), 1);
    QTest::keyClick(view.KeywordsEdit, Qt::Key_Return);
    // The caret stands behind the "s", and the break is stored as two characters.
    EXPECT_EQ(third.GetKeywords(), "s\r\nee");

    // One step for each keystroke. Together they give the third object its own old text back, not
    // that of the first.
    Show.UndoList.ExecuteUndoStep();
    Show.UndoList.ExecuteUndoStep();
    EXPECT_EQ(view.KeywordsEdit->toPlainText(), "ee");
    EXPECT_EQ(third.GetKeywords(), "berg");
    EXPECT_FALSE(Show.UndoList.UndoAvailable());

    // The first object decides: the picture behind it has keywords, yet the memo is hidden.
    Activate(view, {&plain, &first});
    EXPECT_FALSE(view.MainPanel->isVisible());
    EXPECT_EQ(view.NotSupportedLabel->text(), "Das Objekt besitzt keine Stichworte.");
    Activate(view, {});
    EXPECT_EQ(view.NotSupportedLabel->text(), "");
}

TEST_F(PropertyViewsTest, OnlyAnotherFirstObjectIsShownAnew)
{
    auto& first = Show.Objects.AddNew<TPicSlideShowObject>();
    auto& second = Show.Objects.AddNew<TPicSlideShowObject>();
    first.SetKeywords("old");
    second.SetKeywords("other");
    Active = {&first};
    TIKeywordsView view;
    Bind(view);
    first.SetKeywords("new");  // unannounced, so only showing the object anew would reveal it
    // The first list only adds an object behind the one shown, so the stale "old" stays. The
    // second puts another object in front, and the third returns to the first object, whose "new"
    // is now read.
    for (const auto& [objects, shown] : {std::pair{TSlideShowObjectRefList{&first, &second}, "old"},
                                         {{&second, &first}, "other"},
                                         {{&first}, "new"}}) {
        Activate(view, objects);
        EXPECT_EQ(view.KeywordsEdit->toPlainText(), shown);
    }
}

TEST_F(PropertyViewsTest, TypingGoesOnAtTheCaretAfterAnUndo)
{
    auto& picture = Show.Objects.AddNew<TPicSlideShowObject>();
    picture.SetKeywords("Berg");
    Active = {&picture};
    TIKeywordsView view;
    Bind(view);
    QTest::keyClick(view.KeywordsEdit, Qt::Key_End);
    QTest::keyClicks(view.KeywordsEdit, "see");
    // Takes back the last letter of "Bergsee". The text is set anew by this, and if the caret went
    // to the start, the next key would give "nBergse".
    Show.UndoList.ExecuteUndoStep();
    QTest::keyClick(view.KeywordsEdit, 'n');
    EXPECT_EQ(picture.GetKeywords(), "Bergsen");
}

TEST_F(PropertyViewsTest, TheMemoKeepsNoHistoryOfItsOwn)
{
    auto& first = Show.Objects.AddNew<TPicSlideShowObject>();
    auto& second = Show.Objects.AddNew<TPicSlideShowObject>();
    first.SetKeywords("x");
    Active = {&first};
    TIKeywordsView view;
    Bind(view);
    QTest::keyClick(view.KeywordsEdit, Qt::Key_Delete);
    EXPECT_FALSE(view.KeywordsEdit->document()->isUndoAvailable());
    // Must do nothing: a history in the memo would bring "x" back past the document's own undo
    // list.
    view.KeywordsEdit->undo();
    EXPECT_EQ(first.GetKeywords(), "");
    Activate(view, {&second});
    // With a history that outlived the change of object, this would write the first picture's text
    // into the second.
    view.KeywordsEdit->undo();
    EXPECT_EQ(first.GetKeywords() + second.GetKeywords(), "");
}

TEST_F(PropertyViewsTest, DeletedObjectsAreLeftAloneThoughTheHostStillListsThem)
{
    AddObjects(Show.Objects, "A G(B) H(C)");
    TITextView view;
    Bind(view);
    Activate(view, {&Named(Show.Objects, "B"), &Named(Show.Objects, "C")});
    const auto remove = [&](const QString& name) {
        // The record is made while the object still exists, and the change is announced only after
        // it has gone, as the view would find it after an edit by the host.
        Show.UpdateList.Add(nullptr, Named(Show.Objects, name), utDeleted);
        Show.Objects.Remove(&Named(Show.Objects, name));
        Show.CallOnModified();
    };
    remove("H");
    // C went with its group H but is still in Active. The key must reach B alone and not touch the
    // entry for C.
    QTest::keyClick(view.TextEdit, 'x');
    EXPECT_EQ(Outline(Show.Objects), "A G(xB)");

    remove("G");
    EXPECT_EQ(view.ActiveObject(), nullptr);
    EXPECT_FALSE(view.MainPanel->isVisible());
    view.InitSlideShow(nullptr, &Active);  // the list still names the freed B and C
    EXPECT_EQ(view.ActiveObject(), nullptr);
    view.InitSlideShow(&Show, &Active);
    // Binding again reads the same list, whose two entries are both gone from the document, so no
    // object is active.
    EXPECT_EQ(view.ActiveObject(), nullptr);
    Active.Add(&Named(Show.Objects, "A"));
    view.ActiveObjectsChanged(nullptr);
    // A stands behind the two stale entries and is found as the first that is still in the
    // document.
    EXPECT_EQ(view.ActiveObject(), &Named(Show.Objects, "A"));
}

TEST_F(PropertyViewsTest, ExifViewListsTheEntriesOrSaysWhyNot)
{
    TIExifView view;
    Bind(view);
    Activate(view, {&Show.Objects.AddNew<TDummySlideShowObject>()});
    EXPECT_EQ(view.NotSupportedLabel->text(), "Objekt unterstützt keine EXIF-Daten");
    Activate(view, {&Show.Objects.AddNew<TPicSlideShowObject>()});
    EXPECT_EQ(view.NotSupportedLabel->text(), "Das Bild enthält keine EXIF-Daten");

    auto& picture = Show.Objects.AddNew<TPictureWithExif>();
    Activate(view, {&picture});
    TVirtualStringTree& tree = *view.EXIFDataTree;
    // Without the raw data the tree has one row for each entry that the picture's EXIF object
    // lists.
    EXPECT_EQ(tree.RootNodeCount(), picture.GetExif()->GetExifData().size());
    view.ShowRawDataCheck->trigger();
    QApplication::processEvents();
    ASSERT_EQ(tree.RootNodeCount(), 1);
    EXPECT_EQ(tree.DoGetText(*tree.GetFirst(), 1), "Foo");
    EXPECT_EQ(tree.columnWidth(0), 120);
    // The name column keeps its width and the value column takes what is left of the tree.
    EXPECT_EQ(tree.columnWidth(1), tree.ClientWidth() - 120);
}

TEST_F(PropertyViewsTest, TheExifListOfAnotherPictureOpensAtItsFirstEntry)
{
    TIExifView view;
    Bind(view);
    // Low enough that the dozen entries do not fit; the check of the bar's maximum makes sure that
    // there is something to scroll.
    view.resize(300, 90);
    view.ShowRawDataCheck->trigger();
    auto& first = Show.Objects.AddNew<TPictureWithLongExif>();
    Activate(view, {&first});
    QApplication::processEvents();
    QScrollBar& bar = *view.EXIFDataTree->verticalScrollBar();
    ASSERT_GT(bar.maximum(), 0);
    bar.setValue(bar.maximum());
    // Has just as many entries as the first, so the bar's range does not change and cannot be what
    // moves it back to the top.
    Activate(view, {&Show.Objects.AddNew<TPictureWithLongExif>()});
    QApplication::processEvents();
    EXPECT_EQ(bar.value(), 0);
}

TEST_F(PropertyViewsTest, ExifViewRestoresItsSettingsUnlessTheRulesDoNotFit)
{
    TIExifView stored;
    stored.ShowRawDataCheck->setChecked(true);
    stored.EXIFDataTree->SetColumnWidth(0, 77);
    // The first round restores the stored width of 77. The second stores one rule more than the
    // new view has, so the view keeps its own 120 but still takes over the switch and reads to the
    // end of the stream.
    for (const double nameWidth : {77, 120}) {
        TMemoryStream bytes;
        TQBFStreamWinTypes stream(bytes, ssSimpleStream);
        ASSERT_TRUE(stored.SaveToQBFStream(stream));
        stream.Seek(0);
        TIExifView view;
        ASSERT_TRUE(view.LoadFromQBFStream(stream) && stream.Eof());
        EXPECT_TRUE(view.ShowAll());
        EXPECT_EQ(view.ColumnManager->Rules.Items.at(0).Size, nameWidth);
        // Only now, after the first round's checks, so that the rules no longer fit in the second.
        stored.ColumnManager->Rules.Items.emplace_back();
    }
}

TEST_F(PropertyViewsTest, ExifViewStoresItsSwitchAndThenItsRulesInASubChunk)
{
    TIExifView view;
    view.ShowRawDataCheck->setChecked(true);
    // The second rule has a different value in each field, so that fields written in the wrong
    // order would show.
    view.ColumnManager->Rules.Items = {{120, 10, 0, csmFixed}, {0.5, 20, 7, csmAutoSize}};
    TMemoryStream bytes;
    TQBFStreamWinTypes stream(bytes, ssSimpleStream);
    ASSERT_TRUE(view.SaveToQBFStream(stream));
    constexpr int ViewRecordSize = 20;
    // The record in front of the view's own settings is skipped, not compared. After it come the
    // switch and then the rules in their order.
    EXPECT_EQ(bytes.Data().mid(ViewRecordSize), Hex("01 2A000000 02000000"
                                                    "0000000000005E40 0A000000 00000000 00"
                                                    "000000000000E03F 14000000 07000000 02"));
}

}  // namespace

}  // namespace Lumora
