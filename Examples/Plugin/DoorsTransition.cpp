// A plug-in package with one transition. Copy doors.bpl into the folder Plugins beside the program.

#include "Chore/Core/ExternalPlugins.h"
#include "Objects/Transitions/TransitionPlugin.h"
#include "Platform/Graphics/Bitmap32.h"

using namespace Lumora;

namespace {

/// The picture's halves slide in from both sides and meet in the middle.
class TDoorsTransitionPlugin : public TTransitionPlugin {
    LUMORA_CLASS(TDoorsTransitionPlugin, TTransitionPlugin)
public:
    QString Caption() const override { return "Schiebetüren"; }

    bool DrawTransition(int time, TBitmap32& frame) override
    {
        const int middle = Bitmap->Width() / 2;
        const int gap = time < Duration ? Round(middle * (1 - double(time) / Duration)) : 0;
        frame.Draw(DestRect.Left, DestRect.Top, {gap, 0, middle, Bitmap->Height()}, *Bitmap);
        frame.Draw(DestRect.Left + middle + gap, DestRect.Top, {middle, 0, Bitmap->Width() - gap, Bitmap->Height()},
                   *Bitmap);
        return true;
    }
};

}  // namespace

bool LumoraRegisterPlugins(TPlugins* plugins)
{
    plugins->RegisterPluginAndClass(TDoorsTransitionPlugin::Class());
    return true;
}

void LumoraUnregisterPlugins(TPlugins* plugins)
{
    plugins->UnregisterPlugin(TDoorsTransitionPlugin::Class());
}
