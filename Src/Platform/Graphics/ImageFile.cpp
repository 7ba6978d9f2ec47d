#include "Platform/Graphics/ImageFile.h"

#include "Platform/Graphics/Graphic.h"
#include "Platform/Graphics/PixelMemory.h"
#include "Platform/Runtime/MemoryBudget.h"
#include "Platform/Runtime/Stream.h"
#include "Platform/Runtime/Text.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <optional>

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

/// The PNG reader allocates what a chunk claims to hold before it reads any of it.
bool ChunksFit(QByteArrayView png)
{
    constexpr qsizetype SignatureSize = 8;
    constexpr qsizetype FrameSize = 12;  // length, type and checksum
    qsizetype start = SignatureSize;
    while (start + FrameSize <= png.size() && !png.sliced(start + 4).startsWith("IEND"))
        start += FrameSize + qFromBigEndian<Cardinal>(png.data() + start);
    return start <= png.size();
}

void SelectLargestImage(QImageReader& reader)
{
    constexpr int MaxCandidates = 32;
    int largest = 0;
    int largestWidth = 0;
    for (int i = 0; i < std::min(reader.imageCount(), MaxCandidates) && reader.jumpToImage(i); ++i) {
        if (const int width = reader.size().width(); width >= largestWidth) {
            largest = i;
            largestWidth = width;
        }
    }
    reader.jumpToImage(largest);
}

/// Enough for the header of a PNG.
constexpr Int64 HeadSize = 64;
/// Enough for Qt to find the size of a picture in most other formats: a GIF's header and its palette.
constexpr Int64 OtherHeadSize = 4 << 10;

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
    if (name == u"png" && !ChunksFit(file))
        throw invalid();

    TWatchedBuffer buffer(file, name == u"gif");
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    if (name == u"ico")
        SelectLargestImage(reader);

    // A reader fills an image that it finds ready, so our limit on the size holds and not Qt's lower one.
    const QSize size = reader.size();
    const QImage::Format pixelFormat = PixelFormatOf(reader);
    // A size that no picture may have is refused before it waits for a share that it would never use.
    if (Int64(size.width()) * size.height() > MaxImagePixels)
        throw EImageTooLarge(size.width(), size.height());
    // The file's bytes are held as long as the pixels are made.
    if (!reserved)
        FullSizeDecodes::Reserve(FullSizeBytes(size.width(), size.height(), pixelFormat) + file.size());
    QImage image = AllocateImage(size.width(), size.height(), pixelFormat);
    buffer.RanOut = false;
    if (image.isNull() || !reader.read(&image) || image.isNull() || buffer.RanOut)
        throw invalid();
    image.setDevicePixelRatio(1);
    return image;
}

/// The size and the bytes that a PNG's decode will hold, from its header chunk; nothing when it is not there. Only the
/// header is read: other chunks may claim more than the file holds.
std::optional<Int64> PNGFullSizeBytes(QByteArrayView head)
{
    constexpr qsizetype HeaderEnd = 8 + 8 + 13;  // signature, length and type, the header's fields
    if (head.size() < HeaderEnd || !head.sliced(12).startsWith("IHDR"))
        return std::nullopt;
    const auto width = qFromBigEndian<Cardinal>(head.data() + 16);
    const auto height = qFromBigEndian<Cardinal>(head.data() + 20);
    const auto depth = Byte(head[24]);
    const auto colorType = Byte(head[25]);
    if (width < 1 || height < 1 || Int64(width) * height > MaxImagePixels)
        return std::nullopt;
    const bool eightBits = colorType == 0 || colorType == 3;  // grey or a palette
    const QImage::Format format = depth == 16 ? QImage::Format_RGBA64
                                  : eightBits ? QImage::Format_Indexed8
                                              : QImage::Format_ARGB32;
    return FullSizeBytes(int(width), int(height), format);
}

/// The bytes that the decode of a picture in another format will hold, when Qt finds its size in the file's head.
std::optional<Int64> OtherFullSizeBytes(const QByteArray& head, const char* format)
{
    TWatchedBuffer buffer(head, true);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (size.isEmpty() || Int64(size.width()) * size.height() > MaxImagePixels)
        return std::nullopt;
    return FullSizeBytes(size.width(), size.height(), PixelFormatOf(reader));
}

}  // namespace

QImage DecodeImage(const QByteArray& file, const char* format)
{
    return Decode(file, format, false);
}

QImage DecodeImage(TStream& stream, const char* format)
{
    // A PNG's first bytes tell the picture's size, so a decode that waits for its share of the budget waits before it
    // reads the rest, and pages not yet read take no memory. Bytes on the heap would stay with the process.
    // So does a picture in another format whose size Qt finds in the head. Either counts the file's bytes too.
    const Int64 size = stream.Remaining();
    const std::shared_ptr<Byte[]> bytes = AllocateBytes(size);
    const bool png = QLatin1String(format) == u"png";
    const Int64 head = std::min(size, png ? HeadSize : OtherHeadSize);
    stream.ReadBuffer(bytes.get(), head);
    const QByteArray headBytes = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.get()), qsizetype(head));
    const std::optional<Int64> reserve = png ? PNGFullSizeBytes(headBytes) : OtherFullSizeBytes(headBytes, format);
    if (reserve)
        FullSizeDecodes::Reserve(*reserve + size);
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
