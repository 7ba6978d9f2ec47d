#pragma once

#include <QByteArray>
#include <QImage>

namespace Lumora {

class TStream;

/// Decodes a file of exactly the named one of Qt's formats: its first picture, or the largest of an icon file. PNGs are
/// read by our own decoder, and here they are refused. Throws EInvalidGraphic, also for a file that is cut short, or
/// EImageTooLarge.
QImage DecodeImage(const QByteArray& file, const char* format);
/// The same for the rest of the stream.
QImage DecodeImage(TStream& stream, const char* format);

/// Throws EInvalidGraphic for an empty image and for a format that Qt only reads.
QByteArray EncodeImage(const QImage& image, const char* format);

}  // namespace Lumora
