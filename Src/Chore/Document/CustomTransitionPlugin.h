#pragma once

#include "Chore/Core/Plugins.h"

namespace Lumora {

/// A transition as the document's settings see it.
class TCustomTransitionPlugin : public TPlugin {
    LUMORA_CLASS(TCustomTransitionPlugin, TPlugin)
public:
    /// Whether a random choice may pick it.
    bool AllowRandom = true;

protected:
    TCustomTransitionPlugin() = default;
};

}  // namespace Lumora
