#include "Platform/Codecs/TIFFCodec.h"

#include "Platform/Graphics/ImageFile.h"
#include "Platform/Graphics/PixelMemory.h"
#include "Platform/Runtime/MemoryBudget.h"
#include "Platform/Runtime/Stream.h"
#include "Platform/Runtime/Text.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <exception>
#include <memory>
#include <span>
#include <vector>

#include <tiffio.h>

namespace Lumora {

namespace {

/// The same words as for the other formats.
constexpr TResourceString _sInvalidTIFF{"Die Daten sind kein gültiges %s-Bild."};

/// What the library may allocate at once: a strip of the largest picture there may be, in 16-bit RGBA.
constexpr tmsize_t MaxSingleAllocation = tmsize_t(MaxImagePixels) * 8;
/// A reduced decode that holds more than this for a band of strips or tiles counts it against the budget.
constexpr Int64 LargeBand = Int64(16) << 20;

[[noreturn]] void Fail()
{
    throw EInvalidGraphic(Format(_sInvalidTIFF, QStringLiteral("TIFF")));
}

/// The stream as the library sees it: offsets count from where the picture begins. No exception leaves a callback;
/// the first one is kept for the caller.
struct TSource {
    TStream& Stream;
    Int64 Start;
    Int64 Size;
    std::exception_ptr StreamError;
    /// Where the library reads an uncompressed tile: in a buffer of its own it would round the size up to a whole
    /// kilobyte, and then refuse the tile for not filling the buffer. It lives as long as the handle.
    std::vector<Byte> RawTile = {};

    static tmsize_t Read(thandle_t handle, void* data, tmsize_t count)
    {
        auto& source = *static_cast<TSource*>(handle);
        try {
            return tmsize_t(source.Stream.Read(data, Int64(count)));
        } catch (...) {
            source.StreamError = std::current_exception();
            return -1;
        }
    }

    static tmsize_t Write(thandle_t, void*, tmsize_t) { return -1; }

    static toff_t Seek(thandle_t handle, toff_t offset, int origin)
    {
        auto& source = *static_cast<TSource*>(handle);
        const Int64 end = source.Start + source.Size;
        const Int64 base = origin == SEEK_SET ? source.Start : origin == SEEK_END ? end : source.Stream.Position();
        // An offset beyond any file ends up past the end, where reading gives nothing, and is not added to the base,
        // where the largest would not fit. A step back comes as an unsigned offset beyond any file.
        const auto step = Int64(offset);
        const Int64 target =
            std::clamp<Int64>(step >= 0 ? base + std::min(step, end - base) : base + step, source.Start, end);
        try {
            source.Stream.SetPosition(target);
        } catch (...) {
            source.StreamError = std::current_exception();
            return toff_t(-1);
        }
        return toff_t(target - source.Start);
    }

    static int Close(thandle_t) { return 0; }
    static toff_t FileSize(thandle_t handle) { return toff_t(static_cast<TSource*>(handle)->Size); }
    static int Map(thandle_t, void**, toff_t*) { return 0; }
    static void Unmap(thandle_t, void*, toff_t) {}

    static int Ignore(TIFF*, void*, const char*, const char*, va_list) { return 1; }
};

struct TCloseTIFF {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TTIFFHandle = std::unique_ptr<TIFF, TCloseTIFF>;

TTIFFHandle Open(TSource& source)
{
    const std::unique_ptr<TIFFOpenOptions, decltype(&TIFFOpenOptionsFree)> options(TIFFOpenOptionsAlloc(),
                                                                                   TIFFOpenOptionsFree);
    if (!options)
        throw std::bad_alloc();
    // Handlers of this handle: the global ones are shared by all threads. Failures show in the results.
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), TSource::Ignore, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), TSource::Ignore, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), MaxSingleAllocation);
    // "m": no mapping, the stream is read.
    return TTIFFHandle(TIFFClientOpenExt("picture", "rm", &source, TSource::Read, TSource::Write, TSource::Seek,
                                         TSource::Close, TSource::FileSize, TSource::Map, TSource::Unmap,
                                         options.get()));
}

/// The library's pixels hold red in the lowest byte, ours blue; premultiplied ones become straight.
void ConvertRow(std::span<const uint32_t> source, std::span<TColor32> row, bool premultiplied)
{
    for (std::size_t x = 0; x < row.size(); ++x) {
        const uint32_t pixel = source[x];
        TColor32 color = (pixel & 0xFF00FF00) | (pixel & 0xFF) << 16 | (pixel >> 16 & 0xFF);
        if (premultiplied) {
            const uint32_t alpha = pixel >> 24;
            if (alpha == 0) {
                color = 0;
            } else if (alpha < 255) {
                const auto straight = [&](uint32_t value) {
                    return std::min<uint32_t>(255, (value * 255 + alpha / 2) / alpha);
                };
                color = alpha << 24 | straight(color >> 16 & 0xFF) << 16 | straight(color >> 8 & 0xFF) << 8
                        | straight(color & 0xFF);
            }
        }
        row[x] = color;
    }
}

class TDecoder {
public:
    TDecoder(TSource& source, TIFF* tiff) : m_source(source), m_tiff(tiff) {}
    TDecoder(const TDecoder&) = delete;
    TDecoder& operator=(const TDecoder&) = delete;
    ~TDecoder()
    {
        if (m_begun)
            TIFFRGBAImageEnd(&m_image);
    }

    /// False for a kind that the library cannot give as RGBA.
    bool Begin()
    {
        // Alpha that the file holds straight would be premultiplied, which loses the colours of nearly transparent
        // pixels. Told that it is premultiplied already, the library leaves it as it is.
        uint16_t extraCount = 0;
        uint16_t* extraTypes = nullptr;
        const int firstExtra = TIFFGetField(m_tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extraTypes) && extraCount >= 1
                                   ? extraTypes[0]
                                   : -1;
        if (firstExtra == EXTRASAMPLE_UNASSALPHA) {
            std::vector<uint16_t> types(extraTypes, extraTypes + extraCount);
            types[0] = EXTRASAMPLE_ASSOCALPHA;
            m_straight = TIFFSetField(m_tiff, TIFFTAG_EXTRASAMPLES, extraCount, types.data()) != 0;
        }
        char message[1024] = {};
        if (!TIFFRGBAImageOK(m_tiff, message))
            return false;
        m_begun = TIFFRGBAImageBegin(&m_image, m_tiff, 1, message) != 0;
        Check(m_begun);
        if (m_image.width > uint32_t(INT_MAX) || m_image.height > uint32_t(INT_MAX)
            || Int64(m_image.width) * m_image.height > MaxImagePixels)
            throw EImageTooLarge(int(std::min<uint32_t>(m_image.width, INT_MAX)),
                                 int(std::min<uint32_t>(m_image.height, INT_MAX)));
        Check(m_image.width > 0 && m_image.height > 0);
        m_size = QSize(int(m_image.width), int(m_image.height));
        // Rows come as the file holds them: as with Qt's reader, the orientation is not applied.
        m_image.req_orientation = m_image.orientation;
        m_transparent = m_image.alpha != 0;
        // A sample of no stated kind after the colours is taken by the library for premultiplied alpha and left as it
        // is; Qt's reader showed it as straight alpha.
        if (firstExtra == EXTRASAMPLE_UNSPECIFIED && m_image.alpha == EXTRASAMPLE_ASSOCALPHA)
            m_straight = true;

        uint32_t band = 0;
        if (TIFFIsTiled(m_tiff)) {
            TIFFGetField(m_tiff, TIFFTAG_TILELENGTH, &band);
            m_decodeBytes = Int64(TIFFTileSize64(m_tiff));
            uint16_t compression = COMPRESSION_NONE;
            TIFFGetFieldDefaulted(m_tiff, TIFFTAG_COMPRESSION, &compression);
            if (compression == COMPRESSION_NONE && m_decodeBytes <= m_source.Size) {
                m_source.RawTile.resize(std::size_t(m_decodeBytes));
                Check(TIFFReadBufferSetup(m_tiff, m_source.RawTile.data(), tmsize_t(m_decodeBytes)) != 0);
            }
        } else {
            TIFFGetFieldDefaulted(m_tiff, TIFFTAG_ROWSPERSTRIP, &band);
            m_decodeBytes = Int64(TIFFStripSize64(m_tiff));
        }
        m_bandRows = int(std::clamp<uint32_t>(band, 1, m_image.height));
        return true;
    }

    QSize Size() const { return m_size; }

    /// The memory that reading holds besides the result: a band of RGBA rows and the library's decoded strip or tile.
    Int64 BandBytes() const { return Int64(m_bandRows) * m_size.width() * Int64(sizeof(uint32_t)) + m_decodeBytes; }

    QImage ReadFullSize()
    {
        FullSizeDecodes::Reserve(Int64(m_size.width()) * m_size.height() * Int64(sizeof(TColor32)) + BandBytes());
        QImage image = AllocateImage(m_size.width(), m_size.height(),
                                     m_transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        ReadRows([&](int y, std::span<const uint32_t> source) {
            ConvertRow(source, {reinterpret_cast<TColor32*>(image.scanLine(y)), std::size_t(m_size.width())},
                       m_transparent && !m_straight);
        });
        return image;
    }

    QImage ReadReduced(int factor)
    {
        if (BandBytes() > LargeBand)
            FullSizeDecodes::Reserve(BandBytes());
        TBoxReduction reduction(m_size, factor, m_transparent);
        std::vector<TColor32> row(std::size_t(m_size.width()));
        ReadRows([&](int, std::span<const uint32_t> source) {
            ConvertRow(source, row, m_transparent && !m_straight);
            reduction.AddRow(row);
        });
        return reduction.Take();
    }

private:
    void Check(bool success) const
    {
        if (success)
            return;
        if (m_source.StreamError)
            std::rethrow_exception(m_source.StreamError);
        Fail();
    }

    /// Band by band, each as the strips or tiles hold it, so that each is decoded once.
    template <typename Consumer>
    void ReadRows(Consumer consume)
    {
        const auto width = std::size_t(m_size.width());
        std::vector<uint32_t> band(width * std::size_t(m_bandRows));
        for (int top = 0; top < m_size.height(); top += m_bandRows) {
            const int rows = std::min(m_bandRows, m_size.height() - top);
            m_image.row_offset = top;
            m_image.col_offset = 0;
            Check(TIFFRGBAImageGet(&m_image, band.data(), m_image.width, uint32_t(rows)) != 0);
            for (int y = 0; y < rows; ++y)
                consume(top + y, std::span<const uint32_t>(band.data() + std::size_t(y) * width, width));
        }
    }

    TSource& m_source;
    TIFF* m_tiff;
    TIFFRGBAImage m_image{};
    bool m_begun = false;
    QSize m_size;
    bool m_transparent = false;
    /// Whether the library gives straight alpha.
    bool m_straight = false;
    int m_bandRows = 1;
    Int64 m_decodeBytes = 0;
};

}  // namespace

TReducedImage DecodeTIFF(TStream& stream, const TNeededSize& neededSize)
{
    TSource source{stream, stream.Position(), stream.Remaining(), nullptr};
    const TTIFFHandle tiff = Open(source);
    if (!tiff) {
        if (source.StreamError)
            std::rethrow_exception(source.StreamError);
        Fail();
    }
    TDecoder decoder(source, tiff.get());
    if (!decoder.Begin()) {
        stream.SetPosition(source.Start);
        QImage image = DecodeImage(stream, "tiff");
        const QSize size = image.size();
        return {std::move(image), size};
    }
    const QSize size = decoder.Size();
    const int factor = neededSize ? ReductionFactor(size, neededSize(size)) : 1;
    return {factor >= 2 ? decoder.ReadReduced(factor) : decoder.ReadFullSize(), size};
}

}  // namespace Lumora
