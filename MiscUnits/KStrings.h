#pragma once

#include "Platform/Runtime/Numbers.h"

#include <initializer_list>
#include <string>
#include <string_view>

/// @file
/// A library for 8-bit (Windows-1252) texts, offered to hosts: characters, tokens, building and searching. It goes on
/// in KStringConversions.h and KStringLists.h. Positions count from 1, and 0 means "not found".

namespace Lumora::KStrings {

using std::string;
using std::string_view;

/// @name Basics
/// @{

/// Also the letters beyond ASCII.
string AnsiLowerCase(string_view s);
/// Equality ignoring the case of ASCII letters.
bool SameAsciiText(string_view a, string_view b);
/// Without blanks and control characters at both ends.
string_view Trim(string_view s);
/// @}

/// @name Characters
/// @{

/// Tab, line feed, carriage return or blank.
bool IsSpace(char c);
bool IsDigit(char c);
bool IsHexDigit(char c);
bool IsOctDigit(char c);
/// An identifier character: an ASCII letter, a digit, "_" or the grave accent.
bool IsAlpha(char c);
/// One of the characters given to SetSeparatorList.
bool IsSeparator(char c);
/// @}

/// @name Texts
/// @{

/// Digits only, and at least one.
bool IsNumber(string_view s);
/// Only IsAlpha characters.
bool IsIdentifier(string_view s);
/// "on", "yes", "True" or "1", in any case.
bool IsPositive(string_view s);
/// Holds an ASCII letter or a character beyond ASCII.
bool AlphaExists(string_view s);
/// Holds a character whose low byte is no ASCII digit or punctuation.
bool AlphaExistsW(std::u16string_view s);
/// Equals an entry, ignoring ASCII case.
bool StrInList(string_view s, std::initializer_list<string_view> list);
/// @}

/// @name Tokens
/// @{

/// There are no separators until this is called.
void SetSeparatorList(string_view separators);
/// Moves the position past IsSpace characters.
void SkipSpaces(string_view s, int& index);
/// Moves the position past the given characters.
void SkipSymbols(string_view s, int& index, string_view symbols);
/// Takes a word, or a run of separators, off the front of the text.
string GetToken(string& s);
/// Forgets the separators.
void ShutDown();
/// @}

/// @name Building; a count below 1 gives the empty text
/// @{
string Space(int count);
string Replicate(char c, int count);
string ReplStr(string_view s, int count);
/// Left-aligned in exactly that width.
string Padr(string_view s, int width, char fill);
/// Right-aligned in exactly that width; a longer text loses its end.
string Padl(string_view s, int width, char fill);
/// The first character in upper case, the others in lower case.
string CapitalizeFirst(string_view s);
int CharCount(string_view s, char c);
/// Without any occurrence of the character.
string EraseSymbol(string_view s, char c);
/// Appends the text and a blank to a zero-terminated buffer, which must have the room.
char* StrPCat(char* dest, string_view s);
/// Sets the bytes to zero.
void ClearPChar(char* bytes, Word size);
/// @}

/// @name Searching; overlapping occurrences count
/// @{

/// The n-th occurrence.
int PosNum(string_view substr, string_view s, int n);
/// The n-th occurrence at or after start.
int XPos(string_view substr, string_view s, int start, int n);
/// The n-th occurrence at or before start, going backwards; -1 starts at the end.
int BXPos(string_view substr, string_view s, int start, int n);
/// XPos, ignoring case.
int CXPos(string_view substr, string_view s, int start, int n);
/// The first occurrence, ignoring case.
int CPos(string_view substr, string_view s);
/// Whether the word occurs with no IsAlpha character next to it.
bool ContainsAsWholeWord(string_view s, string_view word);
/// @}

/// @name Replacing and splitting
/// @{

/// From left to right, without overlaps.
string ReplaceStr(string_view s, string_view pattern, string_view replacement);
string XReplaceStr(string_view s, string_view pattern, string_view replacement, bool caseSensitive);
/// What stands before the first separator, trimmed; without one, the whole text.
string GetBeforeSep(string_view separator, string_view s);
/// What follows the first separator, trimmed; without one, the whole text.
string GetAfterSep(string_view separator, string_view s);
/// @}

/// @name Comparing
/// @{

/// Case counts.
bool StartsWith(string_view prefix, string_view s);
bool XStartsWith(string_view prefix, string_view s, bool caseSensitive);
/// ASCII case is ignored.
bool EndsBy(string_view suffix, string_view s);
/// The same as EndsBy.
bool EndingBy(string_view suffix, string_view s);
/// Equal once the symbols are removed from both.
bool EqualToSymbols(string_view a, string_view b, string_view symbols);
/// Equal but for blanks.
bool EqualToSpaces(string_view a, string_view b);
/// "*" stands for any run of characters, "?" for exactly one.
bool FitToTemplate(string_view s, string_view pattern, bool caseSensitive);
/// @}

}  // namespace Lumora::KStrings
