#pragma once

#include "MiscUnits/KStrings.h"

/// @file
/// The string library's conversions, quoting and paths.

namespace Lumora {

class EKStringsError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace Lumora

namespace Lumora::KStrings {

/// @name Whole numbers
/// A valid one is: leading blanks, a sign, then decimal digits, or "$" or "0x" and hexadecimal ones.
/// @{
bool IsIntNum(string_view s);
/// 0 for a blank text; throws EConvertError for any other that is no number.
int XStrToInt(string_view s);
/// For a text that is no number, the value of its leading digits. Throws EConvertError when they are too many.
int SafeStrToInt(string_view s);
/// 0 for a text that is no number.
int ZStrToInt(string_view s);
/// Wraps at 32 bits. Throws EKStringsError for any other character.
int HexToInt(string_view s);
int OctToInt(string_view s);
/// @}

/// @name Real numbers
/// @{

/// With the user's decimal separator.
bool IsRealNum(string_view s);
/// With the user's decimal separator; 0 for a text that is no number.
Extended ZStrToFloat(string_view s);
/// With "."; the fallback is for the empty text, any other that is no number throws EConvertError.
Extended XStrToFloat(string_view s, Extended fallback);
/// With "." and up to 15 digits.
string XFloatToStr(Extended value);
/// @}

/// @name Truth values
/// @{

/// "1" or "0".
string BoolToStr(bool value);
/// False only for "", "0" and "false" in lower case.
bool XStrToBool(string_view s);
/// The same, but true for "".
bool NStrToBool(string_view s);
/// @}

/// @name Quoting
/// @{

/// Quotes are doubled, and control characters stand outside the quotes as #13.
string QuotedString(string_view s, char quote);
/// Undoes the doubling, up to the first single quote. A text that does not start with the quote stays as it is.
string UnquotedString(string_view s, char quote);
/// In double quotes, with backslash escapes.
string QuotedCString(string_view s);
/// Reads one character or escape at the position and moves past it; a zero character outside the text.
char GetCExtraSymbol(string_view s, int& index);
/// Reads the literal at the position and moves past it. Without one there, the text is returned as it is.
string XUnquotedCString(string_view s, int& index);
string UnquotedCString(string_view s);
/// @}

/// @name Paths
/// Both "/" and "\" separate folders, and the extension begins at the first dot of the last segment.
/// @{

/// Without the extension; the folder stays.
string OnlyFileName(string_view fileName);
/// The extension includes its dot.
string KChangeFileExt(string_view fileName, string_view extension);
string KExtractFileExt(string_view fileName);
/// Ends a path that is not empty with a separator.
string FixPath(string_view path);
/// Joins with exactly one separator.
string ConcPath(string_view a, string_view b);
string XConcPath(string_view a, string_view b, string_view separator);
/// Joins with a dot, unless one of them is empty.
string ConcNames(string_view a, string_view b);
/// @}

}  // namespace Lumora::KStrings
