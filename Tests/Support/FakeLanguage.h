#pragma once

#include "Chore/Core/LanguageInterface.h"
#include "Platform/Runtime/Files.h"
#include "Tests/Support/Testing.h"

namespace Lumora::Testing {

/// The host's localization while it lives: a file's localized version is the one of the same name in Files.
class TFakeLanguage : public ILanguageAccess {
public:
    TTempFolder Files;
    Cardinal LanguageID = 9;

    TFakeLanguage() { LanguageInterface::LanguageAccess = this; }
    ~TFakeLanguage() override { LanguageInterface::LanguageAccess = nullptr; }

    Cardinal GetLanguageID() const override { return LanguageID; }
    void LocalizeModule(const TSharedObject&) override {}
    bool CanSwitchLanguage() const override { return true; }
    void SwitchLanguage(Cardinal languageID) override { LanguageID = languageID; }

    QString GetLocalizedFilename(const QString& fileName, bool, int) const override
    {
        const QString localized = Files.Path(ExtractFileName(fileName));
        return FileExists(localized) ? localized : QString();
    }
};

}  // namespace Lumora::Testing
