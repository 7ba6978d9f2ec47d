#pragma once

#include "Platform/Codecs/JPEGCodec.h"
#include "Platform/Graphics/Bitmap.h"
#include "Platform/Runtime/Stream.h"

#include <gmock/gmock.h>

namespace Lumora::Testing {

/// A JPEG file of one colour.
inline QByteArray JPEGFile(int width, int height, TColor32 color = clRed32, const TJPEGOptions& options = {})
{
    TMemoryStream file;
    EncodeJPEG(file, TBitmap32(width, height, color).Image(), options);
    return file.Data();
}

/// Matches a TColor that lossy compression has left close to the given one.
MATCHER_P(IsAbout, color, "")
{
    return std::ranges::all_of(std::array{0, 8, 16}, [&](int shift) {
        return std::abs((arg >> shift & 0xFF) - (color >> shift & 0xFF)) <= 8;
    });
}

inline QSize SizeOf(const TGraphic& graphic)
{
    return {graphic.Width(), graphic.Height()};
}

}  // namespace Lumora::Testing
