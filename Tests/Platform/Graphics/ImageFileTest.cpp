#include "Platform/Graphics/ImageFile.h"

#include "Platform/Graphics/Bitmap32.h"
#include "Platform/Graphics/Graphic.h"
#include "Platform/Runtime/MemoryBudget.h"
#include "Platform/Runtime/Stream.h"
#include "Tests/Support/Testing.h"
#include "Tests/Support/Workers.h"

#include <QtEndian>

#include <functional>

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

TEST(ImageFile, PNGsAreLeftToOurOwnDecoder)
{
    const QByteArray png = EncodeImage(TBitmap32(2, 2, clRed32).Image(), "png");
    EXPECT_THROW(DecodeImage(png, "png"), EInvalidGraphic);
    TMemoryStream stream(png);
    EXPECT_THROW(DecodeImage(stream, "png"), EInvalidGraphic);
}

}  // namespace Lumora::Testing
