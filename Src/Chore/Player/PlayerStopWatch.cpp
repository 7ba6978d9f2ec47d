/*
 * Lets a stopwatch count on a player's clock instead of the system's, by overriding the source of
 * its ticks.
 */
#include "Chore/Player/PlayerStopWatch.h"

#include "Chore/Player/SlideShowPlayer.h"

namespace Lumora {

TSlideShowPlayerStopWatch::TSlideShowPlayerStopWatch(TSlideShowPlayer& player) : Player(player)
{
    TStopWatch::Start(0);
}

Cardinal TSlideShowPlayerStopWatch::Ticks() const
{
    return Cardinal(Player.GetSlideShowTime());
}

TRealTimeSlideShowPlayerStopWatch::TRealTimeSlideShowPlayerStopWatch(TSlideShowPlayer& player)
    : TSlideShowPlayerStopWatch(player)
{
    // While the base constructor runs, a virtual call to Ticks reaches the base version. Starting
    // again here puts the beginning on this class's own clock.
    TStopWatch::Start(0);
}

Cardinal TRealTimeSlideShowPlayerStopWatch::Ticks() const
{
    return Cardinal(Player.GetRealTimeSlideShowTime());
}

}  // namespace Lumora
