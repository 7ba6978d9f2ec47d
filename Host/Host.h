#pragma once

#include "Lumora.h"
#include "Platform/Runtime/Class.h"

namespace Lumora {

/// Where the host keeps its settings in the registry.
inline constexpr auto SettingsKey = "Software\\Lumora";

/// The classes that the library leaves to its host, in the order of their registration.
TClassList HostClasses();

/// Starts the sound system unless it runs. That takes about as long as showing a photo, so it is put off until there
/// is something to hear.
void StartSound();

/// Keeps the library started and ready for use: with the user's settings, the host's classes and the plug-in
/// packages. It saves the settings when it goes. There must be a QApplication.
class THost {
public:
    THost();
    ~THost();

private:
    TLibraryScope m_library;
};

}  // namespace Lumora
