/*
 * Keeps a playback's time on two stopwatches, one for the show and one for the music, and can
 * serve the high-priority events from a thread. MessageLoop forgets both cached readings before
 * the inherited pass, so the first request in a pass reads the watch and later ones get the same
 * number. Play brackets the whole playback with StartThread and StopThread, even when it ends by
 * an exception.
 */
#include "Chore/Player/RealTimeSlideShowPlayer.h"

#include "Chore/Sound/SlideShowSoundSystem.h"

#include <QScopeGuard>

#include <condition_variable>

namespace Lumora {

namespace {

constexpr std::chrono::milliseconds EventsThreadInterval{50};

}  // namespace

THighPriorityEventsThread::THighPriorityEventsThread(TSlideShowPlayer& player, bool createSuspended) : m_player(player)
{
    if (!createSuspended)
        Resume();
}

void THighPriorityEventsThread::Resume()
{
    if (!m_thread.joinable())
        m_thread = std::jthread([this](const std::stop_token& stop) { Execute(stop); });
}

void THighPriorityEventsThread::Execute(const std::stop_token& stop)
{
    std::mutex mutex;
    std::unique_lock lock(mutex);
    std::condition_variable_any sleep;
    while (!stop.stop_requested()) {
        CatchAndReport([this] {
            m_player.DoHighPriorityEvents();
            if (const TSoundSystem* system = m_player.GetSoundSystem(); system && system->GetInitialized())
                system->FMOD.FSOUND_Update();
        });
        // The predicate stays false, so only the end of the interval or a stop request ends the
        // wait. Terminate thus need not sit out the 50 ms.
        sleep.wait_for(lock, stop, EventsThreadInterval, [] { return false; });
    }
}

int TRealTimeSlideShowPlayer::TPassClock::Reading()
{
    if (!Cached)
        Cached = Watch.Time();
    return *Cached;
}

void TRealTimeSlideShowPlayer::TPassClock::Start(int time)
{
    Watch.Start(time);
    // The start time itself becomes the reading, so a pass that starts the clock at 5000 sees 5000
    // and not 5003.
    Cached = time;
}

void TRealTimeSlideShowPlayer::TPassClock::Stop()
{
    if (!Watch.Stopped())
        Watch.Stop();
}

void TRealTimeSlideShowPlayer::TPassClock::Continue()
{
    // A clock that runs keeps its cached reading, so continuing it does not move the time within a
    // pass.
    if (Watch.Stopped()) {
        Watch.Continue();
        Cached.reset();
    }
}

void TRealTimeSlideShowPlayer::TPassClock::Set(int time)
{
    Watch.SetTime(time);
    Cached.reset();
}

void TRealTimeSlideShowPlayer::Play(TSlideShow& show, bool clone)
{
    StartThread();
    const auto stopThread = qScopeGuard([this] { StopThread(); });
    Inherited::Play(show, clone);
}

void TRealTimeSlideShowPlayer::MessageLoop(TObject* sender)
{
    m_showClock.Cached.reset();
    m_musicClock.Cached.reset();
    Inherited::MessageLoop(sender);
}

void TRealTimeSlideShowPlayer::EnableHighPriorityEvents()
{
    Inherited::EnableHighPriorityEvents();
    StartThread();
}

void TRealTimeSlideShowPlayer::DisableHighPriorityEvents()
{
    Inherited::DisableHighPriorityEvents();
    StopThread();
}

}  // namespace Lumora
