#include "Platform/Graphics/PixelMemory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include <sys/mman.h>

namespace Lumora {

namespace {

constexpr Int64 HugePageSize = 2 << 20;
constexpr Int64 CacheLineSize = 64;

constexpr Int64 RoundUpTo(Int64 size, Int64 unit)
{
    return (size + unit - 1) / unit * unit;
}

/// Large blocks are mapped directly. On the heap, those of one photo after another leave holes that never go back to
/// the system, and a long show would grow.
class TPixelBlock {
public:
    explicit TPixelBlock(Int64 size)
    {
        if (size < HugePageSize) {
            m_block = Pixels = std::aligned_alloc(CacheLineSize, RoundUpTo(size, CacheLineSize));
            return;
        }
        size = RoundUpTo(size, HugePageSize);
        void* block = mmap(nullptr, size + HugePageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED)
            return;
        m_block = block;
        std::size_t room = m_mappedSize = size + HugePageSize;
        Pixels = std::align(HugePageSize, size, block, room);
        madvise(Pixels, size, MADV_HUGEPAGE);
    }

    TPixelBlock(const TPixelBlock&) = delete;
    TPixelBlock& operator=(const TPixelBlock&) = delete;

    ~TPixelBlock()
    {
        if (m_mappedSize > 0)
            munmap(m_block, m_mappedSize);
        else
            std::free(m_block);
    }

    /// Null when there is no memory.
    void* Pixels = nullptr;

private:
    void* m_block = nullptr;
    std::size_t m_mappedSize = 0;
};

}  // namespace

EImageTooLarge::EImageTooLarge(int width, int height)
    : Exception(QString("Ein Bild mit %1 x %2 Punkten ist zu groß.").arg(width).arg(height))
{
}

void RequireDecodeBytes(Int64 bytes, int width, int height)
{
    if (bytes > MaxDecodeBytes)
        throw EImageTooLarge(width, height);
}

QImage AllocateImage(int width, int height, QImage::Format format)
{
    if (width < 1 || height < 1)
        return {};
    if (Int64(width) * height > MaxImagePixels)
        throw EImageTooLarge(width, height);

    const Int64 stride = (Int64(width) * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32 * 4;
    auto block = std::make_unique<TPixelBlock>(stride * height);
    const auto freeBlock = [](void* owned) { std::default_delete<TPixelBlock>()(static_cast<TPixelBlock*>(owned)); };
    QImage image(static_cast<uchar*>(block->Pixels), width, height, stride, format, freeBlock, block.get());
    if (image.isNull())
        throw EImageTooLarge(width, height);
    std::ignore = block.release();  // the image has it now
    return image;
}

QImage AllocateZeroedImage(int width, int height, QImage::Format format)
{
    QImage image = AllocateImage(width, height, format);
    // Only the heap gives memory that held something before.
    if (image.sizeInBytes() < HugePageSize)
        image.fill(0);
    return image;
}

std::shared_ptr<Byte[]> AllocateBytes(Int64 size)
{
    auto block = std::make_unique<TPixelBlock>(std::max<Int64>(size, 1));
    if (!block->Pixels)
        throw std::bad_alloc();
    struct TFree {
        TPixelBlock* Block;
        void operator()(Byte*) const { delete Block; }
    };
    // The deleter has the block from here on: a shared pointer that cannot be made calls it before it throws.
    TPixelBlock* owned = block.release();
    return std::shared_ptr<Byte[]>(static_cast<Byte*>(owned->Pixels), TFree{owned});
}

void TZeroedBytesFree::operator()(Byte* bytes) const
{
    if (Size >= HugePageSize)
        munmap(bytes, Size);
    else
        std::free(bytes);
}

TZeroedBytes AllocateZeroedBytes(std::size_t size)
{
    // Pages of the usual size: a huge one would be taken whole at the first byte written into it.
    void* block = size < HugePageSize ? std::calloc(std::max<std::size_t>(size, 1), 1)
                                      : mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (!block || block == MAP_FAILED)
        throw std::bad_alloc();
    return TZeroedBytes(static_cast<Byte*>(block), TZeroedBytesFree{size});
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
