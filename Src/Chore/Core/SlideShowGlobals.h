#pragma once

#include "Chore/Core/Plugins.h"
#include "Chore/Core/PropertiesList.h"
#include "Platform/Runtime/Text.h"

#include <memory>

namespace Lumora {

class TExternalPluginManager;
class TExternalPluginProperties;

}  // namespace Lumora

/// What the library holds from its start to its shutdown. For the main thread only.
namespace Lumora::SlideShowGlobals {

inline constexpr TResourceString _sAppDataName{"Anwendungsdaten"};

/// @name Folders, each with its closing "/"
/// @{

/// Where the running program is.
extern QString HomeDir;
extern QString UserPath;
extern QString PresetPath;
extern QString UserPresetPath;
/// @}

/// The one registry of extension classes.
extern std::unique_ptr<TPlugins> SlideShowPlugins;
/// The program-wide settings groups.
extern std::unique_ptr<TPropertiesList> ProgramProperties;
extern std::unique_ptr<TExternalPluginManager> PluginManager;
/// Owned by ProgramProperties.
extern TExternalPluginProperties* ExternalPluginProperties;

/// Adds a group to ProgramProperties, which owns it, and has its category set again after start-up, when the host has
/// chosen its language.
TProperties* RegisterProgramProperties(const TClass* keyClass, const TClass* propertiesClass, TResourceString category);

template <typename T>
T* RegisterProgramProperties(TResourceString category, const TClass* keyClass = T::Class())
{
    return static_cast<T*>(RegisterProgramProperties(keyClass, T::Class(), category));
}

/// The host's folder among the user's data.
QString SlideShowAppDataDir(bool createDir);

/// Finds a stored file name again after the document (baseFileName), the program or the media have moved, also from
/// Windows to here. Gives the name under which the file exists, empty when there is none. A reference into a picture
/// container ("?...") is returned as it is.
QString RelFileName(const QString& fileName, const QString& baseFileName);

/// 2, 3, 4 and so on.
int NextOrder();

void StartUp();
void ShutDown();

}  // namespace Lumora::SlideShowGlobals
