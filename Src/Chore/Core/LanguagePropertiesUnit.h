#pragma once

#include "Chore/Core/LanguageInterface.h"
#include "Chore/Core/Properties.h"

namespace Lumora {

/// The language that the user has chosen.
class TLanguageProperties : public TProperties {
    LUMORA_CLASS(TLanguageProperties, TProperties)
public:
    Cardinal LanguageID = BaseLanguageID;
    /// Stored for the host; the library does not read it.
    bool Flag = true;

    /// Asks the host to switch to LanguageID.
    virtual void SwitchLanguage();

    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;
    /// There is a page only while the host can switch.
    QString PropertyEditorClassName() const override;
};

}  // namespace Lumora

namespace Lumora::LanguagePropertiesUnit {

/// Owned by ProgramProperties.
extern TLanguageProperties* LanguageProperties;

void StartUp();
void ShutDown();

}  // namespace Lumora::LanguagePropertiesUnit
