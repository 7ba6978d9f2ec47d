#pragma once

#include "Platform/Runtime/Class.h"
#include "Platform/Runtime/Numbers.h"

namespace Lumora {

class TSharedObject;
class TSimpleTranslation;

/// German, the language in which the library's own texts are written.
inline constexpr Cardinal BaseLanguageID = 7;

enum TLocalizedFileKind : int { lfkText, lfkImage };

/// The host's localization engine. Languages are Windows primary language ids.
class ILanguageAccess : public virtual IInterface {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-0000000001D4}";

    virtual Cardinal GetLanguageID() const = 0;
    /// Localizes a package that has just been loaded.
    virtual void LocalizeModule(const TSharedObject& module) = 0;
    /// The current language's version of a file; empty when there is none. The kind is a TLocalizedFileKind.
    virtual QString GetLocalizedFilename(const QString& fileName, bool flag, int kind) const = 0;
    virtual bool CanSwitchLanguage() const = 0;
    virtual void SwitchLanguage(Cardinal languageID) = 0;
};

}  // namespace Lumora

namespace Lumora::LanguageInterface {

/// Set and owned by the host; null while it has set none, and after shutdown.
extern ILanguageAccess* LanguageAccess;
extern std::unique_ptr<TSimpleTranslation> SimpleTranslation;

/// The host's version of the file for the current language; empty when it has none, or has set no LanguageAccess.
QString LocalizedFilename(const QString& fileName, bool flag, TLocalizedFileKind kind);

void StartUp();
void ShutDown();

}  // namespace Lumora::LanguageInterface
