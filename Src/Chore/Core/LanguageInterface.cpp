#include "Chore/Core/LanguageInterface.h"

namespace Lumora::LanguageInterface {

constinit ILanguageAccess* LanguageAccess = nullptr;

void ShutDown()
{
    LanguageAccess = nullptr;
}

}  // namespace Lumora::LanguageInterface
