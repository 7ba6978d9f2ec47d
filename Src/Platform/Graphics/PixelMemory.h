#pragma once

#include "Platform/Runtime/Exception.h"
#include "Platform/Runtime/Numbers.h"

#include <QImage>

#include <memory>

namespace Lumora {

/// Sizes come from files, so there is a limit to what is allocated for one picture.
inline constexpr Int64 MaxImagePixels = Int64(1) << 28;

/// No decode holds more than this at once, whatever its file claims: its picture, its rows or bands, its sums and what
/// the codec libraries allocate for it together.
inline constexpr Int64 MaxDecodeBytes = Int64(5) << 28;
/// A shrinking decode counts all that it holds (its result, its rows, its sums) against the budget of full-size
/// decodes once that is more than this. A thumbnail's, or a picture's for the screen, stays below it, and those are
/// many and brief.
inline constexpr Int64 LargeReducedDecode = Int64(16) << 20;

class EImageTooLarge : public Exception {
public:
    EImageTooLarge(int width, int height);
};

/// For a decoder that knows what it will hold for a picture of this size, before it allocates any of it: throws
/// EImageTooLarge when that is beyond MaxDecodeBytes.
void RequireDecodeBytes(Int64 bytes, int width, int height);

/// An image whose pixels are not yet set; null when a side is below 1. Large ones ask for huge pages, which makes
/// filling them several times faster. Throws EImageTooLarge.
QImage AllocateImage(int width, int height, QImage::Format format);

/// The same with every pixel 0: transparent black, or the first colour of a palette. A large one takes memory only as
/// it is written, as the system gives its pages as zeros.
QImage AllocateZeroedImage(int width, int height, QImage::Format format);

/// Bytes allocated as pixels are, for a large file that is read whole: they go back to the system when they are freed,
/// and pages not yet written take no memory. Throws std::bad_alloc.
std::shared_ptr<Byte[]> AllocateBytes(Int64 size);

/// Frees what AllocateZeroedBytes gives.
struct TZeroedBytesFree {
    std::size_t Size = 0;
    void operator()(Byte* bytes) const;
};
using TZeroedBytes = std::unique_ptr<Byte[], TZeroedBytesFree>;

/// Bytes that are zero until they are written and take memory only as they are: a large block is mapped on its own, in
/// pages of the usual size, so that one that is written here and there holds only the pages that are reached, and it
/// goes back to the system when it is freed, where the heap would keep it. Throws std::bad_alloc.
TZeroedBytes AllocateZeroedBytes(std::size_t size);

/// Gives the image pixels of its own, allocated as above, when it shares them.
void DetachImage(QImage& image);

}  // namespace Lumora
