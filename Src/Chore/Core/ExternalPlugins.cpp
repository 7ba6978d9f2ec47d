#include "Chore/Core/ExternalPlugins.h"

#include "Platform/Runtime/Exception.h"

#include <QFileInfo>

namespace Lumora::ExternalPlugins {

TSharedObject LoadSimplePackage(const QString& fileName)
{
    return TSharedObject(QFileInfo(fileName).absoluteFilePath(), TSharedObject::Resident);
}

TSharedObject LoadPluginPackage(const QString& fileName, TPlugins& plugins)
{
    TSharedObject package = LoadSimplePackage(fileName);
    const auto registerPlugins = package.Resolve<decltype(LumoraRegisterPlugins)>("LumoraRegisterPlugins");
    if (!registerPlugins)
        return {};
    if (Succeeds([&] { return registerPlugins(&plugins); }))
        return package;
    UnloadPluginPackage(std::move(package), plugins);
    return {};
}

void UnloadPluginPackage(TSharedObject package, TPlugins& plugins)
{
    if (const auto unregisterPlugins = package.Resolve<decltype(LumoraUnregisterPlugins)>("LumoraUnregisterPlugins"))
        CatchAndReport([&] { unregisterPlugins(&plugins); });
}

}  // namespace Lumora::ExternalPlugins
