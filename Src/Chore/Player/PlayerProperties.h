#pragma once

#include "Chore/Core/Properties.h"
#include "Chore/Document/OptionsInterfaces.h"
#include "Platform/Runtime/Numbers.h"
#include "Platform/Runtime/Set.h"
#include "Platform/Runtime/Text.h"

namespace Lumora {

inline constexpr TResourceString _sStandardSlideShowPlayerCaption{"Standard-Player"};

/// How far ahead a player prepares, and the window that it plays in.
class TSlideShowPlayerProperties : public TProperties {
    LUMORA_CLASS(TSlideShowPlayerProperties, TProperties)
public:
    /// So many milliseconds before its start an object is taken into preparation.
    int LookAheadTime = 10000;
    /// The show starts as soon as the objects at its very beginning are prepared.
    bool StartDueOnly = false;
    /// The window's client size, unless it fills the screen.
    int WindowWidth = 800;
    int WindowHeight = 600;
    bool FullScreen = true;

    /// @name Stored for the host
    /// @{
    int Width1 = 800;
    int Height1 = 600;
    bool Flag1 = false;
    bool Flag2 = true;
    /// @}

    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;
};

/// When the viewer's navigation controls show.
enum TShowNavigation : Byte { snNone, snAlways, snAutomatic, snClick };

enum TAllowControl : Byte { acPrevNext, acPause, acSound, acMusic, acCatalog, acInfo };
using TAllowControls = TSet<TAllowControl>;

/// Adds what a viewer may do. Every document carries such a group, for the host's player to obey.
class TStandardSlideShowPlayerProperties : public TSlideShowPlayerProperties {
    LUMORA_CLASS(TStandardSlideShowPlayerProperties, TSlideShowPlayerProperties)
public:
    TShowNavigation ShowNavigation = snAutomatic;
    TAllowControls AllowControls{acPrevNext, acPause, acSound, acMusic, acCatalog, acInfo};

    /// @name Stored for the host
    /// @{
    bool StandardFlag1 = false;
    bool StandardFlag2 = false;
    bool StandardFlag3 = false;
    bool StandardFlag4 = true;
    /// @}

    QString PropertyEditorClassName() const override;
    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;
};

/// Gives each new document its TStandardSlideShowPlayerProperties.
class TTStandardSlideShowPlayerPropertyPlugin : public TInterfacedPlugin, public ISlideShowOptions {
    LUMORA_CLASS(TTStandardSlideShowPlayerPropertyPlugin, TInterfacedPlugin)
public:
    const TClass* GetPropertiesClass() const override { return TStandardSlideShowPlayerProperties::Class(); }
    QString SlideShowOptionsCategory() const override;
};

}  // namespace Lumora

namespace Lumora::StandardSlideShowPlayerProperties {

void StartUp();
void ShutDown();

}  // namespace Lumora::StandardSlideShowPlayerProperties
