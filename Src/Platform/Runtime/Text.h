#pragma once

#include <QByteArray>
#include <QStringList>

#include <concepts>
#include <initializer_list>
#include <optional>
#include <variant>

namespace Lumora {

/// The line break of every text inside a document.
inline constexpr QLatin1String CRLF("\r\n");

/// @name Encodings
/// In Windows-1252 the five unassigned bytes stand for the code points of the same number.
/// @{
QString FromWindows1252(QByteArrayView bytes);
/// Nothing when a character does not fit.
std::optional<QByteArray> ToWindows1252(QStringView text);
/// For texts from other programs: UTF-8 (its mark dropped) when the bytes are valid UTF-8, else Windows-1252.
QString FromUtf8OrWindows1252(QByteArrayView bytes);

/// The stored form of a text: Windows-1252 when it fits, otherwise EF BB BF followed by UTF-8.
QByteArray EncodeText(QStringView text);
QString DecodeText(QByteArrayView bytes);
/// @}

/// The lines of a text, broken at CR LF, CR or LF. A break at the very end starts no further line.
QStringList SplitLines(QStringView text);
/// Every line followed by CR LF.
QString JoinLines(const QStringList& lines);

/// Equality ignoring case.
inline bool SameText(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

/// "*" stands for any run of characters. For the rest of the mask, which may be empty, matchElement tells how long its
/// first element is when the character matches that, else 0.
bool MatchesWildcards(QStringView text, QStringView mask, qsizetype (*matchElement)(QStringView rest, QChar character));

/// A value for a placeholder of Format.
struct TFormatArgument {
    TFormatArgument(const std::convertible_to<QString> auto& text) : Value(QString(text)) {}
    TFormatArgument(std::integral auto number) : Value(qint64(number)) {}
    TFormatArgument(std::floating_point auto number) : Value(double(number)) {}

    std::variant<QString, qint64, double> Value;
};

QString FormatList(QStringView format, std::initializer_list<TFormatArgument> arguments);

/// Fills the placeholders %s, %d, %x and %f in order; "%%" is a percent sign. A width pads with blanks on the left
/// ("%2d"); a precision is the least number of digits ("%.3d") or the number of decimals, which follow the user's
/// decimal separator. Throws EConvertError when the arguments do not match.
template <typename... Arguments>
QString Format(const QString& format, const Arguments&... arguments)
{
    return FormatList(format, {arguments...});
}

/// A text that users see. It is looked up at every use, so it follows a translator that the host installs later.
class TResourceString {
public:
    constexpr explicit TResourceString(const char* text) : m_text(text) {}

    QString Text() const;
    operator QString() const { return Text(); }

private:
    const char* m_text;
};

}  // namespace Lumora
