#include "Platform/Graphics/BMPCodec.h"

#include "Platform/Graphics/Bitmap.h"
#include "Platform/Graphics/PixelMemory.h"
#include "Platform/Runtime/MemoryBudget.h"
#include "Platform/Runtime/Random.h"
#include "Platform/Runtime/Stream.h"
#include "Tests/Support/PeakMemory.h"
#include "Tests/Support/Reduction.h"
#include "Tests/Support/Testing.h"

#include <QtEndian>

namespace Lumora::Testing {

namespace {

enum { Uncompressed, RLE8, RLE4, BitFields };

struct TBMPKind {
    const char* Name;
    int Bits;
    int Compression = Uncompressed;
    int HeaderSize = 40;
    /// Red, green, blue and alpha, for bit fields.
    std::array<Cardinal, 4> Masks{};
    /// Palette entries; 0 for as many as the bits can tell.
    int Colors = 0;
    bool TopDown = false;
    /// Bytes between the palette and the pixels.
    int Gap = 0;
    /// Qt's reader shifts a field of fewer than 8 bits without filling the low bits, so that white is not white and an
    /// alpha bit gives half transparency, and takes a field of more than 8 bits as it is.
    bool QtIsRight = true;
};

struct TBMPSample {
    QByteArray File;
    TBitmap32 Pixels;
};

void Append(QByteArray& bytes, Cardinal value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(char(value >> (8 * i)));
}

/// A field's value in 8 bits: fewer bits repeat their pattern downwards, more give the nearest 8-bit value.
int Scaled(Cardinal pixel, Cardinal mask)
{
    if (mask == 0)
        return 255;
    const int shift = std::countr_zero(mask);
    const int bits = std::bit_width(mask >> shift);
    const Cardinal value = (pixel & mask) >> shift;
    if (bits >= 8)
        return int(std::lround(value * 255.0 / double((std::uint64_t(1) << bits) - 1)));
    int scaled = int(value << (8 - bits));
    for (int filled = bits; filled < 8; filled *= 2)
        scaled |= scaled >> filled;
    return scaled;
}

/// Run-length codes the indices of a row: runs where pixels repeat, stretches of at least three as they are.
void AppendRunLengthRow(QByteArray& data, const std::vector<int>& row, bool fourBits)
{
    std::size_t x = 0;
    while (x < row.size()) {
        std::size_t run = 1;
        while (x + run < row.size() && run < 255 && row[x + run] == row[x])
            ++run;
        if (run >= 2 || row.size() - x < 3) {
            data.append(char(run));
            data.append(char(fourBits ? row[x] << 4 | row[x] : row[x]));
            x += run;
            continue;
        }
        std::size_t count = 3;
        while (x + count < row.size() && count < 200 && row[x + count] != row[x + count - 1])
            ++count;
        data.append(char(0));
        data.append(char(count));
        QByteArray literal;
        for (std::size_t i = 0; i < count; ++i) {
            if (!fourBits)
                literal.append(char(row[x + i]));
            else if (i % 2 == 0)
                literal.append(char(row[x + i] << 4));
            else
                literal.back() = char(literal.back() | row[x + i]);
        }
        if (literal.size() % 2)
            literal.append(char(0));
        data += literal;
        x += count;
    }
    data.append(char(0));
    data.append(char(0));
}

/// Noise in every pixel; indices repeat now and then, so that runs occur.
TBMPSample NoiseBMP(const TBMPKind& kind, int width, int height)
{
    SetRandSeed(5);
    const bool indexed = kind.Bits <= 8;
    const int colors = indexed ? (kind.Colors ? kind.Colors : 1 << kind.Bits) : 0;
    std::vector<QRgb> palette;
    QByteArray paletteBytes;
    for (int i = 0; i < colors; ++i) {
        const int red = Random(256), green = Random(256), blue = Random(256);
        palette.push_back(qRgb(red, green, blue));
        paletteBytes += char(blue);
        paletteBytes += char(green);
        paletteBytes += char(red);
        if (kind.HeaderSize != 12)
            paletteBytes += char(0);
    }
    std::array<Cardinal, 4> masks = kind.Masks;
    if (kind.Compression != BitFields)
        masks = kind.Bits == 16 ? std::array<Cardinal, 4>{0x7C00, 0x03E0, 0x001F, 0}
                                : std::array<Cardinal, 4>{0xFF0000, 0x00FF00, 0x0000FF, kind.Masks[3]};

    TBitmap32 pixels(width, height);
    QByteArray data;
    const int stride = (width * kind.Bits + 31) / 32 * 4;
    for (int i = 0; i < height; ++i) {
        const int y = kind.TopDown ? i : height - 1 - i;
        QByteArray row(stride, 0);
        std::vector<int> indices;
        for (int x = 0; x < width; ++x) {
            if (indexed) {
                const int index = x > 0 && Random(3) == 0 ? indices.back() : Random(colors);
                indices.push_back(index);
                pixels.SetPixel(x, y, palette[std::size_t(index)]);
                const int bit = x * kind.Bits;
                row[bit / 8] = char(row[bit / 8] | index << (8 - kind.Bits - bit % 8));
            } else if (kind.Bits == 24) {
                const int red = Random(256), green = Random(256), blue = Random(256);
                row[3 * x] = char(blue);
                row[3 * x + 1] = char(green);
                row[3 * x + 2] = char(red);
                pixels.SetPixel(x, y, Color32(red, green, blue));
            } else {
                const Cardinal pixel =
                    Cardinal(Random(1 << 16)) | (kind.Bits == 32 ? Cardinal(Random(1 << 16)) << 16 : 0);
                for (int b = 0; b < kind.Bits / 8; ++b)
                    row[x * kind.Bits / 8 + b] = char(pixel >> (8 * b));
                pixels.SetPixel(x, y,
                                Color32(Scaled(pixel, masks[0]), Scaled(pixel, masks[1]), Scaled(pixel, masks[2]),
                                        Scaled(pixel, masks[3])));
            }
        }
        if (kind.Compression == RLE8 || kind.Compression == RLE4)
            AppendRunLengthRow(data, indices, kind.Compression == RLE4);
        else
            data += row;
    }
    if (kind.Compression == RLE8 || kind.Compression == RLE4)
        data += Hex("0001");

    QByteArray header;
    Append(header, Cardinal(kind.HeaderSize), 4);
    if (kind.HeaderSize == 12) {
        Append(header, Cardinal(width), 2);
        Append(header, Cardinal(height), 2);
        Append(header, 1, 2);
        Append(header, Cardinal(kind.Bits), 2);
    } else {
        Append(header, Cardinal(width), 4);
        Append(header, Cardinal(kind.TopDown ? -height : height), 4);
        Append(header, 1, 2);
        Append(header, Cardinal(kind.Bits), 2);
        Append(header, Cardinal(kind.Compression), 4);
        Append(header, Cardinal(data.size()), 4);
        Append(header, 2835, 4);
        Append(header, 2835, 4);
        Append(header, Cardinal(kind.Colors), 4);
        Append(header, 0, 4);
        if (kind.HeaderSize >= 108) {
            for (const Cardinal mask : kind.Masks)
                Append(header, mask, 4);
            Append(header, 0x73524742, 4);  // sRGB
        }
        header.append(QByteArray(kind.HeaderSize - header.size(), 0));
        if (kind.HeaderSize < 108 && kind.Compression == BitFields) {
            for (int i = 0; i < 3; ++i)
                Append(header, kind.Masks[std::size_t(i)], 4);
        }
    }
    const qsizetype offset = 14 + header.size() + paletteBytes.size() + kind.Gap;
    QByteArray file = "BM";
    Append(file, Cardinal(offset + data.size()), 4);
    Append(file, 0, 4);
    Append(file, Cardinal(offset), 4);
    file += header + paletteBytes + QByteArray(kind.Gap, char(0x55)) + data;
    return {file, pixels};
}

/// The headers of a run-length coded picture of 8 bits with that palette, before its data.
QByteArray RunLengthHeaders(int width, int height, const std::vector<QRgb>& palette, qsizetype dataSize)
{
    QByteArray header;
    Append(header, 40, 4);
    Append(header, Cardinal(width), 4);
    Append(header, Cardinal(height), 4);
    Append(header, 1, 2);
    Append(header, 8, 2);
    Append(header, RLE8, 4);
    Append(header, Cardinal(dataSize), 4);
    header += QByteArray(8, 0);
    Append(header, Cardinal(palette.size()), 4);
    Append(header, 0, 4);
    for (const QRgb color : palette)
        Append(header, color & 0xFFFFFF, 4);
    QByteArray file = "BM";
    Append(file, Cardinal(14 + header.size() + dataSize), 4);
    Append(file, 0, 4);
    Append(file, Cardinal(14 + header.size()), 4);
    return file + header;
}

/// A run-length coded picture of 8 bits whose rows end early, jump to the right and down, and whose data may end
/// before its last row; the pixels that the data leaves out have the first colour.
TBMPSample ShortRowsBMP(int width, int height, int seed)
{
    SetRandSeed(seed);
    const std::vector<QRgb> palette{qRgb(200, 100, 50), qRgb(10, 250, 90), qRgb(0, 0, 255), qRgb(255, 255, 255)};
    TBitmap32 pixels(width, height, palette[0]);
    QByteArray data;
    for (int row = 0; row < height;) {
        const int kind = Random(8);
        if (kind == 0) {  // the end of the picture
            break;
        }
        if (kind == 1 && row + 2 < height) {  // this row and the next left out
            data += Hex("0002 0002");
            row += 2;
            continue;
        }
        const int reach = kind == 2 ? width : Random(width + 1);
        for (int x = 0; x < reach;) {
            const int count = std::min(reach - x, 1 + Random(9));
            if (Random(4) == 0) {
                data += Hex("0002") + char(count) + char(0);
            } else {
                const int index = Random(int(palette.size()));
                data += char(count);
                data += char(index);
                for (int i = 0; i < count; ++i)
                    pixels.SetPixel(x + i, height - 1 - row, palette[std::size_t(index)]);
            }
            x += count;
        }
        data += Hex("0000");
        ++row;
    }
    data += Hex("0001");
    return {RunLengthHeaders(width, height, palette, data.size()) + data, pixels};
}

const TBMPKind Kinds[] = {
    {"1 bit", 1},
    {"1 bit, one colour used", 1, Uncompressed, 40, {}, 1},
    {"4 bits", 4},
    {"4 bits, 5 colours", 4, Uncompressed, 40, {}, 5},
    {"8 bits", 8},
    {"8 bits, the oldest header", 8, Uncompressed, 12},
    {"8 bits, a gap before the pixels", 8, Uncompressed, 40, {}, 0, false, 10},
    {"4 bits, run-length coded", 4, RLE4},
    {"8 bits, run-length coded", 8, RLE8, 40, {}, 100},
    {"16 bits", 16, Uncompressed, 40, {}, 0, false, 0, false},
    {"16 bits, fields of 5, 6 and 5", 16, BitFields, 40, {0xF800, 0x07E0, 0x001F, 0}, 0, false, 0, false},
    {"16 bits, fields with an alpha bit", 16, BitFields, 108, {0x7C00, 0x03E0, 0x001F, 0x8000}, 0, false, 0, false},
    {"24 bits", 24},
    {"24 bits, top-down", 24, Uncompressed, 40, {}, 0, true},
    {"24 bits, the header of OS/2", 24, Uncompressed, 64},
    {"24 bits, the newest header with an alpha mask", 24, Uncompressed, 124, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}},
    {"32 bits", 32},
    // The alpha mask of a newer header counts without bit fields too.
    {"32 bits, the newest header without fields", 32, Uncompressed, 124, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}},
    {"32 bits, fields with alpha", 32, BitFields, 108, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}},
    {"32 bits, fields with alpha, newest header, top-down",
     32,
     BitFields,
     124,
     {0xFF0000, 0xFF00, 0xFF, 0xFF000000},
     0,
     true},
    {"32 bits, fields of 10 bits", 32, BitFields, 40, {0x3FF00000, 0x000FFC00, 0x000003FF, 0}, 0, false, 0, false},
    {"32 bits, fields of 10 bits and 2 of alpha",
     32,
     BitFields,
     108,
     {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000},
     0,
     false,
     0,
     false},
};

}  // namespace

TEST(BMPCodec, EveryKindGivesItsPixelsAsQtDoesAndShrinksToTheirBoxAverage)
{
    for (const TBMPKind& kind : Kinds) {
        SCOPED_TRACE(kind.Name);
        // Partial boxes at the right and at the bottom.
        const TBMPSample sample = NoiseBMP(kind, 37, 23);
        const TBitmap full = FullGraphic<TBitmap>(sample.File);
        EXPECT_EQ(LargestDifference(full.ToBitmap32(), sample.Pixels), 0);
        if (kind.QtIsRight) {
            const QImage qt = QImage::fromData(sample.File, "bmp");
            EXPECT_EQ(full.Image().format(), qt.format());
            EXPECT_EQ(full.Image().colorTable(), qt.colorTable());
            EXPECT_EQ(LargestDifference(full.ToBitmap32(), TBitmap32(qt.convertToFormat(QImage::Format_ARGB32))), 0);
        }
        const TBitmap reduced = ReducedGraphic<TBitmap>(sample.File, {12, 7});
        EXPECT_EQ(reduced.FullSize(), QSize(37, 23));
        EXPECT_EQ(LargestDifference(reduced.ToBitmap32(), BoxAverage(full.ToBitmap32(), 3)), 0);
    }
}

TEST(BMPCodec, ARunLengthCodedPictureMayJumpAndEndEarly)
{
    // 4 x 3 pixels of 8 bits, the bottom row first: two of colour 1, a jump one to the right and one up, one of
    // colour 2, and the end. The pixels that the data leaves out have colour 0 (Qt's reader leaves them unset).
    const QByteArray palette = Hex("00000000 0000FF00 00FF0000");
    QByteArray file = Hex("424D 00000000 00000000 42000000  28000000 04000000 03000000 0100 0800 01000000 00000000"
                          "00000000 00000000 03000000 00000000")
                      + palette + Hex("0201 00020101 0102 0001");
    const TBitmap full = FullGraphic<TBitmap>(file);
    const TBitmap32 pixels = full.ToBitmap32();
    EXPECT_THAT(std::vector(pixels.ConstBits(), pixels.ConstScanLine(3)),
                testing::ElementsAre(clBlack32, clBlack32, clBlack32, clBlack32,  //
                                     clBlack32, clBlack32, clBlack32, clLime32,   //
                                     clRed32, clRed32, clBlack32, clBlack32));
}

TEST(BMPCodec, ARunLengthCodedPictureWhoseRowsEndEarlyShrinksToTheBoxAverageOfItsFullSize)
{
    // Boxes that a row reaches first when others of its row of boxes have left them out, cut at the right and bottom.
    for (int seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        const TBMPSample sample = ShortRowsBMP(37, 23, seed);
        const TBitmap32 full = FullGraphic<TBitmap>(sample.File).ToBitmap32();
        EXPECT_EQ(LargestDifference(full, sample.Pixels), 0);
        for (const QSize needed : {QSize(18, 11), QSize(12, 7), QSize(7, 4)}) {
            const int factor = ReductionFactor({37, 23}, needed);
            EXPECT_EQ(
                LargestDifference(ReducedGraphic<TBitmap>(sample.File, needed).ToBitmap32(), BoxAverage(full, factor)),
                0)
                << factor;
        }
    }
}

TEST(BMPCodec, AShrunkPictureOfLongRowsThatItsFileLeavesOutHoldsNoMoreThanItsFullDecode)
{
    // 10,000,000 x 2 pixels of 8 bits, whose data holds a run in each row. The full picture holds 20 MB, and so does
    // the result at half its size.
    const std::vector<QRgb> palette{qRgb(1, 2, 3), qRgb(4, 5, 6)};
    const QByteArray data = Hex("0501 0000 0501 0000 0001");
    const QByteArray file = RunLengthHeaders(10'000'000, 2, palette, data.size()) + data;
    const auto rise = [&](const TNeededSize& needed, QSize size) {
        return PeakRise([&] {
            TMemoryStream stream(file);
            const TReducedImage decoded = DecodeBMP(stream, needed);
            EXPECT_EQ(decoded.Image.size(), size);
            EXPECT_EQ(decoded.Image.pixel(0, 0), qRgb(4, 5, 6));
            EXPECT_EQ(decoded.Image.pixel(size.width() - 1, 0), qRgb(1, 2, 3));
        });
    };
    const Int64 full = rise({}, {10'000'000, 2});
    const Int64 reduced = rise([](QSize) { return QSize(1920, 1); }, {5'000'000, 1});
    EXPECT_LT(reduced, 2 * full) << full;
}

TEST(BMPCodec, ARunLengthCodedRowThatRunsFarBeyondThePictureEndsAtItsEdge)
{
    // 4 x 3 pixels of 8 bits, the bottom row first: more pixels of colour 1 than a column number holds, and the end.
    const QByteArray file =
        Hex("424D 00000000 00000000 42000000  28000000 04000000 03000000 0100 0800 01000000 00000000"
            "00000000 00000000 03000000 00000000 00000000 0000FF00 00FF0000")
        + Hex("FF01").repeated(8'500'000) + Hex("0001");
    const TBitmap32 pixels = FullGraphic<TBitmap>(file).ToBitmap32();
    EXPECT_THAT(std::vector(pixels.ConstBits(), pixels.ConstScanLine(3)),
                testing::ElementsAre(clBlack32, clBlack32, clBlack32, clBlack32,  //
                                     clBlack32, clBlack32, clBlack32, clBlack32,  //
                                     clRed32, clRed32, clRed32, clRed32));
}

TEST(BMPCodec, AnIndexBeyondThePaletteIsBlackAtEverySize)
{
    // 4 x 3 pixels, the bottom row first, with a palette of red and lime, or of red alone.
    const QByteArray header = Hex("28000000 04000000 03000000 0100");
    const std::pair<QByteArray, std::vector<TColor32>> cases[] = {
        {Hex("424D 00000000 00000000 3E000000") + header + Hex("0800 00000000 00000000 00000000 00000000 02000000")
             + Hex("00000000 0000FF00 00FF0000  00010500 01FF0000 00000101"),
         {clRed32, clRed32, clLime32, clLime32, clLime32, clBlack32, clRed32, clRed32, clRed32, clLime32, clBlack32,
          clRed32}},
        {Hex("424D 00000000 00000000 3A000000") + header + Hex("0100 00000000 00000000 00000000 00000000 01000000")
             + Hex("00000000 0000FF00  A0000000 F0000000 00000000"),
         {clRed32, clRed32, clRed32, clRed32, clBlack32, clBlack32, clBlack32, clBlack32, clBlack32, clRed32, clBlack32,
          clRed32}},
    };
    for (const auto& [file, expected] : cases) {
        const TBitmap32 full = FullGraphic<TBitmap>(file).ToBitmap32();
        EXPECT_EQ(std::vector(full.ConstBits(), full.ConstScanLine(3)), expected);
        EXPECT_EQ(LargestDifference(ReducedGraphic<TBitmap>(file, {2, 2}).ToBitmap32(), BoxAverage(full, 2)), 0);
    }
}

TEST(BMPCodec, DamagedDataFailsInBothSizes)
{
    const TBMPSample plain = NoiseBMP({"24 bits", 24}, 37, 23);
    const TBMPSample runs = NoiseBMP({"8 bits, run-length coded", 8, RLE8}, 37, 23);
    QByteArray noWidth = plain.File;
    noWidth.replace(18, 4, Hex("00000000"));
    QByteArray twoPlanes = plain.File;
    twoPlanes[26] = 2;
    QByteArray unknownHeader = plain.File;
    unknownHeader[14] = 56;
    QByteArray tooManyColours = plain.File;
    tooManyColours.replace(28, 2, Hex("0800")).replace(46, 4, Hex("01010000"));
    QByteArray huge = plain.File;
    huge.replace(18, 8, Hex("60EA0000 60EA0000"));
    const std::pair<const char*, QByteArray> cases[] = {
        {"cut in the pixels", plain.File.left(plain.File.size() - 10)},
        {"cut in the runs", runs.File.left(runs.File.size() - 10)},
        {"cut in the header", plain.File.left(20)},
        {"no width", noWidth},
        {"two planes", twoPlanes},
        {"a header of unknown size", unknownHeader},
        {"too many colours", tooManyColours},
        {"no BMP", "GIF89a" + plain.File.mid(6)},
        {"nothing", QByteArray()},
    };
    for (const auto& [name, bad] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(FullGraphic<TBitmap>(bad), EInvalidGraphic);
        EXPECT_THROW(ReducedGraphic<TBitmap>(bad, {8, 8}), EInvalidGraphic);
    }
    EXPECT_THROW(FullGraphic<TBitmap>(huge), EImageTooLarge);
    EXPECT_THROW(ReducedGraphic<TBitmap>(huge, {8, 8}), EImageTooLarge);
}

TEST(BMPCodec, AShrinkingDecodeCountsRowsThatHoldMuch)
{
    TMemoryBudget budget(1 << 30);
    for (const int width : {2'000'000, 2'000}) {
        SCOPED_TRACE(width);
        const FullSizeDecodes::TScope decoding(budget);
        TMemoryStream stream(NoiseBMP({"24 bits", 24}, width, 2).File);
        const TReducedImage reduced = DecodeBMP(stream, [](QSize) { return QSize(1000, 1); });
        EXPECT_EQ(reduced.Image.size(), QSize(width / 2, 1));
        EXPECT_EQ(budget.InUse() > 0, width > 1'000'000);
    }
}

}  // namespace Lumora::Testing
