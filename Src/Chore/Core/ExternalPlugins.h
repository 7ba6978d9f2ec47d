#pragma once

#include "Platform/Runtime/SharedObject.h"

namespace Lumora {

class TPlugins;

}  // namespace Lumora

/// @name What a plug-in package exports
/// A package is a shared object named "*.bpl" that links to the library.
/// @{

/// Registers the package's classes and settings groups; false when it cannot work.
extern "C" Q_DECL_EXPORT bool LumoraRegisterPlugins(Lumora::TPlugins* plugins);
/// Takes its classes back, also after a registration that failed half-way.
extern "C" Q_DECL_EXPORT void LumoraUnregisterPlugins(Lumora::TPlugins* plugins);
/// @}

/// Packages stay mapped for good, since their settings groups and objects may outlive their registration. A package
/// that failed gives a handle that is not Loaded().
namespace Lumora::ExternalPlugins {

TSharedObject LoadSimplePackage(const QString& fileName);
TSharedObject LoadPluginPackage(const QString& fileName, TPlugins& plugins);
void UnloadPluginPackage(TSharedObject package, TPlugins& plugins);

}  // namespace Lumora::ExternalPlugins
