#pragma once

#include "Chore/Player/SlideShowPlayer.h"

/// What a player package exports: the class of its player, derived from TSlideShowPlayer.
extern "C" Q_DECL_EXPORT const Lumora::TClass* GetSlideShowPlayerClass();

namespace Lumora {

/// Stands in the registry for a player whose package is loaded only when a show is played with it.
class TDummySlideShowPlayer : public TSlideShowPlayer {
    LUMORA_CLASS(TDummySlideShowPlayer, TSlideShowPlayer)
public:
    /// A new instance of the package's player; null when the package does not load or offers none. It stays loaded.
    virtual std::unique_ptr<TSlideShowPlayer> LoadPlayer();

    /// @name Class functions
    /// @{

    /// The package; a relative name starts at HomeDir.
    virtual QString PlayerFilename() const = 0;
    virtual QString RealPlayerClassName() const = 0;
    /// @}
};

}  // namespace Lumora
