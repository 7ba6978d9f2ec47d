/*
 * Declares an action that reacts to object events with a fade, together with the properties that
 * tell it what to fade, how far and how fast. The action names its properties class through
 * PropertiesClass, and Execute expects to find an instance of that class when the event fires.
 */
#pragma once

#include "Chore/Core/Properties.h"
#include "Chore/Document/SlideShowObjectEvents.h"
#include "Chore/Player/HighPriorityEvents.h"

namespace Lumora {

class TFadeSoundProperties : public TProperties {
    LUMORA_CLASS(TFadeSoundProperties, TProperties)
public:
    /// Where the fade ends.
    Byte Volume = 255;
    /// In milliseconds.
    int Duration = 2000;
    // With sfmCurrentSound the fade goes to the object whose event fired; the other modes go to
    // the player and ignore that object.
    TSoundFadeMode Mode = sfmBoth;

    QString PropertyEditorClassName() const override;
    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;
};

/// Fades the sound of the object whose event fired, or the player's channels.
class TFadeSoundAction : public TSlideShowObjectEventAction {
    LUMORA_CLASS(TFadeSoundAction, TSlideShowObjectEventAction)
public:
    QString Caption() const override;
    QString Description() const override;
    QString Version() const override { return "1.0"; }
    const TClass* PropertiesClass() const override { return TFadeSoundProperties::Class(); }
    TClassList SupportedEvents() const override;

    void Execute(TCustomSlideShowPlayer& player, TSlideShowObject& object, TSlideShowObjectEvent& event) override;
};

}  // namespace Lumora

namespace Lumora::FadeSoundAction {

void StartUp();
void ShutDown();

}  // namespace Lumora::FadeSoundAction
