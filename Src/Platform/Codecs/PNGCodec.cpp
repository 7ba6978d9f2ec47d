#include "Platform/Codecs/PNGCodec.h"

#include "Platform/Codecs/GuardedCalls.h"
#include "Platform/Graphics/BoxReduction.h"
#include "Platform/Graphics/PixelMemory.h"
#include "Platform/Runtime/Stream.h"
#include "Platform/Runtime/Text.h"

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <exception>
#include <span>
#include <vector>

#include <png.h>

namespace Lumora {

namespace {

/// The same words as for a PNG that is decoded in full.
constexpr TResourceString _sInvalidPNG{"Die Daten sind kein gültiges %s-Bild."};

constexpr std::size_t BufferSize = 64 << 10;
/// What the library may allocate for one chunk besides the pixels: text, a colour profile.
constexpr png_alloc_size_t MaxChunkBytes = 8 << 20;

class TDecoder {
public:
    explicit TDecoder(TStream& stream) : m_stream(stream) {}

    TDecoder(const TDecoder&) = delete;
    TDecoder& operator=(const TDecoder&) = delete;
    ~TDecoder() { png_destroy_read_struct(&m_png, &m_info, nullptr); }

    QSize ReadHeader()
    {
        Run([this] {
            m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, Fail, [](png_structp, png_const_charp) {});
            if (!m_png)
                std::longjmp(m_exit, 1);
            m_info = png_create_info_struct(m_png);
            if (!m_info)
                png_error(m_png, "out of memory");
            // The library's limit for a side stays, as in a full decode: it also bounds the rows that this decode
            // holds outside the budget of full-size decodes, which a picture of few rows could otherwise make huge.
            png_set_chunk_malloc_max(m_png, MaxChunkBytes);
            png_set_read_fn(m_png, this, [](png_structp png, png_bytep data, std::size_t count) {
                static_cast<TDecoder*>(png_get_io_ptr(png))->Read(data, count);
            });
            png_read_info(m_png, m_info);
        });
        const QSize size(int(png_get_image_width(m_png, m_info)), int(png_get_image_height(m_png, m_info)));
        if (Int64(size.width()) * size.height() > MaxImagePixels)
            throw EImageTooLarge(size.width(), size.height());
        return size;
    }

    bool Interlaced() const { return png_get_interlace_type(m_png, m_info) != PNG_INTERLACE_NONE; }

    QImage ReadReduced(int factor)
    {
        const bool transparent = SetUpNativePixels();
        const int sourceWidth = int(png_get_image_width(m_png, m_info));
        const int sourceHeight = int(png_get_image_height(m_png, m_info));
        TBoxReduction reduction({sourceWidth, sourceHeight}, factor, transparent);
        std::vector<TColor32> row(static_cast<std::size_t>(sourceWidth));
        for (int y = 0; y < sourceHeight; ++y) {
            png_bytep bytes = reinterpret_cast<png_bytep>(row.data());
            Run([&] { png_read_row(m_png, bytes, nullptr); });
            reduction.AddRow(row);
        }
        Run([this] { png_read_end(m_png, nullptr); });
        return reduction.Take();
    }

private:
    [[noreturn]] static void Fail(png_structp png, png_const_charp)
    {
        std::longjmp(static_cast<TDecoder*>(png_get_error_ptr(png))->m_exit, 1);
    }

    /// Runs calls into the library. An error jumps out of them, so they must hold nothing that needs destroying.
    template <typename Calls>
    void Run(Calls calls)
    {
        RunGuardedCalls(m_exit, m_streamError, calls,
                        [&] { return EInvalidGraphic(Format(_sInvalidPNG, QStringLiteral("PNG"))); });
    }

    /// Every row arrives as TColor32 in memory, 8 bits a channel. Says whether the picture has transparency.
    bool SetUpNativePixels()
    {
        bool transparent = false;
        Run([&] {
            const png_byte colorType = png_get_color_type(m_png, m_info);
            transparent = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(m_png, m_info, PNG_INFO_tRNS) != 0;
            png_set_expand(m_png);
            png_set_scale_16(m_png);
            png_set_gray_to_rgb(m_png);
            if constexpr (std::endian::native == std::endian::little) {
                png_set_bgr(m_png);
                png_set_filler(m_png, 0xFF, PNG_FILLER_AFTER);
            } else {
                png_set_swap_alpha(m_png);
                png_set_filler(m_png, 0xFF, PNG_FILLER_BEFORE);
            }
            png_read_update_info(m_png, m_info);
            if (png_get_rowbytes(m_png, m_info) != png_get_image_width(m_png, m_info) * sizeof(TColor32))
                png_error(m_png, "unexpected row size");
        });
        return transparent;
    }

    /// From inside a callback, which no exception may leave.
    void Read(png_bytep data, std::size_t count)
    {
        while (count > 0) {
            if (m_next == m_end) {
                Int64 read = 0;
                try {
                    read = m_stream.Read(m_buffer.data(), Int64(m_buffer.size()));
                } catch (...) {
                    m_streamError = std::current_exception();
                }
                if (read <= 0)
                    png_error(m_png, "data ends too early");
                m_next = 0;
                m_end = std::size_t(read);
            }
            const std::size_t part = std::min(count, m_end - m_next);
            std::memcpy(data, m_buffer.data() + m_next, part);
            data += part;
            count -= part;
            m_next += part;
        }
    }

    TStream& m_stream;
    std::vector<Byte> m_buffer = std::vector<Byte>(BufferSize);
    std::size_t m_next = 0;
    std::size_t m_end = 0;
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
    std::jmp_buf m_exit{};
    std::exception_ptr m_streamError;
};

}  // namespace

std::optional<QImage> DecodeReducedPNG(TStream& stream, const TNeededSize& neededSize)
{
    const Int64 start = stream.Position();
    TDecoder decoder(stream);
    const QSize size = decoder.ReadHeader();
    const int factor = ReductionFactor(size, neededSize(size));
    if (factor < 2 || decoder.Interlaced()) {
        stream.SetPosition(start);
        return std::nullopt;
    }
    return decoder.ReadReduced(factor);
}

}  // namespace Lumora
