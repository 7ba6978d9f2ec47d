#include "MiscUnits/KStrings.h"

#include "Platform/Runtime/Text.h"

#include <cstring>

namespace Lumora::KStrings {

namespace {

constexpr auto npos = string_view::npos;

string& SeparatorList()
{
    static string separators;
    return separators;
}

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char AsciiLower(char c)
{
    return IsAsciiLetter(c) ? char(c | 0x20) : c;
}

/// A character whose other case is not in the code page stays as it is.
string ChangeCase(string_view s, QChar (QChar::*change)() const)
{
    QString text = FromWindows1252(s);
    for (QChar& character : text) {
        const QChar changed = (character.*change)();
        if (changed != character && ToWindows1252({&changed, 1}))
            character = changed;
    }
    return ToWindows1252(text)->toStdString();
}

string Folded(string_view s, bool caseSensitive)
{
    return caseSensitive ? string(s) : AnsiLowerCase(s);
}

string Without(string_view s, string_view symbols)
{
    string result(s);
    std::erase_if(result, [&](char c) { return symbols.find(c) != npos; });
    return result;
}

}  // namespace

string AnsiLowerCase(string_view s)
{
    return ChangeCase(s, &QChar::toLower);
}

bool SameAsciiText(string_view a, string_view b)
{
    return std::ranges::equal(a, b, {}, AsciiLower, AsciiLower);
}

string_view Trim(string_view s)
{
    while (!s.empty() && Byte(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && Byte(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c)
{
    return IsDigit(c) || (AsciiLower(c) >= 'a' && AsciiLower(c) <= 'f');
}

bool IsOctDigit(char c)
{
    return c >= '0' && c <= '7';
}

bool IsAlpha(char c)
{
    return IsDigit(c) || IsAsciiLetter(c) || c == '_' || c == '`';
}

bool IsSeparator(char c)
{
    return SeparatorList().find(c) != npos;
}

bool IsNumber(string_view s)
{
    return !s.empty() && std::ranges::all_of(s, IsDigit);
}

bool IsIdentifier(string_view s)
{
    return std::ranges::all_of(s, IsAlpha);
}

bool IsPositive(string_view s)
{
    return StrInList(s, {"on", "yes", "True", "1"});
}

bool AlphaExists(string_view s)
{
    return std::ranges::any_of(s, [](char c) { return IsAsciiLetter(c) || Byte(c) > 127; });
}

bool AlphaExistsW(std::u16string_view s)
{
    return std::ranges::any_of(s, [](Byte low) { return low <= ' ' || low > '~' || IsAsciiLetter(char(low)); });
}

bool StrInList(string_view s, std::initializer_list<string_view> list)
{
    return std::ranges::any_of(list, [&](string_view entry) { return SameAsciiText(entry, s); });
}

void SetSeparatorList(string_view separators)
{
    SeparatorList() = separators;
}

void ShutDown()
{
    SetSeparatorList({});
}

void SkipSpaces(string_view s, int& index)
{
    SkipSymbols(s, index, " \t\n\r");
}

void SkipSymbols(string_view s, int& index, string_view symbols)
{
    while (index >= 1 && index <= std::ssize(s) && symbols.find(s[index - 1]) != npos)
        ++index;
}

string GetToken(string& s)
{
    const auto begin = std::ranges::find_if_not(s, IsSpace);
    const auto end = begin != s.end() && IsSeparator(*begin)
                         ? std::find_if_not(begin, s.end(), IsSeparator)
                         : std::find_if(begin, s.end(), [](char c) { return IsSpace(c) || IsSeparator(c); });
    string token(begin, end);
    s.erase(s.begin(), end);
    return token;
}

string Space(int count)
{
    return Replicate(' ', count);
}

string Replicate(char c, int count)
{
    return string(std::max(count, 0), c);
}

string ReplStr(string_view s, int count)
{
    return QByteArrayView(s).toByteArray().repeated(count).toStdString();
}

string Padr(string_view s, int width, char fill)
{
    string result(s);
    result.resize(std::max(width, 0), fill);
    return result;
}

string Padl(string_view s, int width, char fill)
{
    s = s.substr(0, std::max(width, 0));
    return Replicate(fill, width - int(s.size())).append(s);
}

string CapitalizeFirst(string_view s)
{
    return s.empty() ? string() : ChangeCase(s.substr(0, 1), &QChar::toUpper) + AnsiLowerCase(s.substr(1));
}

int CharCount(string_view s, char c)
{
    return int(std::ranges::count(s, c));
}

string EraseSymbol(string_view s, char c)
{
    return Without(s, {&c, 1});
}

char* StrPCat(char* dest, string_view s)
{
    std::ranges::copy(" ", std::ranges::copy(s, dest + std::strlen(dest)).out);
    return dest;
}

void ClearPChar(char* bytes, Word size)
{
    std::fill_n(bytes, size, '\0');
}

int PosNum(string_view substr, string_view s, int n)
{
    return XPos(substr, s, 1, n);
}

int XPos(string_view substr, string_view s, int start, int n)
{
    for (int found = 0; !substr.empty() && n > 0; start = found + 1) {
        found = int(s.find(substr, std::max(start, 1) - 1) + 1);
        if (found == 0 || --n == 0)
            return found;
    }
    return 0;
}

int BXPos(string_view substr, string_view s, int start, int n)
{
    if (start == -1)
        start = int(s.size());
    for (int found = 0; !substr.empty() && n > 0 && start > 0; start = found - 1) {
        found = int(s.rfind(substr, start - 1) + 1);
        if (--n == 0)
            return found;
    }
    return 0;
}

int CXPos(string_view substr, string_view s, int start, int n)
{
    return XPos(AnsiLowerCase(substr), AnsiLowerCase(s), start, n);
}

int CPos(string_view substr, string_view s)
{
    return CXPos(substr, s, 1, 1);
}

bool ContainsAsWholeWord(string_view s, string_view word)
{
    for (auto at = s.find(word); !word.empty() && at != npos; at = s.find(word, at + 1)) {
        const auto end = at + word.size();
        if ((at == 0 || !IsAlpha(s[at - 1])) && (end == s.size() || !IsAlpha(s[end])))
            return true;
    }
    return false;
}

string ReplaceStr(string_view s, string_view pattern, string_view replacement)
{
    return XReplaceStr(s, pattern, replacement, true);
}

string XReplaceStr(string_view s, string_view pattern, string_view replacement, bool caseSensitive)
{
    const string text = Folded(s, caseSensitive);
    const string wanted = Folded(pattern, caseSensitive);
    string result;
    std::size_t done = 0;
    for (std::size_t at = 0; !wanted.empty() && (at = text.find(wanted, done)) != npos; done = at + wanted.size())
        result.append(s.substr(done, at - done)).append(replacement);
    return result.append(s.substr(done));
}

string GetBeforeSep(string_view separator, string_view s)
{
    const int position = PosNum(separator, s, 1);
    return string(position == 0 ? s : Trim(s.substr(0, position - 1)));
}

string GetAfterSep(string_view separator, string_view s)
{
    const int position = PosNum(separator, s, 1);
    return string(position == 0 ? s : Trim(s.substr(position - 1 + separator.size())));
}

bool StartsWith(string_view prefix, string_view s)
{
    return s.starts_with(prefix);
}

bool XStartsWith(string_view prefix, string_view s, bool caseSensitive)
{
    return Folded(s, caseSensitive).starts_with(Folded(prefix, caseSensitive));
}

bool EndsBy(string_view suffix, string_view s)
{
    return suffix.size() <= s.size() && SameAsciiText(suffix, s.substr(s.size() - suffix.size()));
}

bool EndingBy(string_view suffix, string_view s)
{
    return EndsBy(suffix, s);
}

bool EqualToSymbols(string_view a, string_view b, string_view symbols)
{
    return Without(a, symbols) == Without(b, symbols);
}

bool EqualToSpaces(string_view a, string_view b)
{
    return EqualToSymbols(a, b, " ");
}

bool FitToTemplate(string_view s, string_view pattern, bool caseSensitive)
{
    return MatchesWildcards(
        FromWindows1252(Folded(s, caseSensitive)), FromWindows1252(Folded(pattern, caseSensitive)),
        [](QStringView rest, QChar c) -> qsizetype { return rest.startsWith(u'?') || rest.startsWith(c); });
}

}  // namespace Lumora::KStrings
