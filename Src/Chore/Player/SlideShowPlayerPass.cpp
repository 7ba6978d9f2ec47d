// One pass of the player: events, the frame, and the sound's upkeep.

#include "Chore/Core/WinPaintBox32.h"
#include "Chore/Document/BackgroundMusicSlideShowObject.h"
#include "Chore/Document/MusicProperties.h"
#include "Chore/Document/SlideShow.h"
#include "Chore/Player/SlideShowPlayer.h"
#include "Chore/Player/Timeline.h"
#include "Chore/Sound/SlideShowSoundSystem.h"

#include <algorithm>

namespace Lumora {

namespace {

// MessageLoop drives the playback pass by pass: it plays the active objects, gives the time until
// the next one needs attention to preparation, and then updates the lists, so that an object made
// ready in one pass plays from the next. Playing restores backgrounds, fires events, draws,
// retires what has ended and flushes the changed areas. Posted events stay until the active
// objects have been checked against them. Fades run as high-priority events, under a lock that is
// also held while a fade is replaced.
constexpr int FramesPerRateSample = 25;

double Area(const TRect& rect)
{
    // Multiplied as double, so that large rectangles cannot overflow an integer.
    return double(rect.Width()) * rect.Height();
}

/// Folds each rectangle into the first earlier one with which it shares more than half of either's area. Smaller
/// overlaps stay apart, as their bounding box would be mostly waste.
void MergeOverlapping(std::vector<TRect>& rects)
{
    // Going backwards, an erased entry shifts none that are still to be visited, and a rectangle
    // that has grown by a merge is compared again when its own turn comes.
    for (auto j = std::ssize(rects) - 1; j > 0; --j) {
        const TRect rect = rects[j];
        const auto position = rects.begin() + j;
        // A 20 by 20 rectangle inside one of 100 by 100 is merged, as 2 * 400 exceeds 400. Two of
        // 100 by 100 that share a strip of 10 by 100 stay apart, as 2 * 1000 is below 10000.
        const auto target = std::find_if(rects.begin(), position, [&](const TRect& earlier) {
            const TRect common = earlier.Intersected(rect);
            return !common.IsEmpty() && 2 * Area(common) > std::min(Area(earlier), Area(rect));
        });
        if (target != position)
            *target = target->United(rect);
        if (target != position || rect.IsEmpty())
            rects.erase(position);
    }
}

}  // namespace

void TSlideShowPlayer::MessageLoop(TObject*)
{
    int budget = 0;
    if (ClockRuns()) {
        // A late pass must not play beyond a step's end, or it would retire the object that the viewer stopped at.
        if (const int now = GetSlideShowTime(); m_stepping && now >= m_stepTime) {
            SlideShowTimeStop();
            SetSlideShowTime(m_stepTime);
        }
        budget = std::max(0, DoActiveSlideShowObjects(m_active));
        // Also true after the correction above, so a late step ends in this same pass. The time is
        // set again because the clock may have moved on while the objects were drawn.
        if (m_stepping && GetSlideShowTime() >= m_stepTime) {
            StopStep();
            SetSlideShowTime(m_stepTime);
        }
    } else {
        // The active objects are not played while the clock stands, but fades of music that runs
        // independently still have to proceed.
        DoHighPriorityEvents();
    }
    DoInitializingSlideShowObjects(m_initializing, budget);
    UpdateSlideShowObjectLists(false);
    if (!ClockRuns())
        Idle();
}

int TSlideShowPlayer::DoActiveSlideShowObjects(TSlideShowObjectList& list)
{
    DoHighPriorityEvents();
    if (list.Empty()) {
        if (ShowIsOver())
            SlideShowEnded(false);
        return TPlayableSlideShowObject::NeedsEveryPass;
    }

    std::vector<TRect> areas;
    // All backgrounds are restored before anything is drawn, and in the reverse of the drawing
    // order, so that overlapping objects are undone from the top down. The areas are collected
    // here and again after Play, to flush both the old place and the new one.
    for (auto i = list.Count() - 1; i >= 0; --i) {
        if (auto* visible = dynamic_cast<IVisible*>(list.GetItem(i)); visible && Is<IPlayable>(visible)) {
            visible->RestoreBackground(*this);
            areas.push_back(visible->RectAffected());
        }
    }

    std::optional<int> next;
    for (TSlideShowObject* object : Timeline::Guarded(list)) {
        IPlayable* playable = Timeline::AsPlayable(object);
        // An action may have jumped away from it.
        if (!playable || list.IndexOf(object) < 0)
            continue;
        const bool ended = playable->Ended() || Timeline::EndOf(*object) < GetSlideShowTime();
        if (!ended)
            FireEvents(*object, *playable);
        // An object that has ended still gets this last call, and its finished event comes after
        // it but before DeInit.
        const int wait = playable->Play(*this, ended);
        if (const auto* visible = dynamic_cast<IVisible*>(object))
            areas.push_back(visible->RectAffected());
        if (!ended) {
            // The shortest wait counts: 40 and 15 give 15. Objects that have ended do not take
            // part.
            next = std::min(next.value_or(MaxInt), std::max(wait, TPlayableSlideShowObject::NeedsEveryPass));
            continue;
        }
        if (TSlideShowObjectEvent* finished = playable->CheckEvent(TSlideShowObjectEventObjectFinished::Class()))
            playable->ExecuteEvent(*this, *finished);
        playable->DeInit();
        list.Remove(object);
    }
    PlayerEvents.Clear();
    ShowFrame(std::move(areas));
    return next.value_or(TPlayableSlideShowObject::NeedsEveryPass);
}

bool TSlideShowPlayer::ShowIsOver() const
{
    // Background music that still waits does not keep the show open. The active list is not looked
    // at here; the caller has found it empty.
    return m_cursors.empty() && std::ranges::all_of(m_initializing, [](const TSlideShowObject* object) {
               return Is<TBackgroundMusicSlideShowObject>(object);
           });
}

void TSlideShowPlayer::FireEvents(TSlideShowObject& object, IPlayable& playable)
{
    const TSlideShowObjectEventList* events = playable.UsedEvents();
    if (!events)
        return;
    if (playable.Status() == psFirstLoop) {
        if (TSlideShowObjectEvent* started = playable.CheckEvent(TSlideShowObjectEventObjectStarted::Class()))
            playable.ExecuteEvent(*this, *started);
        // Checked after the started event, whose action may have just created the fade.
        // m_finalFade does not own it, but lets JumpTo revert it.
        if (&object == m_musicFadeOutObject)
            m_finalFade = m_soundFade.get();
    }

    for (int i = 0; i < events->Count(); ++i) {
        TSlideShowObjectEvent& event = events->GetItem(i);
        if (auto* timer = dynamic_cast<TSlideShowObjectEventTimer*>(&event)) {
            // With a start at 10000 and a delay of 2500, the timer fires in the first pass at or
            // after 12500, and Fired keeps it from firing again in later ones.
            if (!timer->Fired && Int64(playable.GetStartTime()) + timer->Delay <= GetSlideShowTime()) {
                playable.ExecuteEvent(*this, event);
                timer->Fired = true;
            }
            continue;
        }
        // The event runs once for each posted event of its class, with that one's data, so two
        // posted in the same pass run it twice.
        for (int posted = 0; posted < PlayerEvents.Count(); ++posted) {
            if (PlayerEvents.GetItem(posted).ClassType() == event.ClassType()) {
                event.AssignEventData(PlayerEvents.GetItem(posted));
                playable.ExecuteEvent(*this, event);
            }
        }
    }
}

void TSlideShowPlayer::ShowFrame(std::vector<TRect> areas)
{
    TWinPaintBox32* paintBox = GetPaintBox();
    if (!paintBox)
        return;
    MergeOverlapping(areas);
    for (const TRect& area : areas)
        paintBox->Flush(area);
    if (ShowFrameRate)
        DrawFrameRate();
}

void TSlideShowPlayer::DrawFrameRate()
{
    ++m_frameCount;
    ++m_frameRateCount;
    // 20 frames in 800 ms show as 25.00 fps. Nothing is drawn when no time has passed, as the
    // division would fail.
    if (const Int64 elapsed = Int64(GetRealTimeSlideShowTime()) - m_frameRateTime; elapsed != 0) {
        const QString text = Format("%.2f fps", m_frameRateCount * 1000.0 / double(elapsed));
        TCanvas canvas = GetPaintBox()->BufferCanvas();
        canvas.SetFont({.Color = clBlack});
        canvas.fillRect(QRect({0, 0}, canvas.TextExtent(text)), Qt::white);
        canvas.TextOut(0, 0, text);
    }
    // A new sample begins after the 26th frame, so the figure follows the recent speed and not the
    // average of the whole show.
    if (m_frameRateCount > FramesPerRateSample) {
        m_frameRateCount = 0;
        m_frameRateTime = GetRealTimeSlideShowTime();
    }
}

void TSlideShowPlayer::UpdateObjectTime()
{
    const int time = GetSlideShowTime();
    for (TSlideShowObject* object : m_active) {
        if (IPlayable* playable = Timeline::AsPlayable(object))
            playable->SlideShowTimeChanged(time);
    }
}

void TSlideShowPlayer::DoHighPriorityEvents()
{
    // Set during a pause when the music follows the show, so that fades freeze along with it.
    if (m_highPriorityEventsDisabled)
        return;
    const auto lock = HighPriorityEvents.Lock();
    HighPriorityEvents.Execute();
    if (TSoundSystem* system = GetSoundSystem()) {
        system->Sounds.UpdateVolume(GetSlideShowTime());
        system->Music.UpdateVolume(GetMusicTime());
    }
}

bool TSlideShowPlayer::MusicFollowsShow() const
{
    return m_show && m_show->MusicProperties.SyncWithShow;
}

int TSlideShowPlayer::GetMusicTime()
{
    return MusicFollowsShow() ? GetSlideShowTime() : DoGetMusicTime();
}

void TSlideShowPlayer::StartFade(std::unique_ptr<TFade>& fade, Byte volume, int time, TSoundFadeMode mode)
{
    // The assignment below destroys the fade that this slot held. The lock keeps the events from
    // being executed until the new one is in the list.
    const auto lock = HighPriorityEvents.Lock();
    fade = std::make_unique<TFade>(*this, time, volume, nullptr, mode);
    HighPriorityEvents.Add(*fade);
}

void TSlideShowPlayer::FadeSoundTo(Byte volume, int time)
{
    StartFade(m_soundFade, volume, time, sfmSound);
}

void TSlideShowPlayer::FadeMusicTo(Byte volume, int time)
{
    StartFade(m_musicFade, volume, time, sfmMusic);
}

void TSlideShowPlayer::FadeSoundAndMusicTo(Byte volume, int time)
{
    // StartFade takes this lock again, so the same thread must be able to hold it twice. Holding
    // it throughout means that no pass runs between the end of the music's own fade and the start
    // of the joint one, which lives in m_soundFade.
    const auto lock = HighPriorityEvents.Lock();
    m_musicFade.reset();
    StartFade(m_soundFade, volume, time, sfmBoth);
}

}  // namespace Lumora
