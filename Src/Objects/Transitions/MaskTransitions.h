#pragma once

#include "Objects/Transitions/BoxTransition.h"
#include "Platform/Codecs/JPEGImage.h"

namespace Lumora {

namespace ResourceLoading {

/// Throws EInvalidGraphic when there is no such resource, or when it is no JPEG.
TJPEGImage LoadJPEGFromResource(const QString& name);

}  // namespace ResourceLoading

/// A box transition whose order is that of a grey picture, dark before light. The picture is the JPEG resource that is
/// named like the class, so a plug-in adds a transition with a derived class and a picture.
class TBoxPictureTransitionPlugin : public TFineBoxTransitionPlugin {
    LUMORA_CLASS(TBoxPictureTransitionPlugin, TFineBoxTransitionPlugin)
public:
    /// The mask, of any size.
    virtual TBitmap32 GetBitmap() const;
    bool Init(const TRect& destRect, TBitmap32& bitmap) override;
};

class TBoxHeartTransitionPlugin : public TBoxPictureTransitionPlugin {
    LUMORA_CLASS(TBoxHeartTransitionPlugin, TBoxPictureTransitionPlugin)
public:
    TBoxHeartTransitionPlugin() { AllowRandom = false; }

    QString Caption() const override { return TResourceString("Herz"); }
};

#define LUMORA_MASK_TRANSITION(Type, caption)                                                                          \
    class Type : public TBoxPictureTransitionPlugin {                                                                  \
        LUMORA_CLASS(Type, TBoxPictureTransitionPlugin)                                                                \
    public:                                                                                                            \
        QString Caption() const override { return TResourceString(caption); }                                          \
    }

LUMORA_MASK_TRANSITION(TBoxDropsTransitionPlugin, "Tropfen");
LUMORA_MASK_TRANSITION(TBoxDropsFadeTransitionPlugin, "Tropfenverlauf");
LUMORA_MASK_TRANSITION(TBoxDownEffect1TransitionPlugin, "Verlauf nach unten 1");
LUMORA_MASK_TRANSITION(TBoxDownEffect2TransitionPlugin, "Verlauf nach unten 2");
LUMORA_MASK_TRANSITION(TBoxDownEffect3TransitionPlugin, "Verlauf nach unten 3");
LUMORA_MASK_TRANSITION(TBoxDownEffect4TransitionPlugin, "Verlauf nach unten 4");
LUMORA_MASK_TRANSITION(TBoxDownEffect5TransitionPlugin, "Verlauf nach unten 5");
LUMORA_MASK_TRANSITION(TBoxDownEffect6TransitionPlugin, "Verlauf nach unten 6");
LUMORA_MASK_TRANSITION(TBoxDownEffect7TransitionPlugin, "Verlauf nach unten 7");
LUMORA_MASK_TRANSITION(TBoxDownEffectKorbTransitionPlugin, "Korb");
LUMORA_MASK_TRANSITION(TBoxDownHairWavyTransitionPlugin, "Haar (Geschwungen)");
LUMORA_MASK_TRANSITION(TBoxDownHairSmoothTransitionPlugin, "Haar (Glatt)");
LUMORA_MASK_TRANSITION(TBoxMarbleTransitionPlugin, "Marmor");
LUMORA_MASK_TRANSITION(TBoxDropRadarTransitionPlugin, "Radar (Tropfen)");
LUMORA_MASK_TRANSITION(TBoxSmallCirclesWildTransitionPlugin, "kleine Kreise (wild)");
LUMORA_MASK_TRANSITION(TBoxSpiderNetTransitionPlugin, "Spinnennetz");
LUMORA_MASK_TRANSITION(TBoxStar4EdgesTransitionPlugin, "Stern (4 Ecken)");
LUMORA_MASK_TRANSITION(TBoxStar8EdgesTransitionPlugin, "Stern (8 Ecken)");
LUMORA_MASK_TRANSITION(TBoxStar14EdgesTransitionPlugin, "Stern (14 Ecken)");
LUMORA_MASK_TRANSITION(TBoxStar8EdgesWildTransitionPlugin, "Stern (8 Ecken, Wild)");
LUMORA_MASK_TRANSITION(TBoxSwirlSharpTransitionPlugin, "Abfluss (Scharf)");
LUMORA_MASK_TRANSITION(TBoxSwirlSmoothTransitionPlugin, "Abfluss (Weich)");
LUMORA_MASK_TRANSITION(TBoxWoodTransitionPlugin, "Holz");

#undef LUMORA_MASK_TRANSITION

}  // namespace Lumora
