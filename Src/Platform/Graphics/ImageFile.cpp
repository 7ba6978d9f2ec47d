#include "Platform/Graphics/ImageFile.h"

#include "Platform/Graphics/Graphic.h"
#include "Platform/Graphics/PixelMemory.h"
#include "Platform/Runtime/MemoryBudget.h"
#include "Platform/Runtime/Stream.h"
#include "Platform/Runtime/Text.h"

#include <QBuffer>
#include <QImageReader>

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

QImage Decode(const QByteArray& file, const char* format)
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
    FullSizeDecodes::Reserve(FullSizeBytes(size.width(), size.height(), pixelFormat));
    QImage image = AllocateImage(size.width(), size.height(), pixelFormat);
    buffer.RanOut = false;
    if (image.isNull() || !reader.read(&image) || image.isNull() || buffer.RanOut)
        throw invalid();
    image.setDevicePixelRatio(1);
    return image;
}

}  // namespace

QImage DecodeImage(const QByteArray& file, const char* format)
{
    return Decode(file, format);
}

QImage DecodeImage(TStream& stream, const char* format)
{
    // Bytes on the heap would stay with the process.
    const Int64 size = stream.Remaining();
    const std::shared_ptr<Byte[]> bytes = AllocateBytes(size);
    stream.ReadBuffer(bytes.get(), size);
    return Decode(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.get()), size), format);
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
