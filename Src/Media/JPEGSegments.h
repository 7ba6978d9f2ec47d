#pragma once

#include <QByteArray>

namespace Lumora {

class TStream;
struct TExifContainer;

}  // namespace Lumora

/// The metadata segments of JPEG files as raw bytes, so that what is written is what the camera wrote. A segment
/// here begins with its two length bytes.
namespace Lumora::JPEGSegments {

/// Looks at the first few segments only. Throws EReadError when the file ends among them.
TExifContainer ReadMetadata(TStream& file);
/// Copies the whole of source, a JPEG file, with the EXIF and IPTC segments in place of its own leading ones.
void WriteWithMetadata(TStream& source, TStream& dest, const TExifContainer& metadata);

/// @name What follows the segment's signature; empty when it has another
/// @{
QByteArray TIFFData(const QByteArray& exifSegment);
QByteArray ImageResources(const QByteArray& iptcSegment);
/// @}

/// Overwrites the size that the segment states, where it states one.
void SetPictureSize(QByteArray& exifSegment, int width, int height);

}  // namespace Lumora::JPEGSegments
