/*
 * Applies random edits to slide shows and checks that undoing them restores the saved document
 * byte for byte. Each round loads a few seed documents, then repeatedly picks a selection and a
 * target list and hands them to one editing operation. The bytes from before an edit are kept with
 * the number of undo steps it added, and the walk goes back through this history now and then and
 * completely at the end. A second document made of all the seeds supplies objects to insert or
 * copy from. Random numbers are seeded by the round, so a failure can be repeated.
 */
#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Document/GroupingObjects.h"
#include "Chore/Document/ObjectInterfaces.h"
#include "Chore/Document/SlideShowDataFormats.h"
#include "Chore/Document/ToolBoxPresets.h"
#include "Platform/Runtime/Random.h"
#include "Tests/Fuzz/Seeds.h"
#include "Tests/Support/Documents.h"
#include "Tests/Support/Testing.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QScopedValueRollback>

#include <algorithm>
#include <ranges>

namespace Lumora::Testing {
namespace {

/// Edits the seed documents at random through the operations that hosts use, each recorded as they record it.
class EditingWalk : public testing::Test {
protected:
    /// The topmost of the objects, in the order of storing.
    std::vector<TSlideShowObject*> Topmost(const TSlideShowObjectList& objects) const
    {
        // An object inside another selected one is left out, since deleting the outer one takes it
        // along: a group selected with its own child leaves just the group.
        std::vector<TSlideShowObject*> top = objects.Items();
        std::erase_if(top, [&](TSlideShowObject* object) {
            return std::ranges::any_of(top, [&](TSlideShowObject* other) { return object->IsChild(other); });
        });
        // Objects may come from different lists, so their order is taken from one flat list of the
        // whole show.
        TSlideShowObjectRefList flat;
        flat.AddObjectsFlat(m_show.Objects);
        std::ranges::sort(top, {}, [&](const TSlideShowObject* object) { return flat.IndexOf(object); });
        return top;
    }

    void Delete(const TSlideShowObjectList& objects, bool withoutNumbering)
    {
        const std::vector<TSlideShowObject*> top = Topmost(objects);
        m_show.UndoList.Record({}, utDeleted, [&] {
            // Going backwards keeps the positions of the objects still to be removed: taking out
            // index 4 before index 2 leaves index 2 where it was.
            for (TSlideShowObject* object : top | std::views::reverse) {
                TSlideShowObjectList& list = *object->Owner();
                // Can switch numbering off for the removal but never on; the list's own setting
                // returns at the end of each pass.
                const QScopedValueRollback numbering(list.Numbering, list.Numbering && !withoutNumbering);
                m_show.UpdateList.Add(nullptr, *object, utDeleted);
                // The undo entry has to be made while the object is still in its list, so that its
                // place can be recorded; hence before Remove.
                m_show.UndoList.AddUndo(*object, true);
                list.Remove(object);
            }
        });
        m_show.ReNumerize();
    }

    /// Where a drop or an insertion goes: into a group, which gets a child list for it, or beside an object.
    TSlideShowObjectList& Target(TSlideShowObject* object)
    {
        // The cast of a null object gives null, and the check that follows returns the top list
        // before Owner() is called.
        auto* group = dynamic_cast<ICollection*>(object);
        if (!object)
            return m_show.Objects;
        if (!group || Random(2))
            return *object->Owner();
        if (!group->Collection())
            group->CreateCollection().Provisional = true;
        return *group->Collection();
    }

    template <typename Format>
    static std::unique_ptr<QMimeData> Carried(const Format& format)
    {
        auto data = std::make_unique<QMimeData>();
        format.SetData(*data);
        return data;
    }

    // Performs one of twelve operations, with 11 falling to the default case. Some do nothing for
    // an unsuitable selection, which the walk accepts as long as the document stays the same. A
    // failed ASSERT leaves only this method; the walk then stops at its HasFailure() check.
    void Edit(TSlideShowObjectList& target, int index, TSlideShowObjectRefList& selection)
    {
        // Above 60 objects the choice is always deletion, which keeps insertions from growing the
        // document without end.
        switch (m_show.GetTotalCount() > 60 ? 0 : Random(12)) {
        case 0: Delete(selection, Random(2)); break;
        case 1: {
            TSlideShowObjectRefList from = RandomObjects(m_pool.Objects, 1 + Random(2));
            TSlideShowObjectList copies;
            for (const TSlideShowObject* object : from)
                copies.Add(object->CloneWithChildren());
            // Inserts either from a list that refers to objects of the pool or from a list of
            // clones, so both kinds of source are exercised.
            const TSlideShowObjectList& objects = Random(2) ? static_cast<TSlideShowObjectList&>(from) : copies;
            target.InsertObjects(objects, index, Random(2), true, true, true);
            break;
        }
        case 2: {
            selection.SaveToClipBoard();
            QByteArray bytes = QGuiApplication::clipboard()->mimeData()->data("QSXSlideShowObjectList");
            if (Random(4) == 0) {
                // Keeps the first 4 bytes and cuts somewhere after them: 100 bytes become 4 to 99.
                // Whatever the damaged data brings in must still be undoable.
                bytes.truncate(4 + Random(int(bytes.size()) - 4));
                auto data = std::make_unique<QMimeData>();
                data->setData("QSXSlideShowObjectList", bytes);
                // The clipboard takes ownership of the data, hence the release.
                QGuiApplication::clipboard()->setMimeData(data.release());
            }
            target.InsertFromClipBoard(index, true);
            break;
        }
        case 3: target.MoveListTo(selection, index, true, true); break;
        case 4: {
            // The same move as the case before, but with the references carried through drag data.
            TSlideShowObjectRefDataFormat format;
            format.SetObjects(selection);
            TSlideShowObjectRefDataFormat dropped;
            ASSERT_TRUE(dropped.GetData(Carried(format).get()));
            TSlideShowObjectRefList objects = dropped.GetObjects();
            target.MoveListTo(objects, index, true, true);
            break;
        }
        case 5: {
            // Here the drag data carries the objects as a stream, which is loaded into the target.
            TSlideShowObjectDataFormat format;
            format.SetObjects(selection);
            TSlideShowObjectDataFormat dropped;
            ASSERT_TRUE(dropped.GetData(Carried(format).get()));
            int chunkCount = 0;
            target.LoadFromStream(*dropped.GetQBFStream(), 0, index, true, true, true, chunkCount, -1);
            break;
        }
        case 6: {
            // Takes the selection through a preset file and then through drag data, so that both
            // conversions come before the insertion.
            TToolBoxPreset preset{.Title = "Titel"};
            preset.Objects = std::make_unique<TSlideShowObjectList>();
            preset.Objects->Assign(selection);
            preset.CreateDefaultPathToFilenameObjects();
            ASSERT_TRUE(preset.SaveToFile(m_stage.Folder.Path("preset.qox")));
            TToolBoxPreset loaded;
            ASSERT_TRUE(loaded.LoadFromFile(m_stage.Folder.Path("preset.qox"), false));
            TToolBoxPresetDataFormat format;
            format.SetPreset(loaded);
            TToolBoxPresetDataFormat dropped;
            ASSERT_TRUE(dropped.GetData(Carried(format).get()));
            const std::unique_ptr<TToolBoxPreset> got = dropped.GetPreset();
            ASSERT_TRUE(got && got->Objects);
            target.InsertObjects(*got->Objects, index, false, true, true, true);
            break;
        }
        case 7: {
            // Wraps the selection in a new group. The group goes in with an empty child list, and
            // the selection is moved into that list afterwards.
            TSlideShowObjectList group;
            if (Random(2))
                group.AddNew<TContainerSlideShowObject>().Name = "Kapitel";
            else
                group.AddNew<TParallelSlideShowObject>().Name = "Łódź";
            auto& children = dynamic_cast<ICollection&>(*group.First()).CreateCollection();
            target.InsertObjects(group, index, false, true, true, true);
            children.MoveListTo(selection, TSlideShowObjectList::AtEnd, true, true);
            break;
        }
        case 8: {
            TSlideShowObject& group = *selection.First();
            if (!group.ChildList() || !group.Owner()->OwnsObjects())
                break;
            // Ungrouping copies the list of children first, because the move changes the list they
            // come from. The group is deleted last; deleted earlier, it would take its children
            // along.
            TSlideShowObjectRefList children(group.ChildList()->Items());
            group.Owner()->MoveListTo(children, group.Index(), true, true);
            Delete(TSlideShowObjectRefList{&group}, false);
            break;
        }
        case 9: {
            // Every field of another object of the class; groups would take its children too.
            TSlideShowObject& object = *selection.First();
            TSlideShowObjectRefList all;
            all.AddObjectsFlat(m_pool.Objects);
            std::vector<TSlideShowObject*> same = all.Items();
            // Only objects of exactly the same class remain, and no groups. If the selected object
            // is a group, nothing is left and the edit is dropped.
            std::erase_if(same, [&](const TSlideShowObject* other) {
                return other->ClassType() != object.ClassType() || Is<ICollection>(other);
            });
            if (same.empty())
                break;
            // The undo entry must hold the old state, so it comes before Assign. The owner is set
            // again afterwards, so that the object keeps pointing to the list that holds it.
            m_show.UndoList.CreateUndo(object, {}, utModified);
            TSlideShowObjectList* owner = object.Owner();
            object.Assign(*same[Random(int(same.size()))]);
            object.SetOwner(owner);
            break;
        }
        case 10: {
            const QString file = m_stage.Folder.Path("objects.dat");
            ASSERT_TRUE(selection.SaveToFile(file));
            TSlideShowObjectList loaded;
            ASSERT_TRUE(loaded.LoadFromFile(file));
            target.InsertObjects(loaded, index, Random(2), true, true, true);
            break;
        }
        default:
            // One undo entry covers the whole selection and is made before the first change.
            m_show.UndoList.CreateUndo(selection, {}, utModified);
            for (TSlideShowObject* object : selection) {
                if (!Is<IMerge>(object))  // a collage gives its duration to its children, which the step leaves out
                    object->SetDuration(Random(9000));
                // Toggling changes every selected object, whatever the random values turn out to
                // be.
                object->SetEnabled(!object->Enabled());
                if (auto* text = dynamic_cast<IText*>(object))
                    text->SetText(QString("Łódź %1").arg(Random(9)));
                if (auto* playable = dynamic_cast<IPlayable*>(object))
                    playable->SetOffsetTime(Random(3000));
            }
        }
    }

    // Loads the bytes into a fresh show and expects saving to give them back unchanged. The file
    // name is the one m_show has, so that it cannot be the cause of a difference.
    void ExpectRoundTrip(const QByteArray& bytes)
    {
        TSlideShow loaded;
        loaded.SetFilename(m_stage.Folder.Path("show.qsx"));
        EXPECT_NE(LoadBytes(loaded, bytes), sslrError);
        EXPECT_EQ(SavedBytes(loaded), bytes);
    }

    TFuzzStage m_stage;
    // Needs m_stage, so it must stay declared after it.
    TSeeds m_seeds = Seeds::Documents(m_stage);
    TSlideShow m_pool;
    TSlideShow m_show;
};

TEST_F(EditingWalk, EditsOfSeedDocumentsAreUndoneToTheByte)
{
    for (const QByteArray& bytes : m_seeds)
        LoadBytes(m_pool, bytes);
    for (int round = 0; round < 4; ++round) {
        SetRandSeed(round);
        m_show.Objects.Clear();
        m_show.SetFilename(m_stage.Folder.Path("show.qsx"));
        for (int i = 0; i < 3; ++i)
            LoadBytes(m_show, m_seeds[Random(int(m_seeds.size()))]);
        ExpectRoundTrip(SavedBytes(m_show));

        // The document before an edit and the number of undo steps the edit added, which is how
        // many have to be executed to return to it.
        struct TEntry {
            QByteArray Bytes;
            std::size_t Steps;
        };
        std::vector<TEntry> history;
        for (int step = 0; step < 150 && !HasFailure(); ++step) {
            if (m_show.Objects.Empty())
                m_show.Objects.AddNew<TContainerSlideShowObject>();  // not recorded: never undone
            const QByteArray before = SavedBytes(m_show);
            const std::size_t steps = m_show.UndoList.Steps().size();
            // About every twelfth step takes back the latest edit instead of making one, so later
            // edits also start from a document that undo has restored.
            if (!history.empty() && Random(12) == 0) {
                for (std::size_t i = 0; i < history.back().Steps; ++i)
                    ASSERT_TRUE(m_show.UndoList.ExecuteUndoStep());
                ASSERT_EQ(SavedBytes(m_show), history.back().Bytes) << round << ' ' << step;
                history.pop_back();
                continue;
            }
            TSlideShowObjectRefList selection = RandomObjects(m_show.Objects, 1 + Random(3));
            // The target is chosen independently of the selection, so it may lie inside a selected
            // group.
            TSlideShowObjectList& target = Target(RandomObjects(m_show.Objects, 1).First());
            // The index runs from -1 to Count(): with 3 objects, Random(5) - 1 gives -1 to 3, so
            // both ends are tried.
            Edit(target, Random(target.Count() + 2) - 1, selection);
            if (Random(3) == 0)
                m_show.FreeUpdates();
            // A step left open would go on collecting later edits, and the counts kept in the
            // history would no longer fit.
            ASSERT_FALSE(m_show.UndoList.OpenStep());
            // With 7 steps before and 9 after, the entry holds 2. An edit that added none must
            // have left the bytes alone, or undo could never restore them.
            if (m_show.UndoList.Steps().size() > steps)
                history.push_back({before, m_show.UndoList.Steps().size() - steps});
            else
                EXPECT_EQ(SavedBytes(m_show), before) << "changed without an undo step " << round << ' ' << step;
        }
        ExpectRoundTrip(SavedBytes(m_show));
        // Undoes the remaining edits from newest to oldest and compares after each one, so a
        // mismatch points to a single edit.
        for (; !history.empty(); history.pop_back()) {
            for (std::size_t i = 0; i < history.back().Steps; ++i)
                ASSERT_TRUE(m_show.UndoList.ExecuteUndoStep());
            ASSERT_EQ(SavedBytes(m_show), history.back().Bytes) << round << ' ' << history.size();
        }
    }
}

}  // namespace
}  // namespace Lumora::Testing
