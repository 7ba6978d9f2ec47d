/*
 * Times the children of two kinds of group: in a parallel group each child starts at the group's
 * start plus its own offset, in a chapter one follows another. Durations come from below, as
 * GetDuration of a group asks its enabled children. Start times go the other way, for a whole tree
 * through LayOutStartTimes or from one group down in BeforeInitialization. Times are added up in
 * Int64 and saturated to int at the end. The base classes copy the children and keep the group's
 * name.
 */
#include "Chore/Document/GroupingObjects.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Core/SlideShowGlobals.h"

namespace Lumora {

namespace {

constexpr int LastVersionWithoutParallelName = 0x302;

constexpr TResourceString _sParallelCaption{"Parallelobjekt"};
constexpr TResourceString _sParallelDescription{
    "Alle Objekte innerhalb eines Parallelobjektes werden gleichzeitig abgespielt. Um die zeitliche Abfolge genau "
    "festzulegen, verwenden Sie die Timeline"};
constexpr TResourceString _sContainerCaption{"Kapitel"};
constexpr TResourceString _sContainerDescription{
    "Ein Kapitel dient als Container für beliebige andere Objekte. Das Kapitel hat keine echte Funktionalität, sollte "
    "aber zur Strukturierung der Lumora eingesetzt werden."};

/// Calls work(object, playable) for the playable objects of a list, which may be null.
template <typename Work>
void ForEachPlayable(const TSlideShowObjectList* list, Work work)
{
    if (!list)
        return;
    // Entries that are not IPlayable are passed over; a null entry fails the cast as well, so work
    // gets real objects only.
    for (TSlideShowObject* object : *list) {
        if (auto* playable = dynamic_cast<IPlayable*>(object))
            work(*object, *playable);
    }
}

// Tests owner itself before climbing through GetParent, so a list that belongs directly to such an
// object counts too. The climb ends with false at null or at an owner that is no TSlideShowObject.
template <typename Interface>
bool LiesBelow(const TObject* owner)
{
    const auto* object = dynamic_cast<const TSlideShowObject*>(owner);
    return object && (Is<Interface>(object) || LiesBelow<Interface>(object->GetParent()));
}

}  // namespace

TSlideShowObjectList& TCollectionSlideShowObject::CreateCollection()
{
    // Until the first call Collection() is null. The list is told its owner here, and
    // LayOutStartTimes later picks the kind of timing by that owner.
    if (!m_collection)
        m_collection = std::make_unique<TSlideShowObjectList>(this);
    return *m_collection;
}

void TCollectionSlideShowObject::DoAssign(const TSlideShowObject& source)
{
    Inherited::DoAssign(source);
    // A source of another class, or one without a list, leaves this object without a list too, so
    // former children do not outlive a copy.
    const auto* group = dynamic_cast<const TCollectionSlideShowObject*>(&source);
    if (group && group->m_collection)
        CreateCollection().Assign(*group->m_collection);
    else
        m_collection.reset();
}

void TTimingGroupSlideShowObject::DoAssign(const TSlideShowObject& source)
{
    // The name goes over only when both groups are parallel or neither is. A chapter assigned to a
    // parallel group still hands over its children through the inherited DoAssign, but the target
    // keeps its name.
    if (const auto* group = dynamic_cast<const TTimingGroupSlideShowObject*>(&source);
        group && Is<IParallel>(group) == Is<IParallel>(this))
        Name = group->Name;
    Inherited::DoAssign(source);
}

bool TTimingGroupSlideShowObject::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    return Inherited::SaveToQBFStream(stream) && Succeeds([&] { stream.WriteString(Name); });
}

bool TTimingGroupSlideShowObject::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    // The name follows the inherited data, as SaveToQBFStream writes it. Where StoresName says no,
    // nothing is read and Name stays as it is; reading anyway would eat into whatever data comes
    // next.
    return Inherited::LoadFromQBFStream(stream)
           && (!StoresName(stream.Header.FileFormatVersion) || Succeeds([&] { Name = stream.ReadString(); }));
}

QString TParallelSlideShowObject::Caption() const
{
    return _sParallelCaption;
}

QString TParallelSlideShowObject::Description() const
{
    return _sParallelDescription;
}

QString TParallelSlideShowObject::GetPropertyFrameClassName() const
{
    return "TParallelSlideShowObjectPropertyFrame";
}

int TParallelSlideShowObject::GetDuration() const
{
    // The latest end among the enabled children, counted from the group's start: offset 0 lasting
    // 5000 and offset 3000 lasting 4000 give 7000. Without enabled children it is 0.
    Int64 end = 0;
    ForEachPlayable(Collection(), [&](const TSlideShowObject& child, const IPlayable& playable) {
        if (child.Enabled())
            end = std::max(end, Int64(playable.GetOffsetTime()) + child.GetDuration());
    });
    return Saturate(end);
}

void TParallelSlideShowObject::BeforeInitialization()
{
    Inherited::BeforeInitialization();
    // Unlike LayOutStartTimes, this also sets disabled children, and only the direct ones. A
    // nested group passes its new start on in its own BeforeInitialization.
    ForEachPlayable(Collection(), [this](const TSlideShowObject&, IPlayable& child) {
        child.SetStartTime(Saturate(Int64(GetStartTime()) + child.GetOffsetTime()));
    });
}

bool TParallelSlideShowObject::StoresName(int fileFormatVersion) const
{
    // 0x302 gives false and 0x303 true.
    return fileFormatVersion > LastVersionWithoutParallelName;
}

QString TContainerSlideShowObject::Caption() const
{
    return _sContainerCaption;
}

QString TContainerSlideShowObject::Description() const
{
    return _sContainerDescription;
}

QString TContainerSlideShowObject::GetPropertyFrameClassName() const
{
    return "TContainerSlideShowObjectPropertyFrame";
}

int TContainerSlideShowObject::GetDuration() const
{
    // Offsets play no part in a chapter: enabled children of 5000 and 4000 with a disabled one
    // between them give 9000.
    Int64 sum = 0;
    ForEachPlayable(Collection(), [&](const TSlideShowObject& child, const IPlayable&) {
        if (child.Enabled())
            sum += child.GetDuration();
    });
    return Saturate(sum);
}

// Lays out everything below the chapter, but only if some ancestor is parallel; elsewhere the
// start times already set stand.
void TContainerSlideShowObject::BeforeInitialization()
{
    Inherited::BeforeInitialization();
    // A parallel group may have moved the chapter since the show was laid out.
    if (Collection() && LiesBelow<IParallel>(GetParent()))
        GroupingObjects::LayOutStartTimes(*Collection(), GetStartTime());
}

void GroupingObjects::LayOutStartTimes(const TSlideShowObjectList& list, int start)
{
    // A collage at any height above the list overrules a parallel owner, so offsets are ignored
    // there and every enabled object gets the same start.
    const bool inCollage = LiesBelow<IMerge>(list.Owner());
    const bool parallel = !inCollage && Is<IParallel>(list.Owner());
    ForEachPlayable(&list, [&](const TSlideShowObject& object, IPlayable& playable) {
        // A disabled object keeps its old start time, takes up no time in a sequence, and nothing
        // below it is visited.
        if (!object.Enabled())
            return;
        // With start 1000, offsets 0 and 3000 in a parallel group give 1000 and 4000.
        const int objectStart = parallel ? Saturate(Int64(start) + playable.GetOffsetTime()) : start;
        playable.SetStartTime(objectStart);
        if (const TSlideShowObjectList* children = object.ChildList())
            LayOutStartTimes(*children, objectStart);
        // In a sequence start doubles as the running position: from 1000, objects lasting 5000 and
        // 4000 start at 1000 and 6000. It must move only after the children were laid out from
        // objectStart.
        if (!parallel && !inCollage)
            start = Saturate(Int64(start) + object.GetDuration());
    });
}

void GroupingObjects::StartUp()
{
    SlideShowGlobals::SlideShowPlugins->RegisterPluginAndClass(TContainerSlideShowObject::Class());
}

void GroupingObjects::ShutDown()
{
    SlideShowGlobals::SlideShowPlugins->UnregisterPlugin(TContainerSlideShowObject::Class());
}

}  // namespace Lumora
