#pragma once

#include "Platform/Codecs/MetadataNames.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace Lumora {

struct TExifTag {
    QString Name;
    QString Description;
    /// As people read it, with its unit.
    QString Value;
};

struct TIPTCRecord {
    QString Name;
    QString Value;
};

/// What a picture's EXIF and IPTC data say. Damaged data gives fewer values or none.
struct TImageData {
    /// When the picture was taken, else when it was changed: "YYYY:MM:DD HH:MM:SS".
    QString DateTime;
    QString CameraMake;
    QString CameraModel;
    QString Comment;
    /// @name -1 when absent
    /// @{
    int Width = -1;
    int Height = -1;
    int Flash = -1;
    /// @}

    /// In reading order, without the camera maker's private ones.
    std::vector<TExifTag> Tags;
    /// Those that IPTCFieldNames names.
    std::vector<TIPTCRecord> IPTCRecords;

    TImageData() = default;
    /// From the TIFF data of an EXIF segment and the image resources of an APP13 segment; either may be empty. TIFF
    /// data longer than a segment holds gives no values.
    TImageData(const QByteArray& tiffData, const QByteArray& imageResources);

    /// @name Values by name, ignoring case; empty when absent
    /// @{
    QString LookupTag(QStringView name) const;
    /// A field that repeats, such as the keywords, gives all its values with commas between.
    QString LookupIPTC(QStringView name) const;
    /// @}
};

}  // namespace Lumora
