#pragma once

#include "Chore/Core/StopWatch.h"

namespace Lumora {

class TSlideShowPlayer;

/// A stopwatch on a player's show time: it stands in a pause, and within a pass.
class TSlideShowPlayerStopWatch : public TStopWatch {
public:
    TSlideShowPlayer& Player;

    explicit TSlideShowPlayerStopWatch(TSlideShowPlayer& player);

protected:
    Cardinal Ticks() const override;
};

/// One that stands in a pause, but runs on within a pass.
class TRealTimeSlideShowPlayerStopWatch : public TSlideShowPlayerStopWatch {
public:
    explicit TRealTimeSlideShowPlayerStopWatch(TSlideShowPlayer& player);

protected:
    Cardinal Ticks() const override;
};

}  // namespace Lumora
