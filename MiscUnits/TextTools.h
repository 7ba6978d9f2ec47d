#pragma once

#include <QString>
#include <QUuid>

/// Lists kept in one text, and small conversions.
namespace Lumora::Tools {

/// @name The parts of a text, separated by CR LF or by a divider
/// The count is that of the separators, plus one when the text holds anything else. An index below 0 gives the first
/// part, one beyond the last an empty text.
/// @{
int CountStrNr(const QString& text);
QString GetStrNr(const QString& text, int index);
int CountStrNrDiv(const QString& text, const QString& divider);
QString GetStrNrDiv(const QString& text, const QString& divider, int index);
/// @}

/// Also removes the occurrences that a removal brings about.
QString KillSubStr(const QString& text, const QString& sub);
/// Blanks only, no tabs.
QString KillBeginEndSpaces(const QString& text);
/// One double quote at each end.
QString KillQuotes(const QString& text);
QString IfStr(bool condition, const QString& ifTrue, const QString& ifFalse);

/// Digits without a prefix, of which the last eight count. Throws EConvertError.
int HexToInt(const QString& text);
/// Rotates the ASCII letters; applied twice it gives the text back.
QString Rot13(QString text);
/// Also rotates the digits, by five.
QString Rot13AndNumbers(QString text);
/// In code page 850, one byte per character; "?" for one that does not fit.
QByteArray OEM(const QString& text);

/// From the usual layout without braces. Throws EConvertError.
QUuid StringToGUID(const QString& text);
bool CompareGUID(const QUuid& a, const QUuid& b);

}  // namespace Lumora::Tools
