/*
 * Stands in for real slide show objects in player tests and records how the player drove them. The
 * length of Steps sets how many preparation levels there are, Fails decides how each attempt turns
 * out, and Play notes the show time of its calls. AddProbe and AddGroup build the tree of objects
 * that a test then hands to a player.
 */
#pragma once

#include "Chore/Core/WinPaintBox32.h"
#include "Chore/Document/GroupingObjects.h"
#include "Tests/Support/TestPlayer.h"

namespace Lumora::Testing {

/// An object that notes what the player does with it.
class TProbe : public TPlayableSlideShowObject, public IVisible {
    LUMORA_CLASS(TProbe, TPlayableSlideShowObject)
public:
    /// The estimate of each level's one step.
    std::vector<int> Steps;
    bool Fails = false;
    /// What its last frame touches, and the others.
    TRect LastArea;
    TRect Area;

    int StepsRun = 0;
    std::vector<int> PlayedAt;
    int FinishedAt = -1;

    // With Steps empty this is -1, so there is no level to prepare.
    int MaxInitializationLevel() const override { return int(Steps.size()) - 1; }

    void FillInitializationList(TCustomSlideShowPlayer& player, int level) override
    {
        Inherited::FillInitializationList(player, level);
        InitializationList()->Add({level, Steps.at(level), level});
    }

    bool Initialize(TCustomSlideShowPlayer&, int) override
    {
        // Failed attempts count too.
        ++StepsRun;
        return !Fails;
    }

    // Notes normal calls in PlayedAt and the closing one in FinishedAt, and returns the time left,
    // which is negative past the end: start 0, duration 2000 and time 2001 give -1.
    int Play(TCustomSlideShowPlayer& player, bool last) override
    {
        Inherited::Play(player, last);
        const int now = player.GetSlideShowTime();
        (last ? FinishedAt : PlayedAt.emplace_back()) = now;
        m_affected = last ? LastArea : Area;
        return GetStartTime() + GetDuration() - now;
    }

    TRect RectAffected() const override { return m_affected; }
    void RestoreBackground(TCustomSlideShowPlayer&) override { m_affected = {}; }
    bool Draw(TBitmap32&, bool) override { return false; }
    bool InitializePreview(TBitmap32&) override { return false; }
    void DeInitPreview() override {}
    bool PreviewInitialized() override { return false; }
    bool BackgroundVisible() const override { return true; }

private:
    TRect m_affected;
};

inline TProbe& AddProbe(TSlideShowObjectList& list, int duration = 5000, int offset = 0)
{
    auto& probe = list.AddNew<TProbe>();
    probe.SetDuration(duration);
    probe.SetOffsetTime(offset);
    return probe;
}

// Returns the list inside the new group, not the group itself, so that calls can be nested.
template <typename Group = TContainerSlideShowObject>
TSlideShowObjectList& AddGroup(TSlideShowObjectList& list, bool enabled = true)
{
    auto& group = list.AddNew<Group>();
    group.SetEnabled(enabled);
    return group.CreateCollection();
}

}  // namespace Lumora::Testing
