#pragma once

#include "Chore/Core/Plugins.h"

namespace Lumora {

/// What a double click on an object does in the editor. The main options choose one.
class TDoubleClickPlugin : public TInterfacedPlugin {
    LUMORA_CLASS(TDoubleClickPlugin, TInterfacedPlugin)
public:
    /// Acts on the host's current selection.
    virtual void Execute() = 0;
};

}  // namespace Lumora
