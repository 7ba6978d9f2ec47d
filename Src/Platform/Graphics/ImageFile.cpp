#include "Platform/Graphics/ImageFile.h"

#include "Platform/Graphics/Graphic.h"
#include "Platform/Graphics/PixelMemory.h"
#include "Platform/Runtime/MemoryBudget.h"
#include "Platform/Runtime/Stream.h"
#include "Platform/Runtime/Text.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace Lumora {

namespace {

constexpr TResourceString _sInvalidPicture{"Die Daten sind kein gültiges %s-Bild."};
constexpr TResourceString _sCannotWritePicture{"Das Bild kann nicht als %s gespeichert werden."};

/// Some of Qt's readers report success when the data runs out, and leave the rest of the pixels unset. This device
/// notices.
class TWatchedBuffer final : public QBuffer {
public:
    bool RanOut = false;

    /// A reader that reads ahead asks for more than it needs; it has run out only when it gets nothing.
    TWatchedBuffer(const QByteArray& bytes, bool readsAhead) : m_readsAhead(readsAhead)
    {
        setData(bytes);
        open(ReadOnly | Unbuffered);
    }

protected:
    qint64 readData(char* data, qint64 wanted) override
    {
        const qint64 count = QBuffer::readData(data, wanted);
        RanOut |= count < wanted && (count <= 0 || !m_readsAhead);
        return count;
    }

private:
    bool m_readsAhead;
};

/// A picture of an icon file as Qt's reader decodes it: at the size that its directory gives, unless it is a PNG, which
/// has its own size and pixels.
struct TIconPicture {
    QSize Size;
    /// What a PNG's pixels become; invalid for the one that the reader says.
    QImage::Format Format = QImage::Format_Invalid;
};

TIconPicture PNGIconPicture(QByteArrayView png, QSize listed)
{
    // The signature, and the header chunk's length and type before its fields.
    constexpr qsizetype FieldsAt = 16;
    constexpr qsizetype FieldsSize = 10;
    if (png.size() < FieldsAt + FieldsSize || !png.startsWith("\x89PNG\r\n\x1a\n") || png.sliced(12, 4) != "IHDR")
        return {listed};
    const auto side = [&](qsizetype at) {
        return int(std::min<quint32>(qFromBigEndian<quint32>(png.data() + at), std::numeric_limits<int>::max()));
    };
    const int depth = png[FieldsAt + 8];
    const int colorType = png[FieldsAt + 9];
    const bool oneChannel = colorType == 0 || colorType == 3;  // grey, or indices into a palette
    return {{side(FieldsAt), side(FieldsAt + 4)},
            depth == 16  ? QImage::Format_RGBA64
            : oneChannel ? QImage::Format_Indexed8
                         : QImage::Format_ARGB32};
}

/// The pictures of an icon file in the order of its directory, so many as the reader is asked about.
std::vector<TIconPicture> IconPictures(QByteArrayView file, int count)
{
    constexpr qsizetype DirectorySize = 6;
    constexpr qsizetype EntrySize = 16;
    std::vector<TIconPicture> pictures;
    for (int i = 0; i < count && DirectorySize + (i + 1) * EntrySize <= file.size(); ++i) {
        const char* entry = file.data() + DirectorySize + i * EntrySize;
        const auto side = [](char size) { return size == 0 ? 256 : int(Byte(size)); };
        const QSize listed(side(entry[0]), side(entry[1]));
        const quint32 offset = qFromLittleEndian<quint32>(entry + 12);
        pictures.push_back(offset < file.size() ? PNGIconPicture(file.sliced(offset), listed) : TIconPicture{listed});
    }
    return pictures;
}

/// Jumps to the largest picture, the last of those of the same width, and gives it.
TIconPicture SelectLargestImage(QImageReader& reader, const QByteArray& file)
{
    constexpr int MaxCandidates = 32;
    const std::vector<TIconPicture> pictures = IconPictures(file, std::min(reader.imageCount(), MaxCandidates));
    int largest = 0;
    for (int i = 0; i < int(pictures.size()); ++i) {
        if (pictures[i].Size.width() >= pictures[largest].Size.width())
            largest = i;
    }
    if (pictures.empty() || !reader.jumpToImage(largest))
        return {reader.size()};
    return pictures[largest];
}

/// The picture that Qt's GIF reader makes: its logical screen, whatever the frames on it say. Qt's size of a GIF takes
/// a side of a screen far larger than its first frame for the frame's, but the reader does not; a side of 0 is the
/// frame's in both.
QSize GIFScreen(QByteArrayView file, QSize size)
{
    constexpr qsizetype ScreenAt = 6;
    if (file.size() < ScreenAt + 4)
        return size;
    const auto side = [&](qsizetype at, int frame) {
        const int screen = qFromLittleEndian<quint16>(file.data() + at);
        return screen > 0 ? screen : frame;
    };
    return {side(ScreenAt, size.width()), side(ScreenAt + 2, size.height())};
}

/// Enough for Qt to find the size of a picture in most formats: a GIF's header and its palette.
constexpr Int64 HeadSize = 4 << 10;

QImage::Format PixelFormatOf(const QImageReader& reader)
{
    const QImage::Format format = reader.imageFormat();
    return format == QImage::Format_Invalid ? QImage::Format_ARGB32 : format;
}

/// A picture in another format than 32 bits is converted to them later, and for a moment it is there in both.
Int64 FullSizeBytes(int width, int height, QImage::Format format)
{
    const int bits = QImage::toPixelFormat(format).bitsPerPixel();
    return Int64(std::max(width, 0)) * std::max(height, 0) * (bits == 32 ? 32 : bits + 32) / 8;
}

QImage Decode(const QByteArray& file, const char* format, bool reserved)
{
    const QLatin1String name(format);
    const auto invalid = [&] { return EInvalidGraphic(Format(_sInvalidPicture, QString(name).toUpper())); };
    // Our own decoder reads PNGs (PNGCodec.h): Qt's reader gets some of them wrong, and allocates what a chunk claims
    // to hold before it reads any of it.
    if (name == u"png")
        throw invalid();

    TWatchedBuffer buffer(file, name == u"gif");
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    // A reader fills an image that it finds ready, so our limit on the size holds and not Qt's lower one. The icon and
    // GIF readers make a picture of their own, under Qt's limit; it is counted at the size that the picture really has.
    const bool icon = name == u"ico";
    const bool ownPicture = icon || name == u"gif";
    const TIconPicture picture = icon ? SelectLargestImage(reader, file) : TIconPicture{reader.size()};
    const QSize size = name == u"gif" ? GIFScreen(file, picture.Size) : picture.Size;
    const QImage::Format pixelFormat =
        picture.Format == QImage::Format_Invalid ? PixelFormatOf(reader) : picture.Format;
    // A size that no picture may have is refused before it waits for a share that it would never use.
    if (Int64(size.width()) * size.height() > MaxImagePixels)
        throw EImageTooLarge(size.width(), size.height());
    // The file's bytes are held as long as the pixels are made. Qt's own limit on what a reader allocates does not
    // hold for an image that is handed to it, so ours does.
    const Int64 bytes = FullSizeBytes(size.width(), size.height(), pixelFormat) + file.size();
    RequireDecodeBytes(bytes, size.width(), size.height());
    if (!reserved)
        FullSizeDecodes::Reserve(bytes);
    // Some readers leave the pixels that a file does not give as they find them.
    QImage image = ownPicture ? QImage() : AllocateZeroedImage(size.width(), size.height(), pixelFormat);
    buffer.RanOut = false;
    if ((!ownPicture && image.isNull()) || !reader.read(&image) || image.isNull() || buffer.RanOut)
        throw invalid();
    image.setDevicePixelRatio(1);
    return image;
}

struct TPictureBytes {
    QSize Size;
    Int64 Bytes;
};

/// The bytes that the decode of a picture will hold, when Qt finds its size in the file's head. An icon file's size is
/// that of its first picture, not of the largest, which is the one decoded.
std::optional<TPictureBytes> HeadFullSizeBytes(const QByteArray& head, const char* format)
{
    const QLatin1String name(format);
    if (name == u"ico" || name == u"png")
        return std::nullopt;
    TWatchedBuffer buffer(head, true);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    const QSize size = name == u"gif" ? GIFScreen(head, reader.size()) : reader.size();
    if (size.isEmpty() || Int64(size.width()) * size.height() > MaxImagePixels)
        return std::nullopt;
    return TPictureBytes{size, FullSizeBytes(size.width(), size.height(), PixelFormatOf(reader))};
}

}  // namespace

QImage DecodeImage(const QByteArray& file, const char* format)
{
    return Decode(file, format, false);
}

QImage DecodeImage(TStream& stream, const char* format)
{
    // Where Qt finds the picture's size in the file's first bytes, a decode that waits for its share of the budget
    // waits before it reads the rest, and pages not yet read take no memory; the share counts the file's bytes too.
    // Bytes on the heap would stay with the process.
    const Int64 size = stream.Remaining();
    const std::shared_ptr<Byte[]> bytes = AllocateBytes(size);
    const Int64 head = std::min(size, HeadSize);
    stream.ReadBuffer(bytes.get(), head);
    const std::optional<TPictureBytes> reserve =
        HeadFullSizeBytes(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.get()), qsizetype(head)), format);
    if (reserve) {
        RequireDecodeBytes(reserve->Bytes + size, reserve->Size.width(), reserve->Size.height());
        FullSizeDecodes::Reserve(reserve->Bytes + size);
    }
    stream.ReadBuffer(bytes.get() + head, size - head);
    return Decode(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.get()), size), format,
                  reserve.has_value());
}

QByteArray EncodeImage(const QImage& image, const char* format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
        throw EInvalidGraphic(Format(_sCannotWritePicture, QString(format).toUpper()));
    return buffer.data();
}

}  // namespace Lumora
