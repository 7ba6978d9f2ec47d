/*
 * Builds JPEG metadata segments byte by byte: the Exif and IPTC builders lay out a payload, and
 * JPEGSegment puts the marker and the length before it.
 */
#pragma once

#include "Tests/Support/Testing.h"

namespace Lumora::Testing {

inline QByteArray BigEndian(Cardinal value, int size)
{
    // Padding never cuts, so the value must fit: 25 in 2 bytes goes from "19" to "0019".
    return QByteArray::fromHex(QByteArray::number(value, 16).rightJustified(2 * size, '0'));
}

inline QByteArray JPEGSegment(const char* marker, const QByteArray& payload)
{
    // The length counts its own two bytes but not the marker: a payload of 10 bytes stores 12.
    return Hex(marker) + BigEndian(payload.size() + 2, 2) + payload;
}

/// Big-endian, with the width 640 as a SHORT and the height 480 as a LONG.
inline QByteArray ExifSegment(const QByteArray& date = "2004:05:06 07:08:09", Word flash = 25)
{
    // Offsets count from the "4D4D", so the date must have 19 characters: with its closing zero it
    // fills 0x80 to 0x93, and the rational follows at 0x94.
    const QByteArray tiff =
        Hex("4D4D002A 00000008"
            "0003 010F 0002 00000003 41620000  0110 0002 00000003 58310000"
            "     8769 0004 00000001 00000032  00000000"
            "0006 9003 0002 00000014 00000080  9206 0005 00000001 00000094"
            "     9209 0003 00000001")
        + BigEndian(flash, 2)
        + Hex("0000 9286 0007 0000000E 0000009C  A002 0003 00000001 02800000  A003 0004 00000001 000001E0 00000000")
        + date + Hex("00 00000005 00000002") + QByteArray("ASCII\0\0\0Gr\xFC\xDF \0", 14);
    return JPEGSegment("FFE1", QByteArray("Exif\0\0", 6) + tiff);
}

inline QByteArray IPTCSegment()
{
    // "Köln" takes five bytes in UTF-8, hence the length 0005.
    const QByteArray fields = Hex("1C0219 0001 61  1C0219 0001 62  1C025A 0005") + "Köln";
    return JPEGSegment("FFED", QByteArray("Photoshop 3.0\0"
                                          "8BIM\4\4\0\0",
                                          22)
                                   + BigEndian(fields.size(), 4) + fields);
}

}  // namespace Lumora::Testing
