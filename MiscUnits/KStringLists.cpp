#include "MiscUnits/KStringLists.h"

#include "MiscUnits/KStringConversions.h"

#include <optional>

namespace Lumora::KStrings {

namespace {

/// The number of characters before the position, which may lie outside the text.
std::size_t OffsetIn(string_view s, int position)
{
    return std::min<std::size_t>(std::max(position, 1) - 1, s.size());
}

std::optional<string_view> SectionName(string_view line)
{
    line = Trim(line);
    if (!line.starts_with('[') || !line.ends_with(']'))
        return std::nullopt;
    return line.substr(1, line.size() - 2);
}

TSectionValues ReadSection(const TStrings& list, int header, int lastLineWhenMissing)
{
    if (header < 0)
        return {.LastLine = lastLineWhenMissing};
    TSectionValues section{.LastLine = header};
    while (section.LastLine + 1 < std::ssize(list) && !SectionName(list[section.LastLine + 1])) {
        if (const string& line = list[++section.LastLine]; !Trim(line).empty())
            section.Values.push_back(line);
    }
    return section;
}

}  // namespace

string DelimitedText(const TStrings& list, char delimiter, char quote)
{
    string text;
    for (const string& entry : list)
        text += (text.empty() ? string() : string(1, delimiter)) + QuotedString(entry, quote);
    return text;
}

TStrings ComposeText(string_view s, char delimiter, char quote)
{
    TStrings fields;
    if (Trim(s).empty())
        return fields;
    bool quoted = false;
    for (std::size_t start = 0, i = 0; i <= s.size(); ++i) {
        if (i < s.size() && s[i] == quote) {
            quoted = !quoted;
        } else if (i == s.size() || (s[i] == delimiter && !quoted)) {
            fields.push_back(UnquotedString(Trim(s.substr(start, i - start)), quote));
            start = i + 1;
        }
    }
    return fields;
}

TStrings ComposeCommaText(string_view s)
{
    return ComposeText(s, ',', '"');
}

int IndexOfString(const TStrings& list, string_view s)
{
    const auto found = std::ranges::find_if(list, [&](string_view entry) { return SameAsciiText(entry, s); });
    return found != list.end() ? int(found - list.begin()) : -1;
}

void InsertToStrings(TStrings& list, int line, int position, string_view s)
{
    CheckIndex(line, std::ssize(list));
    list[line].insert(OffsetIn(list[line], position), s);
}

void DeleteFromStrings(TStrings& list, int line1, int position1, int line2, int position2)
{
    if (line1 > line2)
        return;
    CheckIndex(line1, std::ssize(list));
    CheckIndex(line2, std::ssize(list));
    list[line1] =
        list[line1].substr(0, OffsetIn(list[line1], position1)) + list[line2].substr(OffsetIn(list[line2], position2));
    list.erase(list.begin() + line1 + 1, list.begin() + line2 + 1);
}

TSectionValues ReadSLSectionValues(const TStrings& list, string_view section)
{
    return ReadSection(list, XGetSLSectionIndex(0, list, section), int(list.size()) - 1);
}

int XGetSLSectionIndex(int start, const TStrings& list, string_view section)
{
    for (int i = std::max(start, 0); i < std::ssize(list); ++i) {
        if (const auto name = SectionName(list[i]); name && SameAsciiText(*name, section))
            return i;
    }
    return start > 0 ? XGetSLSectionIndex(0, list, section) : -1;
}

TSectionValues XReadSLSectionValues(int start, const TStrings& list, string_view section)
{
    return ReadSection(list, XGetSLSectionIndex(start, list, section), start);
}

void ReadSLSections(const TStrings& list, TStrings& sections)
{
    for (const string& line : TStrings(list)) {  // a copy, as both may be one list
        if (const auto name = SectionName(line))
            sections.emplace_back(*name);
    }
}

TNameAndValue GetNameAndValueSep(string_view separator, string_view s)
{
    const int position = PosNum(separator, s, 1);
    if (position == 0)
        return {};
    return {string(s.substr(0, position - 1)), string(s.substr(position - 1 + separator.size()))};
}

TNameAndValue GetNameAndValue(string_view s)
{
    return GetNameAndValueSep("=", s);
}

}  // namespace Lumora::KStrings
