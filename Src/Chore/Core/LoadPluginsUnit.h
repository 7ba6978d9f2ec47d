#pragma once

#include <QString>

namespace Lumora::LoadPluginsUnit {

/// Loads every package ("*.bpl") in and below the folder that the user has not switched off; without a folder, those
/// in "Plugins" beside the program. False when one has failed; PluginManager says which.
///
/// The host loads its settings before, for the exclude list, and again afterwards, for the groups that packages add.
bool LoadPlugins(const QString& dir = {});

}  // namespace Lumora::LoadPluginsUnit
