#include "Platform/Codecs/JPEGCodec.h"

#include "Platform/Codecs/GuardedCalls.h"
#include "Platform/Codecs/JPEGCoefficients.h"
#include "Platform/Graphics/PixelMemory.h"
#include "Platform/Runtime/MemoryBudget.h"
#include "Platform/Runtime/Stream.h"
#include "Platform/Runtime/Text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <exception>
#include <span>
#include <vector>

#include <jpeglib.h>
// Needs the header above.
#include <jerror.h>

namespace Lumora {

namespace {

constexpr TResourceString _sJPEGError{"JPEG-Fehler: %s"};

constexpr std::size_t BufferSize = 64 << 10;
constexpr int BandHeight = 64;
/// Every scan passes over the whole picture, so a file of thousands could keep the decoder busy for hours.
constexpr int MaxScans = 500;
/// In the order of TIOJPEGColorspace.
constexpr std::array ColorSpaces{JCS_RGB, JCS_GRAYSCALE, JCS_YCbCr, JCS_CMYK, JCS_YCCK};
/// The bytes of a TColor32 in memory.
constexpr J_COLOR_SPACE NativePixels = std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;

/// The library keeps a few rows of blocks around the one it smooths when a picture's scans leave coefficients out.
constexpr int MostRowsAround = 5;
/// What the library allocates besides the picture, its rows and its coefficients: tables, state and the stream's
/// buffer.
constexpr Int64 FixedBytes = Int64(BufferSize) + (Int64(64) << 10);

Int64 RoundUp(Int64 value, Int64 unit)
{
    return (value + unit - 1) / unit * unit;
}

/// Blocks as the library allocates them for a whole component: in rows and columns of whole sampling units.
Int64 BlockColumns(const jpeg_component_info& component)
{
    return RoundUp(component.width_in_blocks, component.h_samp_factor);
}

Int64 BlockRows(const jpeg_component_info& component)
{
    return RoundUp(component.height_in_blocks, component.v_samp_factor);
}

/// What both directions share: the stream, and the way from the C library's error exit to an exception.
class TSession {
protected:
    explicit TSession(TStream& stream) : m_stream(stream)
    {
        jpeg_std_error(&m_errors);
        m_errors.error_exit = [](j_common_ptr info) {
            auto& self = *static_cast<TSession*>(info->client_data);
            info->err->format_message(info, self.m_message.data());
            std::longjmp(self.m_exit, 1);
        };
        m_errors.emit_message = [](j_common_ptr, int) {};
    }

    template <typename Info>
    void Attach(Info& info)
    {
        info.err = &m_errors;
        info.client_data = this;
    }

    /// Runs calls into the library. An error jumps out of them, so they must hold nothing that needs destroying.
    template <typename Calls>
    void Run(Calls calls)
    {
        RunGuardedCalls(m_exit, m_streamError, calls,
                        [&] { return EInvalidGraphic(Format(_sJPEGError, QString::fromLatin1(m_message.data()))); });
    }

    /// Uses the stream from inside a callback, which no exception may leave.
    template <typename Transfer>
    void UseStream(Transfer transfer)
    {
        try {
            transfer();
            return;
        } catch (...) {
            m_streamError = std::current_exception();
        }
        std::longjmp(m_exit, 1);
    }

    TStream& m_stream;
    std::vector<JOCTET> m_buffer = std::vector<JOCTET>(BufferSize);
    jpeg_error_mgr m_errors{};

private:
    std::jmp_buf m_exit{};
    std::array<char, JMSG_LENGTH_MAX> m_message{};
    std::exception_ptr m_streamError;
};

/// With the Adobe segment the four channels are stored inverted, which makes them amounts of light.
void InksToColors(std::span<TColor32> pixels, bool inverted)
{
    for (TColor32& pixel : pixels) {
        const auto [red, green, blue, white] = std::bit_cast<std::array<Byte, 4>>(inverted ? pixel : ~pixel);
        pixel = Color32(MultiplyAlpha(red, white), MultiplyAlpha(green, white), MultiplyAlpha(blue, white));
    }
}

TColor32 ColorToInvertedInks(TColor32 color)
{
    return std::bit_cast<TColor32>(
        std::array<Byte, 4>{Byte(RedComponent(color)), Byte(GreenComponent(color)), Byte(BlueComponent(color)), 255});
}

class TDecoder : TSession {
public:
    explicit TDecoder(TStream& stream) : TSession(stream), m_fileSize(stream.Remaining())
    {
        Attach(m_info);
        m_errors.emit_message = [](j_common_ptr info, int) { Of(info).CheckMessage(); };
        m_progress.progress_monitor = [](j_common_ptr info) {
            if (Of(info).m_info.input_scan_number > MaxScans)
                ERREXIT(info, JERR_BAD_PROGRESSION);
        };
        m_source.init_source = m_source.term_source = [](j_decompress_ptr) {};
        m_source.fill_input_buffer = [](j_decompress_ptr info) { return Of(info).Fill(); };
        m_source.skip_input_data = [](j_decompress_ptr info, long count) { Of(info).Skip(count); };
        m_source.resync_to_restart = jpeg_resync_to_restart;
    }

    TDecoder(const TDecoder&) = delete;
    TDecoder& operator=(const TDecoder&) = delete;

    ~TDecoder() { jpeg_destroy_decompress(&m_info); }

    TJPEGHeader ReadHeader()
    {
        Run([this] {
            jpeg_create_decompress(&m_info);
            m_info.src = &m_source;
            m_info.progress = &m_progress;
            jpeg_read_header(&m_info, TRUE);
            // Huffman codes give each block of pixels at least one bit, so a header that claims more is not believed.
            // Arithmetic coding spends far less on a flat block; there the pixel limit and the decoder judge.
            if (!m_info.arith_code && Int64(m_info.image_width) * m_info.image_height / DCTSIZE2 > m_fileSize * 8)
                ERREXIT(&m_info, JERR_INPUT_EOF);
            if (std::ranges::count(ColorSpaces, m_info.jpeg_color_space) == 0)
                ERREXIT(&m_info, JERR_BAD_J_COLORSPACE);
        });
        const QSize size(int(m_info.image_width), int(m_info.image_height));
        if (Int64(size.width()) * size.height() > MaxImagePixels)
            throw EImageTooLarge(size.width(), size.height());
        const auto colorSpace = std::ranges::find(ColorSpaces, m_info.jpeg_color_space) - ColorSpaces.begin();
        return {size, TIOJPEGColorspace(colorSpace), m_info.progressive_mode != 0};
    }

    QImage ReadPixels(int factor)
    {
        const bool inks = m_info.num_components == 4;
        m_info.out_color_space = inks ? JCS_CMYK : NativePixels;
        m_info.scale_num = 1;
        m_info.scale_denom = factor;
        bool buffered = false;
        Run([&] {
            jpeg_calc_output_dimensions(&m_info);
            buffered = jpeg_has_multiple_scans(&m_info);
        });
        m_packing = buffered && factor > 1 && !m_info.arith_code;

        // A picture that is read scan by scan holds its coefficients beside its pixels, at every size; a reduced
        // decode of any other is small beside a full one, and counts only once it is large, as the player's JPEGs
        // are nearly all reduced.
        const Int64 pixels = Int64(m_info.output_width) * m_info.output_height * Int64(sizeof(TColor32));
        const Int64 held = pixels + RowBytes() + (buffered ? CoefficientBytes() : 0);
        RequireDecodeBytes(held, int(m_info.image_width), int(m_info.image_height));
        if (buffered || (factor > 1 && held > LargeReducedDecode))
            FullSizeDecodes::Reserve(held);
        else if (factor == 1)
            FullSizeDecodes::Reserve(pixels);
        if (m_packing) {
            m_libraryRequest = m_info.mem->request_virt_barray;
            m_libraryAccess = m_info.mem->access_virt_barray;
            m_info.mem->request_virt_barray = [](j_common_ptr info, int pool, boolean preZero, JDIMENSION columns,
                                                 JDIMENSION rows, JDIMENSION mostRows) {
                return Of(info).RequestCoefficients(pool, preZero, columns, rows, mostRows);
            };
            m_info.mem->access_virt_barray = [](j_common_ptr info, jvirt_barray_ptr array, JDIMENSION start,
                                                JDIMENSION count, boolean writable) {
                return Of(info).AccessCoefficients(array, start, count, writable);
            };
        }
        Run([this] { jpeg_start_decompress(&m_info); });

        QImage image = AllocateImage(int(m_info.output_width), int(m_info.output_height), QImage::Format_RGB32);
        std::vector<JSAMPROW> rows(image.height());
        for (int y = 0; y < image.height(); ++y)
            rows[y] = image.scanLine(y);
        Run([&] {
            while (m_info.output_scanline < m_info.output_height) {
                jpeg_read_scanlines(&m_info, &rows[m_info.output_scanline],
                                    m_info.output_height - m_info.output_scanline);
            }
        });
        if (inks) {
            InksToColors({reinterpret_cast<TColor32*>(image.bits()), std::size_t(image.width()) * image.height()},
                         m_info.saw_Adobe_marker);
        }
        return image;
    }

private:
    static TDecoder& Of(auto* info) { return static_cast<TDecoder&>(*static_cast<TSession*>(info->client_data)); }

    boolean Fill()
    {
        UseStream([this] { m_source.bytes_in_buffer = m_stream.Read(m_buffer.data(), BufferSize); });
        if (m_source.bytes_in_buffer == 0) {
            // A single scan may be complete although the end marker is missing; CheckMessage finds out.
            if (m_info.output_height == 0 || jpeg_has_multiple_scans(&m_info))
                ERREXIT(&m_info, JERR_INPUT_EOF);
            m_buffer[0] = 0xFF;
            m_buffer[1] = JPEG_EOI;
            m_source.bytes_in_buffer = 2;
        }
        m_source.next_input_byte = m_buffer.data();
        return TRUE;
    }

    void Skip(Int64 count)
    {
        const Int64 buffered = std::clamp<Int64>(count, 0, Int64(m_source.bytes_in_buffer));
        m_source.next_input_byte += buffered;
        m_source.bytes_in_buffer -= buffered;
        if (count > buffered)
            UseStream([&] { m_stream.Seek(count - buffered, soCurrent); });
    }

    /// What the library holds besides the picture and its coefficients, as much as it may be: a few rows of blocks of
    /// each component, at the most that the sampling asks for, with their upsampled rows.
    Int64 RowBytes() const
    {
        const Int64 rows = 4 * Int64(m_info.max_v_samp_factor) * DCTSIZE;
        const Int64 width = Int64(m_info.output_width) + 2 * DCTSIZE * m_info.max_h_samp_factor;
        return FixedBytes + m_info.num_components * rows * width;
    }

    /// What the coefficients of the whole picture will take, packed as far as the decode allows.
    Int64 CoefficientBytes() const
    {
        Int64 bytes = 0;
        for (const jpeg_component_info& component : std::span(m_info.comp_info, m_info.num_components)) {
            const TCoefficientSet kept = m_packing ? PackedCoefficients(component.DCT_scaled_size) : AllCoefficients;
            const Int64 columns = BlockColumns(component);
            const Int64 rows = BlockRows(component);
            bytes += kept == AllCoefficients
                         ? columns * rows * Int64(sizeof(JBLOCK))
                         : TPackedCoefficients::Bytes(columns, rows, MostRowsAround * component.v_samp_factor, kept);
        }
        return bytes;
    }

    /// The library asks for the components in their order; one whose transform reads all its coefficients keeps them
    /// in the library's own array.
    jvirt_barray_ptr RequestCoefficients(int pool, boolean preZero, JDIMENSION columns, JDIMENSION rows,
                                         JDIMENSION mostRows)
    {
        const int index = m_requests++;
        const jpeg_component_info* component = index < m_info.num_components ? &m_info.comp_info[index] : nullptr;
        const TCoefficientSet kept = component ? PackedCoefficients(component->DCT_scaled_size) : AllCoefficients;
        if (kept == AllCoefficients || columns != BlockColumns(*component) || rows != BlockRows(*component)) {
            return m_libraryRequest(reinterpret_cast<j_common_ptr>(&m_info), pool, preZero, columns, rows, mostRows);
        }
        TPackedCoefficients& packed = m_packed[index];
        if (!packed.Allocate(columns, rows, JDIMENSION(component->v_samp_factor), mostRows, kept))
            ERREXIT(&m_info, JERR_OUT_OF_MEMORY);
        return reinterpret_cast<jvirt_barray_ptr>(&packed);
    }

    JBLOCKARRAY AccessCoefficients(jvirt_barray_ptr array, JDIMENSION start, JDIMENSION count, boolean writable)
    {
        const auto own = std::ranges::find_if(
            m_packed, [&](auto& packed) { return reinterpret_cast<jvirt_barray_ptr>(&packed) == array; });
        if (own == m_packed.end())
            return m_libraryAccess(reinterpret_cast<j_common_ptr>(&m_info), array, start, count, writable);
        if (Int64(start) + count > own->Rows() || count > own->WindowRows())
            ERREXIT(&m_info, JERR_BAD_VIRTUAL_ACCESS);
        // A progressive scan of DC coefficients has none other.
        const bool dcOnly = m_info.progressive_mode && m_info.Ss == 0;
        return reinterpret_cast<JBLOCKARRAY>(own->Access(start, count, writable != 0, dcOnly));
    }

    /// The library only warns when the data ends before the picture does, and makes up the rest.
    void CheckMessage()
    {
        const bool needsData = m_errors.msg_code == JWRN_HIT_MARKER || m_errors.msg_code == JWRN_MUST_RESYNC;
        if (needsData && m_info.unread_marker == JPEG_EOI)
            ERREXIT(&m_info, JERR_INPUT_EOF);
    }

    Int64 m_fileSize;
    jpeg_decompress_struct m_info{};
    jpeg_source_mgr m_source{};
    jpeg_progress_mgr m_progress{};
    bool m_packing = false;
    int m_requests = 0;
    std::array<TPackedCoefficients, MAX_COMPONENTS> m_packed;
    decltype(jpeg_memory_mgr::request_virt_barray) m_libraryRequest = nullptr;
    decltype(jpeg_memory_mgr::access_virt_barray) m_libraryAccess = nullptr;
};

class TEncoder : TSession {
public:
    explicit TEncoder(TStream& stream) : TSession(stream)
    {
        Attach(m_info);
        m_destination.init_destination = [](j_compress_ptr info) { Of(info).Flush(0); };
        m_destination.empty_output_buffer = [](j_compress_ptr info) { return Of(info).Flush(BufferSize); };
        m_destination.term_destination = [](j_compress_ptr info) {
            Of(info).Flush(BufferSize - info->dest->free_in_buffer);
        };
    }

    ~TEncoder() { jpeg_destroy_compress(&m_info); }

    void Write(const TBitmap32& pixels, const TJPEGOptions& options, const std::function<void()>& progress)
    {
        Run([&] { Start(pixels, options); });
        std::vector<TColor32> row(pixels.Width());
        for (int y = 0; y < pixels.Height(); ++y) {
            const std::span source(pixels.ConstScanLine(y), row.size());
            if (m_info.in_color_space == JCS_CMYK)
                std::ranges::transform(source, row.begin(), ColorToInvertedInks);
            else
                std::ranges::copy(source, row.begin());
            auto* samples = reinterpret_cast<JSAMPROW>(row.data());
            Run([&] { jpeg_write_scanlines(&m_info, &samples, 1); });
            if (progress && y % BandHeight == 0)
                progress();
        }
        Run([this] { jpeg_finish_compress(&m_info); });
    }

private:
    static TEncoder& Of(j_compress_ptr info)
    {
        return static_cast<TEncoder&>(*static_cast<TSession*>(info->client_data));
    }

    void Start(const TBitmap32& pixels, const TJPEGOptions& options)
    {
        jpeg_create_compress(&m_info);
        m_info.dest = &m_destination;
        m_info.image_width = pixels.Width();
        m_info.image_height = pixels.Height();
        m_info.input_components = sizeof(TColor32);
        m_info.in_color_space = options.ColorSpace >= ioJPEG_CMYK ? JCS_CMYK : NativePixels;
        jpeg_set_defaults(&m_info);
        jpeg_set_colorspace(&m_info, ColorSpaces[std::min(options.ColorSpace, ioJPEG_YCbCrK)]);
        jpeg_set_quality(&m_info, std::clamp(options.Quality, 1, 100), TRUE);
        m_info.dct_method = std::array{JDCT_ISLOW, JDCT_IFAST, JDCT_FLOAT}[std::min(options.DCTMethod, ioJPEG_FLOAT)];
        m_info.optimize_coding = options.OptimalHuffman;
        m_info.smoothing_factor = std::clamp(options.Smooth, 0, 100);
        if (options.Progressive)
            jpeg_simple_progression(&m_info);
        jpeg_start_compress(&m_info, TRUE);
    }

    boolean Flush(std::size_t count)
    {
        UseStream([&] { m_stream.WriteBuffer(m_buffer.data(), Int64(count)); });
        m_destination.next_output_byte = m_buffer.data();
        m_destination.free_in_buffer = BufferSize;
        return TRUE;
    }

    jpeg_compress_struct m_info{};
    jpeg_destination_mgr m_destination{};
};

}  // namespace

TJPEGHeader ReadJPEGHeader(TStream& stream)
{
    return TDecoder(stream).ReadHeader();
}

QImage DecodeJPEG(TStream& stream, const TJPEGScaleChoice& chooseScale)
{
    TDecoder decoder(stream);
    const QSize size = decoder.ReadHeader().Size;
    return decoder.ReadPixels(chooseScale ? chooseScale(size) : 1);
}

void EncodeJPEG(TStream& stream, const QImage& image, const TJPEGOptions& options,
                const std::function<void()>& progress)
{
    TEncoder(stream).Write(TBitmap32(image), options, progress);
}

}  // namespace Lumora
