/*
 * Converts text to and from bytes, splits and joins lines, matches masks and fills format
 * placeholders. EncodeText and DecodeText are a pair: the mark at the front tells that UTF-8
 * follows, and bytes without it are read as Windows-1252. FormatList scans the format and hands
 * each placeholder to FormatValue, which checks that the letter suits the type of the argument.
 */
#include "Platform/Runtime/Text.h"

#include "Platform/Runtime/Exception.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <array>

namespace Lumora {

namespace {

constexpr QByteArrayView Utf8Mark("\xEF\xBB\xBF");

// The bytes 0x80 to 0x9F; all others are the code point of the same number.
constexpr std::array<char16_t, 32> Windows1252Block{0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr bool InBlock(char16_t code)
{
    return code >= 0x80 && code < 0xA0;
}

// Takes the leading digits off the text and returns their value, 0 when there are none. The cap at
// each step prevents an overflow: "2500" goes through 2, 25 and 250 to 1000.
int TakeNumber(QStringView& text)
{
    int number = 0;
    for (; !text.isEmpty() && text.front() >= u'0' && text.front() <= u'9'; text = text.sliced(1))
        number = std::min(number * 10 + text.front().digitValue(), 1000);
    return number;
}

std::optional<QString> FormatValue(QChar kind, std::optional<int> precision, const TFormatArgument& argument)
{
    if (const auto* text = std::get_if<QString>(&argument.Value); text && kind == u's')
        return *text;
    if (const auto* number = std::get_if<qint64>(&argument.Value); number && (kind == u'd' || kind == u'x')) {
        // The sign comes off before the padding, so that the precision counts digits only: -5 with
        // "%.3d" gives "-005".
        const QString digits = QString::number(*number, kind == u'x' ? 16 : 10).toUpper().remove(u'-');
        return (*number < 0 ? "-" : "") + digits.rightJustified(precision.value_or(0), u'0');
    }
    // QString::number writes a point in every locale, so the user's separator is put in
    // afterwards. Without a precision, 2.5 gives "2.50" or "2,50".
    if (const auto* number = std::get_if<double>(&argument.Value); number && kind == u'f')
        return QString::number(*number, 'f', precision.value_or(2)).replace(u'.', QLocale().decimalPoint());
    return std::nullopt;
}

}  // namespace

QString FromWindows1252(QByteArrayView bytes)
{
    QString text = QString::fromLatin1(bytes);
    for (QChar& character : text) {
        if (InBlock(character.unicode()))
            character = Windows1252Block[character.unicode() - 0x80];
    }
    return text;
}

std::optional<QByteArray> ToWindows1252(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        // A code from 0x80 to 0x9F goes through the table although it would fit a byte: U+0081 is
        // listed and becomes 0x81, while U+0080 is not and makes the whole conversion fail.
        if (code <= 0xFF && !InBlock(code))
            *out++ = char(code);
        else if (const auto found = std::ranges::find(Windows1252Block, code); found != Windows1252Block.end())
            *out++ = char(0x80 + (found - Windows1252Block.begin()));
        else
            return std::nullopt;
    }
    return bytes;
}

QString FromUtf8OrWindows1252(QByteArrayView bytes)
{
    if (!bytes.isValidUtf8())
        return FromWindows1252(bytes);
    return QString::fromUtf8(bytes.startsWith(Utf8Mark) ? bytes.sliced(Utf8Mark.size()) : bytes);
}

QByteArray EncodeText(QStringView text)
{
    // A text whose Windows-1252 bytes begin like the mark is stored as UTF-8 too, since DecodeText
    // would otherwise misread it.
    if (auto bytes = ToWindows1252(text); bytes && !bytes->startsWith(Utf8Mark))
        return std::move(*bytes);
    return Utf8Mark.toByteArray() + text.toUtf8();
}

QString DecodeText(QByteArrayView bytes)
{
    // The decoder drops the mark itself, and only the first: a second one belongs to the text.
    return bytes.startsWith(Utf8Mark) ? QString::fromUtf8(bytes) : FromWindows1252(bytes);
}

QStringList SplitLines(QStringView text)
{
    QStringList lines;
    while (!text.isEmpty()) {
        const qsizetype length =
            std::ranges::find_if(text, [](QChar c) { return c == u'\r' || c == u'\n'; }) - text.begin();
        lines.append(text.first(length).toString());
        // CR LF is skipped as one break, so "a", CR LF, LF, "b" gives the lines "a", "" and "b".
        text = text.mid(length + (text.sliced(length).startsWith(CRLF) ? 2 : 1));
    }
    return lines;
}

QString JoinLines(const QStringList& lines)
{
    return lines.isEmpty() ? QString() : lines.join(CRLF) + CRLF;
}

// On a mismatch the latest "*" takes one more character, and matching resumes just behind it. With
// "aab" and the mask "*ab", the star first takes nothing, fails at the second "a", then takes one
// "a" and the rest fits.
bool MatchesWildcards(QStringView text, QStringView mask, qsizetype (*matchElement)(QStringView, QChar))
{
    // Only the latest "*" ever needs to take more, so there is no deep backtracking.
    qsizetype n = 0, m = 0, star = -1, starEnd = 0;
    while (n < text.size()) {
        if (m < mask.size() && mask[m] == u'*') {
            star = m++;
            starEnd = n;
        } else if (const qsizetype length = matchElement(mask.sliced(m), text[n])) {
            m += length;
            ++n;
        } else if (star >= 0) {
            m = star + 1;
            n = ++starEnd;
        } else {
            return false;
        }
    }
    // Once the text is used up, only stars may remain in the mask, as they can stand for nothing.
    return std::ranges::all_of(mask.sliced(m), [](QChar character) { return character == u'*'; });
}

QString FormatList(QStringView format, std::initializer_list<TFormatArgument> arguments)
{
    QString result;
    const TFormatArgument* next = arguments.begin();
    QStringView rest = format;
    // Each round ends on the second percent sign or on the placeholder's letter, which the loop
    // step then drops.
    for (qsizetype percent = 0; (percent = rest.indexOf(u'%')) >= 0; rest = rest.sliced(1)) {
        result += rest.first(percent);
        rest = rest.sliced(percent + 1);
        if (rest.startsWith(u'%')) {
            result += u'%';
            continue;
        }
        const int width = TakeNumber(rest);
        // Empty is not the same as 0: "%f" gives two decimals, "%.0f" none.
        std::optional<int> precision;
        if (rest.startsWith(u'.')) {
            rest = rest.sliced(1);
            precision = TakeNumber(rest);
        }
        std::optional<QString> value;
        if (!rest.isEmpty() && next != arguments.end())
            value = FormatValue(rest.front(), precision, *next++);
        if (!value)
            throw EConvertError(QString("Das Format \"%1\" passt nicht zu seinen Argumenten").arg(format));
        // The width only pads: a longer value is kept whole.
        result += value->rightJustified(width);
    }
    return result += rest;
}

QString TResourceString::Text() const
{
    // The text itself is the key of the lookup, and it is also the result when no translation is
    // found.
    return QCoreApplication::translate("Lumora", m_text);
}

}  // namespace Lumora
