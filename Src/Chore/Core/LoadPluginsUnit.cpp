#include "Chore/Core/LoadPluginsUnit.h"

#include "Chore/Core/ExternalPluginManager.h"
#include "Chore/Core/SlideShowGlobals.h"
#include "MiscUnits/FileTools.h"

namespace Lumora::LoadPluginsUnit {

bool LoadPlugins(const QString& dir)
{
    TExternalPluginManager& manager = *SlideShowGlobals::PluginManager;
    TExternalPluginProperties& settings = *SlideShowGlobals::ExternalPluginProperties;
    manager.ExcludeList = settings.ExcludeList;
    manager.CheckExcludeList();

    const QString folder = dir.isEmpty() ? SlideShowGlobals::HomeDir + "Plugins/" : dir;
    // One package that throws stops none of the others.
    for (const QString& fileName : Tools::ScanDirectoryStringList(folder, "*.bpl", true))
        Succeeds([&] { manager.AddPluginPackage(fileName, true); });

    settings.UpdateFromPluginManager(manager);
    return !manager.HasErrors();
}

}  // namespace Lumora::LoadPluginsUnit
