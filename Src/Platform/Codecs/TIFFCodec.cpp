#include "Platform/Codecs/TIFFCodec.h"

#include "Platform/Graphics/ImageFile.h"
#include "Platform/Graphics/PixelMemory.h"
#include "Platform/Runtime/MemoryBudget.h"
#include "Platform/Runtime/Stream.h"
#include "Platform/Runtime/Text.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstring>
#include <exception>
#include <memory>
#include <numeric>
#include <span>
#include <vector>

#include <tiffio.h>

namespace Lumora {

namespace {

/// The same words as for the other formats.
constexpr TResourceString _sInvalidTIFF{"Die Daten sind kein gültiges %s-Bild."};

/// What the library may allocate at once. What it allocates for a picture is counted with the rest of the decode,
/// which never holds more than this.
constexpr tmsize_t MaxSingleAllocation = tmsize_t(MaxDecodeBytes);
/// A reduced decode that holds more than this for a band of strips or tiles counts it against the budget.
constexpr Int64 LargeBand = Int64(16) << 20;
/// About what a band of rows from strips holds, both as the file's samples and as RGBA: small enough to stay in the
/// cache, large enough that the work for each band is nothing beside its pixels.
constexpr Int64 BandTarget = Int64(1) << 20;
/// Strips of no more than this, for all planes together, are decoded whole: Deflate is several times faster so than row
/// by row. Larger ones are read a few rows at a time.
constexpr Int64 WholeStripBytes = Int64(4) << 20;
/// The coefficients of a JPEG strip or tile up to this are counted without a look at its scans.
constexpr Int64 SmallCoefficients = Int64(4) << 20;
/// Where the first scan of a JPEG strip or tile is looked for.
constexpr Int64 JPEGHeaderBytes = Int64(256) << 10;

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

/// The largest strip or tile that the file holds, as far as the stream reaches: what the library reads it into.
Int64 LargestRawBytes(TIFF* tiff, Int64 streamSize)
{
    const uint32_t count = TIFFIsTiled(tiff) ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
    uint64_t largest = 0;
    for (uint32_t i = 0; i < count && largest < uint64_t(streamSize); ++i)
        largest = std::max(largest, TIFFGetStrileByteCount(tiff, i));
    return Int64(std::min<uint64_t>(largest, uint64_t(streamSize)));
}

/// Whether the JPEG stream that begins so keeps components or coefficients for later scans, as a progressive one
/// does: the codec library then holds every coefficient of the strip or tile until the last scan. A header that cannot
/// be read to its first scan may be one.
bool HasLaterScans(std::span<const Byte> data)
{
    if (data.size() < 2 || data[0] != 0xFF || data[1] != 0xD8)
        return false;  // the codec library refuses it before it allocates
    bool progressive = false;
    int frameComponents = 0;
    for (std::size_t at = 2; at + 4 < data.size();) {
        if (data[at] != 0xFF)
            return true;
        const Byte marker = data[at + 1];
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0xDA)
            return progressive || data[at + 4] < frameComponents;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && at + 9 < data.size()) {
            progressive = (marker & 0x03) == 0x02;
            frameComponents = data[at + 9];
        }
        at += 2 + (std::size_t(data[at + 2]) << 8 | data[at + 3]);
    }
    return true;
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
        m_rawBytes = LargestRawBytes(m_tiff, m_source.Size);
        if (TIFFIsTiled(m_tiff))
            LayOutTiles();
        else
            LayOutStrips();
        m_decodeBytes += CoefficientBytes();
        return true;
    }

    QSize Size() const { return m_size; }

    /// The memory that reading holds besides the result: a band of RGBA rows so wide, the samples that the library
    /// decodes them from, and the compressed strips or tiles that it reads those from, one for each handle.
    Int64 BandBytes(Int64 bandWidth) const
    {
        return Int64(m_bandRows) * bandWidth * Int64(sizeof(uint32_t)) + m_decodeBytes
               + m_rawBytes * Int64(1 + m_planeHandles.size());
    }

    /// What the decode at the full size holds. The library puts tiles straight into the picture, which a band as high
    /// as a tile could outgrow.
    Int64 FullSizeBytes() const
    {
        return Int64(m_size.width()) * m_size.height() * Int64(sizeof(TColor32))
               + BandBytes(TIFFIsTiled(m_tiff) ? 0 : m_size.width());
    }

    QImage ReadFullSize()
    {
        const bool tiled = TIFFIsTiled(m_tiff);
        const Int64 bytes = FullSizeBytes();
        RequireDecodeBytes(bytes, m_size.width(), m_size.height());
        FullSizeDecodes::Reserve(bytes);
        QImage image = AllocateImage(m_size.width(), m_size.height(),
                                     m_transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        const auto width = std::size_t(m_size.width());
        if (tiled) {
            for (int top = 0; top < m_size.height(); top += m_bandRows) {
                const int rows = std::min(m_bandRows, m_size.height() - top);
                auto* band = reinterpret_cast<uint32_t*>(image.scanLine(top));
                ReadTiles(band, 0, m_size.width(), top, rows);
                for (int y = 0; y < rows; ++y) {
                    const std::span<TColor32> row(band + std::size_t(y) * width, width);
                    ConvertRow(row, row, m_transparent && !m_straight);
                }
            }
            return image;
        }
        ReadStrips([&](int y, std::span<const uint32_t> source) {
            ConvertRow(source, {reinterpret_cast<TColor32*>(image.scanLine(y)), width}, m_transparent && !m_straight);
        });
        return image;
    }

    QImage ReadReduced(int factor)
    {
        // A row of tiles too wide to hold is read in columns of whole boxes, each shrunk on its own.
        const int columnWidth = TIFFIsTiled(m_tiff) ? ColumnWidth(factor) : m_size.width();
        const int columns = (m_size.width() + columnWidth - 1) / columnWidth;
        // The box reduction's sums for a row of boxes and its result, the pieces of it from the columns, and the row
        // that it is given.
        const Int64 boxesWide = (m_size.width() + factor - 1) / factor;
        const Int64 boxesHigh = (m_size.height() + factor - 1) / factor;
        const Int64 bytes = BandBytes(columnWidth) + boxesWide * 4 * Int64(sizeof(std::uint64_t))
                            + boxesWide * boxesHigh * Int64(sizeof(TColor32)) * (columns > 1 ? 2 : 1)
                            + Int64(columnWidth) * Int64(sizeof(TColor32));
        // A picture is refused in both sizes or in neither, as the size that is needed may change.
        RequireDecodeBytes(std::max(bytes, FullSizeBytes()), m_size.width(), m_size.height());
        if (bytes > LargeBand)
            FullSizeDecodes::Reserve(bytes);
        if (columns > 1)
            return ReadTilesInColumns(factor, columnWidth);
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

    /// A band is a row of tiles, each decoded once by the library into a buffer of its own: for planes apart, one
    /// for each of the colours and alpha.
    void LayOutTiles()
    {
        uint32_t tileRows = 0;
        TIFFGetField(m_tiff, TIFFTAG_TILELENGTH, &tileRows);
        m_bandRows = int(std::clamp<uint32_t>(tileRows, 1, m_image.height));
        const Int64 tileBytes = Int64(std::min<uint64_t>(TIFFTileSize64(m_tiff), uint64_t(MaxDecodeBytes) + 1));
        m_decodeBytes = tileBytes * (m_image.isContig ? 1 : m_image.alpha ? 4 : 3);
        uint16_t compression = COMPRESSION_NONE;
        TIFFGetFieldDefaulted(m_tiff, TIFFTAG_COMPRESSION, &compression);
        if (compression == COMPRESSION_NONE && tileBytes <= m_source.Size) {
            m_source.RawTile.resize(std::size_t(tileBytes));
            Check(TIFFReadBufferSetup(m_tiff, m_source.RawTile.data(), tmsize_t(tileBytes)) != 0);
            m_rawBytes = tileBytes;
        }
    }

    /// Small strips are decoded whole, large ones a few rows at a time into a band of our own, planes apart each
    /// through a handle of their own, since the library decodes one strip at a time for each. Where the library cannot
    /// give single rows (old JPEG, and colours and their subsampled differences packed together), strips are decoded
    /// whole at any size. Either way the library's conversion puts a few rows at a time into RGBA.
    void LayOutStrips()
    {
        uint32_t rowsPerStrip = 0;
        TIFFGetFieldDefaulted(m_tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
        m_rowsPerStrip = int(std::clamp<uint32_t>(rowsPerStrip, 1, m_image.height));
        // The planes that the library's conversion takes: grey or the colours, then alpha.
        const bool grey = m_image.photometric == PHOTOMETRIC_MINISWHITE || m_image.photometric == PHOTOMETRIC_MINISBLACK
                          || m_image.photometric == PHOTOMETRIC_PALETTE;
        m_colorPlanes = m_image.isContig ? 1 : grey ? 1 : 3;
        const int planes = m_image.isContig ? 1 : m_colorPlanes + (m_image.alpha ? 1 : 0);
        Check(planes <= m_image.samplesperpixel);

        uint16_t compression = COMPRESSION_NONE;
        TIFFGetFieldDefaulted(m_tiff, TIFFTAG_COMPRESSION, &compression);
        uint16_t subsampledWide = 1;
        uint16_t subsampledHigh = 1;
        if (m_image.photometric == PHOTOMETRIC_YCBCR && m_image.isContig)
            TIFFGetFieldDefaulted(m_tiff, TIFFTAG_YCBCRSUBSAMPLING, &subsampledWide, &subsampledHigh);
        m_rowStep = std::max<int>(subsampledHigh, 1);
        m_rowBytes = Int64(TIFFScanlineSize64(m_tiff));
        // Rows that share their colour differences, which a row's size times their number may fall short of.
        m_stepBytes = Int64(TIFFVStripSize64(m_tiff, uint32_t(m_rowStep)));
        m_stripBytes = Int64(std::min<uint64_t>(TIFFStripSize64(m_tiff), uint64_t(MaxDecodeBytes) + 1));
        Check(m_rowBytes > 0 && m_stepBytes > 0 && m_stripBytes > 0);
        m_wholeStrips = compression == COMPRESSION_OJPEG || m_rowStep > 1 || m_stripBytes * planes <= WholeStripBytes;
        const Int64 bandRowBytes = Int64(m_size.width()) * Int64(sizeof(uint32_t)) + m_rowBytes * planes;
        int rows = int(std::clamp<Int64>(BandTarget / bandRowBytes, 1, m_size.height()));
        if (m_wholeStrips)
            rows = std::min(rows, m_rowsPerStrip);
        m_bandRows = std::max(m_rowStep, rows / m_rowStep * m_rowStep);
        m_decodeBytes = (m_wholeStrips ? m_stripBytes : m_rowBytes * m_bandRows) * planes;
        // The library reads an uncompressed strip that is decoded whole straight into the buffer for it.
        if (compression == COMPRESSION_NONE && m_wholeStrips)
            m_rawBytes = 0;

        m_planes.resize(std::size_t(planes));
        for (int plane = 0; plane < planes; ++plane)
            m_planes[std::size_t(plane)].Sample = uint16_t(plane < m_colorPlanes ? plane : m_colorPlanes);
        if (!m_wholeStrips) {
            for (std::size_t plane = 1; plane < m_planes.size(); ++plane) {
                m_source.Stream.SetPosition(m_source.Start);
                TTIFFHandle& handle = m_planeHandles.emplace_back(Open(m_source));
                Check(handle && TIFFScanlineSize64(handle.get()) == uint64_t(m_rowBytes));
            }
        }
    }

    /// What the codec library holds for a JPEG strip or tile that keeps its coefficients for later scans, for each
    /// handle that decodes at the same time: two bytes for each sample, in blocks of 8 x 8 rounded up to whole units.
    /// A small bound is counted for every such file; a large one only where a strip or tile has such scans.
    Int64 CoefficientBytes()
    {
        uint16_t compression = COMPRESSION_NONE;
        TIFFGetFieldDefaulted(m_tiff, TIFFTAG_COMPRESSION, &compression);
        if (compression != COMPRESSION_JPEG)
            return 0;
        uint32_t width = 0;
        uint32_t height = 0;
        if (TIFFIsTiled(m_tiff)) {
            TIFFGetField(m_tiff, TIFFTAG_TILEWIDTH, &width);
            TIFFGetField(m_tiff, TIFFTAG_TILELENGTH, &height);
        } else {
            width = m_image.width;
            height = uint32_t(m_rowsPerStrip);
        }
        // No JPEG is wider or higher than this.
        constexpr Int64 JPEGSide = 65535;
        const auto blocks = [&](Int64 wide, Int64 high) {
            return ((std::min(wide, JPEGSide) + 7) / 8 + 4) * ((std::min(high, JPEGSide) + 7) / 8 + 4) * 128;
        };
        uint16_t photometric = PHOTOMETRIC_RGB;
        TIFFGetFieldDefaulted(m_tiff, TIFFTAG_PHOTOMETRIC, &photometric);
        Int64 bytes = 0;
        if (!m_image.isContig) {
            bytes = blocks(width, height) * Int64(1 + m_planeHandles.size());
        } else if (photometric == PHOTOMETRIC_YCBCR) {
            uint16_t wide = 1;
            uint16_t high = 1;
            TIFFGetFieldDefaulted(m_tiff, TIFFTAG_YCBCRSUBSAMPLING, &wide, &high);
            bytes = blocks(width, height) * (m_image.samplesperpixel - 2)
                    + 2
                          * blocks((width + wide - 1) / std::max<uint16_t>(wide, 1),
                                   (height + high - 1) / std::max<uint16_t>(high, 1));
        } else {
            bytes = blocks(width, height) * m_image.samplesperpixel;
        }
        if (bytes <= SmallCoefficients)
            return bytes;
        const uint32_t count = TIFFIsTiled(m_tiff) ? TIFFNumberOfTiles(m_tiff) : TIFFNumberOfStrips(m_tiff);
        std::vector<Byte> header(static_cast<std::size_t>(JPEGHeaderBytes));
        for (uint32_t i = 0; i < count; ++i) {
            const tmsize_t read = TIFFIsTiled(m_tiff)
                                      ? TIFFReadRawTile(m_tiff, i, header.data(), tmsize_t(header.size()))
                                      : TIFFReadRawStrip(m_tiff, i, header.data(), tmsize_t(header.size()));
            if (read > 0 && HasLaterScans({header.data(), std::size_t(read)}))
                return bytes;
        }
        return 0;
    }

    TIFF* PlaneHandle(std::size_t plane) const { return plane == 0 ? m_tiff : m_planeHandles[plane - 1].get(); }

    template <typename Consumer>
    void ReadRows(Consumer consume)
    {
        if (TIFFIsTiled(m_tiff))
            ReadTiles(consume);
        else
            ReadStrips(consume);
    }

    /// The rows of a row of tiles, or of the columns of it from the left, as the library gives them.
    void ReadTiles(uint32_t* band, int left, int width, int top, int rows)
    {
        m_image.row_offset = top;
        m_image.col_offset = left;
        Check(TIFFRGBAImageGet(&m_image, band, uint32_t(width), uint32_t(rows)) != 0);
    }

    /// Band by band, each as the tiles hold it, so that each is decoded once.
    template <typename Consumer>
    void ReadTiles(Consumer consume)
    {
        const auto width = std::size_t(m_size.width());
        std::vector<uint32_t> band(width * std::size_t(m_bandRows));
        for (int top = 0; top < m_size.height(); top += m_bandRows) {
            const int rows = std::min(m_bandRows, m_size.height() - top);
            ReadTiles(band.data(), 0, m_size.width(), top, rows);
            for (int y = 0; y < rows; ++y)
                consume(top + y, std::span<const uint32_t>(band.data() + std::size_t(y) * width, width));
        }
    }

    /// The width of the columns in which a reduced decode reads a row of tiles: the whole picture, unless its band
    /// would be large; else a multiple of the factor, so that no box spans two columns, and of the tiles' width, since
    /// the library finds the samples of a column that begins within a tile only for whole bytes of contiguous samples.
    int ColumnWidth(int factor) const
    {
        const Int64 rowBytes = Int64(m_bandRows) * Int64(sizeof(uint32_t));
        if (Int64(m_size.width()) * rowBytes <= LargeBand)
            return m_size.width();
        uint32_t tileWidth = 0;
        TIFFGetField(m_tiff, TIFFTAG_TILEWIDTH, &tileWidth);
        const Int64 unit = std::lcm(std::max<Int64>(tileWidth, 1), Int64(factor));
        if (unit >= m_size.width())
            return m_size.width();
        const Int64 units = std::max<Int64>(LargeBand / 4 / rowBytes / unit, 1);
        return int(std::min<Int64>(units * unit, m_size.width()));
    }

    /// Column by column for each row of tiles, each column's boxes shrunk on their own and put together at the end.
    QImage ReadTilesInColumns(int factor, int columnWidth)
    {
        std::vector<TBoxReduction> reductions;
        for (int left = 0; left < m_size.width(); left += columnWidth)
            reductions.emplace_back(QSize(std::min(columnWidth, m_size.width() - left), m_size.height()), factor,
                                    m_transparent);
        std::vector<uint32_t> band(std::size_t(columnWidth) * std::size_t(m_bandRows));
        for (int top = 0; top < m_size.height(); top += m_bandRows) {
            const int rows = std::min(m_bandRows, m_size.height() - top);
            for (std::size_t column = 0; column < reductions.size(); ++column) {
                const int left = int(column) * columnWidth;
                const auto width = std::size_t(std::min(columnWidth, m_size.width() - left));
                ReadTiles(band.data(), left, int(width), top, rows);
                for (int y = 0; y < rows; ++y) {
                    const std::span<TColor32> row(band.data() + std::size_t(y) * width, width);
                    ConvertRow(row, row, m_transparent && !m_straight);
                    reductions[column].AddRow(row);
                }
            }
        }
        QImage image = AllocateImage((m_size.width() + factor - 1) / factor, (m_size.height() + factor - 1) / factor,
                                     m_transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        for (std::size_t column = 0; column < reductions.size(); ++column) {
            const QImage piece = reductions[column].Take();
            const auto x = std::size_t(column) * std::size_t(columnWidth / factor);
            for (int y = 0; y < piece.height(); ++y)
                std::memcpy(image.scanLine(y) + x * sizeof(TColor32), piece.constScanLine(y),
                            std::size_t(piece.width()) * sizeof(TColor32));
        }
        return image;
    }

    /// Band by band, the library's conversion putting each band's samples into RGBA.
    template <typename Consumer>
    void ReadStrips(Consumer consume)
    {
        const auto width = std::size_t(m_size.width());
        const auto rowBytes = std::size_t(m_rowBytes);
        const std::size_t planeBytes = m_wholeStrips ? std::size_t(m_stripBytes) : rowBytes * std::size_t(m_bandRows);
        for (TPlane& plane : m_planes)
            plane.Samples.resize(planeBytes);
        std::vector<uint32_t> band(width * std::size_t(m_bandRows));
        for (int top = 0; top < m_size.height();) {
            int rows = std::min(m_bandRows, m_size.height() - top);
            std::size_t offset = 0;
            if (m_wholeStrips) {
                const int stripTop = top - top % m_rowsPerStrip;
                if (top == stripTop) {
                    for (TPlane& plane : m_planes) {
                        const uint32_t strip = TIFFComputeStrip(m_tiff, uint32_t(top), plane.Sample);
                        Check(TIFFReadEncodedStrip(m_tiff, strip, plane.Samples.data(), tmsize_t(planeBytes)) >= 0);
                    }
                }
                rows = std::min(rows, stripTop + m_rowsPerStrip - top);
                offset = std::size_t((top - stripTop) / m_rowStep) * std::size_t(m_stepBytes);
            } else {
                for (std::size_t p = 0; p < m_planes.size(); ++p) {
                    TPlane& plane = m_planes[p];
                    for (int y = 0; y < rows; ++y) {
                        Check(TIFFReadScanline(PlaneHandle(p), plane.Samples.data() + std::size_t(y) * rowBytes,
                                               uint32_t(top + y), plane.Sample)
                              == 1);
                    }
                }
            }
            Put(band.data(), top, rows, offset);
            for (int y = 0; y < rows; ++y)
                consume(top + y, std::span<const uint32_t>(band.data() + std::size_t(y) * width, width));
            top += rows;
        }
    }

    void Put(uint32_t* band, int top, int rows, std::size_t offset)
    {
        const auto at = [&](std::size_t plane) { return m_planes[plane].Samples.data() + offset; };
        if (m_image.isContig) {
            m_image.put.contig(&m_image, band, 0, uint32_t(top), m_image.width, uint32_t(rows), 0, 0, at(0));
            return;
        }
        const bool colors = m_colorPlanes == 3;
        m_image.put.separate(&m_image, band, 0, uint32_t(top), m_image.width, uint32_t(rows), 0, 0, at(0),
                             at(colors ? 1 : 0), at(colors ? 2 : 0),
                             m_image.alpha ? at(std::size_t(m_colorPlanes)) : nullptr);
    }

    /// The samples of one plane, or of all when they lie together.
    struct TPlane {
        uint16_t Sample = 0;
        std::vector<Byte> Samples = {};
    };

    TSource& m_source;
    TIFF* m_tiff;
    TIFFRGBAImage m_image{};
    bool m_begun = false;
    QSize m_size;
    bool m_transparent = false;
    /// Whether the library gives straight alpha.
    bool m_straight = false;
    int m_bandRows = 1;
    /// What the library decodes into, besides the RGBA band.
    Int64 m_decodeBytes = 0;
    /// What the library reads a compressed strip or tile into, for each handle.
    Int64 m_rawBytes = 0;

    /// @name Strips
    /// @{
    int m_rowsPerStrip = 1;
    Int64 m_rowBytes = 0;
    Int64 m_stripBytes = 0;
    bool m_wholeStrips = false;
    /// Bands begin at a multiple of this within a strip.
    int m_rowStep = 1;
    Int64 m_stepBytes = 0;
    int m_colorPlanes = 1;
    std::vector<TPlane> m_planes;
    std::vector<TTIFFHandle> m_planeHandles;
    /// @}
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
