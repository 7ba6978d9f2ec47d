#pragma once

#include "Platform/Runtime/Numbers.h"

#include <QStringList>

// The names by which texts in documents ask for EXIF and IPTC values. Stored texts rely on their spelling.
namespace Lumora {

/// The tags that the library itself looks at.
enum TExifTagId : Word {
    tagImageWidth = 0x0100,
    tagImageLength = 0x0101,
    tagSubIFDs = 0x014A,
    tagExifOffset = 0x8769,
    tagGPSOffset = 0x8825,
    tagFlash = 0x9209,
    tagUserComment = 0x9286,
    /// Where a camera maker keeps directories of its own in the EXIF directory; tagDNGPrivateData is where it keeps
    /// them in the first one.
    tagMakerNote = 0x927C,
    /// The first and the last of the texts that Windows keeps: title, comment, author, keywords, subject.
    tagXPTitle = 0x9C9B,
    tagXPSubject = 0x9C9F,
    tagPixelXDimension = 0xA002,
    tagPixelYDimension = 0xA003,
    tagInteroperabilityOffset = 0xA005,
    tagDNGPrivateData = 0xC634
};

/// Some occur twice, as two standards have numbered the same thing.
QStringList ExifTagNames();
QStringList IPTCFieldNames();

/// @name Empty for a number that has no name
/// @{
QString ExifTagName(Word tag);
QString IPTCFieldName(int record, int dataSet);
/// @}

}  // namespace Lumora
