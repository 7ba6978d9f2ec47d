/*
 * Enters the library's transitions in the shared plug-in registry and takes them out again. One
 * list of classes serves both directions, so a class added to it needs no second entry for the
 * removal. The registry must exist before StartUp and still exist at ShutDown, since both reach it
 * through the global pointer.
 */
#include "Objects/Transitions/StandardTransitions.h"

#include "Chore/Core/SlideShowGlobals.h"
#include "Objects/Transitions/BoxPatternTransitions.h"
#include "Objects/Transitions/MaskTransitions.h"
#include "Objects/Transitions/RandomTransition.h"
#include "Objects/Transitions/WipeTransitions.h"

namespace Lumora::StandardTransitions {

namespace {

// Saved settings do not depend on the order here: TTransitionPluginList stores each record under
// its class name and looks it up by that name. A mask transition that keeps the inherited
// GetBitmap needs a JPEG resource under its class name, or its Init throws.
TClassList Classes()
{
    return {
        TRandomTransitionPlugin::Class(),
        TAlphablendingTransitionPlugin::Class(),
        TBoxTopLeftToBottomRightTransitionPlugin::Class(),
        TBoxTopRightToBottomLeftTransitionPlugin::Class(),
        TBoxBottomLeftToTopRightTransitionPlugin::Class(),
        TBoxBottomRightToTopLeftTransitionPlugin::Class(),
        TBoxRandomTransitionPlugin::Class(),
        TBoxAllSimultaneousTransitionPlugin::Class(),
        TBoxCircleGrowTransitionPlugin::Class(),
        TBoxCircleShrinkTransitionPlugin::Class(),
        TBoxCircleRingTransitionPlugin::Class(),
        TBoxSmallCirclesTransitionPlugin::Class(),
        TBoxMODEffectTransitionPlugin::Class(),
        TBoxRadarTransitionPlugin::Class(),
        TBoxSpiralRadarTransitionPlugin::Class(),
        TBoxQuarterRadarTransitionPlugin::Class(),
        TBoxQuarterSpiralRadarTransitionPlugin::Class(),
        TMovePictureTransitionPlugin::Class(),
        TBlindTransitionPlugin::Class(),
        TStripeTransitionPlugin::Class(),
        TBoxDropsTransitionPlugin::Class(),
        TBoxDropsFadeTransitionPlugin::Class(),
        TBoxDownEffect1TransitionPlugin::Class(),
        TBoxDownEffect2TransitionPlugin::Class(),
        TBoxDownEffect3TransitionPlugin::Class(),
        TBoxDownEffect4TransitionPlugin::Class(),
        TBoxDownEffect5TransitionPlugin::Class(),
        TBoxDownEffect6TransitionPlugin::Class(),
        TBoxDownEffect7TransitionPlugin::Class(),
        TBoxDownEffectKorbTransitionPlugin::Class(),
        TBoxDownHairWavyTransitionPlugin::Class(),
        TBoxDownHairSmoothTransitionPlugin::Class(),
        TBoxHeartTransitionPlugin::Class(),
        TBoxMarbleTransitionPlugin::Class(),
        TBoxDropRadarTransitionPlugin::Class(),
        TBoxSmallCirclesWildTransitionPlugin::Class(),
        TBoxSpiderNetTransitionPlugin::Class(),
        TBoxStar4EdgesTransitionPlugin::Class(),
        TBoxStar8EdgesTransitionPlugin::Class(),
        TBoxStar14EdgesTransitionPlugin::Class(),
        TBoxStar8EdgesWildTransitionPlugin::Class(),
        TBoxSwirlSharpTransitionPlugin::Class(),
        TBoxSwirlSmoothTransitionPlugin::Class(),
        TBoxWoodTransitionPlugin::Class(),
    };
}

}  // namespace

// Has to run before a TTransitionPluginList is built from the registry or a random transition is
// started. While no other transition is registered, the random one finds no choice and shows
// nothing.
void StartUp()
{
    SlideShowGlobals::SlideShowPlugins->RegisterPluginsAndClasses(Classes());
}

void ShutDown()
{
    // The list is built anew, but names the same classes as at StartUp.
    SlideShowGlobals::SlideShowPlugins->UnregisterPlugins(Classes());
}

}  // namespace Lumora::StandardTransitions
