/*
 * Answers questions about Windows locales from the table that KnownLocales gives, and converts
 * text between code pages. Names, abbreviations and code pages come through LocaleInfo, which
 * finds its row with FindLocale; the reverse lookups walk GetLocaleList and take the first entry
 * that fits. Text functions that take a locale reduce it to a code page and pass on to those for
 * code pages, which fall back to Windows-1252.
 */
#include "MiscUnits/KLocales.h"

#include "MiscUnits/KStrings.h"
#include "Platform/Runtime/Locales.h"
#include "Platform/Runtime/Resources.h"
#include "Platform/Runtime/Text.h"

#include <QCollator>
#include <QTreeWidget>

#include <map>

namespace Lumora::KLocales {

namespace {

using KStrings::SameAsciiText;

struct TCharSet {
    int CharSet;
    int CodePage;
};

// The first is the system's.
constexpr TCharSet CharSets[] = {{0, 1252},   {2, 42},     {128, 932},  {129, 949},  {130, 1361}, {134, 936},
                                 {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256},
                                 {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}};

// One table serves both directions, with field choosing the column to search. A value that is not
// there gets character set 0 or code page 1252.
const TCharSet& FindCharSet(int TCharSet::*field, int value)
{
    const auto found = std::ranges::find(CharSets, value, field);
    return found != std::end(CharSets) ? *found : CharSets[0];
}

bool IsBareLanguage(Cardinal locale)
{
    return locale == GetPrimaryLangID(locale);
}

// A bare language matches its first locale in table order, a full identifier only itself; null
// when unknown. GetLocaleList compares these addresses, so the table must stay in place between
// calls.
const TLocaleFacts* FindLocale(Cardinal locale)
{
    for (const TLocaleFacts& facts : KnownLocales()) {
        if (facts.Id == locale || GetPrimaryLangID(facts.Id) == locale)
            return &facts;
    }
    return nullptr;
}

std::string WithoutCountry(std::string_view name)
{
    return KStrings::GetBeforeSep("(", name);
}

bool HasSeveralLocales(Cardinal language)
{
    return std::ranges::count(KnownLocales(), language, [](auto& facts) { return GetPrimaryLangID(facts.Id); }) > 1;
}

Cardinal FirstLocale(TLocaleListOpt option, const std::function<bool(Cardinal)>& fits)
{
    const auto list = GetLocaleList(option);
    const auto found = std::ranges::find_if(list, fits, &TLocaleListEntry::Locale);
    return found != list.end() ? found->Locale : 0;
}

// The high byte goes first, so that comparing bytes compares numbers: 0x00FF sorts before 0x0100,
// which the reverse order would swap.
void AppendWeight(std::string& key, unsigned weight)
{
    key += {char(weight >> 8), char(weight)};
}

}  // namespace

std::string LocaleInfo(Cardinal locale, Cardinal type)
{
    if (const TLocaleFacts* facts = FindLocale(locale)) {
        switch (type) {
        case LOCALE_SLANGUAGE: return facts->EnglishName;
        case LOCALE_SABBREVLANGNAME: return facts->Abbreviation;
        case LOCALE_SISO639LANGNAME: return facts->IsoLanguage;
        case LOCALE_SISO3166CTRYNAME: return facts->IsoCountry;
        case LOCALE_SENGLANGUAGE: return WithoutCountry(facts->EnglishName);
        // A locale without a code page gives an empty text, which GetCodePageByLocale turns into
        // SystemCodePage.
        case LOCALE_IDEFAULTANSICODEPAGE: return facts->CodePage != 0 ? std::to_string(facts->CodePage) : "";
        default: break;
        }
    }
    throw ELocalesError("Can not get locale info");
}

Cardinal GetPrimaryLangID(Cardinal locale)
{
    // The identifier 0x0C07 gives 0x07.
    return locale & 0x3FF;
}

std::string LocaleEngName(Cardinal locale)
{
    return LocaleInfo(locale, IsBareLanguage(locale) ? LOCALE_SENGLANGUAGE : LOCALE_SLANGUAGE);
}

std::string GetLocaleSLanguage(Cardinal locale)
{
    const std::string name = LocaleInfo(locale, LOCALE_SLANGUAGE);
    return IsBareLanguage(locale) ? WithoutCountry(name) : name;
}

std::string AbbrByLocale(Cardinal locale)
{
    return LocaleInfo(locale, LOCALE_SABBREVLANGNAME).substr(0, IsBareLanguage(locale) ? 2 : 3);
}

std::string CtryLangStringByLocale(Cardinal locale)
{
    return LocaleInfo(locale, LOCALE_SISO3166CTRYNAME) + ' ' + LocaleInfo(locale, LOCALE_SISO639LANGNAME);
}

std::vector<TLocaleListEntry> GetLocaleList(TLocaleListOpt option)
{
    std::vector<TLocaleListEntry> list;
    for (const TLocaleFacts& facts : KnownLocales()) {
        const Cardinal language = GetPrimaryLangID(facts.Id);
        const bool several = HasSeveralLocales(language);
        // FindLocale gives the language's first locale, so the language is added once, ahead of
        // its locales. GetLocaleTree needs that order.
        if (option != lloSub && several && FindLocale(language) == &facts)
            list.push_back({GetLocaleSLanguage(language), language});
        // Under lloPrimary, a language with a single locale appears with that locale's full name
        // and identifier.
        if (option != lloPrimary || !several)
            list.push_back({facts.EnglishName, facts.Id});
    }
    return list;
}

void GetLocaleTree(QTreeWidget& tree)
{
    tree.clear();
    std::map<Cardinal, QTreeWidgetItem*> nodes;
    for (const auto& [name, locale] : GetLocaleList(lloBoth)) {
        // A language with several locales already has its node here. Other locales, and the
        // languages themselves, go to the top level.
        const auto language = nodes.find(GetPrimaryLangID(locale));
        auto* node = new QTreeWidgetItem(language != nodes.end() ? language->second : tree.invisibleRootItem());
        node->setText(0, FromWindows1252(name));
        node->setData(0, Qt::UserRole, locale);
        nodes[locale] = node;
    }
    tree.sortItems(0, Qt::AscendingOrder);
}

Cardinal LocaleByAbbr(std::string_view abbreviation)
{
    // Bare languages are compared by two letters, locales by up to three. A language with a single
    // locale has no bare entry to find.
    return FirstLocale(lloBoth, [&](Cardinal locale) { return SameAsciiText(AbbrByLocale(locale), abbreviation); });
}

Cardinal LocaleByEnglishName(std::string_view name)
{
    return FirstLocale(lloSub, [&](Cardinal locale) {
        return KStrings::XStartsWith(name, LocaleInfo(locale, LOCALE_SENGLANGUAGE), false);
    });
}

Cardinal LocaleByCtryLangString(std::string_view s)
{
    // A bare language shares the facts of its first locale and is listed before it, so that
    // locale's text yields the bare identifier if the language has several.
    return FirstLocale(lloBoth, [&](Cardinal locale) { return SameAsciiText(CtryLangStringByLocale(locale), s); });
}

int GetCodePageByLocale(Cardinal locale)
{
    const std::string codePage = LocaleInfo(locale, LOCALE_IDEFAULTANSICODEPAGE);
    return codePage.empty() ? SystemCodePage : std::stoi(codePage);
}

int GetCharSetByCodePage(int codePage)
{
    return FindCharSet(&TCharSet::CodePage, codePage).CharSet;
}

int GetCodePageByCharSet(int charSet)
{
    return FindCharSet(&TCharSet::CharSet, charSet).CodePage;
}

int GetCharSetByLocale(Cardinal locale)
{
    return GetCharSetByCodePage(GetCodePageByLocale(locale));
}

QString StrToWideByCodePage(std::string_view s, int codePage)
{
    const auto text = codePage != SystemCodePage ? FromCodePage(s, codePage) : std::nullopt;
    return text ? *text : FromWindows1252(s);
}

std::string WideToStrByCodePage(QStringView text, int codePage)
{
    if (const auto bytes = codePage != SystemCodePage ? ToCodePage(text, codePage) : std::nullopt)
        return bytes->toStdString();
    std::string bytes;
    // Converting one unit at a time loses only those that do not fit. A surrogate pair is tried as
    // two separate halves.
    for (const QChar& character : text)
        bytes += ToWindows1252({&character, 1}).value_or("?").front();
    return bytes;
}

QString ConvertWideStrByCodePage(QStringView text, int fromCodePage, int toCodePage)
{
    // From 1252 to 1251, U+00CF goes out as byte 0xCF and comes back as U+041F.
    return StrToWideByCodePage(WideToStrByCodePage(text, fromCodePage), toCodePage);
}

QString StrToWideByLocale(std::string_view s, Cardinal locale)
{
    return StrToWideByCodePage(s, GetCodePageByLocale(locale));
}

std::string WideToStrByLocale(QStringView text, Cardinal locale)
{
    return WideToStrByCodePage(text, GetCodePageByLocale(locale));
}

QString ConvertWideStrByLocale(QStringView text, Cardinal fromLocale, Cardinal toLocale)
{
    return ConvertWideStrByCodePage(text, GetCodePageByLocale(fromLocale), GetCodePageByLocale(toLocale));
}

// Qt keeps the bytes of its own sort keys to itself, so the key is made of each letter's rank among the characters of
// the locale's code page. Accents only break ties, unless the locale counts the accented letter as one of its own.
std::string GetSortKey(std::string_view s, Cardinal locale)
{
    const TLocaleFacts* facts = FindLocale(locale);
    if (!facts)
        return {};
    const QLocale language(QString(facts->IsoLanguage) + u'_' + facts->IsoCountry);
    const QCollator less(language);
    QStringList alphabet;
    for (int code = ' '; code <= 0xFF; ++code)
        alphabet.append(StrToWideByLocale(std::string(1, char(code)), locale));
    std::ranges::sort(alphabet, less);

    std::string letters;
    std::string accents;
    for (const QChar character : language.toUpper(StrToWideByLocale(s, locale))) {
        const QString base = QString(character).normalized(QString::NormalizationForm_D).left(1);
        // The added letters outweigh a mere accent. German sorts ÄA before AZ, so Ä counts as A;
        // Swedish puts Ä after Z, so it keeps its own rank.
        const QString letter = less(character + QString("A"), base + "Z") ? base : QString(character);
        // Ranks start at 1, which leaves 0 for the end mark. A character outside the alphabet gets
        // the rank where it would be inserted, and the code added next tells such characters
        // apart.
        AppendWeight(letters, std::ranges::lower_bound(alphabet, letter, less) - alphabet.begin() + 1);
        AppendWeight(letters, letter.front().unicode());
        AppendWeight(accents, character.unicode());
    }
    // The 0 sorts a text before its own extensions and keeps accents from counting until all
    // letters are equal.
    AppendWeight(letters, 0);
    return letters + accents;
}

bool IsMiddleEast(Cardinal locale)
{
    // The country is dropped first, so all locales of a language get the same answer; an unknown
    // language gives false.
    const TLocaleFacts* facts = FindLocale(GetPrimaryLangID(locale));
    return facts && KStrings::StrInList(facts->IsoLanguage, {"ar", "dv", "fa", "he", "syr", "ur"});
}

Cardinal GetKLByLocale(Word locale)
{
    return locale;
}

int Win9x_LoadStringW(const QString& module, Cardinal id, char16_t* buffer, int bufferMax)
{
    // An identifier whose upper half is 0xFFFF is negated: 0xFFFFFFFE becomes 2.
    const QString text = LoadStringResource(module, id >> 16 == 0xFFFF ? -id : id);
    if (!buffer)
        return int(text.size());
    if (bufferMax < 1)
        return 0;
    // With room for 5, a text of 8 is cut to 4 characters and the terminator.
    const int count = std::min(int(text.size()), bufferMax - 1);
    *std::copy_n(QStringView(text).utf16(), count, buffer) = 0;
    return count;
}

}  // namespace Lumora::KLocales
