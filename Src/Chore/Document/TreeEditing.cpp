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

/// Takes an object from its list, and keeps a position in target between the same neighbours.
std::unique_ptr<TSlideShowObject> Detach(TSlideShowObject& object, const TSlideShowObjectList& target, int& position)
{
    const int index = object.Owner()->IndexOf(&object);
    if (object.Owner() == &target && index < position)
        --position;
    return object.Owner()->TakeAt(index);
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
        return true;
    AssertOwning(true);
    int position = index == AtEnd ? Count() : std::min(index, Count());
    CheckIndex(position, Count() + 1);

    std::vector<TSlideShowObject*> moved;
    for (int i = objects.Count() - 1; i >= 0; --i) {
        if (!Encloses(objects.GetItem(i), *this))
            moved.push_back(objects.GetItem(i));
        else if (!objects.OwnsObjects())
            objects.Delete(i);
    }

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
    int position = index == AtEnd ? Count() : index;
    CheckIndex(position, Count() + 1);

    const auto acquire = [&](TSlideShowObject& object) {
        if (clone)
            return object.Clone();
        if (!IsInItsOwner(object))
            return std::unique_ptr<TSlideShowObject>(&object);
        if (TSlideShow* source = object.FindOwnerSlideShow(); source && withUpdates)
            source->UpdateList.Add(nullptr, object, utDeleted);
        return Detach(object, *this, position);
    };

    TSlideShow* show = FindOwnerSlideShow();
    TSlideShowUndoList* undo = show && withUndo ? &show->UndoList : nullptr;

    // Recorded as insertions, the document's own objects would be deleted by the undo.
    const auto isOwn = [show](const auto* object) {
        return IsInItsOwner(*object) && object->FindOwnerSlideShow() == show;
    };
    if (undo && ownUndoStep && !clone && !objects.Empty() && std::ranges::all_of(objects, isOwn)) {
        TSlideShowObjectRefList moved(objects.Items());
        return MoveListTo(moved, index, withUpdates, true);
    }

    RunAsUndoStep(ownUndoStep ? undo : nullptr, utInserted, [&] {
        for (TSlideShowObject* object : std::vector(objects.Items())) {
            if (!clone && Encloses(object, *this))
                continue;
            auto acquired = acquire(*object);
            TSlideShowObject& inserted = *acquired;
            Insert(position++, std::move(acquired));
            if (show && withUpdates)
                show->UpdateList.Add(nullptr, inserted, utInserted);
            if (undo)
                undo->AddUndo(inserted, false);
        }
    });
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
