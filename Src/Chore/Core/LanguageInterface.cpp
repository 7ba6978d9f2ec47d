#include "Chore/Core/LanguageInterface.h"

#include "Chore/Core/SimpleTranslation.h"

namespace Lumora::LanguageInterface {

constinit ILanguageAccess* LanguageAccess = nullptr;
constinit std::unique_ptr<TSimpleTranslation> SimpleTranslation;

QString LocalizedFilename(const QString& fileName, bool flag, TLocalizedFileKind kind)
{
    return LanguageAccess ? LanguageAccess->GetLocalizedFilename(fileName, flag, kind) : QString();
}

void StartUp()
{
    SimpleTranslation = std::make_unique<TSimpleTranslation>();
}

void ShutDown()
{
    SimpleTranslation.reset();
    LanguageAccess = nullptr;
}

}  // namespace Lumora::LanguageInterface
