#include "Platform/Graphics/ImageFile.h"

#include "Platform/Graphics/Bitmap32.h"
#include "Platform/Graphics/Graphic.h"
#include "Platform/Runtime/MemoryBudget.h"
#include "Platform/Runtime/Stream.h"
#include "Tests/Support/PeakMemory.h"
#include "Tests/Support/Testing.h"
#include "Tests/Support/Workers.h"

#include <QtEndian>

#include <cstring>
#include <functional>
#include <memory>

namespace Lumora::Testing {

TEST(ImageFile, APictureLargerThanAnyMayBeIsRefusedWithoutWaitingForTheBudget)
{
    // A whole GIF whose screen and picture claim 65,535 x 65,535 pixels.
    const QByteArray gif = Hex("474946383961 FFFF FFFF 800000 FF0000 000000 2C 00000000 FFFF FFFF 00 02 02440A 00 3B");
    EXPECT_TRUE(RefusedAsTooLargeWithoutWaiting([&] { DecodeImage(gif, "gif"); }));
}

TEST(ImageFile, APictureThatQtWouldHoldInMoreThanADecodeMayIsRefusedBeforeItIsRead)
{
    // A TIFF of 16,384 x 8,192 pixels of three 32-bit floating point samples, which Qt holds in 16 bytes a pixel, and
    // one strip that lies beyond the file's end.
    const QByteArray tiff = Hex("49492A00 08000000  0A00"
                                "0001 0400 01000000 00400000  0101 0400 01000000 00200000"
                                "0201 0300 03000000 86000000  0301 0300 01000000 01000000"
                                "0601 0300 01000000 02000000  1101 0400 01000000 00000001"
                                "1501 0300 01000000 03000000  1601 0400 01000000 00200000"
                                "1701 0400 01000000 00000060  5301 0300 03000000 8C000000"
                                "00000000  2000 2000 2000  0300 0300 0300");
    TMemoryStream stream(tiff);
    EXPECT_THROW(DecodeImage(tiff, "tiff"), EImageTooLarge);
    EXPECT_THROW(DecodeImage(stream, "tiff"), EImageTooLarge);
}

TEST(ImageFile, AnIconIsCountedAndBoundedByThePictureThatItReallyHolds)
{
    // One picture, listed as 16 x 16 pixels of 32 bits; Qt's reader decodes a PNG at the size in its own header.
    const auto icon = [](const QByteArray& png) {
        QByteArray file = Hex("0000 0100 0100  10 10 00 00 0100 2000") + QByteArray(8, 0) + png;
        qToLittleEndian(quint32(png.size()), file.data() + 14);
        qToLittleEndian(quint32(22), file.data() + 18);
        return file;
    };
    const QByteArray png = EncodeImage(TBitmap32(300, 200, clRed32).Image(), "png");
    const QByteArray file = icon(png);
    {
        TMemoryBudget budget(1 << 30);
        const FullSizeDecodes::TScope decoding(budget);
        EXPECT_EQ(DecodeImage(file, "ico").size(), QSize(300, 200));
        EXPECT_EQ(budget.InUse(), 300 * 200 * 4 + file.size());
    }
    // Sides beyond any picture, and 16,384 x 16,384 pixels of 16-bit samples, which the decode holds in 12 bytes each.
    for (const char* header : {"00007530 00007530 08 06", "00004000 00004000 10 06"}) {
        SCOPED_TRACE(header);
        EXPECT_THROW(DecodeImage(icon(QByteArray(png).replace(16, 10, Hex(header))), "ico"), EImageTooLarge);
    }
}

TEST(ImageFile, AGIFIsCountedAtItsScreenWhereQtsReaderMakesItsPicture)
{
    // The screen's sides and the first frame's place and size, in the file's order, and the picture that Qt makes: at
    // the screen's size, however much smaller the frame, and where a side is 0, as far as the frame reaches.
    const std::pair<const char*, QSize> cases[] = {
        {"CDCD C100  0000 0000 0100 0100", {52685, 193}},
        {"FFFF FF00  0000 0000 0100 0100", {65535, 255}},
        {"0000 0000  6400 3200 1E00 1400", {130, 70}},
    };
    for (const auto& [sides, size] : cases) {
        SCOPED_TRACE(sides);
        const QByteArray hex = sides;
        const QByteArray gif =
            Hex(("474946383961" + hex.left(10) + "000000 2C" + hex.mid(10) + "00 02024401 00 3B").constData());
        TMemoryStream stream(gif);
        for (const auto& decode : std::initializer_list<std::function<QImage()>>{
                 [&] { return DecodeImage(gif, "gif"); }, [&] { return DecodeImage(stream, "gif"); }}) {
            TMemoryBudget budget(Int64(1) << 30);
            const FullSizeDecodes::TScope decoding(budget);
            EXPECT_EQ(decode().size(), size);
            EXPECT_EQ(budget.InUse(), Int64(size.width()) * size.height() * 4 + gif.size());
        }
    }
}

TEST(ImageFile, PixelsThatQtsReaderLeavesOutDoNotDependOnWhatTheMemoryHeldBefore)
{
    // A TIFF of 37 x 23 pixels of one 32-bit floating point sample, said to be RGB: Qt's reader sets only some of the
    // 16 bytes of each pixel that it holds.
    QByteArray tiff = Hex("49492A00 08000000  0A00"
                          "0001 0300 01000000 25000000  0101 0300 01000000 17000000"
                          "0201 0300 01000000 20000000  0301 0300 01000000 01000000"
                          "0601 0300 01000000 02000000  1101 0400 01000000 86000000"
                          "1501 0300 01000000 01000000  1601 0300 01000000 17000000"
                          "1701 0400 01000000 4C0D0000  5301 0300 01000000 03000000"
                          "00000000");
    for (int i = 0; i < 37 * 23; ++i) {
        const float sample = float(i % 100) / 100;
        tiff.append(reinterpret_cast<const char*>(&sample), sizeof(sample));
    }
    const auto decodedOver = [&](char garbage) {
        // Blocks of the size of its pixels, left on the heap for the next ones of that size.
        constexpr std::size_t PixelBytes = 37 * 23 * 16;
        std::vector<std::unique_ptr<char[]>> blocks;
        for (int i = 0; i < 16; ++i) {
            blocks.push_back(std::make_unique_for_overwrite<char[]>(PixelBytes));
            std::memset(blocks.back().get(), garbage, PixelBytes);
        }
        blocks.clear();
        const QImage image = DecodeImage(tiff, "tiff");
        return QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    };
    const QByteArray overZeros = decodedOver(0);
    const QByteArray overOthers = decodedOver(char(0xAB));
    ASSERT_EQ(overZeros.size(), overOthers.size());
    // Where they first differ.
    EXPECT_EQ(std::ranges::mismatch(overZeros, overOthers).in1 - overZeros.begin(), overZeros.size());
}

TEST(ImageFile, PixelsThatAFileLeavesOutTakeNoMemory)
{
    // A TIFF of 4,096 x 4,096 pixels of three 32-bit floating point samples, 256 MB as Qt holds them, that ends after
    // its header.
    const QByteArray tiff = Hex("49492A00 08000000  0A00"
                                "0001 0300 01000000 00100000  0101 0300 01000000 00100000"
                                "0201 0300 01000000 20000000  0301 0300 01000000 01000000"
                                "0601 0300 01000000 02000000  1101 0400 01000000 86000000"
                                "1501 0300 01000000 03000000  1601 0300 01000000 00100000"
                                "1701 0400 01000000 0000000C  5301 0300 01000000 03000000"
                                "00000000");
    const Int64 rise = PeakRise([&] { EXPECT_THROW(DecodeImage(tiff, "tiff"), EInvalidGraphic); });
    EXPECT_LT(rise, Int64(64) << 20);
}

TEST(ImageFile, PNGsAreLeftToOurOwnDecoder)
{
    const QByteArray png = EncodeImage(TBitmap32(2, 2, clRed32).Image(), "png");
    EXPECT_THROW(DecodeImage(png, "png"), EInvalidGraphic);
    TMemoryStream stream(png);
    EXPECT_THROW(DecodeImage(stream, "png"), EInvalidGraphic);
}

}  // namespace Lumora::Testing
