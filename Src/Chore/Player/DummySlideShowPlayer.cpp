/*
 * Loads a player's package on demand and creates an instance of the class that it exports.
 */
#include "Chore/Player/DummySlideShowPlayer.h"

#include "Chore/Core/LanguageInterface.h"
#include "Chore/Core/SlideShowGlobals.h"
#include "Platform/Runtime/Files.h"
#include "Platform/Runtime/SharedObject.h"

namespace Lumora {

std::unique_ptr<TSlideShowPlayer> TDummySlideShowPlayer::LoadPlayer()
{
    const QString name = ToSlashes(PlayerFilename());
    // Resident, because the new player's code and class lie in the package and outlive this local
    // handle.
    const TSharedObject package(IsAbsolutePath(name) ? name : SlideShowGlobals::HomeDir + name,
                                TSharedObject::Resident);
    if (!package.Loaded())
        return nullptr;
    // Done before the player is created, so that its construction already finds the package
    // localized.
    if (ILanguageAccess* language = LanguageInterface::LanguageAccess;
        language && language->GetLanguageID() != BaseLanguageID)
        language->LocalizeModule(package);

    const auto getClass = package.Resolve<decltype(GetSlideShowPlayerClass)>("GetSlideShowPlayerClass");
    const TClass* type = getClass ? getClass() : nullptr;
    if (!type || !type->InheritsFrom(TSlideShowPlayer::Class()) || !type->CanCreate())
        return nullptr;
    return type->Create<TSlideShowPlayer>();
}

}  // namespace Lumora
