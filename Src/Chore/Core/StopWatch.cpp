/*
 * Measures time as a base plus the unsigned clock ticks since the last start.
 */
#include "Chore/Core/StopWatch.h"

#include "Platform/Runtime/Clock.h"

namespace Lumora {

TStopWatch::TStopWatch() : m_startTicks(TStopWatch::Ticks()) {}

void TStopWatch::Start(int time)
{
    SetTime(time);
    m_stopped = false;
}

int TStopWatch::Stop()
{
    m_elapsed = Ticks() - m_startTicks;
    m_stopped = true;
    return Time();
}

int TStopWatch::Time() const
{
    return int(m_baseTime + (m_stopped ? m_elapsed : Ticks() - m_startTicks));
}

void TStopWatch::Continue()
{
    // Stop() froze m_elapsed, so the pause is not counted: a base of 500 with 200 elapsed goes on
    // from 700.
    Start(int(m_baseTime + m_elapsed));
}

void TStopWatch::SetTime(int time)
{
    m_startTicks = Ticks();
    m_elapsed = 0;
    m_baseTime = Cardinal(time);
}

Cardinal TStopWatch::Ticks() const
{
    return Cardinal(GetTickCount());
}

}  // namespace Lumora
