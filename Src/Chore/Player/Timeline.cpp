/*
 * Answers questions about the timing and nesting of a show's objects, finds the targets of jumps,
 * and resets and numbers objects for playback. A jump search starts from one or more origins,
 * climbs to the top-level object of each and looks through its tree, then through the nearest
 * neighbour that plays. Start times decide between candidates, and disabled objects hide
 * everything below them.
 */
#include "Chore/Player/Timeline.h"

#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Document/BackgroundMusicSlideShowObject.h"

namespace Lumora::Timeline {

namespace {

/// Looks for a jump's target, first within the top-level object that holds the origin, then within its neighbour.
class TJumpSearch {
public:
    // The values double as the index step when walking to a neighbour.
    enum TDirection { Backward = -1, Forward = 1 };

    TJumpSearch(TDirection direction, int time, bool orSelf) : m_direction(direction), m_time(time), m_orSelf(orSelf) {}

    TSlideShowObject* From(const TSlideShowObjectList& origins) const
    {
        TSlideShowObject* best = nullptr;
        for (TSlideShowObject* origin : origins) {
            // Background music is no place to jump from, so it is skipped as an origin.
            if (!Is<TBackgroundMusicSlideShowObject>(origin))
                best = Better(best, From(*origin));
        }
        return best;
    }

private:
    TSlideShowObject* From(TSlideShowObject& origin) const
    {
        TSlideShowObject* top = &origin;
        while (TSlideShowObject* parent = top->GetParent())
            top = parent;
        if (TSlideShowObject* inside = BestIn(*top, origin))
            return inside;

        const TSlideShowObjectList* list = top->Owner();
        // Stops at the first neighbour that plays, even if nothing in it qualifies; later ones are
        // not tried.
        for (int i = top->Index() + m_direction; list && list->ValidIndex(i); i += m_direction) {
            if (Plays(list->GetItem(i)))
                return BestIn(*list->GetItem(i), origin);
        }
        return nullptr;
    }

    TSlideShowObject* BestIn(TSlideShowObject& object, const TSlideShowObject& origin) const
    {
        if (!object.Enabled())
            return nullptr;
        TSlideShowObject* best = nullptr;
        // The children of an IMerge object are not searched, so it can only be reached as a whole.
        if (const TSlideShowObjectList* children = object.ChildList(); children && !Is<IMerge>(&object)) {
            for (TSlideShowObject* child : *children)
                best = Better(best, BestIn(*child, origin));
        }
        // A container is the target only when none of its children is.
        return !best && Qualifies(object, origin) ? &object : best;
    }

    bool Qualifies(const TSlideShowObject& candidate, const TSlideShowObject& origin) const
    {
        if (!Plays(&candidate) || (&candidate == &origin && !m_orSelf))
            return false;
        // The comparison is strict: at time 5000, an object starting at 5000 is neither ahead nor
        // behind.
        if (m_direction == Forward)
            return StartOf(candidate) > m_time;
        return StartOf(candidate) < m_time && !Is<IParallel>(&candidate) && !origin.IsChild(&candidate);
    }

    TSlideShowObject* Better(TSlideShowObject* best, TSlideShowObject* candidate) const
    {
        // Returns the one that exists, or null when both are missing.
        if (!best || !candidate)
            return best ? best : candidate;
        if (m_direction == Forward)
            return StartOf(*candidate) < StartOf(*best) ? candidate : best;
        // Going backward, the lower level wins a tie. Going forward, the one found first stays.
        if (StartOf(*candidate) == StartOf(*best))
            return candidate->Level() < best->Level() ? candidate : best;
        return StartOf(*candidate) > StartOf(*best) ? candidate : best;
    }

    TDirection m_direction;
    int m_time;
    bool m_orSelf;
};

}  // namespace

bool Plays(const TSlideShowObject* object)
{
    return Is<IPlayable>(object) && object->Enabled();
}

bool IsLaidOut(const TSlideShowObject* object)
{
    if (!Plays(object))
        return false;
    // Climbs as long as objects are enabled; running out of parents proves that the whole chain is
    // enabled.
    while (object && object->Enabled())
        object = object->GetParent();
    return object == nullptr;
}

int StartOf(const TSlideShowObject& object)
{
    const auto* playable = dynamic_cast<const IPlayable*>(&object);
    // Objects without a start time give -1, so check Plays before comparing.
    return playable ? playable->GetStartTime() : -1;
}

Int64 EndOf(const TSlideShowObject& object)
{
    // Widened before adding, so a late start plus a long duration cannot overflow an int.
    return Int64(StartOf(object)) + object.GetDuration();
}

TSlideShowObject* EnclosingCollage(const TSlideShowObject& object)
{
    // Begins at the parent, so a collage is not its own enclosing one.
    TSlideShowObject* parent = object.GetParent();
    while (parent && !Is<IMerge>(parent))
        parent = parent->GetParent();
    return parent;
}

int PreparedAheadCount(const TSlideShowObject& object)
{
    const auto* ahead = dynamic_cast<const IPreparedAhead*>(&object);
    // At least 1, even if the object reports 0 or less.
    return ahead ? std::max(1, ahead->PreparedAheadCount()) : 1;
}

void Release(TSlideShowObject* object)
{
    if (IPlayable* playable = AsPlayable(object)) {
        playable->DeInit();
        playable->DeInitPlayer();
    }
}

TGuardedObjects Guarded(const TSlideShowObjectList& objects)
{
    return {objects.begin(), objects.end()};
}

void Number(TSlideShowObjectList& objects)
{
    objects.PlayPosition = 0;
    for (TSlideShowObject* object : objects) {
        if (IPlayable* playable = AsPlayable(object)) {
            // Ends any earlier playback before the object gets its new order.
            playable->DeInit();
            playable->SetOrder(SlideShowGlobals::NextOrder());
        }
        // Children follow their parent directly, before its next sibling. This also runs for
        // objects that are not playable and so got no order themselves.
        if (TSlideShowObjectList* children = object->ChildList())
            Number(*children);
    }
}

TSlideShowObject* FindNext(const TSlideShowObjectList& from, int time, bool orSelf)
{
    return TJumpSearch(TJumpSearch::Forward, time, orSelf).From(from);
}

TSlideShowObject* FindPrevious(const TSlideShowObjectList& from, int time)
{
    return TJumpSearch(TJumpSearch::Backward, time, false).From(from);
}

}  // namespace Lumora::Timeline
