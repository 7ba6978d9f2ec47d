#pragma once

#include "Chore/Core/Plugins.h"
#include "Platform/Runtime/Numbers.h"

namespace Lumora {

class TBenchmark;
class TSlideShow;
class TSoundSystem;
class TWinPaintBox32;

/// The player as objects and actions see it, and the class under which players are registered.
class TCustomSlideShowPlayer : public TInterfacedPlugin {
    LUMORA_CLASS(TCustomSlideShowPlayer, TInterfacedPlugin)
public:
    /// The show being played; null when there is none.
    virtual TSlideShow* Show() const = 0;
    /// Its buffer is the frame that objects draw into. Null outside a playback.
    virtual TWinPaintBox32* GetPaintBox() = 0;
    /// Null stands for silence.
    virtual TSoundSystem* GetSoundSystem() = 0;
    /// How long preparation steps have taken so far.
    virtual TBenchmark& Benchmark() = 0;

    /// In milliseconds.
    virtual int GetSlideShowTime() = 0;
    virtual int GetMusicTime() = 0;
    virtual void SetPaused(bool value) = 0;

    /// @name Fading a channel to a volume, within a time in milliseconds
    /// @{
    virtual void FadeSoundTo(Byte volume, int time) = 0;
    virtual void FadeMusicTo(Byte volume, int time) = 0;
    virtual void FadeSoundAndMusicTo(Byte volume, int time) = 0;
    /// @}
};

}  // namespace Lumora
