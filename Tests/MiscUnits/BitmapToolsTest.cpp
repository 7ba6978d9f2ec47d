/*
 * Checks the bitmap helpers on tiny pictures whose results can be worked out by hand. FromRows
 * turns a table of red values into a 24 bit picture, a helper or filter changes it, and RowsOf
 * reads the red values back for the comparison. Where other channels, palettes or alpha matter,
 * the tests compare whole colours instead. The progress test hooks the shared BitmapProgress
 * object and has to let go of it before it ends.
 */
#include "MiscUnits/BitmapTools.h"

#include "MiscUnits/BitmapFilters.h"
#include "Platform/Codecs/Picture.h"
#include "Platform/Codecs/StandardGraphics.h"
#include "Platform/Graphics/Canvas.h"
#include "Tests/Support/Testing.h"

#include <QScopeGuard>

namespace Lumora::Testing {

using namespace BitmapTools;

namespace {

/// The red values of a picture.
using TRows = std::vector<std::vector<int>>;

// The width comes from the first row, so there must be at least one row and no later one may be
// shorter.
TBitmap FromRows(const TRows& rows)
{
    TBitmap bitmap(int(rows[0].size()), int(rows.size()), pf24bit);
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x)
            Fill24BitRGB(bitmap.ScanLine(y) + 3 * x, 1, 0, 0, rows[y][x]);
    }
    return bitmap;
}

// Keeps the lowest byte of each colour, which is red; a change to green or blue alone goes
// unnoticed here.
TRows RowsOf(const TBitmap& bitmap)
{
    TRows rows(bitmap.Height());
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x)
            rows[y].push_back(bitmap.Pixel(x, y) & 0xFF);
    }
    return rows;
}

TRows Edited(const std::function<void(TBitmap&)>& edit)
{
    TBitmap bitmap = FromRows({{1, 2, 3}, {4, 5, 6}});
    edit(bitmap);
    EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
    return RowsOf(bitmap);
}

}  // namespace

TEST(BitmapTools, Geometry)
{
    EXPECT_EQ(Edited([](TBitmap& b) { b = Rotate90DegreesCounterClockwise(b); }), (TRows{{3, 6}, {2, 5}, {1, 4}}));
    EXPECT_EQ(Edited([](TBitmap& b) { b = Rotate270DegreesCounterClockwise(b); }), (TRows{{4, 1}, {5, 2}, {6, 3}}));
    // The size stays 3 by 2, and the last argument fills what the turned picture leaves free. The
    // point (1, 1) is the corner where 1, 2, 4 and 5 meet: a quarter turn puts 4, 1 above 5, 2,
    // while 3 and 6 fall outside and the free column gets 9.
    EXPECT_EQ(Edited([](TBitmap& b) { b = RotateBitmapFree(b, 0, 1, 1, 9); }), (TRows{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(Edited([](TBitmap& b) { b = RotateBitmapFree(b, 90, 1, 1, 9); }), (TRows{{4, 1, 9}, {5, 2, 9}}));
    EXPECT_EQ(Edited([](TBitmap& b) { MirrorBitmap(b, true, false); }), (TRows{{3, 2, 1}, {6, 5, 4}}));
    EXPECT_EQ(Edited([](TBitmap& b) { MirrorBitmap(b, false, true); }), (TRows{{4, 5, 6}, {1, 2, 3}}));
    // Right and bottom are exclusive, so 1 to 3 takes the columns 1 and 2. A bottom of 9 is cut to
    // the height, as is the area to invert, where 5 becomes 255 - 5 = 250.
    EXPECT_EQ(Edited([](TBitmap& b) { CropBitmap(b, {1, 1, 3, 2}); }), (TRows{{5, 6}}));
    EXPECT_EQ(Edited([](TBitmap& b) { CropBitmap(b, {0, 0, 2, 9}); }), (TRows{{1, 2}, {4, 5}}));
    EXPECT_EQ(Edited([](TBitmap& b) { InvertBitmap(b, {1, 1, 9, 9}); }), (TRows{{1, 2, 3}, {4, 250, 249}}));

    // A bitmap with a palette keeps its colours, also when it has only one bit.
    QImage mono(3, 1, QImage::Format_Mono);
    mono.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
    mono.fill(0);
    mono.setPixel(2, 0, 1);
    TBitmap twoColors(mono);
    HorzMirrorBitmap(twoColors);
    EXPECT_EQ(twoColors.PixelFormat(), pf1bit);
    EXPECT_EQ(std::pair(twoColors.Pixel(0, 0), twoColors.Pixel(2, 0)), std::pair(clBlue, clRed));
}

TEST(BitmapTools, ReportProgress)
{
    std::vector<int> positions;
    BitmapProgress->OnProgress = [&](TObject*) { positions.push_back(BitmapProgress->Position); };
    // The handler refers to the local list but hangs on a shared object, so it must be detached
    // when the scope is left, even by an exception.
    const auto detach = qScopeGuard([] { BitmapProgress->OnProgress = nullptr; });
    TBitmap bitmap(5, 2, pf24bit);
    HorzMirrorBitmap(bitmap);
    EXPECT_EQ(BitmapProgress->Max, 5);
    GrayScaleBitmap24Bit(bitmap);
    GammaBitmap24Bit(bitmap, 4, 4, 4);
    EXPECT_EQ(BitmapProgress->Max, 2);
    EXPECT_THAT(positions, testing::ElementsAre(0, 0, 2, 4, 0, 0, 1, 2, 0, 0, 0));
}

TEST(BitmapTools, Queries)
{
    TBitmap bitmap = FromRows({{0, 0, 0, 0}, {0, 0, 7, 0}, {0, 8, 7, 0}});
    EXPECT_EQ(CountColors(bitmap), 3);
    EXPECT_THROW(CountColors(Create32BitBitmap(1, 1)), EAssertionFailed);
    // Right and bottom are inclusive here, unlike those for CropBitmap: the pixels that are not
    // black lie at (2, 1), (1, 2) and (2, 2).
    EXPECT_EQ(GetExactRec32BPP(bitmap, clBlack), (TRect{1, 1, 2, 2}));
    EXPECT_EQ(GetExactRec32BPP(TBitmap(2, 2), clWhite), TRect());
    Byte* first = nullptr;
    EXPECT_EQ(FirstBitmapByte(bitmap, first), 36);
    // Two bits have no pixel format of their own, so they come back as 0.
    for (const int bits : {1, 2, 4, 8, 15, 16, 24, 32})
        EXPECT_EQ(GetBitsPerPixel(TBitmap(1, 1, CalcPixelFormat(bits))), bits == 2 ? 0 : bits);
}

TEST(BitmapTools, AnIconIsDrawnOntoWhite)
{
    TPicture picture;
    EXPECT_FALSE(PicToBMP(picture));
    TIcon icon;
    icon.Assign(TBitmap(TBitmap32(2, 2)));
    picture.Assign(&icon);
    EXPECT_TRUE(IsTransparent(picture.Graphic()));
    const auto bitmap = PicToBMPClass(picture, TPNGGraphic::Class());
    EXPECT_EQ(bitmap->ClassType(), TPNGGraphic::Class());
    EXPECT_EQ(bitmap->PixelFormat(), pf24bit);
    EXPECT_EQ(bitmap->Pixel(1, 1), clWhite);
}

TEST(BitmapTools, Colors)
{
    EXPECT_EQ(HSVToRGB({30, 255, 255}), RGB(255, 128, 0));
    EXPECT_EQ(HSVToRGB({-90, 255, 255}), RGB(128, 0, 255));
    EXPECT_EQ(HSVToRGB({200, 0, 77}), RGB(77, 77, 77));
    // A quarter into each sixth of the circle, where the rising and the falling channel differ.
    const std::pair<int, TColor> sixths[] = {
        {15, RGB(200, 82, 43)},  {75, RGB(160, 200, 43)},  {135, RGB(43, 200, 82)}, {195, RGB(43, 160, 200)},
        {255, RGB(82, 43, 200)}, {315, RGB(200, 43, 160)}, {375, RGB(200, 82, 43)}};
    // With saturation and value at 200 the lowest channel is 200 * 55 / 255 = 43. A quarter of the
    // way up from there to 200 gives 82. The hue 375 wraps round to 15.
    for (const auto& [hue, color] : sixths)
        EXPECT_EQ(HSVToRGB({hue, 200, 200}), color) << hue;
    // Each channel stops at 0 by itself, so 0x05 borrows nothing from its neighbour, and the top
    // byte stays.
    EXPECT_EQ(Darken(0x02400510, 0x10), 0x02300000);
    // More than 100 percent brightens: 7.5 and 10.5 are rounded to the even 8 and 10, and 300 is
    // held at 255.
    EXPECT_EQ(DarkenPercent(RGB(5, 7, 200), 150), RGB(8, 10, 255));
    // The inverse of a middle grey would be nearly the same grey, so white or black comes back
    // instead; 128, 128, 0 still gets its plain inverse.
    EXPECT_EQ(MakeVisibleColor(clGray), clWhite);
    EXPECT_EQ(MakeVisibleColor(RGB(120, 130, 130)), clBlack);
    EXPECT_EQ(MakeVisibleColor(RGB(128, 128, 0)), RGB(127, 127, 255));
    // Five bits a channel move up by three, so 1, 2 and 31 become 0x08, 0x10 and 0xF8; the top bit
    // is dropped.
    EXPECT_EQ(Convert16To32RGB(0b1'00001'00010'11111), 0x0810F8u);
    EXPECT_EQ(TColor2ScanLineRGB32Bit(0x7F010203), 0x030201u);
}

TEST(BitmapTools, CheckerAndSecondGlyph)
{
    TBitmap board(5, 3, pf24bit);
    {
        TCanvas canvas(board);
        DrawChecker(canvas, {1, 0, 4, 3}, 2, 2, 1, 2);
    }
    EXPECT_EQ(RowsOf(board), (TRows{{255, 2, 2, 1, 255}, {255, 2, 2, 1, 255}, {255, 1, 1, 2, 255}}));

    TBitmap glyph = FromRows({{9, 0}});
    ASSERT_TRUE(CreateSecondGlyph(glyph));
    EXPECT_EQ(RowsOf(glyph), (TRows{{9, 0, 9, 128}}));
    TBitmap empty;
    EXPECT_FALSE(CreateSecondGlyph(empty));
}

TEST(BitmapFilters, ColorCorrections)
{
    // Runs a correction on the same colour in 32 and in 24 bits: both must agree, and the alpha of
    // 7 must survive.
    const auto corrected = [](const std::function<void(TBitmap&)>& correct) {
        TBitmap deep(TBitmap32(2, 2, Color32(200, 100, 50, 7)));
        TBitmap flat = deep;
        flat.SetPixelFormat(pf24bit);
        correct(deep);
        correct(flat);
        EXPECT_EQ(deep.ToBitmap32().Pixel(1, 1), SetAlpha(flat.ToBitmap32().Pixel(1, 1), 7));
        return flat.Pixel(1, 1);
    };
    EXPECT_EQ(corrected([](TBitmap& b) { RGBBitmap24Bit(b, MaxInt, -300, 1); }), RGB(255, 0, 51));
    // 4 leaves red alone, 3 turns green into 100 * 100 / 255 = 39, and 5 drives blue to 255.
    EXPECT_EQ(corrected([](TBitmap& b) { GammaBitmap24Bit(b, 4, 3, 5); }), RGB(200, 39, 255));
    EXPECT_EQ(corrected([](TBitmap& b) { GammaBitmap24BitInvert(b, 1, 2, 0); }), RGB(200, 161, 0));
    EXPECT_EQ(corrected(GrayScaleBitmap24Bit), RGB(124, 124, 124));
    EXPECT_EQ(corrected(InvertBitmap24BPP), RGB(55, 155, 205));
}

TEST(BitmapFilters, DitheringRaisesByChance)
{
    for (const auto& [value, perMille] :
         {std::pair{0, 875}, {55, 500}, {56, 0}, {71, 0}, {72, 500}, {246, 500}, {247, 0}}) {
        TBitmap bitmap = FromRows({std::vector(10'000, value)});
        DitherBitmap24To16(bitmap);
        // Chance decides on 10,000 pixels, so a tenth of the expected count is allowed either way;
        // for 5000 that is ten standard deviations. With 0 per mille no pixel may rise.
        EXPECT_NEAR(std::ranges::count(RowsOf(bitmap)[0], value + 8), 10 * perMille, perMille) << value;
    }
}

TEST(BitmapFilters, MasksSpreadOnePixel)
{
    const TBitmap dot = FromRows({{0, 0, 0, 0, 0}, {0, 160, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
    EXPECT_EQ(RowsOf(GaussFilterBitmap24Bit(dot).value()),
              (TRows{{10, 20, 10, 0, 0}, {20, 40, 20, 0, 0}, {10, 20, 10, 0, 0}, {0, 0, 0, 0, 0}}));
    EXPECT_EQ(RowsOf(BlurFilterBitmap24Bit(dot).value()),
              (TRows{{0, 0, 0, 0, 0}, {0, 20, 20, 20, 0}, {0, 20, 0, 20, 0}, {0, 20, 20, 20, 0}}));
    EXPECT_EQ(RowsOf(ReliefFilterBitmap24Bit(dot).value()),
              (TRows{{76, 30, 30, 0, 0}, {7, 0, 3, 0, 0}, {7, 3, 76, 0, 0}, {0, 0, 0, 0, 0}}));

    // The other masks around a bright pixel in the middle of a larger picture: what some places receive of it.
    struct TSpread {
        std::optional<TBitmap> (*Filter)(const TBitmap&);
        int Bright;
        std::vector<std::array<int, 3>> Received;  // x and y from the bright pixel, value
    };
    // The bright pixel sits 4 from each border, so offsets up to 3 stay inside the picture. Shares
    // are cut, not rounded: 160 / 9 gives 17. A zero pins down a place where nothing may arrive.
    const TSpread spreads[] = {
        {MedianStrongFilterBitmap24Bit, 160, {{0, 0, 6}, {2, -2, 6}, {3, 0, 0}}},
        {MedianFilterBitmap24Bit, 160, {{0, 0, 17}, {-1, 1, 17}, {2, 0, 0}}},
        {SharpenFilterBitmap24Bit, 160, {{0, 0, 213}, {1, 1, 0}}},
        {SharpenMoreFilterBitmap24Bit, 40, {{0, 0, 80}, {0, 1, 0}}},
        {BlurStrongFilterBitmap24Bit, 160, {{0, 0, 0}, {3, 0, 10}, {2, 2, 10}, {-1, -3, 10}, {3, 3, 0}, {2, 0, 0}}},
        {BlurMediumFilterBitmap24Bit, 160, {{0, 0, 0}, {2, 0, 13}, {1, -2, 13}, {2, 2, 0}, {1, 1, 0}}},
    };
    for (const auto& [filter, bright, received] : spreads) {
        TRows middle(9, std::vector(9, 0));
        middle[4][4] = bright;
        const TRows rows = RowsOf(filter(FromRows(middle)).value());
        for (const auto& [x, y, value] : received)
            EXPECT_EQ(rows[4 + y][4 + x], value) << x << ", " << y;
    }

    // Every neighbour of a single pixel lies outside the picture and must not alter the 77.
    for (const auto filter : {MedianStrongFilterBitmap24Bit, MedianFilterBitmap24Bit, SharpenFilterBitmap24Bit,
                              SharpenMoreFilterBitmap24Bit, BlurStrongFilterBitmap24Bit, BlurMediumFilterBitmap24Bit})
        EXPECT_EQ(RowsOf(filter(FromRows({{77}})).value()), TRows{{77}});
    EXPECT_FALSE(Filter24Bit(dot, {2, 1, {{{1}, {-1}}}}));
    EXPECT_FALSE(Filter24Bit(dot, {16, 1, {{{1}}}}));
}

}  // namespace Lumora::Testing
