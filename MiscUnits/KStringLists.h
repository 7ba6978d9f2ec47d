#pragma once

#include "MiscUnits/KStrings.h"

#include <vector>

/// @file
/// The string library's routines on lists of lines. Lines count from 0; one that does not exist throws EListError.

namespace Lumora::KStrings {

using TStrings = std::vector<string>;

/// Every entry as a QuotedString, with the delimiter between them.
string DelimitedText(const TStrings& list, char delimiter, char quote);
/// The fields between the delimiters that stand outside quotes, trimmed and unquoted; none for a blank text.
TStrings ComposeText(string_view s, char delimiter, char quote);
/// With the comma and the double quote.
TStrings ComposeCommaText(string_view s);
/// Ignoring ASCII case; -1 when there is no such entry.
int IndexOfString(const TStrings& list, string_view s);

/// Inserts before the character at the position.
void InsertToStrings(TStrings& list, int line, int position, string_view s);
/// Deletes from the first position up to the second, joining what is left of their lines.
void DeleteFromStrings(TStrings& list, int line1, int position1, int line2, int position2);

/// @name Sections: a name in square brackets, then value lines. Names ignore ASCII case.
/// @{
struct TSectionValues {
    /// Without the blank lines.
    TStrings Values;
    int LastLine = 0;
};

/// For a missing section, LastLine is the list's last line.
TSectionValues ReadSLSectionValues(const TStrings& list, string_view section);
/// The section's header at or after start, else the first one before it; -1 when there is none.
int XGetSLSectionIndex(int start, const TStrings& list, string_view section);
/// Finds the section as XGetSLSectionIndex does; for a missing one, LastLine is start.
TSectionValues XReadSLSectionValues(int start, const TStrings& list, string_view section);
/// Appends the name of every section.
void ReadSLSections(const TStrings& list, TStrings& sections);
/// @}

struct TNameAndValue {
    string Name;
    string Value;
};

/// Splits at the first separator without trimming; both are empty when there is none.
TNameAndValue GetNameAndValueSep(string_view separator, string_view s);
/// At "=".
TNameAndValue GetNameAndValue(string_view s);

}  // namespace Lumora::KStrings
