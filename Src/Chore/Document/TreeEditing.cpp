// The operations of TSlideShowObjectList that edit a document on the user's behalf.

#include "Chore/Document/ObjectStream.h"
#include "Chore/Document/SlideShow.h"
#include "Chore/Document/SlideShowClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <optional>

namespace Lumora {

namespace {

constexpr QLatin1String ClipboardFormat = SlideShowClipboard::CF_SlideShowObjectListFormatName;

/// Whether the object holds the list, however far down.
bool Encloses(const TSlideShowObject* object, const TSlideShowObjectList& list)
{
    for (const TObject* owner = list.Owner(); owner;) {
        if (owner == object)
            return true;
        if (const auto* ownerList = dynamic_cast<const TSlideShowObjectList*>(owner))
            owner = ownerList->Owner();
        else if (const auto* ownerObject = dynamic_cast<const TSlideShowObject*>(owner))
            owner = ownerObject->Owner();
        else
            break;
    }
    return false;
}

bool IsInItsOwner(const TSlideShowObject& object)
{
    return object.Owner() && object.Owner()->IndexOf(&object) >= 0;
}

/// Whether the object belongs to a list that will free it, and so can be taken from there.
bool IsHeld(const TSlideShowObject& object)
{
    return IsInItsOwner(object) && object.Owner()->OwnsObjects();
}

/// Puts an object that no list holds into the list, and tells the show's update list and undo list of it.
void InsertRecorded(TSlideShowObjectList& list, int index, std::unique_ptr<TSlideShowObject> object, TSlideShow* show,
                    bool withUpdates, TSlideShowUndoList* undo)
{
    TSlideShowObject& inserted = *object;
    list.Insert(index, std::move(object));
    if (show && withUpdates)
        show->UpdateList.Add(nullptr, inserted, utInserted);
    if (undo)
        undo->AddUndo(inserted, false);
}

/// Takes an object from its list, and keeps a position in target between the same neighbours.
std::unique_ptr<TSlideShowObject> Detach(TSlideShowObject& object, const TSlideShowObjectList& target, int& position)
{
    const int index = object.Owner()->IndexOf(&object);
    if (object.Owner() == &target && index < position)
        --position;
    return object.Owner()->TakeAt(index);
}

/// Whether the objects already stand in this order in the list around position, so that a move changes nothing.
bool StandAt(const std::vector<TSlideShowObject*>& objects, const TSlideShowObjectList& list, int position)
{
    const int first = list.IndexOf(objects.front());
    for (int i = 0; i < std::ssize(objects); ++i) {
        if (first < 0 || list.GetItem(first + i) != objects[i])
            return false;
    }
    return position >= first && position <= first + int(objects.size());
}

void RunAsUndoStep(TSlideShowUndoList* undo, TUpdateType type, const std::function<void()>& work)
{
    if (undo)
        undo->Record({}, type, work);
    else
        work();
}

}  // namespace

bool TSlideShowObjectList::MoveListTo(TSlideShowObjectList& objects, int index, bool withUpdates, bool withUndo)
{
    if (objects.Empty())
        return false;
    AssertOwning(true);
    int position = index == AtEnd ? Count() : std::min(index, Count());
    CheckIndex(position, Count() + 1);

    // In the order given; the loop below takes them from the last to the first.
    std::vector<TSlideShowObject*> moved;
    for (TSlideShowObject* object : objects) {
        if (!Encloses(object, *this))
            moved.push_back(object);
    }
    const int depth = NestingDepth(*this);
    const auto deepens = [&](const TSlideShowObject* object) {
        return object->Owner() != this && !FitsNesting(*object, depth);
    };
    for (int i = objects.Count() - 1; i >= 0 && !objects.OwnsObjects(); --i) {
        if (Encloses(objects.GetItem(i), *this))
            objects.Delete(i);
    }
    if (moved.empty() || StandAt(moved, *this, position) || std::ranges::any_of(moved, deepens))
        return false;
    std::ranges::reverse(moved);

    TSlideShow* show = FindOwnerSlideShow();
    TUpdateList* updates = show && withUpdates ? &show->UpdateList : nullptr;
    TSlideShowUndoList* undo = show && withUndo ? &show->UndoList : nullptr;
    RunAsUndoStep(undo, utMoved, [&] {
        // From the last to the first, each in front of the one before.
        for (TSlideShowObject* object : moved) {
            Assert(IsInItsOwner(*object), "object is in no list!");
            if (updates)
                updates->Add(nullptr, *object, utDeleted);
            if (undo)
                undo->AddUndoMoveSource(*object);
            auto taken = Detach(*object, *this, position);
            Insert(position, std::move(taken));
            if (undo)
                undo->AddUndoMoveDest(*object);
            if (updates)
                updates->Add(nullptr, *object, utInserted);
        }
    });
    return true;
}

bool TSlideShowObjectList::InsertObjects(const TSlideShowObjectList& objects, int index, bool clone, bool withUpdates,
                                         bool withUndo, bool ownUndoStep)
{
    AssertOwning(true);
    if (clone) {
        std::vector<std::unique_ptr<TSlideShowObject>> copies;
        for (const TSlideShowObject* object : objects)
            copies.push_back(object->Clone());
        return InsertObjects(std::move(copies), index, withUpdates, withUndo, ownUndoStep);
    }
    // An object that no list owns may still be owned by the caller; it comes in as a unique_ptr.
    for (const TSlideShowObject* object : objects)
        Assert(IsHeld(*object), "object is in no list!");

    int position = index == AtEnd ? Count() : index;
    CheckIndex(position, Count() + 1);
    TSlideShow* show = FindOwnerSlideShow();
    TSlideShowUndoList* undo = show && withUndo ? &show->UndoList : nullptr;

    // Recorded as insertions, the document's own objects would be deleted by the undo.
    const auto isOwn = [show](const auto* object) { return object->FindOwnerSlideShow() == show; };
    if (undo && ownUndoStep && !objects.Empty() && std::ranges::all_of(objects, isOwn)) {
        TSlideShowObjectRefList moved(objects.Items());
        return MoveListTo(moved, index, withUpdates, true);
    }

    std::vector<TSlideShowObject*> taken(objects.Items());
    std::erase_if(taken, [this](const TSlideShowObject* object) { return Encloses(object, *this); });
    const int depth = NestingDepth(*this);
    if (std::ranges::any_of(taken, [&](const auto* object) { return !FitsNesting(*object, depth); }))
        return false;

    RunAsUndoStep(ownUndoStep ? undo : nullptr, utInserted, [&] {
        for (TSlideShowObject* object : taken) {
            if (TSlideShow* source = object->FindOwnerSlideShow(); source && withUpdates)
                source->UpdateList.Add(nullptr, *object, utDeleted);
            auto acquired = Detach(*object, *this, position);
            InsertRecorded(*this, position++, std::move(acquired), show, withUpdates, undo);
        }
    });
    return true;
}

bool TSlideShowObjectList::InsertObjects(std::vector<std::unique_ptr<TSlideShowObject>>&& objects, int index,
                                         bool withUpdates, bool withUndo, bool ownUndoStep)
{
    AssertOwning(true);
    int position = index == AtEnd ? Count() : index;
    CheckIndex(position, Count() + 1);
    for (const auto& object : objects)
        Assert(object && !Encloses(object.get(), *this), "object would contain itself!");
    const int depth = NestingDepth(*this);
    if (std::ranges::any_of(objects, [&](const auto& object) { return !FitsNesting(*object, depth); }))
        return false;

    TSlideShow* show = FindOwnerSlideShow();
    TSlideShowUndoList* undo = show && withUndo ? &show->UndoList : nullptr;
    RunAsUndoStep(ownUndoStep ? undo : nullptr, utInserted, [&] {
        for (std::unique_ptr<TSlideShowObject>& object : objects)
            InsertRecorded(*this, position++, std::move(object), show, withUpdates, undo);
    });
    objects.clear();
    return true;
}

void TSlideShowObjectList::SaveToClipBoard() const
{
    TMemoryStream memory;
    TObjectStream stream(memory, ssStreamCreate);
    if (!SaveToStream(stream))
        TQBFStream::Error(qbfWriteError);
    stream.Close();

    auto data = std::make_unique<QMimeData>();
    data->setData(ClipboardFormat, memory.Data());
    QGuiApplication::clipboard()->setMimeData(data.release());
}

bool TSlideShowObjectList::InsertFromClipBoard(int index, bool withUpdates)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(ClipboardFormat))
        return true;
    const QByteArray bytes = data->data(ClipboardFormat);
    // Even data too short to hold the magic is no chunked stream; a stream whose header is cut short or damaged
    // holds damaged objects.
    if (!bytes.startsWith(QByteArrayView(TQBFHeader().Magic.data(), TQBFHeader().Magic.size())))
        TQBFStream::Error(qbfNoQBFFile);
    TMemoryStream memory(bytes);
    std::optional<TQBFStreamWinTypes> stream;
    if (!Succeeds([&] { stream.emplace(memory, ssStreamOpenRead); }))
        return false;
    int chunkCount = 0;
    return stream->Header.Format != SlideShowFileFormat
           || LoadFromStream(*stream, 0, index, withUpdates, true, true, chunkCount, -1) >= 0;
}

}  // namespace Lumora
