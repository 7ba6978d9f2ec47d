#include "Platform/Graphics/ImageFile.h"

#include "Platform/Graphics/Bitmap32.h"
#include "Platform/Graphics/PixelMemory.h"
#include "Platform/Runtime/MemoryBudget.h"
#include "Platform/Runtime/Stream.h"
#include "Tests/Support/Testing.h"

#include <QtEndian>

#include <thread>

namespace Lumora::Testing {

TEST(ImageFile, APNGThatWaitsForItsShareOfTheBudgetHasReadNoMoreThanItsHeader)
{
    TMemoryBudget budget(100);
    std::vector<TMemoryBudget::TShare> held;
    held.push_back(budget.Take(100));
    TMemoryStream file(EncodeImage(TBitmap32(300, 200, clRed32).Image(), "png"));
    QImage image;
    std::jthread worker([&] {
        const FullSizeDecodes::TScope decoding(budget);
        image = DecodeImage(file, "png");
    });
    while (budget.Waiting() == 0)
        std::this_thread::yield();
    EXPECT_LE(file.Position(), 64);
    held.clear();
    worker.join();
    EXPECT_EQ(image.pixel(299, 199), qRgb(255, 0, 0));
}

/// A PNG's checksum of a chunk's type and data.
Cardinal ChunkChecksum(QByteArrayView chunk)
{
    Cardinal crc = 0xFFFFFFFF;
    for (const char byte : chunk) {
        crc ^= Byte(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (crc & 1 ? 0xEDB88320 : 0);
    }
    return ~crc;
}

TEST(ImageFile, APictureLargerThanAnyMayBeIsRefusedWithoutWaitingForTheBudget)
{
    TMemoryBudget budget(100);
    const TMemoryBudget::TShare held = budget.Take(100);
    // A whole header that claims 100,000 x 100,000 pixels.
    QByteArray png = EncodeImage(TBitmap32(1, 1, clRed32).Image(), "png");
    qToBigEndian<Cardinal>(100000, png.data() + 16);
    qToBigEndian<Cardinal>(100000, png.data() + 20);
    qToBigEndian<Cardinal>(ChunkChecksum(QByteArrayView(png).sliced(12, 17)), png.data() + 29);
    bool refused = false;
    std::jthread worker([&] {
        const FullSizeDecodes::TScope decoding(budget);
        try {
            DecodeImage(png, "png");
        } catch (const EImageTooLarge&) {
            refused = true;
        } catch (...) {
        }
    });
    worker.join();  // a decode that waited for the share held here would never end
    EXPECT_TRUE(refused);
}

}  // namespace Lumora::Testing
