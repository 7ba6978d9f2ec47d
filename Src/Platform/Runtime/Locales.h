#pragma once

#include "Platform/Runtime/Numbers.h"

#include <optional>
#include <span>

namespace Lumora {

inline constexpr int SystemCodePage = 1252;

struct TLocaleFacts {
    /// The Windows locale identifier.
    Cardinal Id;
    const char* Abbreviation;
    const char* IsoLanguage;
    const char* IsoCountry;
    /// 0 for a script that only Unicode has.
    int CodePage;
    const char* EnglishName;
};

/// In the order of their identifiers.
std::span<const TLocaleFacts> KnownLocales();

/// @name Windows code pages
/// What does not convert becomes "?"; the result is nothing when the system lacks the code page.
/// @{
std::optional<QString> FromCodePage(QByteArrayView bytes, int codePage);
std::optional<QByteArray> ToCodePage(QStringView text, int codePage);
/// @}

}  // namespace Lumora
