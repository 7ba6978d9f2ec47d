#include "Platform/Graphics/BMPCodec.h"

#include "Platform/Graphics/PixelMemory.h"
#include "Platform/Runtime/MemoryBudget.h"
#include "Platform/Runtime/Stream.h"
#include "Platform/Runtime/Text.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstring>
#include <span>
#include <vector>

namespace Lumora {

namespace {

/// The same words as for the other formats.
constexpr TResourceString _sInvalidBMP{"Die Daten sind kein gültiges %s-Bild."};

[[noreturn]] void Fail()
{
    throw EInvalidGraphic(Format(_sInvalidBMP, QStringLiteral("BMP")));
}

void Require(bool condition)
{
    if (!condition)
        Fail();
}

enum THeaderSize { CoreHeader = 12, InfoHeader = 40, OS2Header = 64, V4Header = 108, V5Header = 124 };
enum TCompression { Uncompressed = 0, RLE8 = 1, RLE4 = 2, BitFields = 3 };
constexpr std::size_t BufferSize = 64 << 10;

/// Takes the stream in large pieces; data that runs out is a damaged file.
class TReader {
public:
    explicit TReader(TStream& stream) : m_stream(stream) {}

    /// Bytes taken so far.
    Int64 Offset() const { return m_offset; }

    Byte Next()
    {
        if (m_next == m_end)
            Fill();
        ++m_offset;
        return m_buffer[m_next++];
    }

    void Read(Byte* data, std::size_t count)
    {
        while (count > 0) {
            if (m_next == m_end)
                Fill();
            const std::size_t part = std::min(count, m_end - m_next);
            std::memcpy(data, m_buffer.data() + m_next, part);
            data += part;
            count -= part;
            m_next += part;
            m_offset += Int64(part);
        }
    }

    void Skip(Int64 count)
    {
        while (count > 0) {
            if (m_next == m_end)
                Fill();
            const std::size_t part = std::min<std::size_t>(std::size_t(count), m_end - m_next);
            m_next += part;
            m_offset += Int64(part);
            count -= Int64(part);
        }
    }

    /// Little-endian.
    Cardinal Number(int bytes)
    {
        Cardinal value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= Cardinal(Next()) << (8 * i);
        return value;
    }

private:
    void Fill()
    {
        const Int64 read = m_stream.Read(m_buffer.data(), Int64(m_buffer.size()));
        Require(read > 0);
        m_next = 0;
        m_end = std::size_t(read);
    }

    TStream& m_stream;
    std::vector<Byte> m_buffer = std::vector<Byte>(BufferSize);
    std::size_t m_next = 0;
    std::size_t m_end = 0;
    Int64 m_offset = 0;
};

/// One channel of a pixel of 16 or 32 bits, given by its bits.
class TChannel {
public:
    TChannel() = default;
    explicit TChannel(Cardinal mask) : m_mask(mask)
    {
        if (mask == 0)
            return;
        m_shift = std::countr_zero(mask);
        m_bits = std::bit_width(mask >> m_shift);
        // Fewer than 8 bits repeat their pattern into the low bits, so that the largest value is 255.
        for (Cardinal value = 0; m_bits <= 8 && value < (Cardinal(1) << m_bits); ++value) {
            Cardinal scaled = value << (8 - m_bits);
            for (int filled = m_bits; filled < 8; filled *= 2)
                scaled |= scaled >> filled;
            m_scale[value] = Byte(scaled);
        }
    }

    Cardinal Mask() const { return m_mask; }
    bool Present() const { return m_mask != 0; }

    /// More than 8 bits give the nearest 8-bit value, as a 16-bit sample of a PNG does.
    Cardinal Value(Cardinal pixel) const
    {
        const Cardinal value = (pixel & m_mask) >> m_shift;
        if (m_bits <= 8)
            return m_scale[value];
        const std::uint64_t largest = (std::uint64_t(1) << m_bits) - 1;
        return Cardinal((value * std::uint64_t(255) + largest / 2) / largest);
    }

private:
    Cardinal m_mask = 0;
    int m_shift = 0;
    int m_bits = 0;
    std::array<Byte, 256> m_scale{};
};

/// What the headers say.
struct THeader {
    int Width = 0;
    int Height = 0;
    bool TopDown = false;
    int Bits = 0;
    Cardinal Compression = Uncompressed;
    std::vector<QRgb> Palette;
    TChannel Red;
    TChannel Green;
    TChannel Blue;
    TChannel Alpha;
    /// The format of a picture at its full size.
    QImage::Format FullFormat = QImage::Format_RGB32;

    bool Indexed() const { return Bits <= 8; }
    bool Transparent() const { return Alpha.Present(); }
};

/// Reads the headers and the palette, and leaves the reader at the first row.
THeader ReadHeader(TReader& reader)
{
    Require(reader.Next() == 'B' && reader.Next() == 'M');
    reader.Skip(8);  // the file's size and two reserved words
    const Cardinal dataOffset = reader.Number(4);
    const Cardinal headerSize = reader.Number(4);
    Require(headerSize == CoreHeader || headerSize == InfoHeader || headerSize == OS2Header || headerSize == V4Header
            || headerSize == V5Header);

    THeader header;
    Cardinal colorsUsed = 0;
    std::array<Cardinal, 4> masks{};
    if (headerSize == CoreHeader) {
        header.Width = int(reader.Number(2));
        header.Height = int(reader.Number(2));
        Require(reader.Number(2) == 1);
        header.Bits = int(reader.Number(2));
    } else {
        const auto width = qint32(reader.Number(4));
        const auto height = qint32(reader.Number(4));
        Require(reader.Number(2) == 1);
        header.Bits = int(reader.Number(2));
        header.Compression = reader.Number(4);
        reader.Skip(12);  // the size of the pixels and the resolution
        colorsUsed = reader.Number(4);
        reader.Skip(4);  // the colours that matter
        Require(width > 0 && height != 0 && height != INT_MIN);
        header.Width = width;
        header.Height = height < 0 ? -height : height;
        header.TopDown = height < 0;
        if (headerSize >= V4Header) {
            for (Cardinal& mask : masks)
                mask = reader.Number(4);
            reader.Skip(headerSize - InfoHeader - 16);
        } else {
            reader.Skip(headerSize - InfoHeader);
            if (header.Compression == BitFields) {
                for (int i = 0; i < 3; ++i)
                    masks[i] = reader.Number(4);
            }
        }
    }
    Require(header.Width > 0 && header.Height > 0);

    const int bits = header.Bits;
    const Cardinal compression = header.Compression;
    Require((bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32)
            && (compression == Uncompressed || (compression == RLE8 && bits == 8) || (compression == RLE4 && bits == 4)
                || (compression == BitFields && (bits == 16 || bits == 32))));
    if (Int64(header.Width) * header.Height > MaxImagePixels)
        throw EImageTooLarge(header.Width, header.Height);

    if (header.Indexed()) {
        const Cardinal count = colorsUsed != 0 ? colorsUsed : Cardinal(1) << bits;
        Require(count <= 256);
        const int entrySize = headerSize == CoreHeader ? 3 : 4;
        for (Cardinal i = 0; i < count; ++i) {
            const Byte blue = reader.Next();
            const Byte green = reader.Next();
            const Byte red = reader.Next();
            reader.Skip(entrySize - 3);
            header.Palette.push_back(qRgb(red, green, blue));
        }
        header.FullFormat = bits == 1 && compression == Uncompressed ? QImage::Format_Mono : QImage::Format_Indexed8;
    } else {
        // Without bit fields a newer header's alpha mask still counts for 32 bits, as Qt's reader has it; 24 bits
        // have no room for alpha.
        if (compression != BitFields)
            masks = bits == 16 ? std::array<Cardinal, 4>{0x7C00, 0x03E0, 0x001F, 0}
                               : std::array<Cardinal, 4>{0xFF0000, 0x00FF00, 0x0000FF, bits == 32 ? masks[3] : 0};
        header.Red = TChannel(masks[0]);
        header.Green = TChannel(masks[1]);
        header.Blue = TChannel(masks[2]);
        header.Alpha = TChannel(masks[3]);
        header.FullFormat = header.Transparent() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    }
    // The pixels may begin after a gap.
    if (dataOffset > reader.Offset())
        reader.Skip(dataOffset - reader.Offset());
    return header;
}

/// Gives the rows of indices of a run-length coded picture one after the other, in the order of the file. Pixels that
/// a jump passes over, or that the data leaves out, are 0.
class TRunLengthRows {
public:
    TRunLengthRows(TReader& reader, bool fourBits) : m_reader(reader), m_fourBits(fourBits) {}

    /// Fills the row and says how far its data reached: the pixels from there on are 0. Only what the row before
    /// reached is cleared, so that a row that its file leaves out costs nothing.
    int Next(std::span<Byte> row)
    {
        std::fill_n(row.begin(), m_reached, 0);
        m_reached = 0;
        if (m_rowsToSkip > 0) {
            --m_rowsToSkip;
            return 0;
        }
        Read(row);
        return m_reached;
    }

private:
    void Read(std::span<Byte> row)
    {
        const int width = int(row.size());
        const auto reach = [&] { m_reached = std::max(m_reached, m_x); };
        while (!m_ended) {
            const int count = m_reader.Next();
            const Byte value = m_reader.Next();
            // Pixels beyond the row's end are dropped, and the column stays at its end, however long the row runs.
            if (count > 0) {
                for (int i = 0; i < count && m_x < width; ++i, ++m_x)
                    row[m_x] = m_fourBits ? Byte(i % 2 ? value & 15 : value >> 4) : value;
                reach();
                continue;
            }
            switch (value) {
            case 0:  // the end of a row
                m_x = 0;
                return;
            case 1:  // the end of the picture
                m_ended = true;
                return;
            case 2: {  // a jump to the right and down
                const int right = m_reader.Next();
                const int down = m_reader.Next();
                m_x = std::min(m_x + right, width);
                if (down > 0) {
                    m_rowsToSkip = down - 1;
                    return;
                }
                break;
            }
            default: {  // so many indices as they are
                Byte pair = 0;
                for (int i = 0; i < value; ++i) {
                    if (!m_fourBits || i % 2 == 0)
                        pair = m_reader.Next();
                    if (m_x < width)
                        row[m_x++] = m_fourBits ? Byte(i % 2 ? pair & 15 : pair >> 4) : pair;
                }
                reach();
                const int bytes = m_fourBits ? (value + 1) / 2 : value;
                m_reader.Skip(bytes % 2);  // to a whole word
                break;
            }
            }
        }
    }

    TReader& m_reader;
    bool m_fourBits;
    int m_x = 0;
    int m_rowsToSkip = 0;
    bool m_ended = false;
    int m_reached = 0;
};

/// Reads the rows in the order of the file and hands each to the consumer: as indices, one byte a pixel, for a
/// picture with a palette, else as colours. For an uncompressed picture the consumer also gets the row's bytes. A
/// run-length coded row gives only the indices that its data reached; the rest of it is 0.
class TRows {
public:
    TRows(TReader& reader, const THeader& header)
        : m_reader(reader), m_header(header), m_runLength(header.Compression == RLE4 || header.Compression == RLE8),
          m_stride(std::size_t(Stride(header))), m_bytes(m_runLength ? 0 : m_stride),
          m_indices(header.Indexed() ? std::size_t(header.Width) : 0), m_runs(reader, header.Compression == RLE4)
    {
        if (!header.Indexed())
            m_colors.resize(std::size_t(header.Width));
    }

    static Int64 Stride(const THeader& header) { return (Int64(header.Width) * header.Bits + 31) / 32 * 4; }

    /// What the rows hold besides the reader's buffer.
    static Int64 Bytes(const THeader& header)
    {
        const bool runLength = header.Compression == RLE4 || header.Compression == RLE8;
        return (runLength ? 0 : Stride(header)) + Int64(header.Width) * (header.Indexed() ? 1 : sizeof(TColor32));
    }

    template <typename Consumer>
    void ForEach(Consumer consume)
    {
        const std::span<Byte> indices(m_indices.Data(), m_header.Indexed() ? std::size_t(m_header.Width) : 0);
        for (int i = 0; i < m_header.Height; ++i) {
            std::size_t count = indices.size();
            if (m_runLength) {
                count = std::size_t(m_runs.Next(indices));
            } else {
                m_reader.Read(m_bytes.data(), m_stride);
                if (m_header.Indexed())
                    UnpackIndices();
                else
                    ConvertColors();
            }
            consume(i, std::span<const Byte>(m_bytes), std::span<const Byte>(indices.first(count)),
                    std::span<const TColor32>(m_colors));
        }
    }

private:
    void UnpackIndices()
    {
        const Byte* bytes = m_bytes.data();
        const auto width = std::size_t(m_header.Width);
        Byte* const indices = m_indices.Data();
        switch (m_header.Bits) {
        case 1:
            for (std::size_t x = 0; x < width; ++x)
                indices[x] = bytes[x >> 3] >> (7 - (x & 7)) & 1;
            break;
        case 4:
            for (std::size_t x = 0; x < width; ++x)
                indices[x] = bytes[x >> 1] >> (x & 1 ? 0 : 4) & 15;
            break;
        default: std::memcpy(indices, bytes, width);
        }
    }

    void ConvertColors()
    {
        const Byte* bytes = m_bytes.data();
        const std::size_t width = m_colors.size();
        TColor32* colors = m_colors.data();
        // Most pictures of 32 bits have their channels in the bytes as ours.
        const bool ours = m_header.Bits == 32 && m_header.Red.Mask() == 0xFF0000 && m_header.Green.Mask() == 0xFF00
                          && m_header.Blue.Mask() == 0xFF
                          && (m_header.Alpha.Mask() == 0 || m_header.Alpha.Mask() == 0xFF000000);
        if (m_header.Bits == 24) {
            for (std::size_t x = 0; x < width; ++x, bytes += 3)
                colors[x] = clBlack32 | TColor32(bytes[2]) << 16 | TColor32(bytes[1]) << 8 | bytes[0];
        } else if (ours) {
            const TColor32 opaque = m_header.Alpha.Present() ? 0 : clBlack32;
            for (std::size_t x = 0; x < width; ++x, bytes += 4)
                colors[x] = opaque | qFromLittleEndian<TColor32>(bytes);
        } else {
            const std::size_t size = std::size_t(m_header.Bits / 8);
            const bool alpha = m_header.Alpha.Present();
            for (std::size_t x = 0; x < width; ++x, bytes += size) {
                const Cardinal pixel =
                    size == 2 ? Cardinal(bytes[0] | bytes[1] << 8)
                              : Cardinal(bytes[0] | bytes[1] << 8 | bytes[2] << 16) | Cardinal(bytes[3]) << 24;
                colors[x] = (alpha ? m_header.Alpha.Value(pixel) : 255) << 24 | m_header.Red.Value(pixel) << 16
                            | m_header.Green.Value(pixel) << 8 | m_header.Blue.Value(pixel);
            }
        }
    }

    TReader& m_reader;
    const THeader& m_header;
    bool m_runLength;
    std::size_t m_stride;
    std::vector<Byte> m_bytes;
    /// Those of a run-length coded row beyond what its data reached stay 0, and take no memory until a row reaches
    /// them.
    TZeroedArray<Byte> m_indices;
    std::vector<TColor32> m_colors;
    TRunLengthRows m_runs;
};

/// A picture in another format than 32 bits is converted to them later, and for a moment it is there in both.
Int64 FullSizeBytes(const THeader& header)
{
    const int bits = QImage::toPixelFormat(header.FullFormat).bitsPerPixel();
    return Int64(header.Width) * header.Height * (bits == 32 ? 32 : bits + 32) / 8;
}

QImage ReadFullSize(TRows& rows, const THeader& header)
{
    FullSizeDecodes::Reserve(FullSizeBytes(header));
    QImage image = AllocateImage(header.Width, header.Height, header.FullFormat);
    if (header.Indexed())
        image.setColorTable(QList<QRgb>(header.Palette.begin(), header.Palette.end()));
    const auto mono = std::size_t((header.Width + 7) / 8);
    const auto width = std::size_t(header.Width);
    Byte largestIndex = 0;
    rows.ForEach(
        [&](int i, std::span<const Byte> bytes, std::span<const Byte> indices, std::span<const TColor32> colors) {
            Byte* line = image.scanLine(header.TopDown ? i : header.Height - 1 - i);
            if (header.Indexed() && !indices.empty())
                largestIndex = std::max(largestIndex, std::ranges::max(indices));
            if (header.FullFormat == QImage::Format_Mono) {
                std::memcpy(line, bytes.data(), mono);
            } else if (header.Indexed()) {
                std::memcpy(line, indices.data(), indices.size());
                std::memset(line + indices.size(), 0, width - indices.size());
            } else {
                std::memcpy(line, colors.data(), width * sizeof(TColor32));
            }
        });
    // An index beyond the palette stands for black, as in the shrunk picture; Qt's conversions would make it
    // transparent.
    if (header.Indexed() && largestIndex >= header.Palette.size()) {
        QList<QRgb> table = image.colorTable();
        table.resize(largestIndex + 1, clBlack32);
        image.setColorTable(table);
    }
    return image;
}

QImage ReadReduced(TRows& rows, const THeader& header, int factor)
{
    TBoxReduction reduction({header.Width, header.Height}, factor, header.Transparent());
    if (!header.TopDown)
        reduction.AddRowsFromBottom();
    // An index beyond the palette stands for black, as in a conversion of the full picture.
    std::array<TColor32, 256> palette;
    palette.fill(clBlack32);
    std::ranges::copy(header.Palette, palette.begin());
    rows.ForEach([&](int, std::span<const Byte>, std::span<const Byte> indices, std::span<const TColor32> colors) {
        if (header.Indexed())
            reduction.AddRow(indices, palette);
        else
            reduction.AddRow(colors);
    });
    return reduction.Take();
}

}  // namespace

TReducedImage DecodeBMP(TStream& stream, const TNeededSize& neededSize)
{
    const Int64 available = stream.Remaining();
    TReader reader(stream);
    const THeader header = ReadHeader(reader);
    const QSize size(header.Width, header.Height);
    // Rows that the file cannot hold are not allocated for.
    if (header.Compression != RLE4 && header.Compression != RLE8)
        Require(TRows::Stride(header) * header.Height <= available - reader.Offset());
    const int factor = neededSize ? ReductionFactor(size, neededSize(size)) : 1;
    const Int64 rowBytes = TRows::Bytes(header) + Int64(BufferSize);
    if (factor < 2) {
        // The rows are gone before the picture is converted to 32 bits.
        const int bits = QImage::toPixelFormat(header.FullFormat).bitsPerPixel();
        const Int64 imageBytes = (Int64(header.Width) * bits + 31) / 32 * 4 * header.Height;
        RequireDecodeBytes(std::max(FullSizeBytes(header), imageBytes + rowBytes), header.Width, header.Height);
        TRows rows(reader, header);
        return {ReadFullSize(rows, header), size};
    }
    // A picture of few and long rows would hold much in them while it is shrunk, and in the sums of a row of boxes.
    const Int64 reducedBytes =
        ReducedImageBytes(size, factor) + rowBytes + TBoxReduction::SumBytes(size, factor, header.Transparent());
    RequireDecodeBytes(reducedBytes, header.Width, header.Height);
    if (reducedBytes > LargeReducedDecode)
        FullSizeDecodes::Reserve(reducedBytes);
    TRows rows(reader, header);
    return {ReadReduced(rows, header, factor), size};
}

}  // namespace Lumora
