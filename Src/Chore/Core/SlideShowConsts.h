#pragma once

#include "Platform/Runtime/Text.h"

namespace Lumora::SlideShowConsts {

/// @name The screen for which fonts and placements are designed
/// @{
inline constexpr int ReferenceScreenWidth = 1024;
inline constexpr int ReferenceScreenHeight = 768;
/// @}

inline constexpr TResourceString _sControlsPropertiesCategory{"Steuerelemente"};
inline constexpr TResourceString _sMainPropertiesCategory{"Grundeinstellungen"};
inline constexpr TResourceString _sOperationsPropertiesCategory{"Operationen"};
inline constexpr TResourceString _sSlideShowPlayerCategory{"Lumora-Player"};
inline constexpr TResourceString _sNewSlideShowFilename{"Neue Lumora"};
inline constexpr TResourceString _sObjectHasNoFilename{"Das Objekt besitzt keinen Dateinamen."};
inline constexpr TResourceString _sSlideShowObjectCategoryExtended{"Zusätzlich"};
inline constexpr TResourceString _sVersion{"Version %s"};
/// What the library's own plug-ins give as their Copyright.
inline constexpr TResourceString _sCopyright{"© Die Lumora-Autoren"};

}  // namespace Lumora::SlideShowConsts
