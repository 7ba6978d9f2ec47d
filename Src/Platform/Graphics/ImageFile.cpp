#include "Platform/Graphics/ImageFile.h"

#include "Platform/Graphics/Graphic.h"
#include "Platform/Graphics/PixelMemory.h"
#include "Platform/Runtime/MemoryBudget.h"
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

}  // namespace

QImage DecodeImage(const QByteArray& file, const char* format)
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
    QImage::Format pixelFormat = reader.imageFormat();
    if (pixelFormat == QImage::Format_Invalid)
        pixelFormat = QImage::Format_ARGB32;
    // A picture in another format is converted to 32 bits later, and for a moment it is there in both.
    const int bits = QImage::toPixelFormat(pixelFormat).bitsPerPixel();
    FullSizeDecodes::Reserve(Int64(std::max(size.width(), 0)) * std::max(size.height(), 0)
                             * (bits == 32 ? 32 : bits + 32) / 8);
    QImage image = AllocateImage(size.width(), size.height(), pixelFormat);
    buffer.RanOut = false;
    if (image.isNull() || !reader.read(&image) || image.isNull() || buffer.RanOut)
        throw invalid();
    image.setDevicePixelRatio(1);
    return image;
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
