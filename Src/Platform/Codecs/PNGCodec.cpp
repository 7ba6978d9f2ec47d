#include "Platform/Codecs/PNGCodec.h"

#include "Platform/Codecs/GuardedCalls.h"
#include "Platform/Graphics/BoxReduction.h"
#include "Platform/Graphics/PixelMemory.h"
#include "Platform/Runtime/MemoryBudget.h"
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

/// The same words as for a picture of another format.
constexpr TResourceString _sInvalidPNG{"Die Daten sind kein gültiges %s-Bild."};

constexpr std::size_t BufferSize = 64 << 10;
/// What the library may allocate for one chunk besides the pixels: text, a colour profile.
constexpr png_alloc_size_t MaxChunkBytes = 8 << 20;
/// A reduced interlaced picture whose sums are larger than this counts all that it holds, even below the bound of
/// other shrinking decodes: those of a thumbnail stay below it.
constexpr Int64 SmallSums = 4 << 20;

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
            // The library's limit for a side stays: it also bounds the rows that a reduced decode holds outside the
            // budget of full-size decodes, which a picture of few rows could otherwise make huge.
            png_set_chunk_malloc_max(m_png, MaxChunkBytes);
            png_set_read_fn(m_png, this, [](png_structp png, png_bytep data, std::size_t count) {
                static_cast<TDecoder*>(png_get_io_ptr(png))->Read(data, count);
            });
            png_read_info(m_png, m_info);
        });
        // The library has refused a side of nothing or beyond its limit, so neither product nor sides overflow.
        const png_uint_32 width = png_get_image_width(m_png, m_info);
        const png_uint_32 height = png_get_image_height(m_png, m_info);
        if (std::uint64_t(width) * height > std::uint64_t(MaxImagePixels))
            throw EImageTooLarge(int(width), int(height));
        m_size = QSize(int(width), int(height));
        m_interlaced = png_get_interlace_type(m_png, m_info) != PNG_INTERLACE_NONE;
        const int depth = png_get_bit_depth(m_png, m_info);
        m_blackTransparentGrey = png_get_color_type(m_png, m_info) == PNG_COLOR_TYPE_GRAY && depth >= 2 && depth <= 8
                                 && png_get_valid(m_png, m_info, PNG_INFO_tRNS) != 0;
        return m_size;
    }

    bool Interlaced() const { return m_interlaced; }

    QImage ReadFull()
    {
        const bool transparent = SetUpNativePixels(m_interlaced);
        FullSizeDecodes::Reserve(Int64(m_size.width()) * m_size.height() * Int64(sizeof(TColor32)));
        QImage image =
            AllocateImage(m_size.width(), m_size.height(), transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        // The library spreads each pass's pixels over the rows and leaves the others as they are.
        const int passes = m_interlaced ? PNG_INTERLACE_ADAM7_PASSES : 1;
        for (int pass = 0; pass < passes; ++pass) {
            for (int y = 0; y < m_size.height(); ++y)
                ReadRow(image.scanLine(y), pass == passes - 1 && y == m_size.height() - 1);
        }
        if (m_blackTransparentGrey) {
            const std::span pixels(reinterpret_cast<TColor32*>(image.bits()), std::size_t(image.sizeInBytes() / 4));
            std::ranges::replace_if(
                pixels, [](TColor32 pixel) { return pixel >> 24 == 0; }, TColor32(0));
        }
        return image;
    }

    QImage ReadReduced(int factor)
    {
        const bool transparent = SetUpNativePixels(false);
        // Besides the sums of a row of boxes and the result, our row and the library's two of the file's pixels.
        const Int64 held = TBoxReduction::SumBytes(m_size, factor, transparent) + ReducedImageBytes(m_size, factor)
                           + Int64(m_size.width()) * (4 + 2 * 8);
        RequireDecodeBytes(held, m_size.width(), m_size.height());
        if (held > LargeReducedDecode)
            FullSizeDecodes::Reserve(held);
        TBoxReduction reduction(m_size, factor, transparent);
        std::vector<TColor32> row(static_cast<std::size_t>(m_size.width()));
        for (int y = 0; y < m_size.height(); ++y) {
            ReadRow(reinterpret_cast<png_bytep>(row.data()), y == m_size.height() - 1);
            reduction.AddRow(row);
        }
        return reduction.Take();
    }

    /// Each pass comes as rows of its own pixels, and each pixel goes into its box as it comes.
    QImage ReadReducedInterlaced(int factor)
    {
        const bool transparent = SetUpNativePixels(false);
        // Besides the sums and the result, our row and the library's two of the file's pixels, of 8 bytes at most.
        const Int64 sums = TSpreadBoxReduction::SumBytes(m_size, factor, transparent);
        const Int64 held = sums + ReducedImageBytes(m_size, factor) + Int64(m_size.width()) * (4 + 2 * 8);
        RequireDecodeBytes(held, m_size.width(), m_size.height());
        if (sums > SmallSums || held > LargeReducedDecode)
            FullSizeDecodes::Reserve(held);
        TSpreadBoxReduction reduction(m_size, factor, transparent);
        std::vector<TColor32> row(static_cast<std::size_t>(m_size.width()));
        const auto width = png_uint_32(m_size.width());
        const auto height = png_uint_32(m_size.height());
        // The library leaves out the passes that hold no pixel of a small picture.
        const auto empty = [&](int pass) {
            return PNG_PASS_COLS(width, pass) == 0 || PNG_PASS_ROWS(height, pass) == 0;
        };
        int lastPass = PNG_INTERLACE_ADAM7_PASSES - 1;
        while (empty(lastPass))
            --lastPass;
        for (int pass = 0; pass <= lastPass; ++pass) {
            if (empty(pass))
                continue;
            const std::span<const TColor32> pixels(row.data(), PNG_PASS_COLS(width, pass));
            const auto rows = png_uint_32(PNG_PASS_ROWS(height, pass));
            for (png_uint_32 y = 0; y < rows; ++y) {
                ReadRow(reinterpret_cast<png_bytep>(row.data()), pass == lastPass && y == rows - 1);
                reduction.AddPixels(int(PNG_ROW_FROM_PASS_ROW(y, pass)), int(PNG_PASS_START_COL(pass)),
                                    int(PNG_PASS_COL_OFFSET(pass)), pixels);
            }
        }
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

    /// The call for the last row also reads to the end of the image data. What fails once that row has come takes
    /// nothing from the picture: its end, the checksum of its last data, a chunk after them that is unknown.
    void ReadRow(png_bytep row, bool last)
    {
        if (!last) {
            Run([&] { png_read_row(m_png, row, nullptr); });
            return;
        }
        try {
            Run([&] { png_read_row(m_png, row, nullptr); });
        } catch (...) {
            if (!EveryRowRead())
                throw;
        }
    }

    /// The library counts the rows of the pass that it reads, and the passes, as it finishes each row.
    bool EveryRowRead() const
    {
        return png_get_current_pass_number(m_png) >= PNG_INTERLACE_ADAM7_PASSES
               || (!m_interlaced && png_get_current_row_number(m_png) >= png_uint_32(m_size.height()));
    }

    /// Every row arrives as TColor32 in memory, 8 bits a channel; with spreadPasses the pixels of an interlaced
    /// picture's passes arrive in the rows of the picture, else each pass as rows of its own. Says whether the picture
    /// has transparency.
    bool SetUpNativePixels(bool spreadPasses)
    {
        bool transparent = false;
        Run([&] {
            const png_byte colorType = png_get_color_type(m_png, m_info);
            transparent = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(m_png, m_info, PNG_INFO_tRNS) != 0;
            png_set_expand(m_png);
            png_set_scale_16(m_png);
            png_set_gray_to_rgb(m_png);
            if (spreadPasses)
                png_set_interlace_handling(m_png);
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
    QSize m_size;
    bool m_interlaced = false;
    /// Grey pictures of 2 to 8 bits have always shown their transparent value as transparent black, which a picture
    /// drawn without its alpha shows; those of 1 and 16 bits keep its grey. A reduced decode gives a box of nothing
    /// but such pixels the same black.
    bool m_blackTransparentGrey = false;
    std::jmp_buf m_exit{};
    std::exception_ptr m_streamError;
};

}  // namespace

TPNGImage DecodePNG(TStream& stream, const TNeededSize& neededSize)
{
    TDecoder decoder(stream);
    const QSize size = decoder.ReadHeader();
    const int factor = neededSize ? ReductionFactor(size, neededSize(size)) : 1;
    if (factor < 2)
        return {decoder.ReadFull(), size};
    return {decoder.Interlaced() ? decoder.ReadReducedInterlaced(factor) : decoder.ReadReduced(factor), size};
}

}  // namespace Lumora
