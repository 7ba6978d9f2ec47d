#pragma once

#include "Platform/Graphics/Graphic.h"

#include <QImage>

#include <functional>

namespace Lumora {

class TStream;

/// @name Encoder settings; the ordinals are stored in documents
/// @{
enum TIOJPEGColorspace : Byte { ioJPEG_RGB, ioJPEG_GRAYLEV, ioJPEG_YCbCr, ioJPEG_CMYK, ioJPEG_YCbCrK };
enum TIOJPEGDctMethod : Byte { ioJPEG_ISLOW, ioJPEG_IFAST, ioJPEG_FLOAT };
enum TIOJPEGScale : Byte { ioJPEG_AUTOCALC, ioJPEG_FULLSIZE, ioJPEG_HALF, ioJPEG_QUARTER, ioJPEG_EIGHTH };
/// @}

struct TJPEGOptions {
    TIOJPEGColorspace ColorSpace = ioJPEG_YCbCr;
    /// 1 .. 100
    int Quality = 75;
    TIOJPEGDctMethod DCTMethod = ioJPEG_ISLOW;
    bool OptimalHuffman = false;
    /// 0 .. 100
    int Smooth = 0;
    bool Progressive = false;
};

struct TJPEGHeader {
    QSize Size;
    TIOJPEGColorspace ColorSpace = ioJPEG_YCbCr;
    bool Progressive = false;
};

/// Is told the picture's full size and answers with the factor to shrink it by: 1, 2, 4 or 8.
using TJPEGScaleChoice = std::function<int(QSize fullSize)>;

/// @name JPEG files
/// Readers begin at the stream's position and may read beyond the picture's end. Data that is no JPEG or is cut
/// short throws EInvalidGraphic; a picture with flaws in the middle is decoded as well as it can be.
/// @{
TJPEGHeader ReadJPEGHeader(TStream& stream);
/// An RGB32 image. Shrinking rounds the size up.
QImage DecodeJPEG(TStream& stream, const TJPEGScaleChoice& chooseScale = {});
/// Alpha is ignored. Calls progress after each band of rows.
void EncodeJPEG(TStream& stream, const QImage& image, const TJPEGOptions& options,
                const std::function<void()>& progress = {});
/// @}

}  // namespace Lumora
