#pragma once

#include <vector>

namespace Lumora {

/// One step of preparing an object.
struct TSlideShowObjectInitialization {
    /// Chosen by the object, and handed back to its Initialize.
    int ID = 0;
    /// The estimate in milliseconds, by which the player fits the step between two frames.
    int Duration = 0;
    int Level = 0;

    bool operator==(const TSlideShowObjectInitialization&) const = default;
};

/// The steps that remain of a level, sorted by level and then by duration.
class TSlideShowObjectInitializationList {
public:
    /// @name Level values that stand for no single level
    /// @{
    static constexpr int NoLevel = -1;
    static constexpr int AllLevelsDone = -2;
    /// Only as the argument of FillInitializationList: every level above the list's.
    static constexpr int RemainingLevels = -3;
    /// @}

    int Level() const { return m_level; }
    void SetLevel(int value) { m_level = value; }

    int Count() const { return int(m_steps.size()); }
    bool Empty() const { return m_steps.empty(); }
    bool ValidIndex(int index) const { return index >= 0 && index < Count(); }
    const TSlideShowObjectInitialization& GetItem(int index) const;
    /// Null when there are no steps. Valid until the list changes.
    const TSlideShowObjectInitialization* First() const { return Empty() ? nullptr : &m_steps.front(); }
    const TSlideShowObjectInitialization* Last() const { return Empty() ? nullptr : &m_steps.back(); }
    auto begin() const { return m_steps.begin(); }
    auto end() const { return m_steps.end(); }

    void Add(TSlideShowObjectInitialization step) { Insert(Count(), step); }
    /// The index only decides among steps of the same level and duration.
    void Insert(int index, TSlideShowObjectInitialization step);
    void SetItem(int index, TSlideShowObjectInitialization step);
    void Remove(TSlideShowObjectInitialization step);
    /// Removes the first step with that ID, if there is one.
    void DeleteID(int id);
    /// Gives the first step with that ID, if there is one, a new estimate.
    void SetDuration(int id, int duration);
    void Clear() { m_steps.clear(); }

    /// The sum of the estimates.
    int CompleteDuration() const;

private:
    void Sort();

    std::vector<TSlideShowObjectInitialization> m_steps;
    int m_level = NoLevel;
};

}  // namespace Lumora
