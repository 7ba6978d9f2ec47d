// What the viewer and the show's actions do to a playback: pause, step, jump and end.

#include "Chore/Document/SlideShow.h"
#include "Chore/Document/SlideShowProperties.h"
#include "Chore/Player/PlayerWindow.h"
#include "Chore/Player/SlideShowPlayer.h"
#include "Chore/Player/SoundSlideShowObject.h"
#include "Chore/Player/Timeline.h"
#include "Chore/Sound/SlideShowSoundSystem.h"

namespace Lumora {

// Turns what the viewer and the show's actions ask for into changes of the clock, the sounds and
// the object lists. Pausing stops the clock and the sounds together; a step is an unpause with an
// end time, which MessageLoop watches for. A jump rebuilds the cursors and lists around the
// target's start, and the next and previous jumps follow it with a step when the show is paused.
// At the end, the show's settings choose between a restart from m_startTime and a posted close
// message.
void TSlideShowPlayer::StartSlideShow(int time)
{
    m_started = true;
    SlideShowTimeStart(time);
    MusicTimeStart(time);
    EnableHighPriorityEvents();
    if (!ClockRuns())
        SlideShowTimeStop();
}

void TSlideShowPlayer::SetPaused(bool value)
{
    if (value != m_paused)
        value ? SlideShowPause() : SlideShowUnPause();
}

void TSlideShowPlayer::SlideShowPause()
{
    if (!m_paused)
        PlayerPause(false);
}

void TSlideShowPlayer::SlideShowUnPause()
{
    if (m_paused)
        PlayerUnPause(false);
}

void TSlideShowPlayer::PlayerPause(bool force)
{
    // During a step m_paused is set although the clock runs, so StopStep has to pass force to get
    // past this return and really stop the clock and sounds.
    if (m_paused && !force)
        return;
    m_paused = true;
    m_stepping = false;
    SlideShowTimeStop();
    PauseSounds(true);
    if (OnPauseChanged)
        OnPauseChanged(this);
}

void TSlideShowPlayer::PlayerUnPause(bool step)
{
    if (!m_paused)
        return;
    PauseSounds(false);
    // A step keeps both flags set while the clock runs. The show still counts as paused then, and
    // a plain unpause during the step turns it into normal play.
    m_paused = m_stepping = step;
    SlideShowTimeContinue();
    if (OnPauseChanged)
        OnPauseChanged(this);
}

void TSlideShowPlayer::PauseSounds(bool pause)
{
    if (TSoundSystem* system = GetSoundSystem()) {
        if (MusicFollowsShow())
            system->Music.Pause(pause);
        system->Sounds.Pause(pause);
    }
    // Music that does not follow the show plays on through a pause, and the high-priority events
    // must go on with it, or its fades and volume would stand still.
    if (MusicFollowsShow())
        pause ? DisableHighPriorityEvents() : EnableHighPriorityEvents();
}

void TSlideShowPlayer::StopStep()
{
    m_stepping = false;
    PlayerPause(true);
}

void TSlideShowPlayer::StepUntil(Int64 end)
{
    // The stop lies 1 ms before the end, as the end itself already belongs to what follows: an end
    // of 5000 stops the clock at 4999.
    m_stepTime = Saturate(end - 1);
    if (m_started)
        PlayerUnPause(true);
    else
        m_stepping = true;
}

void TSlideShowPlayer::JumpTo(TSlideShowObject& object, bool initializeAll)
{
    Assert(m_show && Is<IPlayable>(&object), "There is no playable object to jump to");
    const int time = Timeline::StartOf(object);
    // A step that ends before the target would take the show back to its end in the next pass.
    if (m_stepping && time > m_stepTime)
        StopStep();
    SlideShowTimeStop();
    // FireEvents noted this fade when m_musicFadeOutObject started. The pointer is cleared as it
    // is read, so a second jump does not revert the same fade again.
    if (m_finalFade)
        std::exchange(m_finalFade, nullptr)->Revert();

    const Timeline::TGuardedObjects waiting = Timeline::Guarded(m_initializing);
    const Timeline::TGuardedObjects active = Timeline::Guarded(m_active);
    m_initializing.Clear();
    m_active.Clear();
    m_cursors.Clear(true);
    for (TSlideShowObject* playing : active)
        Timeline::Release(playing);
    for (TSlideShowObject* survivor : waiting) {
        // A prepared clip counts the time that it plays on, which would shift its chapter when that is taken again.
        if (Is<TSoundSlideShowObject>(survivor))
            Timeline::Release(survivor);
        else if (survivor)
            m_initializing.Add(survivor);
    }

    // PreviousObject compares with this to notice a repeated jump back to the same start.
    m_lastJumpTime = time;
    // The order matters from here on. The search takes the time as an argument, but correcting the
    // lists reads the clock, so that must be set first. The play positions must be right before
    // the update moves the cursors on from them.
    FindSlideShowObjectsAt(time, m_cursors);
    SetSlideShowTime(time);
    CorrectSlideShowObjectListPositions(m_cursors);
    CorrectSlideShowObjectLists();
    UpdateSlideShowObjectLists(false);
    // Even a budget of 0 prepares all that is due at the new time. The update before this puts
    // those objects into m_initializing, and the one after it makes them active without waiting
    // for another pass.
    DoInitializingSlideShowObjects(m_initializing, initializeAll ? UnlimitedBudget : 0);
    UpdateSlideShowObjectLists(false);
    UpdateObjectTime();
    if (ClockRuns())
        SlideShowTimeContinue();
}

void TSlideShowPlayer::JumpNext(bool step)
{
    const int time = Saturate(Int64(GetSlideShowTime()) - (step ? 1 : 0));
    const TGuardedPtr<TSlideShowObject> target =
        m_active.Empty() ? Timeline::FindNext(m_initializing, time, true) : Timeline::FindNext(m_active, time, step);
    if (!target)
        return;
    const TSlideShowObject* follower =
        m_paused ? Timeline::FindNext(TSlideShowObjectRefList{target.get()}, Timeline::StartOf(*target), false)
                 : nullptr;
    // A paused show stops where the follower starts, if there is one: with a target from 4000 to
    // 9000 and a follower at 7000, the step ends at 6999.
    const Int64 end = follower ? Timeline::StartOf(*follower) : Timeline::EndOf(*target);
    if (!step)
        JumpTo(*target, false);
    if (m_paused)
        StepUntil(end);
}

TSlideShowObject* TSlideShowPlayer::PreviousObject(int time)
{
    TSlideShowObjectRefList origins(m_active.Items());
    if (origins.Empty()) {
        // An object that could not be prepared is in no list, and the way back must lead past it all the same.
        TPlayerSlideShowObjectItemList absent;
        FindSlideShowObjectsAt(time, absent);
        for (const auto& [object] : absent)
            origins.Add(object);
    }
    TSlideShowObject* target = Timeline::FindPrevious(origins.Empty() ? m_initializing : origins, time);

    // Objects that play side by side lead to each other; that is good for one jump, and the next goes further back.
    if (target && Timeline::StartOf(*target) == m_lastJumpTime && Timeline::EndOf(*target) > GetSlideShowTime()) {
        // For example, after a jump to 3000, a second one at 3500 finds the same object again, and
        // the search is repeated from 3000. If nothing lies before it, the object itself stays the
        // target.
        if (auto* earlier = Timeline::FindPrevious(TSlideShowObjectRefList{target}, *m_lastJumpTime))
            return earlier;
    }
    return target;
}

void TSlideShowPlayer::JumpPrevious()
{
    TSlideShowObject* target = PreviousObject(Saturate(Int64(GetSlideShowTime()) - (m_paused ? 1 : 0)));
    if (!target)
        return;
    // Read before the jump, which releases the objects that are playing.
    const Int64 end = Timeline::EndOf(*target);
    JumpTo(*target, false);
    if (m_paused)
        StepUntil(end);
}

void TSlideShowPlayer::PlayerExit()
{
    // The close message is only queued, and further passes may find the show over before it
    // arrives; the flag makes SlideShowEnded ignore them.
    m_exiting = true;
    PostPlayerMessage(TWindowMessage(WM_CLOSE));
}

void TSlideShowPlayer::RepeatSlideShow()
{
    DeinitSlideShow();
    InitSlideShow(false, nullptr);
    StartSlideShow(m_startTime);
}

void TSlideShowPlayer::SlideShowEnded(bool userAbort)
{
    if (m_exiting || !m_show)
        return;
    const TSlideShowEnd mode = m_show->SlideShowProperties.SlideShowEnd;
    const bool asks = mode == sseAskRepeat || mode == sseAskRepeatOrNew;

    if (asks && (!userAbort || m_show->SlideShowProperties.AskAtUserStop)) {
        const TAskSlideShowEndResult answer = AskSlideShowEnd({});
        answer == asserContinue || answer == asserRepeat ? RepeatSlideShow() : PlayerExit();
    } else if (userAbort || mode == sseQuit) {
        // A stop by the viewer that raises no question exits even in the repeating modes. A
        // natural end in a mode not named here leaves the player open.
        PlayerExit();
    } else if (mode == sseRepeat || mode == sseContinue) {
        RepeatSlideShow();
    }
}

bool TSlideShowPlayer::PlayerWindowProc(TWindowMessage& message)
{
    switch (message.Msg) {
    case WM_KEYDOWN:
        if (message.WParam == VK_ESCAPE || (message.WParam == VK_F4 && (message.LParam & MK_ALT)))
            SlideShowEnded(true);
        return true;
    case WM_PLAYER_PAUSE: PlayerPause(false); return true;
    case WM_PLAYER_CONTINUE: PlayerUnPause(false); return true;
    case WM_PLAYER_EXIT: PlayerExit(); return true;
    default: return message.Msg >= WM_PLAYER_PAUSE && message.Msg <= WM_PLAYER_LAST;
    }
}

void TSlideShowPlayer::PostPlayerMessage(const TWindowMessage& message)
{
    if (m_window)
        PostMessage(m_window.get(), message.Msg, message.WParam, message.LParam);
}

void TSlideShowPlayer::SendPlayerMessage(const TWindowMessage& message)
{
    // Returns only after the window has handled the message, while PostPlayerMessage merely queues
    // it.
    if (m_window)
        SendMessage(m_window.get(), message.Msg, message.WParam, message.LParam);
}

}  // namespace Lumora
