#include "Platform/Graphics/ImageFile.h"

#include "Platform/Graphics/Graphic.h"
#include "Platform/Graphics/PixelMemory.h"
#include "Platform/Runtime/MemoryBudget.h"
#include "Platform/Runtime/Stream.h"
#include "Platform/Runtime/Text.h"

#include <QBuffer>
#include <QImageReader>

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
    if (name == u"ico")
        SelectLargestImage(reader);

    // A reader fills an image that it finds ready, so our limit on the size holds and not Qt's lower one.
    const QSize size = reader.size();
    const QImage::Format pixelFormat = PixelFormatOf(reader);
    // A size that no picture may have is refused before it waits for a share that it would never use.
    if (Int64(size.width()) * size.height() > MaxImagePixels)
        throw EImageTooLarge(size.width(), size.height());
    // The file's bytes are held as long as the pixels are made. Qt's own limit on what a reader allocates does not
    // hold for an image that is handed to it, so ours does.
    const Int64 bytes = FullSizeBytes(size.width(), size.height(), pixelFormat) + file.size();
    RequireDecodeBytes(bytes, size.width(), size.height());
    if (!reserved)
        FullSizeDecodes::Reserve(bytes);
    QImage image = AllocateImage(size.width(), size.height(), pixelFormat);
    buffer.RanOut = false;
    if (image.isNull() || !reader.read(&image) || image.isNull() || buffer.RanOut)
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
    if (const QLatin1String name(format); name == u"ico" || name == u"png")
        return std::nullopt;
    TWatchedBuffer buffer(head, true);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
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
