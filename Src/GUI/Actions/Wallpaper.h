#pragma once

#include "Chore/Core/Properties.h"
#include "Platform/Runtime/Text.h"

namespace Lumora {

class TBitmap32;
class TSlideShowObject;

/// The program-wide wallpaper option.
class TWallpaperProperties : public TProperties {
    LUMORA_CLASS(TWallpaperProperties, TProperties)
public:
    /// Whether the wallpaper is to outlast the session. The supported desktops store it either way.
    bool UpdateUserProfile = true;

    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;
};

}  // namespace Lumora

namespace Lumora::Wallpaper {

inline constexpr TResourceString _SSlideShowWallpaperFilename{"Hintergrundbild"};
/// For the caller to show; nothing here does.
inline constexpr TResourceString _sErrorCreatingWallPaper{"Fehler beim Erstellen des Hintergrundbildes."};

/// Owned by ProgramProperties.
extern TWallpaperProperties* WallpaperProperties;

/// @name True only when the desktop has taken the picture
/// It is kept in the host's folder among the user's data. Null stands for WallpaperProperties.
/// @{
/// Draws the object at the size of the primary screen. One that is not visible or does not load changes nothing.
bool SetAsWallPaper(const TSlideShowObject& object, const TWallpaperProperties* properties = nullptr);
bool SetAsWallPaper(const TBitmap32& bitmap, const TWallpaperProperties* properties = nullptr);
/// @}

void StartUp();
void ShutDown();

}  // namespace Lumora::Wallpaper
