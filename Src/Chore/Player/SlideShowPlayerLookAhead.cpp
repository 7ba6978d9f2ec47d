// How objects get from the tree into preparation, and from there into play.

#include "Chore/Document/Initialization.h"
#include "Chore/Document/SlideShow.h"
#include "Chore/Player/BackgroundMusic.h"
#include "Chore/Player/PlayerProperties.h"
#include "Chore/Player/PlayerStopWatch.h"
#include "Chore/Player/SlideShowPlayer.h"
#include "Chore/Player/Timeline.h"

#include <algorithm>

namespace Lumora {

using namespace Timeline;

namespace {

/// What stays free of every budget, in milliseconds.
constexpr int BudgetMargin = 50;

/// A preparation step that waits to be run.
struct TInitListItem {
    TSlideShowObject* Object;
    int StartTime;
    int Duration;
    int StepID;
};

/// Prepares a list of objects in rounds, each of which runs one level of steps for every object that takes part.
class TPreparation {
public:
    TPreparation(TSlideShowPlayer& player, TSlideShowObjectList& objects, int budget)
        : m_player(player), m_objects(objects), m_clock(player),
          m_unlimited(budget == TSlideShowPlayer::UnlimitedBudget),
          m_budget(std::max(budget, BudgetMargin) - BudgetMargin)
    {
    }

    void Run()
    {
        // Once something has been due, the show is late, and nothing else is worth another round.
        bool late = false;
        do {
            m_items.clear();
            const bool onlyDue = late && !m_unlimited;
            late = Collect(true) || late;
            if (!onlyDue && !CollectFuture() && !late)
                return;
        } while (RunItems() && (m_unlimited || late || TimeLeft() > 0));
    }

private:
    Int64 TimeLeft() const { return Int64(m_budget) - m_clock.Time(); }
    bool IsDue(int startTime) const { return startTime <= m_player.GetSlideShowTime(); }

    /// The steps of the object's first level that has any; null when it is through.
    const TSlideShowObjectInitializationList* NextSteps(IPlayable& playable) const
    {
        if (!playable.InitializationList())
            playable.BuildInitializationList(m_player, 0);
        const auto* steps = playable.InitializationList();
        const auto done = [&] { return !steps || steps->Level() == steps->AllLevelsDone; };
        while (!done() && steps->Empty() && !playable.NextInitializationLevel())
            playable.BuildInitializationList(m_player, steps->Level());
        if (done())
            return nullptr;
        // A worker may have finished, or begun, since the steps were listed.
        if (auto* ahead = dynamic_cast<IPreparedAhead*>(&playable))
            ahead->UpdateEstimates();
        return steps;
    }

    /// Collects the steps of the objects that are due, or of the others. Returns whether there were such objects.
    bool Collect(bool due)
    {
        bool found = false;
        for (TSlideShowObject* object : m_objects) {
            IPlayable* playable = AsPlayable(object);
            if (!playable || playable->Initialized() || IsDue(playable->GetStartTime()) != due)
                continue;
            found = true;
            if (const auto* steps = NextSteps(*playable)) {
                for (const TSlideShowObjectInitialization& step : *steps)
                    m_items.push_back({object, playable->GetStartTime(), step.Duration, step.ID});
            }
        }
        return found;
    }

    /// Adds the steps of objects that are not due, as far as they fit. Returns whether all of them did.
    bool CollectFuture()
    {
        const auto dueCount = m_items.size();
        Collect(false);
        Int64 left = TimeLeft();
        for (std::size_t i = 0; i < m_items.size() && !m_unlimited; ++i) {
            if (i >= dueCount && m_items[i].Duration > left) {
                m_items.resize(i);
                return false;
            }
            left -= m_items[i].Duration;
        }
        return true;
    }

    /// Returns whether any step was run.
    bool RunItems()
    {
        std::ranges::stable_sort(m_items, {},
                                 [](const TInitListItem& item) { return std::pair(item.StartTime, item.Duration); });
        bool ran = false;
        for (const TInitListItem& item : m_items) {
            if (!m_unlimited && !IsDue(item.StartTime) && TimeLeft() <= item.Duration)
                break;
            ran = true;
            IPlayable* playable = AsPlayable(item.Object);
            if (!playable->Initialize(m_player, item.StepID))
                m_objects.Remove(item.Object);
            else if (auto* steps = playable->InitializationList())
                steps->DeleteID(item.StepID);
        }
        return ran;
    }

    TSlideShowPlayer& m_player;
    TSlideShowObjectList& m_objects;
    TRealTimeSlideShowPlayerStopWatch m_clock;
    bool m_unlimited;
    int m_budget;
    std::vector<TInitListItem> m_items;
};

/// Whether the object has played to its end before the time. One that lasts no time is not over when it starts.
bool IsOver(const TSlideShowObject& object, int time)
{
    return StartOf(object) < time && EndOf(object) <= time;
}

bool IsInParallelGroup(const TSlideShowObjectList& list)
{
    return Is<IParallel>(list.Owner());
}

/// The list that a chain goes on in when it has reached this one's end.
TSlideShowObjectList* OuterList(const TSlideShowObjectList& list)
{
    if (const auto* group = dynamic_cast<TSlideShowObject*>(list.Owner()))
        return group->Owner();
    return dynamic_cast<TSlideShowObjectList*>(list.Owner());
}

bool AddCursorsAt(const TSlideShowObjectList& list, int time, TPlayerSlideShowObjectItemList& cursors)
{
    const bool parallel = IsInParallelGroup(list);
    bool added = false;
    for (TSlideShowObject* object : list) {
        if (!Plays(object) || (StartOf(*object) > time && !parallel) || EndOf(*object) <= time)
            continue;
        if (!Is<ICollection>(object) || Is<IMerge>(object) || Is<IParallel>(object)) {
            cursors.push_back({object});
            added = true;
        } else if (const TSlideShowObjectList* children = object->ChildList()) {
            added = AddCursorsAt(*children, time, cursors) || added;
        }
        if (added && !parallel)
            break;
    }
    return added;
}

int ComparePlayOrder(TSlideShowObject* a, TSlideShowObject* b)
{
    const IPlayable* first = AsPlayable(a);
    const IPlayable* second = AsPlayable(b);
    if (!first || !second)
        return 0;
    if (first->GetOrder() != second->GetOrder())
        return Saturate(Int64(first->GetOrder()) - second->GetOrder());
    return Saturate(Int64(first->GetStartTime()) - second->GetStartTime());
}

}  // namespace

TSlideShowObject* TSlideShowPlayer::FindNextSlideShowObject(TSlideShowObject* current)
{
    TSlideShowObjectList* list = current ? current->Owner() : &m_show->Objects;
    int index = current && list ? list->PlayPosition : 0;
    while (list) {
        if (current) {
            ++index;
            if (TSlideShowObjectList* children = current->ChildList();
                children && current->Enabled() && !Is<IParallel>(current)) {
                list->PlayPosition = index;
                list = children;
                list->PlayPosition = index = 0;
            }
        }
        if (IsInParallelGroup(*list))
            return nullptr;
        current = list->GetItem(index);
        if (Plays(current)) {
            list->PlayPosition = index;
            return current;
        }
        if (!current) {
            list = OuterList(*list);
            index = list ? list->PlayPosition : 0;
        }
    }
    return nullptr;
}

bool TSlideShowPlayer::FindSlideShowObjectsAt(int time, TPlayerSlideShowObjectItemList& cursors)
{
    AddCursorsAt(m_show->Objects, time, cursors);
    return true;
}

void TSlideShowPlayer::CorrectSlideShowObjectListPositions(const TPlayerSlideShowObjectItemList& cursors)
{
    for (const auto& [object] : cursors) {
        for (const TSlideShowObject* level = object; level && level->Owner(); level = level->GetParent())
            level->Owner()->PlayPosition = level->Index() + (level == object ? 0 : 1);
    }
}

Int64 TSlideShowPlayer::LookAheadLimit()
{
    // A look-ahead below 0 would take every object only after its start, when it is over already.
    return Int64(GetSlideShowTime()) + std::max(0, PlayerProperties().LookAheadTime);
}

void TSlideShowPlayer::UpdateSlideShowObjectLists(bool dueOnly)
{
    if (m_firstPass && m_cursors.empty())
        m_cursors.push_back({FindNextSlideShowObject(nullptr)});
    AdvanceCursors(dueOnly);
    if (m_songLookAhead)
        m_songLookAhead->Update();
    ActivateReadyObjects();
    m_initializing.Sort(ComparePlayOrder);
    m_active.Sort(ComparePlayOrder);
    BeginPreparations();
    m_firstPass = false;
}

void TSlideShowPlayer::BeginPreparations()
{
    std::vector<TSlideShowObject*> waiting;
    int prepared = 0;
    for (TSlideShowObject* object : m_initializing) {
        if (const IPlayable* playable = AsPlayable(object); playable && playable->Initialized())
            prepared += PreparedAheadCount(*object);
        else if (playable)
            waiting.push_back(object);
    }
    std::ranges::stable_sort(waiting, {}, [](const TSlideShowObject* object) { return StartOf(*object); });
    const int now = GetSlideShowTime();
    for (TSlideShowObject* object : waiting) {
        if (prepared >= MostObjectsPreparedAhead() && StartOf(*object) > now)
            break;
        prepared += PreparedAheadCount(*object);
        if (auto* ahead = dynamic_cast<IPreparedAhead*>(object))
            ahead->BeginPreparation(*this);
    }
}

void TSlideShowPlayer::AdvanceCursors(bool dueOnly)
{
    const int now = GetSlideShowTime();
    const Int64 limit = dueOnly ? now : LookAheadLimit();
    // By index, as taking a parallel group appends cursors.
    for (std::size_t i = 0; i < m_cursors.size(); ++i) {
        TSlideShowObject* object = m_cursors[i].SlideShowObject;
        while (object && StartOf(*object) <= limit) {
            if (Plays(object) && !EnclosingCollage(*object))
                TakeIntoPreparation(*object);
            do
                object = FindNextSlideShowObject(object);
            while (object && IsOver(*object, now));
        }
        m_cursors[i].SlideShowObject = object;
    }
    std::erase_if(m_cursors, [](const TNextSlideShowObjectItem& cursor) { return !cursor.SlideShowObject; });
}

void TSlideShowPlayer::TakeIntoPreparation(TSlideShowObject& object)
{
    m_initializing.Add(&object);
    AsPlayable(&object)->BeforeInitialization();
    if (auto* composite = dynamic_cast<IComposite*>(&object)) {
        if (const TSlideShowObjectList* children = composite->CreateChildren()) {
            for (TSlideShowObject* child : *children)
                m_initializing.Add(child);
        }
    }
    if (const TSlideShowObjectList* children = object.ChildList(); children && Is<IParallel>(&object)) {
        // A group entered in its middle, as after a jump, has tracks that are over already; they would show their
        // last frame and fire their finished events out of time.
        const int now = GetSlideShowTime();
        for (TSlideShowObject* child : *children) {
            if (!Plays(child))
                continue;
            TSlideShowObject* first = child;
            while (first && IsOver(*first, now))
                first = FindNextSlideShowObject(first);
            if (first)
                m_cursors.push_back({first});
        }
    }
}

void TSlideShowPlayer::ActivateReadyObjects()
{
    for (int i = m_initializing.Count() - 1; i >= 0; --i) {
        TSlideShowObject* object = m_initializing.GetItem(i);
        const IPlayable* playable = AsPlayable(object);
        if (!playable || !playable->Initialized() || playable->GetStartTime() > GetSlideShowTime())
            continue;
        if (TSlideShowObject* collage = EnclosingCollage(*object)) {
            if (AsPlayable(collage) && AsPlayable(collage)->Initialized())
                m_initializing.Delete(i);
        } else {
            m_active.Add(object);
            m_initializing.Delete(i);
        }
    }
}

void TSlideShowPlayer::DoInitializingSlideShowObjects(TSlideShowObjectList& list, int budget)
{
    TPreparation(*this, list, budget).Run();
}

void TSlideShowPlayer::CorrectSlideShowObjectLists()
{
    const int time = GetSlideShowTime();
    if (m_songLookAhead)
        m_songLookAhead->Cancel();

    // What lies within the look-ahead keeps its preparation; the cursors take it again.
    for (TSlideShowObject* object : Guarded(m_initializing)) {
        IPlayable* playable = AsPlayable(object);
        if (!playable)
            continue;
        m_initializing.Remove(object);
        if (StartOf(*object) < time || StartOf(*object) > LookAheadLimit())
            playable->DeInit();
    }
    for (TSlideShowObject* object : Guarded(m_active)) {
        IPlayable* playable = AsPlayable(object);
        if (playable && (StartOf(*object) > time || EndOf(*object) < time)) {
            playable->DeInit();
            m_active.Remove(object);
        } else if (playable) {
            playable->SlideShowTimeChanged(time);
        }
    }
    if (MusicFollowsShow())
        BackgroundMusic::Rewind(*this);
}

}  // namespace Lumora
