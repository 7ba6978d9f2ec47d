/*
 * Tests what happens to a document when objects, files or presets are dropped on it. Each test
 * fills a QMimeData, describes the drop by document, target, position and effect, executes it and
 * compares the outline, the undo list or the recorded updates. Objects can travel as references,
 * which allow a move within their own document, or as stored copies. A refused drop has to leave
 * the document as it was, and a format that yields nothing makes way for the next one.
 */
#include "GUI/Views/SlideShowTransfer.h"

#include "Chore/Core/QBFStream.h"
#include "Chore/Document/DummySlideShowObject.h"
#include "Chore/Document/GroupingObjects.h"
#include "Chore/Document/SlideShowClipboard.h"
#include "Chore/Document/ToolBoxPresets.h"
#include "GUI/Views/SlideShowTreeControlNodeInfo.h"
#include "Tests/Support/Documents.h"
#include "Tests/Support/Testing.h"

#include <QMimeData>
#include <QUrl>

namespace Lumora {

namespace {

using namespace SlideShowTransfer;
using namespace Testing;

class SlideShowTransferTest : public testing::Test {
protected:
    TRegistration Classes{TDummySlideShowObject::Class()};
    TSlideShow Show;
    QMimeData Data;
    // Counts how often a drop reports a change through the callback that Drop passes.
    int Changes = 0;

    SlideShowTransferTest()
    {
        AddObjects(Show.Objects, "A G(B) C");
        // Forgets the updates from building the outline, so that tests see what the drop itself
        // recorded.
        Show.FreeUpdates();
    }

    TSlideShowObject* Object(const QString& name) { return &Named(Show.Objects, name); }

    // Takes the fields in their declared order. The callback captures this, so the drop must not
    // outlive the fixture.
    TSlideShowDrop Drop(TSlideShowObject* target, TDropPosition position, Qt::DropAction effect)
    {
        return {&Show, target, position, effect, AllTransferFormats, nullptr, [this] { ++Changes; }};
    }
};

TEST_F(SlideShowTransferTest, OnlyADragWithinOneDocumentMoves)
{
    PutObjects(Data, TSlideShowObjectRefList{Object("G")}, &Show);
    // Notes that G was open, which is what lets the move at the end of the test open it again in
    // its new place.
    PutExpandedObjects(Data, TSlideShowObjectRefList{Object("G")});
    TSlideShow other;
    // Without a key a drag moves within its document and copies into another. Ctrl turns the move
    // into a copy, and without a receiving document nothing can be dropped.
    EXPECT_EQ(GetDropEffect(Data, {}, &Show), Qt::MoveAction);
    EXPECT_EQ(GetDropEffect(Data, Qt::ControlModifier, &Show), Qt::CopyAction);
    EXPECT_EQ(GetDropEffect(Data, {}, &other), Qt::CopyAction);
    EXPECT_EQ(GetDropEffect(Data, {}, nullptr), Qt::IgnoreAction);

    // Not even a receiver that asks for a move takes objects out of another document.
    EXPECT_TRUE((TSlideShowDrop{.SlideShow = &other, .Effect = Qt::MoveAction}.Execute(Data)));
    EXPECT_EQ(Outline(other.Objects), "G(B)");

    // A group dropped into itself moves nothing, and the objects that come with the references are not copied.
    for (TSlideShowObject* target : {Object("B"), Object("G")}) {
        EXPECT_FALSE(Drop(target, dpInto, Qt::MoveAction).Execute(Data));
        EXPECT_FALSE(Drop(target, dpAfter, Qt::MoveAction).Execute(Data));
    }
    EXPECT_EQ(Outline(Show.Objects), "A G(B) C");
    EXPECT_FALSE(Show.UndoList.UndoAvailable());

    // C is no group, so dropping into it places G behind it.
    EXPECT_TRUE(Drop(Object("C"), dpInto, Qt::MoveAction).Execute(Data));
    EXPECT_EQ(Outline(Show.Objects), "A C G(B)");
    // The last update opens G at its new place: A is 0, C is 1 and G is 2.
    const TUpdateItem last = Show.UpdateList.GetItems(Show.UpdateList.Count() - 1);
    EXPECT_TRUE(last.UpdateType == utExpanded && last.Path == TPath{2});
}

TEST_F(SlideShowTransferTest, RefusesATargetOutsideTheDocument)
{
    PutObjects(Data, TSlideShowObjectRefList{Object("A")}, &Show);
    // The clone looks like G but belongs to no document, so it gives no place to insert at. A drop
    // without a document is refused likewise.
    const auto copy = Object("G")->Clone();
    EXPECT_FALSE(Drop(copy.get(), dpInto, Qt::MoveAction).Execute(Data));
    EXPECT_FALSE(TSlideShowDrop().Execute(Data));
    EXPECT_EQ(Outline(Show.Objects), "A G(B) C");
}

TEST_F(SlideShowTransferTest, HandsPresetsAndLocalFilesToTheHost)
{
    auto& group = Show.Objects.AddNew<TContainerSlideShowObject>();
    QString received;
    TSlideShowDrop drop = Drop(&group, dpInto, Qt::CopyAction);
    // The host receives the group's own list. The index is -1 here because the drop names no row
    // inside the group.
    drop.OnGetFiles = [&](const QStringList& files, TSlideShowObjectList& list, int index) {
        received = files.join(u'|');
        EXPECT_TRUE(&list == group.Collection() && index == -1);
    };
    // The web address and the file address without a path are left out, and the host gets plain
    // paths.
    Data.setUrls({QUrl("https://example.org/a.jpg"), QUrl("file:"), QUrl::fromLocalFile("/b c.jpg")});
    // The preset travels in the same data as the files. While the drop has no handler for presets,
    // the files are used; once it has one, the preset is what arrives.
    TToolBoxPreset preset;
    preset.Title = "Titel";
    TToolBoxPresetDataFormat format;
    format.SetPreset(preset);
    format.SetData(Data);

    EXPECT_TRUE(drop.Execute(Data));
    EXPECT_EQ(received, "/b c.jpg");
    ASSERT_EQ(Show.UpdateList.Count(), 1);
    // The update is recorded for the group although this handler adds no object.
    EXPECT_TRUE(Show.UpdateList.GetItems(0).More.Contains(uimChildCountChanged));

    drop.OnGetToolBoxPreset = [&](TToolBoxPreset& dropped, auto&, int) { received = dropped.Title; };
    EXPECT_TRUE(drop.Execute(Data));
    EXPECT_EQ(received, "Titel");
}

TEST_F(SlideShowTransferTest, KeepsTheObjectsBeforeTheDamage)
{
    PutObjects(Data, Show.Objects, &Show, {tfObjectList});
    const QString format = SlideShowClipboard::CF_SlideShowObjectListFormatName;
    // The missing bytes damage C, the last object. A and G(B) are complete and are inserted before
    // the old A, with a single report of the change.
    Data.setData(format, Data.data(format).chopped(10));
    EXPECT_TRUE(Drop(Object("A"), dpBefore, Qt::CopyAction).Execute(Data));
    EXPECT_EQ(std::pair(Outline(Show.Objects), Changes), std::pair(QString("A G(B) A G(B) C"), 1));
}

TEST_F(SlideShowTransferTest, ObjectsThatAddNothingLeaveTheDropToTheNextFormat)
{
    const QString format = SlideShowClipboard::CF_SlideShowObjectListFormatName;
    PutObjects(Data, Show.Objects, &Show, {tfObjectList});
    const QByteArray whole = Data.data(format);
    TToolBoxPreset preset{.Title = "Titel"};
    TToolBoxPresetDataFormat presetFormat;
    presetFormat.SetPreset(preset);
    presetFormat.SetData(Data);
    QStringList received;
    // Without a target the objects go to the end of the document.
    TSlideShowDrop drop = Drop(nullptr, dpAfter, Qt::CopyAction);
    drop.OnGetToolBoxPreset = [&](TToolBoxPreset& dropped, auto&, int) { received << dropped.Title; };

    // Damaged before the first object, and a block of nothing.
    TSlideShowObjectList empty;
    TSlideShowObjectDataFormat emptyFormat;
    emptyFormat.SetObjects(empty);
    // The first block ends shortly after its first CHNK mark, before any object is complete; the
    // second is intact but holds no objects. In both cases the drop still succeeds, through the
    // preset.
    for (const QByteArray& objects : {whole.left(whole.indexOf("CHNK") + 20), emptyFormat.Payload}) {
        Data.setData(format, objects);
        EXPECT_TRUE(drop.Execute(Data));
    }
    EXPECT_EQ(received, QStringList({"Titel", "Titel"}));
    EXPECT_EQ(Outline(Show.Objects), "A G(B) C");

    // With whole objects the preset is no longer used, so the count of received titles stays at
    // two.
    Data.setData(format, whole);
    EXPECT_TRUE(drop.Execute(Data));
    EXPECT_EQ(received.size(), 2);
    EXPECT_EQ(Outline(Show.Objects), "A G(B) C A G(B) C");
}

TEST_F(SlideShowTransferTest, ForgedReferencesMoveNothing)
{
    PutObjects(Data, TSlideShowObjectRefList{Object("C")}, &Show, {tfObjectRefList});
    const QString format = SlideShowClipboard::CF_SlideShowObjectRefListFormatName;
    const QByteArray genuine = Data.data(format);
    const auto address = Cardinal(reinterpret_cast<quintptr>(Object("C")));
    const Cardinal document = SlideShowClipboard::ReferenceTo(&Show);
    // The last four bytes of the data name the object, so exchanging them leaves everything before
    // them genuine.
    const auto naming = [&](Cardinal token) { return genuine.chopped(4).append((const char*)&token, sizeof token); };

    // A memory address, the token of the document and zero name no object that could be moved. The
    // others are one byte short, announce a huge number with nothing behind it, or are no such
    // data at all. A reference that was accepted would show as C in front of A.
    for (const QByteArray& forged : {naming(address), naming(document), naming(0), genuine.chopped(1),
                                     genuine.left(32) + Hex("FFFFFF7F"), QByteArray("anything")}) {
        Data.setData(format, forged);
        EXPECT_FALSE(Drop(Object("A"), dpBefore, Qt::MoveAction).Execute(Data));
    }
    EXPECT_EQ(std::pair(Outline(Show.Objects), Changes), std::pair(QString("A G(B) C"), 0));
}

TEST_F(SlideShowTransferTest, NodeInfoIsACountAndFiveBytesForEachRecord)
{
    TSlideShowTreeControlNodeInfoDataFormat format;
    // Empty data simply means that there is no information, unlike the damaged data at the end,
    // which throws.
    EXPECT_FALSE(format.GetNodeInfo());
    format.SetNodeInfo({{{true, nullptr}, {false, Object("G")}}});
    EXPECT_EQ(format.Payload.mid(12, 12), Hex("01050000 00000000 05030000"));
    // A count of 2, then a flag byte and a four-byte reference for each record. The last reference
    // is cut off before comparing, because it stands for the live object G and is checked by
    // reading it back.
    EXPECT_EQ(format.Payload.mid(32).chopped(4), Hex("02000000 01 00000000 00"));
    EXPECT_EQ(format.GetNodeInfo()->Items.at(1).SlideShowObject, Object("G"));

    format.Payload[0] = 'X';
    EXPECT_THROW(format.GetNodeInfo(), EQBFError);
}

}  // namespace

}  // namespace Lumora
