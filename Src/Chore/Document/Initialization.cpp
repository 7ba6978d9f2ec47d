/*
 * Keeps preparation steps in order, so that First is the step with the smallest estimate in the
 * lowest level. Whatever adds or changes a step sorts again, while removal leaves the order
 * intact. An index taken before a change may therefore mean another step afterwards.
 */
#include "Chore/Document/Initialization.h"

#include "Platform/Runtime/Numbers.h"

#include <algorithm>

namespace Lumora {

const TSlideShowObjectInitialization& TSlideShowObjectInitializationList::GetItem(int index) const
{
    CheckIndex(index, Count());
    return m_steps[index];
}

void TSlideShowObjectInitializationList::Insert(int index, TSlideShowObjectInitialization step)
{
    // The extra 1 admits an index equal to Count(), which appends; Add relies on it.
    CheckIndex(index, Count() + 1);
    m_steps.insert(m_steps.begin() + index, step);
    Sort();
}

void TSlideShowObjectInitializationList::SetItem(int index, TSlideShowObjectInitialization step)
{
    CheckIndex(index, Count());
    m_steps[index] = step;
    Sort();
}

void TSlideShowObjectInitializationList::Remove(TSlideShowObjectInitialization step)
{
    // Looks for a step equal in ID, duration and level, and drops only the first of several equal
    // ones.
    if (const auto found = std::ranges::find(m_steps, step); found != m_steps.end())
        m_steps.erase(found);
}

void TSlideShowObjectInitializationList::DeleteID(int id)
{
    if (const auto found = std::ranges::find(m_steps, id, &TSlideShowObjectInitialization::ID); found != m_steps.end())
        m_steps.erase(found);
}

int TSlideShowObjectInitializationList::CompleteDuration() const
{
    Int64 sum = 0;
    for (const auto& step : m_steps)
        sum += step.Duration;
    return Saturate(sum);
}

void TSlideShowObjectInitializationList::SetDuration(int id, int duration)
{
    const auto found = std::ranges::find(m_steps, id, &TSlideShowObjectInitialization::ID);
    if (found != m_steps.end() && found->Duration != duration) {
        found->Duration = duration;
        Sort();
    }
}

void TSlideShowObjectInitializationList::Sort()
{
    // Pairs compare by level first: (0,50), (1,10), (0,20) become (0,20), (0,50), (1,10). The sort
    // has to be stable, or the index given to Insert would mean nothing among equal steps.
    std::ranges::stable_sort(m_steps, {}, [](const auto& step) { return std::pair(step.Level, step.Duration); });
}

}  // namespace Lumora
