#pragma once

#include "Chore/Core/StopWatch.h"
#include "Chore/Player/SlideShowPlayer.h"

#include <thread>

namespace Lumora {

/// Runs a player's high-priority events and the sound library's update every 50 ms, until it is destroyed. The
/// player's clocks and sounds must bear being used from there.
class THighPriorityEventsThread {
public:
    THighPriorityEventsThread(TSlideShowPlayer& player, bool createSuspended);

    /// Starts a thread that was created suspended.
    void Resume();
    /// Waits for the thread to end.
    void Terminate() { m_thread = {}; }

private:
    void Execute(const std::stop_token& stop);

    TSlideShowPlayer& m_player;
    std::jthread m_thread;
};

/// The player with real clocks. Within a pass they hold still, so that all objects are drawn for one instant.
class TRealTimeSlideShowPlayer : public TSlideShowPlayer {
    LUMORA_CLASS(TRealTimeSlideShowPlayer, TSlideShowPlayer)
public:
    ~TRealTimeSlideShowPlayer() override { EventsThread.reset(); }

    void Play(TSlideShow& show, bool clone) override;
    int GetSlideShowTime() override { return m_showClock.Reading(); }
    int GetRealTimeSlideShowTime() override { return m_showClock.Watch.Time(); }

protected:
    /// Null, unless a descendant's StartThread makes one; the passes serve the events often enough.
    std::unique_ptr<THighPriorityEventsThread> EventsThread;

    /// Called whenever the high-priority events may run.
    virtual void StartThread() {}
    virtual void StopThread() { EventsThread.reset(); }

    void SlideShowTimeStart(int time) override { m_showClock.Start(time); }
    void SlideShowTimeStop() override { m_showClock.Stop(); }
    void SlideShowTimeContinue() override { m_showClock.Continue(); }
    void SetSlideShowTime(int time) override { m_showClock.Set(time); }
    void MusicTimeStart(int time) override { m_musicClock.Start(time); }
    void MusicTimeStop() override { m_musicClock.Stop(); }
    void MusicTimeContinue() override { m_musicClock.Continue(); }
    void SetMusicTime(int time) override { m_musicClock.Set(time); }
    int DoGetMusicTime() override { return m_musicClock.Reading(); }

    void MessageLoop(TObject* sender) override;
    void EnableHighPriorityEvents() override;
    void DisableHighPriorityEvents() override;

private:
    /// A stopwatch whose first reading holds until it is forgotten.
    struct TPassClock {
        TStopWatch Watch;
        std::optional<int> Cached = 0;

        int Reading();
        void Start(int time);
        void Stop();
        void Continue();
        void Set(int time);
    };

    TPassClock m_showClock;
    TPassClock m_musicClock;
};

}  // namespace Lumora
