#pragma once

#include "Platform/Runtime/Numbers.h"

#include <QByteArray>

#include <png.h>

namespace Lumora::Testing {

/// A PNG that the codec library writes into memory, for forms that the library's own encoder never chooses. The caller
/// sets its palette and chunks and writes its rows through Png and Info.
class TPNGWriter {
public:
    png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop Info = png_create_info_struct(Png);
    QByteArray File;

    TPNGWriter(int width, int height, int depth, int colorType, bool interlaced)
    {
        png_set_write_fn(
            Png, &File,
            [](png_structp png, png_bytep data, std::size_t count) {
                static_cast<QByteArray*>(png_get_io_ptr(png))
                    ->append(reinterpret_cast<const char*>(data), qsizetype(count));
            },
            nullptr);
        png_set_IHDR(Png, Info, png_uint_32(width), png_uint_32(height), depth, colorType,
                     interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
    }
    TPNGWriter(const TPNGWriter&) = delete;
    TPNGWriter& operator=(const TPNGWriter&) = delete;
    ~TPNGWriter() { png_destroy_write_struct(&Png, &Info); }
};

/// A chunk's checksum over its type and data.
inline Cardinal PNGChecksum(QByteArrayView bytes)
{
    Cardinal crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= Byte(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc >> 1 ^ (crc & 1 ? 0xEDB88320 : 0);
    }
    return ~crc;
}

}  // namespace Lumora::Testing
