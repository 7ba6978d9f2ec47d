#include "Platform/Codecs/TIFFCodec.h"

#include "Platform/Codecs/StandardGraphics.h"
#include "Platform/Runtime/MemoryBudget.h"
#include "Platform/Runtime/Random.h"
#include "Platform/Runtime/Stream.h"
#include "Tests/Support/Reduction.h"
#include "Tests/Support/Testing.h"
#include "Tests/Support/Workers.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>

#include <tiffio.h>

namespace Lumora::Testing {

namespace {

struct TTIFFKind {
    const char* Name;
    int Photometric = PHOTOMETRIC_RGB;
    int Bits = 8;
    int Compression = COMPRESSION_LZW;
    /// Rows a strip, or the side of a tile; 0 for the whole picture in one strip.
    int Rows = 4;
    bool Tiled = false;
    /// EXTRASAMPLE_ASSOCALPHA, EXTRASAMPLE_UNASSALPHA or EXTRASAMPLE_UNSPECIFIED, or -1 for none.
    int Alpha = -1;
    int Planar = PLANARCONFIG_CONTIG;
    bool SecondPage = false;
    int Orientation = ORIENTATION_TOPLEFT;
    /// Qt's reader ignores an orientation, and premultiplies alpha that the file holds straight, which loses the
    /// colours of nearly transparent pixels. It refuses uncompressed colour tiles of other sizes than whole kilobytes.
    bool QtIsRight = true;
    /// Rows repeat after so many, which keeps a compressed strip small however large the picture.
    int RepeatRows = 0;
    /// The height of a tile, where it differs from its width.
    int TileRows = 0;
};

/// A sample's value in 8 bits.
int Eight(int value, int bits)
{
    return bits == 16 ? value / 257 : value;
}

/// Noise in every sample, written by the codec library; its pixels as they are to come back.
std::pair<QByteArray, TBitmap32> NoiseTIFF(const TTIFFKind& kind, int width, int height)
{
    SetRandSeed(3);
    const TTempFolder folder;
    const QString name = folder.Path("a.tif");
    TIFF* tiff = TIFFOpen(name.toLocal8Bit().constData(), "w");
    const bool rgb = kind.Photometric == PHOTOMETRIC_RGB;
    const int colors = rgb ? 3 : 1;
    const int samples = colors + (kind.Alpha >= 0 ? 1 : 0);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, kind.Bits);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, kind.Photometric);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, kind.Compression);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, kind.Planar);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, kind.Orientation);
    if (kind.Alpha >= 0) {
        const uint16_t extra = uint16_t(kind.Alpha);
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    if (kind.Tiled) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, kind.Rows);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, kind.TileRows ? kind.TileRows : kind.Rows);
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, kind.Rows ? kind.Rows : height);
    }
    const int maxSample = kind.Bits == 16 ? 255 : (1 << kind.Bits) - 1;
    std::array<std::vector<uint16_t>, 3> map;
    if (kind.Photometric == PHOTOMETRIC_PALETTE) {
        for (auto& channel : map) {
            channel.resize(std::size_t(1) << kind.Bits);
            std::ranges::generate(channel, [] { return uint16_t(Random(256) * 257); });
        }
        TIFFSetField(tiff, TIFFTAG_COLORMAP, map[0].data(), map[1].data(), map[2].data());
    }

    // Samples as numbers, a row of each plane after the other.
    const int uniqueRows = kind.RepeatRows > 0 ? std::min(kind.RepeatRows, height) : height;
    std::vector<std::vector<int>> values(std::size_t(uniqueRows), std::vector<int>(std::size_t(width) * samples));
    TBitmap32 pixels(width, height);
    for (int y = 0; y < uniqueRows; ++y) {
        for (int x = 0; x < width; ++x) {
            int* sample = &values[std::size_t(y)][std::size_t(x) * samples];
            for (int s = 0; s < samples; ++s)
                sample[s] = Random(maxSample + 1) * (kind.Bits == 16 ? 257 : 1);
            const int alpha = kind.Alpha >= 0 ? Eight(sample[colors], kind.Bits) : 255;
            if (kind.Alpha == EXTRASAMPLE_ASSOCALPHA) {
                for (int s = 0; s < colors; ++s)
                    sample[s] = std::min(sample[s], sample[colors]);
            }
            std::array<int, 3> rgb8{};
            for (int s = 0; s < 3; ++s)
                rgb8[std::size_t(s)] = Eight(sample[rgb ? s : 0], kind.Bits);
            if (kind.Photometric == PHOTOMETRIC_PALETTE) {
                for (int s = 0; s < 3; ++s)
                    rgb8[std::size_t(s)] = map[std::size_t(s)][std::size_t(sample[0])] / 257;
            } else if (kind.Photometric == PHOTOMETRIC_MINISWHITE) {
                rgb8.fill(255 - sample[0] * 255 / maxSample);
            } else if (kind.Photometric == PHOTOMETRIC_MINISBLACK) {
                rgb8.fill(Eight(sample[0], kind.Bits) * 255 / (kind.Bits == 16 ? 255 : maxSample));
            }
            if (kind.Alpha == EXTRASAMPLE_ASSOCALPHA) {
                for (int& channel : rgb8)
                    channel = alpha == 0 ? 0 : std::min(255, (channel * 255 + alpha / 2) / alpha);
            }
            pixels.SetPixel(x, y, alpha == 0 ? 0 : Color32(rgb8[0], rgb8[1], rgb8[2], alpha));
        }
    }
    for (int y = uniqueRows; y < height; ++y)
        std::copy_n(pixels.ConstScanLine(y % uniqueRows), width, pixels.ScanLine(y));

    const auto pack = [&](const std::vector<int>& numbers) {
        std::vector<Byte> bytes((numbers.size() * kind.Bits + 7) / 8);
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            if (kind.Bits == 16) {
                const auto value = uint16_t(numbers[i]);
                std::memcpy(&bytes[2 * i], &value, 2);
            } else {
                const std::size_t bit = i * kind.Bits;
                bytes[bit / 8] |= Byte(numbers[i] << (8 - kind.Bits - bit % 8));
            }
        }
        return bytes;
    };
    const int planes = kind.Planar == PLANARCONFIG_SEPARATE ? samples : 1;
    const int perPixel = samples / planes;
    if (kind.Tiled) {
        const int side = kind.Rows;
        const int tileRows = kind.TileRows ? kind.TileRows : side;
        for (int plane = 0; plane < planes; ++plane) {
            for (int top = 0; top < height; top += tileRows) {
                for (int left = 0; left < width; left += side) {
                    std::vector<int> tile(std::size_t(side) * tileRows * perPixel);
                    for (int y = top; y < std::min(height, top + tileRows); ++y) {
                        for (int x = left; x < std::min(width, left + side); ++x) {
                            for (int s = 0; s < perPixel; ++s)
                                tile[(std::size_t(y - top) * side + (x - left)) * perPixel + s] =
                                    values[std::size_t(y % uniqueRows)][std::size_t(x) * samples + plane + s];
                        }
                    }
                    std::vector<Byte> bytes = pack(tile);
                    TIFFWriteTile(tiff, bytes.data(), uint32_t(left), uint32_t(top), 0, uint16_t(plane));
                }
            }
        }
    } else {
        for (int plane = 0; plane < planes; ++plane) {
            std::vector<std::vector<Byte>> rows;
            for (int y = 0; y < uniqueRows; ++y) {
                std::vector<int> row;
                for (int x = 0; x < width; ++x) {
                    for (int s = 0; s < perPixel; ++s)
                        row.push_back(values[std::size_t(y)][std::size_t(x) * samples + plane + s]);
                }
                rows.push_back(pack(row));
            }
            for (int y = 0; y < height; ++y)
                TIFFWriteScanline(tiff, rows[std::size_t(y % uniqueRows)].data(), uint32_t(y), uint16_t(plane));
        }
    }
    if (kind.SecondPage) {
        TIFFWriteDirectory(tiff);
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 5);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 5);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 5);
        const std::vector<Byte> row(15, 0xFF);
        for (uint32_t y = 0; y < 5; ++y)
            TIFFWriteScanline(tiff, const_cast<Byte*>(row.data()), y, 0);
    }
    TIFFClose(tiff);
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return {file.readAll(), pixels};
}

/// A picture of one tile, whose compressed data is a few bytes: the codec library would decode the tile whole. With
/// colours and their differences subsampled, the same in one strip, which it would decode whole too.
QByteArray OneTileTIFF(int side, int bits, int samples, bool subsampledStrip = false)
{
    const TTempFolder folder;
    const QString name = folder.Path("a.tif");
    TIFF* tiff = TIFFOpen(name.toLocal8Bit().constData(), "w");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, side);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, side);
    if (subsampledStrip) {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, side);
        TIFFSetField(tiff, TIFFTAG_YCBCRSUBSAMPLING, 2, 2);
    } else {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, side);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, side);
    }
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, subsampledStrip ? PHOTOMETRIC_YCBCR : PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    if (samples == 4) {
        const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    QByteArray data = Hex("789C 0300 0000 0001");
    if (subsampledStrip)
        TIFFWriteRawStrip(tiff, 0, data.data(), data.size());
    else
        TIFFWriteRawTile(tiff, 0, data.data(), data.size());
    TIFFClose(tiff);
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

/// Colours and their differences, one difference of each kind for a block of pixels, as noise in one strip.
QByteArray SubsampledTIFF(int width, int height, int blockWidth, int blockHeight)
{
    const TTempFolder folder;
    const QString name = folder.Path("a.tif");
    TIFF* tiff = TIFFOpen(name.toLocal8Bit().constData(), "w");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR);
    TIFFSetField(tiff, TIFFTAG_YCBCRSUBSAMPLING, blockWidth, blockHeight);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
    SetRandSeed(5);
    std::vector<Byte> strip(std::size_t(TIFFStripSize(tiff)));
    std::ranges::generate(strip, [] { return Byte(Random(256)); });
    TIFFWriteEncodedStrip(tiff, 0, strip.data(), tmsize_t(strip.size()));
    TIFFClose(tiff);
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

/// Colours and their differences subsampled in both directions, as a JPEG made by Qt in one strip.
QByteArray JPEGInOneStripTIFF(int width, int height, bool progressive)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x ^ y) & 0xFF));
    }
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    QImageWriter writer(&jpeg, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(picture));
    const TTempFolder folder;
    const QString name = folder.Path("a.tif");
    TIFF* tiff = TIFFOpen(name.toLocal8Bit().constData(), "w");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR);
    TIFFSetField(tiff, TIFFTAG_YCBCRSUBSAMPLING, 2, 2);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_JPEG);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
    TIFFWriteRawStrip(tiff, 0, jpeg.buffer().data(), jpeg.buffer().size());
    TIFFClose(tiff);
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

}  // namespace

TEST(TIFFCodec, EveryKindGivesItsPixelsAsQtDoesAndShrinksToTheirBoxAverage)
{
    const TTIFFKind kinds[] = {
        {"RGB, strips, LZW"},
        {"RGB, strips, Deflate", PHOTOMETRIC_RGB, 8, COMPRESSION_ADOBE_DEFLATE},
        {"RGB, strips, uncompressed", PHOTOMETRIC_RGB, 8, COMPRESSION_NONE},
        {"RGB, one strip", PHOTOMETRIC_RGB, 8, COMPRESSION_LZW, 0},
        {"RGB, tiles", PHOTOMETRIC_RGB, 8, COMPRESSION_LZW, 16, true},
        {"RGB, tiles, uncompressed", PHOTOMETRIC_RGB, 8, COMPRESSION_NONE, 16, true, -1, PLANARCONFIG_CONTIG, false,
         ORIENTATION_TOPLEFT, false},
        {"grey, tiles, uncompressed", PHOTOMETRIC_MINISBLACK, 8, COMPRESSION_NONE, 16, true},
        {"RGB, strips, planes apart", PHOTOMETRIC_RGB, 8, COMPRESSION_LZW, 4, false, -1, PLANARCONFIG_SEPARATE},
        {"RGBA, associated", PHOTOMETRIC_RGB, 8, COMPRESSION_LZW, 4, false, EXTRASAMPLE_ASSOCALPHA},
        {"RGBA, unassociated", PHOTOMETRIC_RGB, 8, COMPRESSION_LZW, 4, false, EXTRASAMPLE_UNASSALPHA,
         PLANARCONFIG_CONTIG, false, ORIENTATION_TOPLEFT, false},
        {"RGBA, alpha of no stated kind", PHOTOMETRIC_RGB, 8, COMPRESSION_LZW, 4, false, EXTRASAMPLE_UNSPECIFIED},
        {"RGBA, unassociated, tiles", PHOTOMETRIC_RGB, 8, COMPRESSION_NONE, 16, true, EXTRASAMPLE_UNASSALPHA,
         PLANARCONFIG_CONTIG, false, ORIENTATION_TOPLEFT, false},
        {"RGB, 16 bits", PHOTOMETRIC_RGB, 16},
        {"RGBA, 16 bits, unassociated", PHOTOMETRIC_RGB, 16, COMPRESSION_LZW, 4, false, EXTRASAMPLE_UNASSALPHA,
         PLANARCONFIG_CONTIG, false, ORIENTATION_TOPLEFT, false},
        {"grey", PHOTOMETRIC_MINISBLACK},
        {"grey, 16 bits", PHOTOMETRIC_MINISBLACK, 16},
        {"grey, 4 bits", PHOTOMETRIC_MINISBLACK, 4},
        {"black and white, white is 0", PHOTOMETRIC_MINISWHITE, 1},
        {"palette", PHOTOMETRIC_PALETTE, 8},
        {"palette of 16", PHOTOMETRIC_PALETTE, 4},
        {"a second page", PHOTOMETRIC_RGB, 8, COMPRESSION_LZW, 4, false, -1, PLANARCONFIG_CONTIG, true},
        // The orientation is left to whoever shows the picture, as with Qt's reader.
        {"bottom row first", PHOTOMETRIC_RGB, 8, COMPRESSION_LZW, 4, false, -1, PLANARCONFIG_CONTIG, false,
         ORIENTATION_BOTLEFT},
    };
    for (const TTIFFKind& kind : kinds) {
        SCOPED_TRACE(kind.Name);
        // Partial boxes, strips and tiles at the right and at the bottom.
        const auto [file, pixels] = NoiseTIFF(kind, 37, 23);
        const TBitmap32 full = FullGraphic<TTIFFGraphic>(file).ToBitmap32();
        EXPECT_EQ(LargestDifference(full, pixels), 0);
        // Qt rounds in another way when it makes premultiplied alpha straight.
        if (kind.QtIsRight) {
            const QImage qt = QImage::fromData(file, "tiff");
            EXPECT_LE(LargestDifference(full, TBitmap32(qt.convertToFormat(QImage::Format_ARGB32))),
                      kind.Alpha >= 0 ? 1 : 0);
        }
        const TBitmap reduced = ReducedGraphic<TTIFFGraphic>(file, {12, 7});
        EXPECT_EQ(reduced.FullSize(), QSize(37, 23));
        EXPECT_EQ(LargestDifference(reduced.ToBitmap32(), BoxAverage(full, 3)), 0);
    }
}

namespace {

/// A noise picture of that kind, decoded at its full size, counts its pixels and less than mostTimesThePixels of them,
/// and shrunk by each factor counts nothing; both give the file's pixels or their box average.
void ExpectTheBandCountedAtFullSizeOnly(const TTIFFKind& kind, QSize size, double mostTimesThePixels,
                                        std::initializer_list<int> factors)
{
    SCOPED_TRACE(kind.Name);
    const Int64 pictureBytes = Int64(size.width()) * size.height() * 4;
    const auto [file, pixels] = NoiseTIFF(kind, size.width(), size.height());
    TMemoryBudget budget(Int64(1) << 30);
    TBitmap32 full;
    {
        const FullSizeDecodes::TScope decoding(budget);
        full = FullGraphic<TTIFFGraphic>(file).ToBitmap32();
        EXPECT_GE(budget.InUse(), pictureBytes);
        EXPECT_LT(double(budget.InUse()), mostTimesThePixels * double(pictureBytes));
    }
    EXPECT_EQ(LargestDifference(full, pixels), 0);
    for (const int factor : factors) {
        SCOPED_TRACE(factor);
        const FullSizeDecodes::TScope decoding(budget);
        const TBitmap reduced = ReducedGraphic<TTIFFGraphic>(file, {size.width() / factor, size.height() / factor});
        EXPECT_EQ(budget.InUse(), 0);
        EXPECT_EQ(LargestDifference(reduced.ToBitmap32(), BoxAverage(full, factor)), 0);
    }
}

}  // namespace

TEST(TIFFCodec, APictureInOneLargeStripIsReadAFewRowsAtATime)
{
    const TTIFFKind kinds[] = {
        {"RGB", PHOTOMETRIC_RGB, 8, COMPRESSION_ADOBE_DEFLATE, 0, false, -1, PLANARCONFIG_CONTIG, false,
         ORIENTATION_TOPLEFT, true, 2},
        {"RGBA, 16 bits", PHOTOMETRIC_RGB, 16, COMPRESSION_ADOBE_DEFLATE, 0, false, EXTRASAMPLE_UNASSALPHA,
         PLANARCONFIG_CONTIG, false, ORIENTATION_TOPLEFT, false, 2},
        {"RGBA, 16 bits, planes apart", PHOTOMETRIC_RGB, 16, COMPRESSION_ADOBE_DEFLATE, 0, false,
         EXTRASAMPLE_UNASSALPHA, PLANARCONFIG_SEPARATE, false, ORIENTATION_TOPLEFT, false, 2},
    };
    // Strips too large to be decoded whole: besides the picture, a band far smaller than the strip, which holds more
    // than the picture; a thumbnail's band is too small to count.
    for (const TTIFFKind& kind : kinds)
        ExpectTheBandCountedAtFullSizeOnly(kind, {1024, 1408}, 2.0, {8});
}

TEST(TIFFCodec, TilesAsHighAsThePictureAreReadAFewColumnsAtATime)
{
    // A row of tiles as wide as the picture would hold more than the picture; partial tiles and boxes at the right.
    const TTIFFKind kinds[] = {
        {.Name = "RGB",
         .Compression = COMPRESSION_ADOBE_DEFLATE,
         .Rows = 16,
         .Tiled = true,
         .RepeatRows = 2,
         .TileRows = 2048},
        {.Name = "RGBA, 16 bits, planes apart",
         .Bits = 16,
         .Compression = COMPRESSION_ADOBE_DEFLATE,
         .Rows = 16,
         .Tiled = true,
         .Alpha = EXTRASAMPLE_UNASSALPHA,
         .Planar = PLANARCONFIG_SEPARATE,
         .RepeatRows = 2,
         .TileRows = 2048},
    };
    // Besides the picture, a tile, but no row of tiles as large as the picture; shrunk, columns of whole boxes, whose
    // factor need not divide the tiles' width.
    for (const TTIFFKind& kind : kinds)
        ExpectTheBandCountedAtFullSizeOnly(kind, {2100, 2048}, 1.25, {3, 8});
}

TEST(TIFFCodec, SubsampledColourDifferencesInOneStripGiveTheirPixelsAsQtDoesBandByBand)
{
    // Several bands to a strip; rows of blocks of 4 x 4 pixels whose bytes are no multiple of four. Qt's reader decodes
    // such a strip a row's size short of its last row of blocks, which is left out.
    for (const auto& [blockWidth, blockHeight] : {std::pair(2, 2), std::pair(4, 4)}) {
        SCOPED_TRACE(blockHeight);
        const QByteArray file = SubsampledTIFF(516, 1024, blockWidth, blockHeight);
        const TBitmap32 full = FullGraphic<TTIFFGraphic>(file).ToBitmap32();
        const QRect compared(0, 0, 516, 1024 - blockHeight);
        const QImage qt = QImage::fromData(file, "tiff").convertToFormat(QImage::Format_ARGB32).copy(compared);
        EXPECT_EQ(LargestDifference(TBitmap32(full.Image().copy(compared)), TBitmap32(qt)), 0);
        const TBitmap reduced = ReducedGraphic<TTIFFGraphic>(file, {129, 256});
        EXPECT_EQ(LargestDifference(reduced.ToBitmap32(), BoxAverage(full, 4)), 0);
    }
}

TEST(TIFFCodec, AJPEGInScansThatEachSpanTheStripCountsTheCoefficientsThatItsCodecHolds)
{
    // The codec library holds two bytes for each sample of the strip until its last scan, a baseline JPEG a few rows.
    const int side = 2560;
    const Int64 pictureBytes = Int64(side) * side * 4;
    const Int64 coefficientBytes = Int64(side) * side * 3;
    for (const bool progressive : {true, false}) {
        SCOPED_TRACE(progressive);
        const QByteArray file = JPEGInOneStripTIFF(side, side, progressive);
        TMemoryBudget budget(Int64(1) << 30);
        TBitmap32 full;
        {
            const FullSizeDecodes::TScope decoding(budget);
            full = FullGraphic<TTIFFGraphic>(file).ToBitmap32();
            if (progressive)
                EXPECT_GE(budget.InUse(), pictureBytes + coefficientBytes);
            else
                EXPECT_LT(budget.InUse(), pictureBytes * 5 / 4);
        }
        const FullSizeDecodes::TScope decoding(budget);
        const TBitmap reduced = ReducedGraphic<TTIFFGraphic>(file, {side / 8, side / 8});
        if (progressive)
            EXPECT_GE(budget.InUse(), coefficientBytes);
        else
            EXPECT_EQ(budget.InUse(), 0);
        EXPECT_EQ(LargestDifference(reduced.ToBitmap32(), BoxAverage(full, 8)), 0);
    }
}

TEST(TIFFCodec, APictureWhoseDecodeWouldHoldTooMuchIsRefusedInBothSizesWithoutWaitingForTheBudget)
{
    // The picture or a band of RGBA rows as high as the tile, and the tile itself: 1 GB and 2 GB, or 1 GB and 768 MB.
    // The picture and its strip, 1 GB and 384 MB, where a reduced decode would hold only the strip: a file is refused
    // in both sizes or in neither.
    const std::tuple<int, int, bool> cases[] = {{16, 4, false}, {8, 3, false}, {8, 3, true}};
    for (const auto& [bits, samples, subsampledStrip] : cases) {
        SCOPED_TRACE(testing::Message() << bits << " bits, " << (subsampledStrip ? "one strip" : "one tile"));
        const QByteArray file = OneTileTIFF(16384, bits, samples, subsampledStrip);
        EXPECT_TRUE(RefusedAsTooLargeWithoutWaiting([&] { FullGraphic<TTIFFGraphic>(file); }));
        EXPECT_TRUE(RefusedAsTooLargeWithoutWaiting([&] { ReducedGraphic<TTIFFGraphic>(file, {100, 100}); }));
    }
}

TEST(TIFFCodec, DamagedDataFailsInBothSizes)
{
    const QByteArray file = NoiseTIFF({"RGB, strips, LZW"}, 37, 23).first;
    QByteArray noTIFF = file;
    noTIFF.replace(0, 4, "GIF8");
    const std::pair<const char*, QByteArray> cases[] = {
        {"cut short", file.left(file.size() * 9 / 10)},
        {"cut in the header", file.left(6)},
        {"no TIFF", noTIFF},
        {"nothing", QByteArray()},
    };
    for (const auto& [name, bad] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(FullGraphic<TTIFFGraphic>(bad), EInvalidGraphic);
        EXPECT_THROW(ReducedGraphic<TTIFFGraphic>(bad, {8, 8}), EInvalidGraphic);
    }
}

TEST(TIFFCodec, APictureWithinAStreamWhoseDirectoryLiesBeyondAnyFileFails)
{
    // The header of a file with large offsets, and the largest offset that it may give.
    TMemoryStream stream("other data" + Hex("49492B00 08000000 FFFFFFFF FFFFFF7F"));
    stream.SetPosition(10);
    EXPECT_THROW(DecodeTIFF(stream), EInvalidGraphic);
}

}  // namespace Lumora::Testing
