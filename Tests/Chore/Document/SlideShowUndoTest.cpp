/*
 * Makes edits to a small slide show and checks what the undo history, the update queue and the
 * saved bytes make of them. A test builds its tree from outline text, edits it through an object
 * list, runs the step written for that edit and compares the result with the state before. The
 * object list and the undo list are references into one show, so both work on the same document.
 * An object to be deleted or modified has to be recorded before the change, and steps are undone
 * newest first. Other tests damage step files or clipboard data, or call the undo methods out of
 * order.
 */
#include "Chore/Document/DummySlideShowObject.h"
#include "Chore/Document/GroupingObjects.h"
#include "Chore/Document/ObjectStream.h"
#include "Chore/Document/UndoSteps.h"
#include "Platform/Runtime/Files.h"
#include "Platform/Runtime/Random.h"
#include "Tests/Support/Documents.h"
#include "Tests/Support/Testing.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace Lumora::Testing {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class Editing : public testing::Test {
protected:
    TSlideShowObjectRefList Select(const QString& names) const
    {
        TSlideShowObjectRefList selection;
        for (const QChar name : names)
            selection.Add(&Named(m_objects, name));
        return selection;
    }

    void Delete(TSlideShowObject& object)
    {
        // The object is recorded before Remove, while it still has an owner and a place that a
        // path can name.
        m_undo.Record({}, utDeleted, [&] {
            m_undo.AddUndo(object, true);
            object.Owner()->Remove(&object);
        });
    }

    /// The queued records as "+1.0" or "-2", which it also takes off the queue.
    QString Updates()
    {
        QStringList records;
        for (const TUpdateItem& item : m_show.UpdateList) {
            QStringList path;
            for (const int index : item.Path)
                path << QString::number(index);
            records << (item.UpdateType == utInserted  ? "+"
                        : item.UpdateType == utDeleted ? "-"
                                                       : "~")
                           + path.join('.');
        }
        m_show.FreeUpdates();
        return records.join(' ');
    }

    static void SetClipboard(const QByteArray& bytes)
    {
        auto data = std::make_unique<QMimeData>();
        data->setData("QSXSlideShowObjectList", bytes);
        QGuiApplication::clipboard()->setMimeData(data.release());
    }

    // Declared first, so the two classes are registered before the show exists and stay so until
    // it is destroyed. Undoing a deletion creates objects from the class name in the step file,
    // which needs them registered.
    TRegistration m_classes{TDummySlideShowObject::Class(), TParallelSlideShowObject::Class()};
    TSlideShow m_show;
    TSlideShowObjectList& m_objects = m_show.Objects;
    TSlideShowUndoList& m_undo = m_show.UndoList;
};

// The file lists the children before their group, and the last child first. Undoing works through
// it backwards, so the group is back at 1 before 1.0 and 1.1 are put into it.
TEST_F(Editing, DeletedGroupComesBackFromItsPrivateFile)
{
    AddObjects(m_objects, "A G[B C]");
    Delete(*m_objects.Last());
    EXPECT_EQ(m_undo.UndoStepCaption(), "Objekt(e) löschen");

    const QString name = m_undo.Steps().back()->FileName();
    EXPECT_TRUE(MatchesMask(name, QString(PrivateTempFolder() + "QSXUndo/Undo*.qux")));
    TQBFFileWinTypes file(name, ssStreamOpenRead);
    EXPECT_EQ(file.Header.Format, 0x504);
    EXPECT_EQ(file.Header.FileFormatVersion, 0x100);
    std::vector<TPath> paths;
    file.ReadChunks([&](const TQBFChunkHeader& chunk) {
        EXPECT_EQ(chunk.Id, 0x102);
        paths.emplace_back().LoadFromQBFStream(file);
    });
    EXPECT_THAT(paths, testing::ElementsAre(TPath{1, 1}, TPath{1, 0}, TPath{1}));

    EXPECT_TRUE(m_undo.ExecuteUndoStep());
    EXPECT_EQ(Outline(m_objects), "A G[B C]");
    EXPECT_EQ(Updates(), "+1 +1.0 +1.1");
    EXPECT_FALSE(FileExists(name));
    EXPECT_FALSE(m_undo.ExecuteUndoStep());
}

TEST_F(Editing, StepFilesAreExactToTheByte)
{
    AddObjects(m_objects, "A B C");
    const auto newestStep = [this] { return ReadFileBytes(m_undo.Steps().back()->FileName()); };
    // The object's own data: 29 bytes from the hex text and one for its text A, 30 in all.
    const QByteArray a = Hex("01 FFFFFFFF FFFFFFFF 00000000 00000000 00000000 09000000 01000000") + "A";

    m_undo.CreateUndo(Named(m_objects, "A"), {}, utModified);
    // The chunk size counts the chunk's own head: 12 bytes for mark, id and size, 8 for the path
    // (one index, 0) and 30 for the object make 50, or 0x32.
    EXPECT_EQ(newestStep().sliced(TQBFHeader::StoredSize), "CHNK" + Hex("01010000 32000000 01000000 00000000") + a);
    m_undo.CreateUndo(Named(m_objects, "A"), {}, utDeleted);
    // Bringing back a deleted object needs its class as well: 4 bytes of length, 0x15, and 21 of
    // name raise the 50 to 75, or 0x4B.
    EXPECT_EQ(newestStep().sliced(TQBFHeader::StoredSize),
              "CHNK" + Hex("02010000 4B000000 01000000 00000000 15000000") + "TDummySlideShowObject" + a);

    TSlideShowObjectList fresh;
    AddObjects(fresh, "X");
    m_objects.InsertObjects(fresh, 1, false, false, true, true);
    // Undoing an insertion takes no more than the place, so the chunk ends after the path: 12 + 8
    // = 20 bytes, 0x14.
    EXPECT_EQ(newestStep().sliced(TQBFHeader::StoredSize), "CHNK" + Hex("00010000 14000000 01000000 01000000"));

    // The list is now A X B C, so C goes from path 3 to path 0. The chunk has 12 + 8 + 8 = 28
    // bytes, 0x1C, and with the 32 of the header the file has 60, the 0x3C that stands in the
    // header.
    auto selection = Select("C");
    m_objects.MoveListTo(selection, 0, false, true);
    EXPECT_EQ(newestStep(), "QBFM" + Hex("3C000000 02000100 04050000 01000000 00010000 3C00000000000000") + "CHNK"
                                + Hex("01010000 1C000000 01000000 03000000 01000000 00000000"));
}

TEST_F(Editing, RestoredObjectIsAnnouncedOnceAndWhole)
{
    AddObjects(m_objects, "A");
    ASSERT_TRUE(m_undo.CreateUndo(*m_objects.First(), "Umbenennen", utModified));
    EXPECT_EQ(m_undo.UndoStepCaption(), "Umbenennen");
    dynamic_cast<IText&>(*m_objects.First()).SetText("B");

    QString seen;
    // Each call appends the outline of that moment, so a single "A" means one call, made when the
    // text was already back. A second call would give "AA", one too early "B". The handler is set
    // after SetText so that the edit itself does not count.
    m_show.OnChange = [&](TObject*) { seen += Outline(m_objects); };
    EXPECT_TRUE(m_undo.ExecuteUndoStep());
    EXPECT_EQ(seen, "A");
    EXPECT_TRUE(m_show.Modified());
}

TEST_F(Editing, MovesKeepTheOrderGiven)
{
    // An index means a place in the list before anything is taken out. For "AC" and 3 that is the
    // gap before D: once A and C are gone D stands at 1, and they go in there, giving B A C D. An
    // index of -1 appends.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"AC", -1, "B D G(X Y) A C"}, {"C", 1, "A C B D G(X Y)"},   {"AC", 3, "B A C D G(X Y)"},
        {"CA", 0, "C A B D G(X Y)"},  {"AX", -1, "B C D G(Y) A X"}, {"XA", 5, "B C D G(Y) X A"},
        {"XY", 0, "X Y A B C D G()"}, {"GX", 1, "A G(Y) X B C D"},
    };
    AddObjects(m_objects, "A B C D G(X Y)");
    for (const auto& [names, index, expected] : cases) {
        auto selection = Select(names);
        EXPECT_TRUE(m_objects.MoveListTo(selection, index, false, true));
        EXPECT_EQ(Outline(m_objects), expected);
        EXPECT_TRUE(m_undo.ExecuteUndoStep());
        ASSERT_EQ(Outline(m_objects), "A B C D G(X Y)");
    }
}

// H is the target and G contains it, so both are left out and struck from the selection; only A
// moves. The new path is counted after A is gone: G has moved up to 0, H is 0.0 and A becomes
// 0.0.0.
TEST_F(Editing, NothingMovesIntoItself)
{
    AddObjects(m_objects, "A G(H())");
    auto selection = Select("GAH");
    Named(m_objects, "H").ChildList()->MoveListTo(selection, -1, true, false);
    EXPECT_EQ(Outline(m_objects), "G(H(A))");
    EXPECT_EQ(Outline(selection), "A");
    EXPECT_EQ(Updates(), "-0 +0.0.0");
    EXPECT_FALSE(m_undo.UndoAvailable());
}

TEST_F(Editing, FailedMoveClosesItsStep)
{
    AddObjects(m_objects, "A B");
    TDummySlideShowObject stray;
    // The stray object belongs to no list, and the move throws because of it. The step begun for
    // the move is closed even so and stays in the history, where undoing it succeeds.
    TSlideShowObjectRefList selection{&stray, m_objects.First()};
    EXPECT_THROW(m_objects.MoveListTo(selection, -1, false, true), EAssertionFailed);
    EXPECT_EQ(m_undo.OpenStep(), nullptr);
    EXPECT_TRUE(m_undo.ExecuteUndoStep());
    EXPECT_EQ(Outline(m_objects), "A B");

    // A source noted by a step that ends half-way is not taken for that of the next move.
    m_undo.BeginUndo({}, utMoved);
    m_undo.AddUndoMoveSource(*m_objects.First());
    m_undo.EndUndo();
    TSlideShowObjectRefList last{m_objects.Last()};
    EXPECT_NO_THROW(m_objects.MoveListTo(last, 0, false, true));
    EXPECT_EQ(Outline(m_objects), "B A");
}

TEST_F(Editing, InsertsClonesOrTakesOverTheObjects)
{
    AddObjects(m_objects, "A B");
    TSlideShowObjectList fresh;
    AddObjects(fresh, "X G(Y)");
    m_objects.InsertObjects(fresh, 1, true, true, true, true);
    m_objects.InsertObjects(fresh, -1, false, true, true, true);
    EXPECT_EQ(Outline(m_objects), "A X G(Y) B X G(Y)");
    EXPECT_TRUE(fresh.Empty());
    // After the first insertion the list is A X G B, so the appended pair lands at 4 and 5. Y has
    // no record of its own, as it arrives with its group.
    EXPECT_EQ(Updates(), "+1 +2 +4 +5");

    EXPECT_TRUE(m_undo.ExecuteUndoStep() && m_undo.ExecuteUndoStep());
    EXPECT_EQ(Outline(m_objects), "A B");
    // Objects leave in the reverse of the order they came, which keeps the remaining indices
    // valid: taking out 1 first would shift the others.
    EXPECT_EQ(Updates(), "-5 -4 -2 -1");
}

TEST_F(Editing, ObjectsThatNoListHoldsComeInAsUniquePointers)
{
    AddObjects(m_objects, "A B C");
    std::unique_ptr<TSlideShowObject> taken = m_objects.TakeAt(1);
    const TSlideShowObjectRefList loose{taken.get()};
    // A reference list does not own its objects, so one that no list holds can be cloned but not
    // taken over.
    EXPECT_THROW(m_objects.InsertObjects(loose, 0, false, true, true, true), EAssertionFailed);
    EXPECT_TRUE(m_objects.InsertObjects(loose, 0, true, true, true, true));
    EXPECT_EQ(Outline(m_objects), "B A C");

    std::vector<std::unique_ptr<TSlideShowObject>> objects;
    objects.push_back(std::move(taken));
    AddObjects(m_objects, "G()");
    TSlideShowObject& group = *m_objects.Last();
    objects.push_back(group.CloneWithChildren());
    EXPECT_TRUE(m_objects.InsertObjects(std::move(objects), 1, true, true, true));
    EXPECT_TRUE(objects.empty());
    EXPECT_EQ(Outline(m_objects), "B B G() A C G()");
    EXPECT_EQ(Updates(), "+0 +1 +2");

    // A group cannot come to lie inside itself, however it arrives.
    std::unique_ptr<TSlideShowObject> outer = m_objects.TakeAt(m_objects.Count() - 1);
    // The move changes the owner, not the address, so group still refers to this object. After the
    // refusal the vector holds it as before, and the caller loses nothing.
    objects.push_back(std::move(outer));
    EXPECT_THROW(group.ChildList()->InsertObjects(std::move(objects), 0, false, false, false), EAssertionFailed);
    EXPECT_EQ(objects.size(), 1);

    EXPECT_TRUE(m_undo.ExecuteUndoStep() && m_undo.ExecuteUndoStep());
    EXPECT_EQ(Outline(m_objects), "A C");
}

TEST_F(Editing, MoveThatChangesNothingSaysFalseAndRecordsNoStep)
{
    AddObjects(m_objects, "A B C G(X)");
    // B stands at 1, so the gaps before and after it, 1 and 2, both leave it in place. For C and G
    // at the end, -1 and 9 come to the same, as an index past the end counts as the end.
    const std::pair<const char*, int> cases[] = {{"", 0},   {"B", 1},   {"B", 2},  {"AB", 0},
                                                 {"AB", 2}, {"CG", -1}, {"CG", 9}, {"G", 4}};
    for (const auto& [names, index] : cases) {
        auto selection = Select(names);
        EXPECT_FALSE(m_objects.MoveListTo(selection, index, true, true)) << names << index;
    }
    auto itself = Select("G");
    EXPECT_FALSE(Named(m_objects, "G").ChildList()->MoveListTo(itself, 0, true, true));
    EXPECT_TRUE(itself.Empty());
    EXPECT_EQ(Outline(m_objects), "A B C G(X)");
    EXPECT_EQ(Updates(), "");
    EXPECT_FALSE(m_undo.UndoAvailable());
}

/// A chapter with levels chapters in it, one in the other, and one object at the bottom.
std::unique_ptr<TSlideShowObject> Chain(int levels)
{
    // The loop starts at 1 because top is the first level: Chain(3) makes top, two containers
    // below it and the plain object in the innermost list.
    auto top = std::make_unique<TContainerSlideShowObject>();
    TSlideShowObjectList* list = &top->CreateCollection();
    for (int level = 1; level < levels; ++level)
        list = &list->AddNew<TContainerSlideShowObject>().CreateCollection();
    list->AddNew<TDummySlideShowObject>();
    return top;
}

TEST_F(Editing, NoEditNestsDeeperThanADocumentCanStore)
{
    m_objects.Add(Chain(100));
    TSlideShowObjectList* deep = &m_objects;
    while (deep->First()->ChildList())
        deep = deep->First()->ChildList();
    ASSERT_EQ(NestingDepth(*deep), 100);
    TSlideShowObjectList payloads;
    // The payload's levels add to the 100 above it: 156 makes 256 and fits, 157 makes 257 and is
    // refused.
    payloads.Add(Chain(156));
    payloads.Add(Chain(157));

    using TEdit = std::function<bool(TSlideShowObject&)>;
    const std::pair<const char*, TEdit> edits[] = {
        {"clone",
         [&](auto& payload) {
             return deep->InsertObjects(TSlideShowObjectRefList{&payload}, 0, true, true, true, true);
         }},
        {"take",
         [&](auto& payload) {
             std::vector<std::unique_ptr<TSlideShowObject>> objects;
             objects.push_back(payload.CloneWithChildren());
             return deep->InsertObjects(std::move(objects), 0, true, true, true);
         }},
        {"paste",
         [&](auto& payload) {
             TSlideShowObjectRefList{&payload}.SaveToClipBoard();
             return deep->InsertFromClipBoard(0, true);
         }},
        {"read",
         [&](auto& payload) {
             TMemoryStream memory;
             TSlideShowObjectRefList{&payload}.SaveToStream(memory);
             memory.SetPosition(0);
             int chunkCount = 0;
             return deep->LoadFromStream(memory, 0, 0, true, true, true, chunkCount, -1) > 0;
         }},
        {"move",
         [&](auto& payload) {
             // To be moved, the payload first has to lie in the document, so a copy is appended at
             // 1. Whatever that queued is cleared, and a refused move takes the copy away again,
             // or the checks for no updates and unchanged bytes would fail.
             TSlideShowObjectRefList moved{m_objects.GetItem(m_objects.Add(payload.CloneWithChildren()))};
             m_show.FreeUpdates();
             const bool done = deep->MoveListTo(moved, 0, true, true);
             if (!done)
                 m_objects.Delete(1);
             return done;
         }},
    };
    const QByteArray saved = SavedBytes(m_show);
    for (const auto& [name, edit] : edits) {
        for (TSlideShowObject* payload : payloads) {
            const bool fits = payload == payloads.First();
            SCOPED_TRACE(std::string(name) + (fits ? " 156" : " 157"));
            const std::size_t steps = m_undo.Steps().size();
            EXPECT_EQ(edit(*payload), fits);
            if (fits) {
                EXPECT_EQ(deep->Count(), 2);
                EXPECT_EQ(m_undo.Steps().size(), steps + 1);
                EXPECT_TRUE(m_show.SaveToFile(TTempFolder().Path("deep.qsx")));
                ASSERT_TRUE(m_undo.ExecuteUndoStep());
                // Undoing the move returns the copy to the top list, where it has to go too. The
                // other edits leave one object there.
                if (m_objects.Count() > 1)
                    m_objects.Delete(1);
            } else {
                EXPECT_EQ(Updates(), "");
                EXPECT_EQ(m_undo.Steps().size(), steps);
            }
            m_show.FreeUpdates();
            ASSERT_EQ(SavedBytes(m_show), saved);
        }
    }

    // A list made for a drop below the deepest level takes not even an object without children.
    m_objects.Add(Chain(MaxObjectNesting));
    // Walks down to the list with the plain object at the bottom. The container added there
    // already lies as deep as an object may, so anything in its own list would be one level too
    // deep.
    for (deep = m_objects.Last()->ChildList(); deep->First()->ChildList();)
        deep = deep->First()->ChildList();
    auto& bottom = deep->AddNew<TContainerSlideShowObject>();
    bottom.CreateCollection().Provisional = true;
    const QByteArray full = SavedBytes(m_show);
    TSlideShowObjectList plain;
    plain.AddNew<TDummySlideShowObject>();
    plain.SaveToClipBoard();
    EXPECT_FALSE(bottom.ChildList()->InsertObjects(plain, 0, true, true, true, true));
    EXPECT_FALSE(bottom.ChildList()->InsertFromClipBoard(0, true));
    EXPECT_EQ(SavedBytes(m_show), full);
}

TEST_F(Editing, ACopyOfAStoredSelectionPastesBesideItself)
{
    // Every object of a document as deep as it may be, the deepest one included, is copied and pasted into its own
    // list; what the writer makes of it is never too deep for the place it came from.
    m_objects.Add(Chain(MaxObjectNesting));
    std::vector<TSlideShowObject*> chain;
    for (TSlideShowObject* object = m_objects.First(); object;) {
        chain.push_back(object);
        object = object->ChildList() ? object->ChildList()->First() : nullptr;
    }
    ASSERT_EQ(NestingDepth(*chain.back()->Owner()), MaxObjectNesting);
    const QByteArray saved = SavedBytes(m_show);
    // The object at level n lies in a list of depth n and brings MaxObjectNesting - n levels of
    // its own, so a copy beside it comes to exactly the maximum. The last level is the plain
    // object at the bottom.
    for (const int level : {0, 1, 128, MaxObjectNesting - 1, MaxObjectNesting}) {
        SCOPED_TRACE(level);
        TSlideShowObject& object = *chain.at(level);
        TSlideShowObjectList& list = *object.Owner();
        TSlideShowObjectRefList{&object}.SaveToClipBoard();
        ASSERT_TRUE(list.InsertFromClipBoard(0, true));
        EXPECT_EQ(list.Count(), 2);
        EXPECT_TRUE(m_show.SaveToFile(TTempFolder().Path("deep.qsx")));
        ASSERT_TRUE(m_undo.ExecuteUndoStep());
        m_show.FreeUpdates();
        ASSERT_EQ(SavedBytes(m_show), saved);
    }
}

TEST_F(Editing, PasteIsOneStep)
{
    TSlideShowObjectList source;
    AddObjects(source, "X P[Y]");
    source.SaveToClipBoard();
    const QByteArray copied = QGuiApplication::clipboard()->mimeData()->data("QSXSlideShowObjectList");
    TMemoryStream memory(copied);
    EXPECT_EQ(TQBFStream(memory, ssStreamOpenRead).Header.ChunkCount, 5);

    AddObjects(m_objects, "A");
    EXPECT_TRUE(m_objects.InsertFromClipBoard(0, true));
    EXPECT_EQ(Outline(m_objects), "X P[Y] A");
    // X and P come in at 0 and 1, then P is reported as changed and its child Y as 1.0. All of it
    // is one step, so one call undoes the paste.
    EXPECT_EQ(Updates(), "+0 +1 ~1 +1.0");
    EXPECT_EQ(m_undo.UndoStepCaption(), "Objekt(e) einfügen");
    EXPECT_TRUE(m_undo.ExecuteUndoStep());

    // Without its last byte the data fails at Y. X and P were read before that and stay, the call
    // returns false, and the step still covers what came in.
    SetClipboard(copied.chopped(1));
    EXPECT_FALSE(m_objects.AddFromClipBoard(false));
    EXPECT_EQ(Outline(m_objects), "A X P[]");
    EXPECT_TRUE(m_undo.ExecuteUndoStep());

    SetClipboard("Dies ist kein Stream, sondern ein ganz gewöhnlicher Text.");
    EXPECT_THROW(m_objects.AddFromClipBoard(false), EQBFError);
    // A saved show is a readable stream and plain text offers no object list; both count as a
    // paste of nothing, which returns true and records no step.
    SetClipboard(SavedBytes(m_show));
    EXPECT_TRUE(m_objects.AddFromClipBoard(false));
    QGuiApplication::clipboard()->setText("Text");
    EXPECT_TRUE(m_objects.AddFromClipBoard(false));
    EXPECT_EQ(Outline(m_objects), "A");
    EXPECT_FALSE(m_undo.UndoAvailable());
}

TEST_F(Editing, PasteOfDataCutShortIsNoStreamOrDamage)
{
    TSlideShowObjectList source;
    AddObjects(source, "X");
    source.SaveToClipBoard();
    const QByteArray copied = QGuiApplication::clipboard()->mimeData()->data("QSXSlideShowObjectList");
    AddObjects(m_objects, "A");

    // Too short for the magic, it is no stream; a header cut short is damage.
    for (const int size : {1, 3}) {
        SetClipboard(copied.left(size));
        EXPECT_THROW(m_objects.AddFromClipBoard(true), EQBFError) << size;
    }
    // The magic has 4 bytes and the header 32, so these sizes run from the magic alone to a header
    // one byte short. They return false instead of throwing.
    for (const int size : {4, 20, 31}) {
        SetClipboard(copied.left(size));
        EXPECT_FALSE(m_objects.AddFromClipBoard(true)) << size;
    }
    EXPECT_EQ(Outline(m_objects), "A");
    EXPECT_FALSE(m_undo.UndoAvailable());
}

TEST_F(Editing, AnySequenceOfEditsIsUndoneToTheByte)
{
    AddObjects(m_objects, "A G(B P[C D] E()) F Q[] H(I)");
    const auto pick = [this](int count) { return RandomObjects(m_objects, count); };

    std::vector<QByteArray> history;
    while (history.size() < 200) {
        history.push_back(SavedBytes(m_show));
        const std::size_t steps = m_undo.Steps().size();
        TSlideShowObject& object = *pick(1).First();
        TSlideShowObjectList& target = object.ChildList() ? *object.ChildList() : *object.Owner();
        const int index = Random(target.Count() + 2) - 1;
        auto selection = pick(1 + Random(3));
        const int total = m_show.GetTotalCount();
        // Insertions and pastes can copy objects, so above 40 a deletion is chosen to keep the
        // tree small.
        const int choice = total > 40 ? 0 : Random(5);
        // The last object at the top is not deleted, since pick needs something to choose from;
        // choice 0 then falls through to the modification at the end.
        if (choice == 0 && (object.GetParent() || m_objects.Count() > 1)) {
            Delete(object);
        } else if (choice == 1) {
            target.InsertObjects(selection, index, Random(3) > 0, true, true, true);
        } else if (choice == 2) {
            selection.SaveToClipBoard();
            target.InsertFromClipBoard(index, true);
        } else if (choice == 3) {
            target.MoveListTo(selection, index, true, true);
        } else {
            m_undo.CreateUndo(object, {}, utModified);
            object.SetDuration(Random(9000));
            object.SetEnabled(!object.Enabled());
            dynamic_cast<IText&>(object).SetText(QString::number(Random(100)));
        }
        // An edit that would change nothing is no step.
        if (m_undo.Steps().size() == steps)
            history.pop_back();
    }
    for (; !history.empty(); history.pop_back()) {
        ASSERT_TRUE(m_undo.ExecuteUndoStep());
        ASSERT_EQ(SavedBytes(m_show), history.back()) << history.size();
    }
}

TEST_F(Editing, ChildListMadeForAnEditIsNotStoredOnceThatIsUndone)
{
    AddObjects(m_objects, "A");
    auto& chapter = m_objects.AddNew<TContainerSlideShowObject>();
    const QByteArray saved = SavedBytes(m_show);
    // While provisional, an empty list is not written, so once the insertion is undone the bytes
    // match those saved before the list was made.
    chapter.CreateCollection().Provisional = true;

    auto selection = Select("A");
    chapter.Collection()->InsertObjects(selection, -1, true, false, true, true);
    EXPECT_TRUE(m_undo.ExecuteUndoStep());
    EXPECT_EQ(SavedBytes(m_show), saved);

    chapter.Collection()->MoveListTo(selection, -1, false, true);
    Delete(*selection.First());
    // A was moved in and deleted again, so the list is empty, yet it still counts as stored.
    // Undoing the steps takes this back, as the last comparison shows.
    EXPECT_TRUE(IsStored(chapter.Collection()));
    Delete(chapter);
    while (m_undo.UndoAvailable())
        EXPECT_TRUE(m_undo.ExecuteUndoStep());
    EXPECT_EQ(SavedBytes(m_show), saved);
}

TEST_F(Editing, StepsThatCannotBeUndoneSayFalseAndGo)
{
    AddObjects(m_objects, "A G(B)");
    {
        const TFullDisk disk(40);
        EXPECT_FALSE(m_undo.CreateUndo(m_objects, {}, utModified));
    }
    EXPECT_FALSE(m_undo.ExecuteUndoStep());

    m_undo.CreateUndo(m_objects, {}, utModified);
    WriteFileBytes(m_undo.Steps().back()->FileName(), SavedBytes(m_show));
    EXPECT_FALSE(m_undo.ExecuteUndoStep());

    auto selection = Select("B");
    m_objects.MoveListTo(selection, 0, false, true);
    // The list is now B A G(), and deleting G takes away the place B came from. The undo fails,
    // leaves B where it is and drops the step.
    m_objects.Delete(2);
    EXPECT_FALSE(m_undo.ExecuteUndoStep());
    EXPECT_EQ(Outline(m_objects), "B A");
    EXPECT_FALSE(m_undo.UndoAvailable());
}

TEST_F(Editing, ObjectsPutBackInOrderStopAtTheFirstRecordThatFails)
{
    // The group's record names a class that is gone. Its children's paths hold only once the group is back: put back
    // all the same, they would land in the group that has taken its place.
    AddObjects(m_objects, "A G[B C] H[D]");
    Delete(Named(m_objects, "G"));
    const QString name = m_undo.Steps().back()->FileName();
    QByteArray bytes = ReadFileBytes(name);
    // Both names have 24 characters, so the lengths stored in the file still fit and only the
    // class lookup fails. The count makes sure that just one record is changed.
    ASSERT_EQ(bytes.count("TParallelSlideShowObject"), 1);
    WriteFileBytes(name, bytes.replace("TParallelSlideShowObject", "TParallelSlideShowGone!!"));
    EXPECT_FALSE(m_undo.ExecuteUndoStep());
    EXPECT_EQ(Outline(m_objects), "A H[D]");
}

TEST_F(Editing, MisusedBracketsAreAssertionFailures)
{
    const auto fails = [](const char* text) { return ThrowsMessage<EAssertionFailed>(HasSubstr(text)); };
    const TSlideShowObject& object = m_objects.AddNew<TDummySlideShowObject>();
    int changes = 0;
    m_undo.OnChange = [&](TObject*) { ++changes; };

    EXPECT_THAT([&] { m_undo.EndUndo(); }, fails("Call CreateUndo first!"));
    EXPECT_THAT([&] { m_undo.AddUndoMoveSource(object); }, fails("UndoMode not utMoved!"));
    EXPECT_THROW(m_undo.BeginUndo({}, utExpanded), EAssertionFailed);
    m_undo.BeginUndo({}, utMoved);
    EXPECT_THAT([&] { m_undo.BeginUndo({}, utMoved); }, fails("nested Calls of BeginUndo!"));
    // In a step of kind utMoved a source has to be noted before its destination. Calls out of turn
    // throw but leave the step open and usable.
    EXPECT_THAT([&] { m_undo.AddUndo(object, false); }, fails("UndoMode is utMoved"));
    EXPECT_THAT([&] { m_undo.AddUndoMoveDest(object); }, fails("call AddUndoMoveSource first!"));
    m_undo.AddUndoMoveSource(object);
    EXPECT_THAT([&] { m_undo.AddUndoMoveSource(object); }, fails("nested calls of AddUndoMoveSource"));

    // The name has to be read while the step is open, as CancelUndo drops the step together with
    // its file and without calling OnChange.
    const QString name = m_undo.OpenStep()->FileName();
    m_undo.CancelUndo();
    EXPECT_FALSE(m_undo.UndoAvailable() || FileExists(name));
    EXPECT_EQ(changes, 0);
    TSlideShowObjectRefList selection{m_objects.First()};
    m_objects.AddNew<TDummySlideShowObject>();
    m_objects.MoveListTo(selection, -1, false, true);
    EXPECT_EQ(changes, 1);

    // An undone step is announced, an empty history is not, and a step of a kind that cannot be undone is none.
    EXPECT_TRUE(m_undo.ExecuteUndoStep());
    EXPECT_FALSE(m_undo.ExecuteUndoStep());
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(m_undo.CreateUndo(m_objects, {}, utCollapsed));
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(m_undo.UndoAvailable());
}

}  // namespace
}  // namespace Lumora::Testing
