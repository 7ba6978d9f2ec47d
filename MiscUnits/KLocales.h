#pragma once

#include "Platform/Runtime/Numbers.h"

#include <string>
#include <string_view>
#include <vector>

class QTreeWidget;

/// @file
/// Windows locale identifiers and code pages, offered to hosts. The low 10 bits of an identifier are its primary
/// language; a bare primary language answers as its first locale. An unknown locale throws ELocalesError.

namespace Lumora {

class ELocalesError : public Exception {
public:
    using Exception::Exception;
};

enum TLocaleListOpt {
    /// One entry per language.
    lloPrimary,
    /// One entry per locale.
    lloSub,
    /// Every locale, and an entry for each language that has several.
    lloBoth
};

}  // namespace Lumora

namespace Lumora::KLocales {

inline constexpr Cardinal LOCALE_SLANGUAGE = 2;
inline constexpr Cardinal LOCALE_SABBREVLANGNAME = 3;
inline constexpr Cardinal LOCALE_SISO639LANGNAME = 0x59;
inline constexpr Cardinal LOCALE_SISO3166CTRYNAME = 0x5A;
inline constexpr Cardinal LOCALE_SENGLANGUAGE = 0x1001;
inline constexpr Cardinal LOCALE_IDEFAULTANSICODEPAGE = 0x1004;

/// @name Names
/// @{

/// One of the LOCALE_ facts above.
std::string LocaleInfo(Cardinal locale, Cardinal type);
Cardinal GetPrimaryLangID(Cardinal locale);
/// "German (Austria)"; "German" for the bare language.
std::string LocaleEngName(Cardinal locale);
/// The name shown to users; a bare language's has no country.
std::string GetLocaleSLanguage(Cardinal locale);
/// "DEU"; "DE" for the bare language.
std::string AbbrByLocale(Cardinal locale);
/// "DE de".
std::string CtryLangStringByLocale(Cardinal locale);
/// @}

/// @name Lists and lookups; these ignore case and give 0 when nothing fits
/// @{
struct TLocaleListEntry {
    std::string Name;
    Cardinal Locale = 0;
};

std::vector<TLocaleListEntry> GetLocaleList(TLocaleListOpt option);
/// Languages with their locales below them, sorted; each item's Qt::UserRole is its identifier.
void GetLocaleTree(QTreeWidget& tree);
Cardinal LocaleByAbbr(std::string_view abbreviation);
/// By the beginning of the language's English name.
Cardinal LocaleByEnglishName(std::string_view name);
Cardinal LocaleByCtryLangString(std::string_view s);
/// @}

/// @name Code pages and font character sets; where there is none, that of Windows-1252 answers
/// @{
int GetCodePageByLocale(Cardinal locale);
int GetCharSetByCodePage(int codePage);
int GetCodePageByCharSet(int charSet);
int GetCharSetByLocale(Cardinal locale);

QString StrToWideByCodePage(std::string_view s, int codePage);
/// Characters that do not fit become "?".
std::string WideToStrByCodePage(QStringView text, int codePage);
/// Reads the bytes that the text has in one code page as those of another.
QString ConvertWideStrByCodePage(QStringView text, int fromCodePage, int toCodePage);
QString StrToWideByLocale(std::string_view s, Cardinal locale);
std::string WideToStrByLocale(QStringView text, Cardinal locale);
QString ConvertWideStrByLocale(QStringView text, Cardinal fromLocale, Cardinal toLocale);
/// @}

/// Bytes that compare as the text sorts in the locale's alphabet, ignoring case; empty for an unknown locale.
std::string GetSortKey(std::string_view s, Cardinal locale);
/// Whether the locale's script runs from right to left.
bool IsMiddleEast(Cardinal locale);
/// Keyboard layouts have no numbers here, so a locale stands for its own.
Cardinal GetKLByLocale(Word locale);
/// Copies a text of a module's string table (see LoadStringResource), terminated, and returns the number of
/// characters copied; without a buffer, the text's length.
int Win9x_LoadStringW(const QString& module, Cardinal id, char16_t* buffer, int bufferMax);

}  // namespace Lumora::KLocales
