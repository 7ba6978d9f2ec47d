#pragma once

#include "Chore/Document/ObjectInterfaces.h"
#include "Chore/Document/SlideShowObjectList.h"

/// The object tree as a player sees it: what plays, when, and where a jump leads. Times are show times.
namespace Lumora::Timeline {

/// Null for null, and for an object that does not play.
inline IPlayable* AsPlayable(TSlideShowObject* object)
{
    return dynamic_cast<IPlayable*>(object);
}

/// Playable and enabled itself.
bool Plays(const TSlideShowObject* object);
/// Playable, enabled and in no disabled group; only such an object has a start time of this playback.
bool IsLaidOut(const TSlideShowObject* object);
/// -1 for an object that does not play.
int StartOf(const TSlideShowObject& object);
Int64 EndOf(const TSlideShowObject& object);
/// The collage that prepares and draws the object; null when the object plays on its own.
TSlideShowObject* EnclosingCollage(const TSlideShowObject& object);

/// How many objects the object counts as where the player bounds how many are prepared ahead; at least one.
int PreparedAheadCount(const TSlideShowObject& object);

/// Lets go of everything that the object, which may be null, holds for a player.
void Release(TSlideShowObject* object);

/// For a loop in which objects may go away, as the children of a composite do when it is released.
using TGuardedObjects = std::vector<TGuardedPtr<TSlideShowObject>>;
TGuardedObjects Guarded(const TSlideShowObjectList& objects);

/// Readies the tree for a playback: all objects unprepared, and given their play order from top to bottom.
void Number(TSlideShowObjectList& objects);

/// @name Where a jump leads from the given objects; null when nowhere
/// @{

/// The earliest object that starts after the time. With orSelf that may be one of the given ones.
TSlideShowObject* FindNext(const TSlideShowObjectList& from, int time, bool orSelf);
/// The latest object that starts before the time, other than a given one and the groups around it.
TSlideShowObject* FindPrevious(const TSlideShowObjectList& from, int time);
/// @}

}  // namespace Lumora::Timeline
