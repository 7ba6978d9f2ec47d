#include "Platform/Graphics/ImageFile.h"

#include "Platform/Graphics/Graphic.h"
#include "Platform/Graphics/PixelMemory.h"
#include "Platform/Runtime/MemoryBudget.h"
#include "Platform/Runtime/Stream.h"
#include "Platform/Runtime/Text.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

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

/// Enough for the header of every format that tells its size at the start.
constexpr Int64 HeadSize = 64 << 10;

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
    if (!reserved)
        FullSizeDecodes::Reserve(FullSizeBytes(size.width(), size.height(), pixelFormat));
    QImage image = AllocateImage(size.width(), size.height(), pixelFormat);
    buffer.RanOut = false;
    if (image.isNull() || !reader.read(&image) || image.isNull() || buffer.RanOut)
        throw invalid();
    image.setDevicePixelRatio(1);
    return image;
}

/// Null when the head does not tell it, as for a file whose directory comes last.
struct THeader {
    QSize Size;
    QImage::Format PixelFormat = QImage::Format_Invalid;
};

THeader ReadHeader(const QByteArray& head, const char* format)
{
    // An icon file holds several pictures, and which is the largest is told only by all of them.
    if (QLatin1String(format) == u"ico")
        return {};
    QBuffer buffer;
    buffer.setData(head);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    return size.isValid() ? THeader{size, PixelFormatOf(reader)} : THeader{};
}

}  // namespace

QImage DecodeImage(const QByteArray& file, const char* format)
{
    return Decode(file, format, false);
}

QImage DecodeImage(TStream& stream, const char* format)
{
    // The file's first bytes tell the picture's size, so a decode that waits for its share of the budget waits before
    // it reads the rest, and pages not yet read take no memory. Bytes on the heap would stay with the process.
    const Int64 size = stream.Remaining();
    const std::shared_ptr<Byte[]> bytes = AllocateBytes(size);
    const auto view = [&](Int64 count) { return QByteArray::fromRawData(reinterpret_cast<char*>(bytes.get()), count); };
    const Int64 head = std::min(size, HeadSize);
    stream.ReadBuffer(bytes.get(), head);
    const THeader header = ReadHeader(view(head), format);
    const bool known = header.Size.isValid();
    if (known)
        FullSizeDecodes::Reserve(FullSizeBytes(header.Size.width(), header.Size.height(), header.PixelFormat));
    stream.ReadBuffer(bytes.get() + head, size - head);
    return Decode(view(size), format, known);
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
