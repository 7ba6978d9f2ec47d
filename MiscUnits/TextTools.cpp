#include "MiscUnits/TextTools.h"

#include "Platform/Runtime/Numbers.h"
#include "Platform/Runtime/Text.h"

namespace Lumora::Tools {

namespace {

constexpr TResourceString _sNoHexNumber{"Kann %s nicht als hexadezimale Zahl interpretieren!"};

constexpr int AsciiCount = 0x80;
constexpr QStringView CodePage850AboveAscii =
    u"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜø£Ø×ƒáíóúñÑªº¿®¬½¼¡«»░▒▓│┤ÁÂÀ©╣║╗╝¢¥┐"
    u"└┴┬├─┼ãÃ╚╔╩╦╠═╬¤ðÐÊËÈıÍÎÏ┘┌█▄¦Ì▀ÓßÔÒõÕµþÞÚÛÙýÝ¯´\u00AD±‗¾¶§÷¸°¨·¹³²■\u00A0";

/// Moves the characters from first to last on by half their number.
void RotateRange(QString& text, char16_t first, char16_t last)
{
    const int count = last - first + 1;
    for (QChar& character : text) {
        if (character >= first && character <= last)
            character = char16_t(first + (character.unicode() - first + count / 2) % count);
    }
}

}  // namespace

int CountStrNr(const QString& text)
{
    return CountStrNrDiv(text, CRLF);
}

QString GetStrNr(const QString& text, int index)
{
    return GetStrNrDiv(text, CRLF, index);
}

int CountStrNrDiv(const QString& text, const QString& divider)
{
    const qsizetype rest = KillSubStr(text, divider).size();
    const qsizetype dividers = divider.isEmpty() ? 0 : (text.size() - rest) / divider.size();
    return int(dividers) + (rest > 0);
}

QString GetStrNrDiv(const QString& text, const QString& divider, int index)
{
    return (divider.isEmpty() ? QStringList{text} : text.split(divider)).value(std::max(index, 0));
}

QString KillSubStr(const QString& text, const QString& sub)
{
    QString rest;
    rest.reserve(text.size());
    for (const QChar character : text) {
        rest += character;
        if (rest.endsWith(sub))
            rest.chop(sub.size());
    }
    return rest;
}

QString KillBeginEndSpaces(const QString& text)
{
    QStringView rest = text;
    while (rest.startsWith(u' '))
        rest = rest.sliced(1);
    while (rest.endsWith(u' '))
        rest.chop(1);
    return rest.toString();
}

QString KillQuotes(const QString& text)
{
    const QString rest = text.startsWith(u'"') ? text.sliced(1) : text;
    return rest.endsWith(u'"') ? rest.chopped(1) : rest;
}

QString IfStr(bool condition, const QString& ifTrue, const QString& ifFalse)
{
    return condition ? ifTrue : ifFalse;
}

int HexToInt(const QString& text)
{
    Cardinal value = 0;
    for (const QChar character : text) {
        const qsizetype digit = QStringView(u"0123456789ABCDEF").indexOf(character.toUpper());
        if (digit < 0)
            throw EConvertError(Format(_sNoHexNumber, text.toUpper()));
        value = value << 4 | Cardinal(digit);
    }
    return int(value);
}

QString Rot13(QString text)
{
    RotateRange(text, u'A', u'Z');
    RotateRange(text, u'a', u'z');
    return text;
}

QString Rot13AndNumbers(QString text)
{
    RotateRange(text, u'0', u'9');
    return Rot13(std::move(text));
}

QByteArray OEM(const QString& text)
{
    QByteArray bytes;
    for (const QChar character : text) {
        if (character.unicode() < AsciiCount)
            bytes += character.toLatin1();
        else if (const qsizetype index = CodePage850AboveAscii.indexOf(character); index >= 0)
            bytes += char(AsciiCount + index);
        else
            bytes += '?';
    }
    return bytes;
}

QUuid StringToGUID(const QString& text)
{
    QUuid guid;
    guid.data1 = HexToInt(text.mid(0, 8));
    guid.data2 = Word(HexToInt(text.mid(9, 4)));
    guid.data3 = Word(HexToInt(text.mid(14, 4)));
    const QString bytes = text.mid(19, 4) + text.mid(24, 12);
    for (qsizetype i = 0; i < std::ssize(guid.data4); ++i)
        guid.data4[i] = Byte(HexToInt(bytes.mid(2 * i, 2)));
    return guid;
}

bool CompareGUID(const QUuid& a, const QUuid& b)
{
    return a == b;
}

}  // namespace Lumora::Tools
