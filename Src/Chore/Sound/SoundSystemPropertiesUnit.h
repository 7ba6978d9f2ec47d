#pragma once

#include "Chore/Core/Properties.h"
#include "Platform/Sound/SoundApi.h"

namespace Lumora::SoundSystemPropertiesUnit {

/// The user's choice of sound output. It counts from the next start of an engine.
class TSoundSystemProperties : public TProperties {
    LUMORA_CLASS(TSoundSystemProperties, TProperties)
public:
    bool AutoOutput = true;
    /// Without AutoOutput: 1 and 2 mean the audio device, any other value silence.
    int Output = FSOUND_OUTPUT_DSOUND;

    QString PropertyEditorClassName() const override;
    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;
};

/// Owned by ProgramProperties.
extern TSoundSystemProperties* SoundSystemProperties;

void StartUp();
void ShutDown();

}  // namespace Lumora::SoundSystemPropertiesUnit
