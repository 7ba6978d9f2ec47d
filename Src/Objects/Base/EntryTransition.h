#pragma once

#include "Objects/Transitions/TransitionPlugin.h"

namespace Lumora {

class TCustomSlideShowPlayer;
class TSlideShowObjectInitializationList;
class TVisibleSlideShowObject;

/// The transition by which an object's picture enters, with the owner's side of preparing, playing and storing it.
class TEntryTransition {
public:
    /// The level, and the ID, of the step that prepares it.
    static constexpr int Level = 11;

    /// With the random transition.
    TEntryTransition();

    /// Null for none.
    TTransitionPlugin* Transition() const { return m_transition.get(); }
    void SetTransition(std::unique_ptr<TTransitionPlugin> transition);
    void Assign(const TEntryTransition& source);

    /// One sub-chunk. A stored class that is no registered transition gives none. The stream's errors pass on; a
    /// transition whose own record is damaged gives False.
    bool Save(TQBFStreamWinTypes& stream) const;
    bool Load(TQBFStreamWinTypes& stream);

    /// Adds the step, unless the show has its transitions switched off.
    static void AddStep(TSlideShowObjectInitializationList& steps, TCustomSlideShowPlayer& player);
    /// Runs the step's work, and notes how long it took.
    static bool MeasureStep(TCustomSlideShowPlayer& player, const std::function<bool()>& work);

    /// The picture must stay until DeInit. True without a transition.
    bool Init(TCustomSlideShowPlayer& player, const TRect& destRect, TBitmap32& picture);
    void DeInit();

    /// Whether it has been prepared and is not over at that time.
    bool Running(int time) const { return m_picture && !m_transition->Ready(time); }
    /// One pass of a running transition, on behalf of the owner. False leaves it to the owner to draw the picture.
    bool Play(TVisibleSlideShowObject& owner, TCustomSlideShowPlayer& player, int time);

private:
    std::unique_ptr<TTransitionPlugin> m_transition;
    TBitmap32* m_picture = nullptr;  // null unless the transition is prepared
};

}  // namespace Lumora
