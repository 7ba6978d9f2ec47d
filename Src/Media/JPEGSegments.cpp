/*
 * Reads and replaces the metadata segments at the head of a JPEG file without decoding the
 * picture. Each segment is handled as raw bytes that start with a big-endian length, and that
 * length counts its own two bytes. ReadMetadata collects segments in this form, and
 * WriteWithMetadata puts them before the remaining data of another file. SetPictureSize patches
 * numbers inside the EXIF segment in place, so no length or offset has to be recalculated.
 */
#include "Media/JPEGSegments.h"

#include "Media/Exif.h"
#include "Platform/Codecs/JPEGCodec.h"
#include "Platform/Runtime/Stream.h"

#include <QtEndian>

#include <array>
#include <optional>

namespace Lumora::JPEGSegments {

namespace {

enum TMarker : Byte {
    StartOfImage = 0xD8,
    EndOfImage = 0xD9,
    StartOfScan = 0xDA,
    App0 = 0xE0,
    App1 = 0xE1,
    App13 = 0xED,
    Comment = 0xFE,
    /// Precedes every marker, any number of times.
    Lead = 0xFF
};

constexpr int LengthSize = 2;
/// Metadata begins within this many segments, and ends within that many.
constexpr int LeadingSegments = 5;
constexpr int MaxSegments = 20;

// The size is given because the signature contains zeros, at which a view made from a plain C
// string would end.
constexpr QByteArrayView ExifSignature("Exif\0\0", 6);
constexpr QByteArrayView ResourcesSignature("Photoshop 3.0\0", 14);
/// Version 1.02, 300 dots per inch, no thumbnail.
constexpr QByteArrayView JFIFSegment("\x00\x10JFIF\x00\x01\x02\x01\x01\x2C\x01\x2C\x00\x00", 16);

Byte ReadByte(TStream& stream)
{
    Byte value = 0;
    stream.ReadBuffer(&value, 1);
    return value;
}

/// Nothing when other data stands where a marker should.
std::optional<Byte> ReadMarker(TStream& stream)
{
    Byte marker = ReadByte(stream);
    if (marker != Lead)
        return std::nullopt;
    // Skips fill bytes: FF FF E1 gives E1, just as FF E1 does.
    while (marker == Lead)
        marker = ReadByte(stream);
    return marker;
}

// Expects the stream just behind the marker and keeps the length bytes in the result. A length of
// 00 10 means 16 bytes in all, so 14 more are read.
QByteArray ReadSegment(TStream& stream)
{
    const QByteArray length = stream.ReadBytes(LengthSize);
    return length + stream.ReadBytes(qFromBigEndian<Word>(length.constData()) - LengthSize);
}

void WriteMarker(TStream& stream, TMarker marker)
{
    stream.WriteBytes(std::array<Byte, 2>{Lead, marker});
}

void WriteSegment(TStream& stream, TMarker marker, QByteArrayView segment)
{
    // A segment from a damaged document would make the whole file unreadable.
    if (segment.size() < LengthSize || qFromBigEndian<Word>(segment.data()) != segment.size())
        throw EWriteError();
    WriteMarker(stream, marker);
    stream.WriteBytes(segment);
}

// For EXIF the result starts 8 bytes into the segment, after 2 length bytes and 6 of signature.
QByteArray Payload(const QByteArray& segment, QByteArrayView signature)
{
    const QByteArray content = segment.mid(LengthSize);
    return content.startsWith(signature) ? content.mid(signature.size()) : QByteArray();
}

/// Finds and overwrites single numbers in TIFF data. Offsets beyond the data read as 0.
class TTIFFEditor {
public:
    // Bytes 4 to 7 of a TIFF header hold the offset of the first directory.
    static constexpr int FirstDirectoryPointer = 4;

    /// The place and size of a tag's number.
    struct TField {
        Int64 Offset;
        int Size;
    };

    // Keeps a reference, so the data must outlive the editor. TIFF data starts with MM for
    // big-endian numbers and II for little-endian ones.
    explicit TTIFFEditor(QByteArray& data) : m_data(data), m_bigEndian(data.startsWith("MM")) {}

    /// The first number of the tag in the directory that the field points to. Readers take that one whatever the
    /// count, so some cameras store a size with count 2.
    std::optional<TField> Find(TField pointer, Word tag) const
    {
        constexpr int EntrySize = 12;
        constexpr int InlineSize = 4;
        constexpr Word ShortType = 3;
        constexpr Word LongType = 4;
        const Int64 directory = Read(pointer);
        // A directory is a two-byte count followed by entries of 12 bytes: tag at 0, type at 2,
        // count at 4, value or offset at 8. With the directory at 8, the first entry is at 10 and
        // its value field at 18. Offsets are Int64, so adding to a 32-bit offset from the file
        // can't overflow.
        for (Int64 i = 0; i < Read({directory, 2}); ++i) {
            const Int64 entry = directory + 2 + i * EntrySize;
            const Int64 type = Read({entry + 2, 2});
            const Int64 count = Read({entry + 4, 4});
            if (Read({entry, 2}) != tag || (type != ShortType && type != LongType) || count < 1
                || entry + EntrySize > m_data.size())
                continue;
            const int size = type == ShortType ? 2 : 4;
            // Values of up to four bytes stand in the entry itself. Two shorts fit there, but two
            // longs take 8 bytes, so the entry holds their offset instead.
            const Int64 offset = count * size <= InlineSize ? entry + 8 : Read({entry + 8, 4});
            if (offset + size <= m_data.size())
                return TField{offset, size};
        }
        return std::nullopt;
    }

    // Has no bounds check of its own: the field must come from Find, which returns only fields
    // that lie wholly within the data.
    void Write(TField field, Cardinal value)
    {
        for (int i = 0; i < field.Size; ++i)
            m_data[qsizetype(field.Offset) + i] = char(value >> Shift(field, i));
    }

private:
    // For 4000, which is 0x0FA0, in a two-byte field, big-endian order shifts by 8 and then 0 and
    // gives 0F A0; little-endian order gives A0 0F.
    int Shift(TField field, int byte) const { return 8 * (m_bigEndian ? field.Size - 1 - byte : byte); }

    Int64 Read(TField field) const
    {
        Int64 value = 0;
        for (int i = 0; i < field.Size && field.Offset + field.Size <= m_data.size(); ++i)
            value |= Int64(Byte(m_data.at(field.Offset + i))) << Shift(field, i);
        return value;
    }

    QByteArray& m_data;
    bool m_bigEndian;
};

}  // namespace

// Reads from the stream's current position, which must be the start of the JPEG data. Exif and
// IPTC keep their length bytes, as WriteSegment needs them; Comment is stored without.
TExifContainer ReadMetadata(TStream& file)
{
    TExifContainer metadata;
    if (ReadMarker(file) != StartOfImage)
        return metadata;

    bool found = false;
    for (int count = 0; count < MaxSegments;) {
        const std::optional<Byte> marker = ReadMarker(file);
        if (!marker || marker == StartOfScan || marker == EndOfImage)
            break;
        const QByteArray segment = ReadSegment(file);
        const bool foundBefore = found;
        if (marker == App1) {
            // App1 also carries other data, such as XMP. Such a segment, a second EXIF one or one
            // that comes too late is passed over without being counted.
            if (count >= LeadingSegments || !metadata.Exif.isEmpty() || TIFFData(segment).isEmpty())
                continue;
            metadata.Exif = segment;
        } else if (marker == App13 && metadata.IPTC.isEmpty()) {
            metadata.IPTC = segment;
        } else if (marker == Comment) {
            metadata.Comment = segment.mid(LengthSize);
            metadata.Comment.chop(metadata.Comment.endsWith('\0') ? 1 : 0);
        }
        found |= marker == App1 || marker == App13 || marker == Comment;
        // The search ends after five counted segments if the first four held no metadata;
        // otherwise it goes on to MaxSegments.
        if (++count == LeadingSegments && !foundBefore)
            break;
    }
    return metadata;
}

void WriteWithMetadata(TStream& source, TStream& dest, const TExifContainer& metadata)
{
    source.SetPosition(0);
    const TIOJPEGColorspace colorSpace = ReadJPEGHeader(source).ColorSpace;

    WriteMarker(dest, StartOfImage);
    // EXIF and JFIF each claim the place right after the start marker, so only one of them is
    // written.
    if (!metadata.Exif.isEmpty())
        WriteSegment(dest, App1, metadata.Exif);
    else if (colorSpace == ioJPEG_YCbCr || colorSpace == ioJPEG_GRAYLEV)  // JFIF declares the data to be one of these
        WriteSegment(dest, App0, JFIFSegment);
    if (!metadata.IPTC.isEmpty())
        WriteSegment(dest, App13, metadata.IPTC);

    // Reading the header moved the stream. Start again and pass the start marker, which dest
    // already has.
    source.SetPosition(0);
    ReadMarker(source);
    // Drops at most one segment of each kind, in this order. With App0, App1 and Comment in the
    // source, the App13 turn finds Comment and steps back, so that the last turn can drop it.
    for (const TMarker replaced : {App0, App1, App13, Comment}) {
        const Int64 start = source.Position();
        if (ReadMarker(source) == replaced)
            ReadSegment(source);
        else
            source.SetPosition(start);
    }
    dest.CopyFrom(source, source.Remaining());
}

QByteArray TIFFData(const QByteArray& exifSegment)
{
    return Payload(exifSegment, ExifSignature);
}

QByteArray ImageResources(const QByteArray& iptcSegment)
{
    return Payload(iptcSegment, ResourcesSignature);
}

// Each dimension is written to one place: the EXIF directory's tag if present, otherwise the main
// directory's. Data without the EXIF signature gives an empty tiff, and the segment stays as it
// is.
void SetPictureSize(QByteArray& exifSegment, int width, int height)
{
    QByteArray tiff = TIFFData(exifSegment);
    TTIFFEditor editor(tiff);
    const TTIFFEditor::TField mainDirectory{TTIFFEditor::FirstDirectoryPointer, 4};
    const auto exifDirectory = editor.Find(mainDirectory, tagExifOffset);
    const auto set = [&](Word tag, Word fallbackTag, int value) {
        auto field = exifDirectory ? editor.Find(*exifDirectory, tag) : std::nullopt;
        if (!field)
            field = editor.Find(mainDirectory, fallbackTag);
        if (field)
            editor.Write(*field, value);
    };
    set(tagPixelXDimension, tagImageWidth, width);
    set(tagPixelYDimension, tagImageLength, height);
    // Keeps the length and signature and swaps the rest for the edited copy, which has the same
    // size, so the stated length still holds.
    exifSegment = exifSegment.chopped(tiff.size()) + tiff;
}

}  // namespace Lumora::JPEGSegments
