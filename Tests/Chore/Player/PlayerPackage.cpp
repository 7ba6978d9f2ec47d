// A player package, for the tests to load.

#include "Chore/Player/DummySlideShowPlayer.h"
#include "Chore/Player/PlayerWindow.h"
#include "Chore/Player/RealTimeSlideShowPlayer.h"

namespace {

class TPackagedPlayer : public Lumora::TRealTimeSlideShowPlayer {
    LUMORA_CLASS(TPackagedPlayer, TRealTimeSlideShowPlayer)
public:
    const Lumora::TClass* PlayerWindowClass() const override { return Lumora::TPlayerWindowForm::Class(); }
};

}  // namespace

// The player class sits in an unnamed namespace, so a loader gets at it through this function. It
// hands out the class, and the caller creates the player.
const Lumora::TClass* GetSlideShowPlayerClass()
{
    return TPackagedPlayer::Class();
}
