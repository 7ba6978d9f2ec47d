/*
 * Checks that bitmaps share pixels until one is written, keep them through format changes,
 * resizing and files, and leave out a chosen colour when drawn. Expected values are exact bytes or
 * colours, with the white of a fresh bitmap marking what was not drawn. A last test covers font
 * sizes.
 */
#include "Platform/Graphics/Bitmap.h"

#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Runtime/Stream.h"
#include "Tests/Support/Testing.h"

namespace Lumora::Testing {

TEST(Bitmap, SharesPixelsWithBitmap32UntilWritten)
{
    const TBitmap32 source(3, 2, 0x80102030);
    TBitmap bitmap(source);
    EXPECT_EQ(bitmap.ToBitmap32().ConstBits(), source.ConstBits());
    // The first byte of a pixel is its blue. Writing must give the bitmap its own copy, or source
    // would change too.
    bitmap.ScanLine(0)[0] = 0x99;
    EXPECT_EQ(bitmap.ToBitmap32().Pixel(0, 0), 0x80102099);
    EXPECT_EQ(source.Pixel(0, 0), 0x80102030);

    bitmap.SetPixelFormat(pf24bit);
    EXPECT_EQ(QByteArrayView(bitmap.ConstScanLine(0), 6).toByteArray(), Hex("992010 302010"));
    EXPECT_THROW(bitmap.ScanLine(2), EListError);
}

TEST(Bitmap, FourthBytesOfAnOpaqueBitmapMeanNothing)
{
    TBitmap bitmap(1, 1, pf32bit);
    const TBitmap32 before = bitmap.ToBitmap32();
    // The fourth byte is set to 0, yet the pixel must read back with alpha 255.
    std::memcpy(bitmap.ScanLine(0), "\1\2\3\0", 4);
    EXPECT_EQ(bitmap.ToBitmap32().Pixel(0, 0), 0xFF030201);
    EXPECT_EQ(before.Pixel(0, 0), clWhite32);
}

TEST(Bitmap, EveryDepthKeepsItsPixelsThroughResizingAndAFile)
{
    for (const TPixelFormat format : {pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit}) {
        SCOPED_TRACE(format);
        TBitmap bitmap(TBitmap32(3, 3, clBlack32));
        bitmap.SetPixelFormat(format);
        // Cuts one row and adds two columns, so column 2 is the last old one and column 3 the
        // first new, white one.
        bitmap.SetSize(5, 2);
        EXPECT_EQ(bitmap.PixelFormat(), format);

        TMemoryStream file;
        bitmap.SaveToStream(file);
        // Saving leaves the position at the end, where loading would find nothing.
        file.SetPosition(0);
        TBitmap loaded;
        loaded.LoadFromStream(file);
        EXPECT_EQ(loaded.BoundsRect(), (TRect{0, 0, 5, 2}));
        EXPECT_EQ(loaded.Pixel(2, 1), clBlack);
        EXPECT_EQ(loaded.Pixel(3, 1), clWhite);
    }
}

TEST(Bitmap, DrawingLeavesOutTheTransparentColor)
{
    TBitmap32 pixels(2, 1, clRed32);
    pixels.SetPixel(1, 0, clBlue32);
    TBitmap bitmap(pixels);
    const auto drawn = [&] {
        TBitmap target(2, 1, pf8bit);
        {
            // The canvas is destroyed before the target's pixels are read.
            TCanvas canvas(target);
            bitmap.Draw(canvas, 0, 0);
        }
        return std::pair(target.Pixel(0, 0), target.Pixel(1, 0));
    };
    EXPECT_EQ(drawn(), std::pair(clRed, clBlue));
    bitmap.Transparent = true;
    EXPECT_EQ(drawn(), std::pair(clWhite, clBlue));
    bitmap.SetTransparentColor(clBlue);
    EXPECT_EQ(drawn(), std::pair(clRed, clWhite));
}

TEST(Font, PointsAndPixelsRoundHalvesAwayFromZero)
{
    // Points are height * 72 / 96 with the sign turned: 14 gives 10.5 and so 11. Going back, 11
    // points make 14.67 and so 15, which means the two conversions do not always undo each other.
    const std::pair<int, int> heightsAndPoints[] = {{-13, 10}, {-14, 11}, {-16, 12}, {-18, 14}, {14, -11}, {0, 0}};
    for (const auto& [height, points] : heightsAndPoints)
        EXPECT_EQ(TFont{.Height = height}.Size(), points) << height;
    TFont font;
    for (const auto& [points, height] : {std::pair{10, -13}, {11, -15}, {12, -16}, {-3, 4}}) {
        font.SetSize(points);
        EXPECT_EQ(font.Height, height) << points;
    }
}

}  // namespace Lumora::Testing
