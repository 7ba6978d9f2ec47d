#include "Platform/Graphics/PixelMemory.h"

#include <cstdlib>
#include <cstring>

#include <sys/mman.h>

namespace Lumora {

namespace {

constexpr Int64 HugePageSize = 2 << 20;
constexpr Int64 CacheLineSize = 64;

}  // namespace

EImageTooLarge::EImageTooLarge(int width, int height)
    : Exception(QString("Ein Bild mit %1 x %2 Punkten ist zu groß.").arg(width).arg(height))
{
}

QImage AllocateImage(int width, int height, QImage::Format format)
{
    if (width < 1 || height < 1)
        return {};
    if (Int64(width) * height > MaxImagePixels)
        throw EImageTooLarge(width, height);

    const Int64 stride = (Int64(width) * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32 * 4;
    const bool huge = stride * height >= HugePageSize;
    const Int64 alignment = huge ? HugePageSize : CacheLineSize;
    const Int64 size = (stride * height + alignment - 1) / alignment * alignment;
    void* pixels = std::aligned_alloc(alignment, size);
    if (!pixels)
        throw EImageTooLarge(width, height);
    if (huge)
        madvise(pixels, size, MADV_HUGEPAGE);

    QImage image(static_cast<uchar*>(pixels), width, height, stride, format, std::free, pixels);
    if (image.isNull()) {
        std::free(pixels);
        throw EImageTooLarge(width, height);
    }
    return image;
}

void DetachImage(QImage& image)
{
    if (image.isNull() || image.isDetached())
        return;
    QImage copy = AllocateImage(image.width(), image.height(), image.format());
    const qsizetype rowSize = std::min(copy.bytesPerLine(), image.bytesPerLine());
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(copy.scanLine(y), image.constScanLine(y), rowSize);
    copy.setColorTable(image.colorTable());
    image = std::move(copy);
}

}  // namespace Lumora
