#pragma once

#include "Platform/Runtime/Numbers.h"

namespace Lumora {

/// A stopwatch in milliseconds. A new one runs from 0.
class TStopWatch {
public:
    TStopWatch();
    virtual ~TStopWatch() = default;

    bool Stopped() const { return m_stopped; }

    virtual void Start(int time);
    /// Returns the time. On a stopped watch it measures again from the same start.
    virtual int Stop();
    virtual int Time() const;
    /// For a stopped watch; a running one falls back to the time of its last start.
    virtual void Continue();
    /// Leaves the watch running or stopped, as it is.
    virtual void SetTime(int time);

protected:
    /// The clock that the watch reads; it may wrap around. A class that overrides it calls Start() when constructed.
    virtual Cardinal Ticks() const;

private:
    // Unsigned, so that sums wrap with the clock.
    Cardinal m_baseTime = 0;
    Cardinal m_startTicks;
    Cardinal m_elapsed = 0;
    bool m_stopped = false;
};

}  // namespace Lumora
