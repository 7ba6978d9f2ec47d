#include "MiscUnits/KStringConversions.h"

#include "Platform/Runtime/Text.h"

#include <QLocale>

#include <charconv>
#include <optional>

namespace Lumora::KStrings {

namespace {

constexpr auto npos = string_view::npos;
constexpr string_view PathSeparators = "/\\";
// The characters with a one-letter escape, and their letters.
constexpr string_view Escaped = "\a\b\t\n\v\f\r\"'\\";
constexpr string_view EscapeLetters = "abtnvfr\"'\\";

bool Take(string_view& s, string_view prefix)
{
    const bool present = s.starts_with(prefix);
    if (present)
        s.remove_prefix(prefix.size());
    return present;
}

/// Takes a sign off the front, and tells whether it was a minus.
bool TakeSign(string_view& s)
{
    return !Take(s, "+") && Take(s, "-");
}

/// Nothing unless the whole text is one number.
template <typename Number>
std::optional<Number> Parse(string_view s, auto... how)
{
    Number value{};
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value, how...);
    return error == std::errc() && end == s.data() + s.size() ? std::optional(value) : std::nullopt;
}

std::optional<int> ParseInt(string_view s)
{
    s.remove_prefix(std::min(s.find_first_not_of(' '), s.size()));
    const bool negative = TakeSign(s);
    const bool hexadecimal = Take(s, "$") || Take(s, "0x") || Take(s, "0X");
    const auto digits = Parse<Cardinal>(s, hexadecimal ? 16 : 10);
    if (!digits)
        return std::nullopt;
    const Int64 value = negative ? -Int64(*digits) : *digits;
    return hexadecimal || value == Saturate(value) ? std::optional(int(value)) : std::nullopt;
}

std::optional<Extended> ParseFloat(string_view s, char separator)
{
    s = Trim(s);
    const bool negative = TakeSign(s);
    if (s.empty() || !(IsDigit(s.front()) || s.front() == separator) || (separator != '.' && s.find('.') != npos))
        return std::nullopt;
    string text(s);
    std::ranges::replace(text, separator, '.');
    const auto value = Parse<Extended>(text);
    return value && negative ? -*value : value;
}

char UserSeparator()
{
    return QLocale().decimalPoint().front().toLatin1();
}

template <typename Number>
Number Require(std::optional<Number> value, string_view s)
{
    if (!value)
        throw EConvertError(Format("'%s' is not a valid number", FromWindows1252(s)));
    return *value;
}

int DigitsToInt(string_view s, int base, const char* complaint)
{
    Cardinal value = 0;
    for (const char& c : s) {
        const auto digit = Parse<Cardinal>({&c, 1}, base);
        if (!digit)
            throw EKStringsError(FromWindows1252({&c, 1}) + complaint);
        value = value * base + *digit;
    }
    return int(value);
}

string_view LeadingRun(string_view s, bool (*belongs)(char))
{
    return {s.begin(), std::ranges::find_if_not(s, belongs)};
}

bool IsControl(char c)
{
    return Byte(c) < ' ';
}

bool IsInside(string_view s, int index)
{
    return index >= 1 && index <= std::ssize(s);
}

/// Either of the characters in present, found at the joint, serves as the separator.
string Join(string_view a, string_view b, string_view separator, string_view present)
{
    if (a.empty() || b.empty())
        return string(a).append(b);
    const bool ends = present.find(a.back()) != npos;
    const bool starts = present.find(b.front()) != npos;
    return string(a).append(ends || starts ? "" : separator).append(b.substr(ends && starts ? 1 : 0));
}

}  // namespace

bool IsIntNum(string_view s)
{
    return ParseInt(s).has_value();
}

int XStrToInt(string_view s)
{
    return Trim(s).empty() ? 0 : Require(ParseInt(s), s);
}

int SafeStrToInt(string_view s)
{
    s = Trim(s);
    return XStrToInt(IsIntNum(s) ? s : LeadingRun(s, IsDigit));
}

int ZStrToInt(string_view s)
{
    return ParseInt(Trim(s)).value_or(0);
}

int HexToInt(string_view s)
{
    return DigitsToInt(s, 16, " is not a hex digit");
}

int OctToInt(string_view s)
{
    return DigitsToInt(s, 8, " is not an oct digit");
}

bool IsRealNum(string_view s)
{
    return ParseFloat(s, UserSeparator()).has_value();
}

Extended ZStrToFloat(string_view s)
{
    return ParseFloat(s, UserSeparator()).value_or(0);
}

Extended XStrToFloat(string_view s, Extended fallback)
{
    return s.empty() ? fallback : Require(ParseFloat(s, '.'), s);
}

string XFloatToStr(Extended value)
{
    std::array<char, 32> buffer;
    char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 15).ptr;
    const QByteArray text(buffer.data(), end - buffer.data());
    return text.toUpper().replace("E+", "E").replace("E-0", "E-").toStdString();
}

string BoolToStr(bool value)
{
    return value ? "1" : "0";
}

bool XStrToBool(string_view s)
{
    return !s.empty() && NStrToBool(s);
}

bool NStrToBool(string_view s)
{
    return s != "false" && s != "0";
}

string QuotedString(string_view s, char quote)
{
    string result(1, quote);
    bool open = true;
    for (const char c : s) {
        if (open == IsControl(c)) {
            result += quote;
            open = !open;
        }
        result += open ? string(c == quote ? 2 : 1, c) : '#' + std::to_string(int(c));
    }
    return open ? result + quote : result;
}

string UnquotedString(string_view s, char quote)
{
    if (!s.starts_with(quote))
        return string(s);
    // The last character is the closing quote, so it cannot pair with the one before it.
    string result;
    for (std::size_t i = 1; i + 1 < s.size() && (s[i] != quote || (++i + 1 < s.size() && s[i] == quote)); ++i)
        result += s[i];
    return result;
}

string QuotedCString(string_view s)
{
    string result = "\"";
    bool afterHexEscape = false;
    for (const char c : s) {
        const auto letter = Escaped.find(c);
        // A reader takes every hexadecimal digit that follows a hexadecimal escape as part of it.
        afterHexEscape = letter == npos && (IsControl(c) || (afterHexEscape && IsHexDigit(c)));
        if (afterHexEscape)
            result += Format("\\x%.2x", Byte(c)).toStdString();
        else if (letter != npos)
            result += {'\\', EscapeLetters[letter]};
        else
            result += c;
    }
    return result + '"';
}

char GetCExtraSymbol(string_view s, int& index)
{
    if (!IsInside(s, index))
        return '\0';
    const string_view rest = s.substr(index++ - 1);
    if (rest[0] != '\\' || rest.size() == 1)
        return rest[0];
    if (IsDigit(rest[1])) {
        const string_view digits = LeadingRun(rest.substr(1), IsOctDigit);
        index += int(digits.size());
        return char(OctToInt(digits));
    }
    ++index;
    if (rest[1] == 'x') {
        const string_view digits = LeadingRun(rest.substr(2), IsHexDigit);
        index += int(digits.size());
        return char(HexToInt(digits));
    }
    const auto letter = EscapeLetters.find(rest[1]);
    return letter != npos ? Escaped[letter] : rest[1];
}

string XUnquotedCString(string_view s, int& index)
{
    if (!IsInside(s, index) || s[index - 1] != '"')
        return string(s);
    string result;
    for (++index; IsInside(s, index) && s[index - 1] != '"';)
        result += GetCExtraSymbol(s, index);
    if (IsInside(s, index))
        ++index;
    return result;
}

string UnquotedCString(string_view s)
{
    int index = 1;
    return XUnquotedCString(s, index);
}

string OnlyFileName(string_view fileName)
{
    return string(fileName.substr(0, fileName.find('.', fileName.find_last_of(PathSeparators) + 1)));
}

string KChangeFileExt(string_view fileName, string_view extension)
{
    return OnlyFileName(fileName).append(extension);
}

string KExtractFileExt(string_view fileName)
{
    return string(fileName.substr(OnlyFileName(fileName).size()));
}

string FixPath(string_view path)
{
    return path.empty() ? string() : ConcPath(path, "/");
}

string ConcPath(string_view a, string_view b)
{
    return Join(a, b, "/", PathSeparators);
}

string XConcPath(string_view a, string_view b, string_view separator)
{
    return Join(a, b, separator, separator.size() == 1 ? separator : "");
}

string ConcNames(string_view a, string_view b)
{
    return Join(a, b, ".", "");
}

}  // namespace Lumora::KStrings
