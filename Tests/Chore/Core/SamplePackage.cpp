// A plug-in package with one class and one settings group. It fails half-way when the environment says so.

#include "Chore/Core/ExternalPlugins.h"
#include "Chore/Core/SlideShowConsts.h"
#include "Chore/Core/SlideShowGlobals.h"

using namespace Lumora;

namespace {

class TPackagedPlugin : public TPlugin {
    LUMORA_CLASS(TPackagedPlugin, TPlugin)
public:
    QString Caption() const override { return "Aus dem Paket"; }
};

class TPackagedProperties : public TProperties {
    LUMORA_CLASS(TPackagedProperties, TProperties)
};

}  // namespace

bool LumoraRegisterPlugins(TPlugins* plugins)
{
    plugins->RegisterPluginAndClass(TPackagedPlugin::Class());
    Assert(!qEnvironmentVariableIsSet("SAMPLE_PACKAGE_FAILS"), "The package fails");
    SlideShowGlobals::RegisterProgramProperties<TPackagedProperties>(SlideShowConsts::_sMainPropertiesCategory);
    return true;
}

void LumoraUnregisterPlugins(TPlugins* plugins)
{
    plugins->UnregisterPlugin(TPackagedPlugin::Class());
}
