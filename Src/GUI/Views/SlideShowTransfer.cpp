/*
 * Packs objects into mime data for a drag or the clipboard, and turns dropped mime data into moves
 * and insertions in a document. A drop first has its target checked, then the formats are tried in
 * a fixed order until one settles the matter. Each attempt has its data in hand before it calls
 * PreparePlace, because that call may already change the document by creating a child list. What
 * was done reaches the views through the document's update queue and the drop's handlers.
 */
#include "GUI/Views/SlideShowTransfer.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Core/SlideShowInterfaces.h"
#include "Chore/Document/SlideShow.h"
#include "Chore/Document/SlideShowClipboard.h"
#include "Chore/Document/ToolBoxPresets.h"
#include "GUI/Views/LiveObjects.h"
#include "GUI/Views/SlideShowTreeControlNodeInfo.h"
#include "Platform/Runtime/Files.h"

#include <QMimeData>

#include <optional>

namespace Lumora {

namespace {

template <typename Format, typename Setter, typename Value>
void Put(QMimeData& data, Setter setter, const Value& value)
{
    Format format;
    (format.*setter)(value);
    format.SetData(data);
}

/// What the getter makes of the data; an empty result when the format is missing or damaged.
template <typename Format, typename Getter>
auto Take(const QMimeData& data, Getter getter)
{
    // The result has the getter's own type and starts value-initialised: a pointer is null, an
    // optional is empty. That is what callers test when GetData refuses.
    Format format;
    decltype((format.*getter)()) result{};
    if (format.GetData(&data))
        Succeeds([&] { result = (format.*getter)(); });
    return result;
}

// List refers to the document's own list and not to a copy, so what is inserted through it changes
// the document at once.
struct TDropPlace {
    TSlideShowObjectList& List;
    int Index;
};

// Null both for a drop beside the target and for a target that is no group, so that PreparePlace
// treats the two alike.
ICollection* TargetGroup(const TSlideShowDrop& drop)
{
    return drop.Position == dpInto ? dynamic_cast<ICollection*>(drop.Target) : nullptr;
}

/// Gives a group the child list that it lacks.
TDropPlace PreparePlace(const TSlideShowDrop& drop)
{
    if (!drop.Target)
        return {drop.SlideShow->Objects, TSlideShowObjectList::AtEnd};
    ICollection* group = TargetGroup(drop);
    // With the target at index 3, dpBefore gives 3 and dpAfter gives 4. dpInto on an object that
    // is no group also ends up here and gives 4.
    if (!group)
        return {*drop.Target->Owner(), drop.Target->Index() + (drop.Position == dpBefore ? 0 : 1)};
    if (!group->Collection()) {
        group->CreateCollection().Provisional = true;
        // The group has changed from no list to an empty one, so a record is queued even if
        // nothing is inserted afterwards.
        drop.SlideShow->UpdateList.Add(nullptr, *drop.Target, utModified, {uimChildCountChanged});
    }
    return {*group->Collection(), TSlideShowObjectList::AtEnd};
}

// Without a target a document is enough, as the drop goes to the top level. A group without a
// child list passes, since PreparePlace creates one; an existing list must own its objects.
bool TargetIsValid(const TSlideShowDrop& drop)
{
    if (!drop.SlideShow || !drop.Target)
        return drop.SlideShow != nullptr;
    const TSlideShowObjectList* children = TargetGroup(drop) ? drop.Target->ChildList() : nullptr;
    return IsInSlideShow(drop.Target, *drop.SlideShow) && (!children || children->OwnsObjects());
}

void ReportChange(const TSlideShowDrop& drop)
{
    if (drop.OnSlideShowChanged)
        drop.OnSlideShowChanged();
}

void QueueExpansions(const TSlideShowDrop& drop, const QMimeData& data)
{
    using TFormat = TSlideShowTreeControlNodeInfoDataFormat;
    const auto nodeInfo = drop.Formats.Contains(tfNodeInfo) ? Take<TFormat>(data, &TFormat::GetNodeInfo) : std::nullopt;
    if (!nodeInfo)
        return;
    for (const TSlideShowTreeControlNodeInfo& info : nodeInfo->Items) {
        // The pointer comes out of the mime data, so it is looked up in the document before it is
        // dereferenced.
        if (info.Expanded && IsInSlideShow(info.SlideShowObject, *drop.SlideShow))
            drop.SlideShow->UpdateList.Add(drop.View, *info.SlideShowObject, utExpanded);
    }
}

/// Nothing when the data holds no references to this document's objects; else whether they moved. A move that
/// moves nothing is not made a copy.
std::optional<bool> DropObjectReferences(const TSlideShowDrop& drop, const QMimeData& data)
{
    using TFormat = TSlideShowObjectRefDataFormat;
    // Returning nothing here, not false, lets a copy go on to the object list format.
    if (drop.Effect != Qt::MoveAction)
        return std::nullopt;
    auto objects = Take<TFormat>(data, &TFormat::GetObjects).Items();
    std::erase_if(objects, [&](const TSlideShowObject* object) { return !IsInSlideShow(object, *drop.SlideShow); });
    if (objects.empty())
        return std::nullopt;

    // A group that is dropped into itself stays where it is, which is nothing to undo.
    std::erase_if(objects, [&](const TSlideShowObject* object) {
        // The target itself is left out only when the drop goes into it as a group; dropped before
        // or after itself, it still goes to MoveListTo.
        return drop.Target && (drop.Target->IsChild(object) || (drop.Target == object && TargetGroup(drop)));
    });
    const auto [list, index] = PreparePlace(drop);
    TSlideShowObjectRefList moved(objects);
    const bool done = list.MoveListTo(moved, index, true, true);
    // The expansion records follow the move, when the objects are in their new places, and come
    // before ReportChange, from which the host may replay the queue.
    if (done)
        QueueExpansions(drop, data);
    // Reported even when nothing has moved, because PreparePlace may have queued a record for a
    // new child list.
    ReportChange(drop);
    return done;
}

bool DropObjectList(const TSlideShowDrop& drop, const QMimeData& data)
{
    const auto stream = Take<TSlideShowObjectDataFormat>(data, &TSlideShowObjectDataFormat::GetQBFStream);
    if (!stream)
        return false;
    const auto [list, index] = PreparePlace(drop);
    const int count = list.Count();
    int chunkCount = 0;
    // Damaged data keeps the objects that were read before the damage; with none, other formats may serve.
    list.LoadFromStream(*stream, 0, index, true, true, true, chunkCount, -1);
    // Success is judged by the growth of the list: 5 objects before and 7 after mean that two
    // arrived, while 5 again means false, and Execute tries the next format.
    if (list.Count() == count)
        return false;
    ReportChange(drop);
    return true;
}

bool DropToolBoxPreset(const TSlideShowDrop& drop, const QMimeData& data)
{
    using TFormat = TToolBoxPresetDataFormat;
    // The handler is tested first, so without one the preset is not even read from the data.
    const auto preset = drop.OnGetToolBoxPreset ? Take<TFormat>(data, &TFormat::GetPreset) : nullptr;
    if (!preset)
        return false;
    const auto [list, index] = PreparePlace(drop);
    drop.OnGetToolBoxPreset(*preset, list, index);
    // The drop counts as taken once the handler has run, whatever it inserted.
    return true;
}

bool DropFiles(const TSlideShowDrop& drop, const QMimeData& data)
{
    TFileDataFormat format;
    if (!drop.OnGetFiles || !format.GetData(&data))
        return false;
    const auto [list, index] = PreparePlace(drop);
    drop.OnGetFiles(format.Files, list, index);
    return true;
}

}  // namespace

bool TSlideShowDrop::Execute(const QMimeData& data) const
{
    if (!TargetIsValid(*this))
        return false;
    // The condition tests whether there is an answer, not what it is. An optional holding false
    // ends the drop with false; only an empty one lets the other formats have their turn.
    if (const auto moved = Formats.Contains(tfObjectRefList) ? DropObjectReferences(*this, data) : std::nullopt)
        return *moved;
    return (Formats.Contains(tfObjectList) && DropObjectList(*this, data))
           || (Formats.Contains(tfToolBoxPreset) && DropToolBoxPreset(*this, data))
           || (Formats.Contains(tfFiles) && DropFiles(*this, data));
}

// The node info, preset and file formats are ignored here even when they are in the set; node info
// and files have functions of their own.
void SlideShowTransfer::PutObjects(QMimeData& data, const TSlideShowObjectList& objects, TSlideShow* slideShow,
                                   TTransferFormats formats)
{
    if (formats.Contains(tfObjectList))
        Put<TSlideShowObjectDataFormat>(data, &TSlideShowObjectDataFormat::SetObjects, objects);
    if (formats.Contains(tfObjectRefList))
        Put<TSlideShowObjectRefDataFormat>(data, &TSlideShowObjectRefDataFormat::SetObjects, objects);
    if (formats.Contains(tfApplicationHandle)) {
        Put<TApplicationHandleDataFormat>(data, &TApplicationHandleDataFormat::SetHandle,
                                          SlideShowClipboard::ApplicationHandle());
    }
    if (formats.Contains(tfSlideShowPointer))
        Put<TSlideShowPointerDataFormat>(data, &TSlideShowPointerDataFormat::SetSlideShow, slideShow);
}

void SlideShowTransfer::PutFiles(QMimeData& data, const TSlideShowObjectList& objects)
{
    TFileDataFormat format;
    for (const TSlideShowObject* object : objects) {
        const auto* file = dynamic_cast<const IFilename*>(object);
        // What lies in a picture container resolves to a name that is no file.
        if (const QString name = file ? object->RelFilename(file->GetFilename()) : QString(); FileExists(name))
            format.Files << name;
    }
    format.SetData(data);
}

void SlideShowTransfer::PutExpandedObjects(QMimeData& data, const TSlideShowObjectList& objects)
{
    TSlideShowTreeControlNodeInfoList nodeInfo;
    // Callers pass only expanded objects, so the flag is true throughout; an object that is not
    // listed gets no expansion record on the receiving side.
    for (TSlideShowObject* object : objects)
        nodeInfo.Items.push_back({true, object});
    Put<TSlideShowTreeControlNodeInfoDataFormat>(data, &TSlideShowTreeControlNodeInfoDataFormat::SetNodeInfo, nodeInfo);
}

// Only format names are compared, so a yes does not promise that Execute can use the data.
// References alone count too, although Execute takes them only for a move.
bool SlideShowTransfer::HasContent(const QMimeData& data, TTransferFormats formats)
{
    using namespace SlideShowClipboard;
    return (formats.Contains(tfObjectList) && data.hasFormat(CF_SlideShowObjectListFormatName))
           || (formats.Contains(tfObjectRefList) && data.hasFormat(CF_SlideShowObjectRefListFormatName))
           || (formats.Contains(tfToolBoxPreset) && data.hasFormat(CF_ToolBoxPresetFormatName))
           || (formats.Contains(tfFiles) && data.hasUrls());
}

Qt::DropAction SlideShowTransfer::GetDropEffect(const QMimeData& data, Qt::KeyboardModifiers shift,
                                                const TSlideShow* slideShow)
{
    if (!slideShow)
        return Qt::IgnoreAction;
    // This choice decides what Execute does with the same data: references are considered only for
    // Qt::MoveAction, otherwise copies are inserted.
    return !shift.testFlag(Qt::ControlModifier) && ComesFromSlideShow(&data, slideShow) ? Qt::MoveAction
                                                                                        : Qt::CopyAction;
}

}  // namespace Lumora
