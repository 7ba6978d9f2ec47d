#include "Platform/Codecs/PNGCodec.h"

#include "Platform/Codecs/StandardGraphics.h"
#include "Platform/Runtime/Random.h"
#include "Platform/Runtime/Stream.h"
#include "Tests/Support/Testing.h"

#include <QtEndian>

#include <cmath>

#include <png.h>

namespace Lumora::Testing {

namespace {

struct TPNGKind {
    const char* Name;
    int ColorType;
    int Depth;
    bool WithTRNS = false;
    bool Interlaced = false;
};

/// Noise in every sample, written by the codec library in a form that the library's own encoder never chooses. A
/// palette's entries are noise as well, and with tRNS their alpha too; a tRNS colour for grey or RGB is the colour
/// of the first pixel, which the noise makes rare elsewhere.
QByteArray NoisePNG(const TPNGKind& kind, int width, int height)
{
    SetRandSeed(7);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    QByteArray file;
    png_set_write_fn(
        png, &file,
        [](png_structp png, png_bytep data, std::size_t count) {
            static_cast<QByteArray*>(png_get_io_ptr(png))
                ->append(reinterpret_cast<const char*>(data), qsizetype(count));
        },
        nullptr);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), kind.Depth, kind.ColorType,
                 kind.Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    const int channels = std::array{1, 0, 3, 1, 2, 0, 4}[kind.ColorType];
    const int maxSample = (1 << kind.Depth) - 1;
    std::vector<png_color> palette(std::size_t(maxSample) + 1);
    std::vector<png_byte> paletteAlpha(palette.size());
    if (kind.ColorType == PNG_COLOR_TYPE_PALETTE) {
        for (png_color& entry : palette)
            entry = {png_byte(Random(256)), png_byte(Random(256)), png_byte(Random(256))};
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
        if (kind.WithTRNS) {
            std::ranges::generate(paletteAlpha, [] { return png_byte(Random(256)); });
            png_set_tRNS(png, info, paletteAlpha.data(), int(paletteAlpha.size()), nullptr);
        }
    }

    // Samples are kept as 16-bit numbers and packed when the rows are written.
    std::vector<std::vector<int>> samples(static_cast<std::size_t>(height));
    for (auto& row : samples) {
        row.resize(std::size_t(width) * channels);
        std::ranges::generate(row, [&] { return Random(maxSample + 1); });
    }
    if (kind.WithTRNS && kind.ColorType != PNG_COLOR_TYPE_PALETTE) {
        png_color_16 color{};
        color.gray = png_uint_16(samples[0][0]);
        if (kind.ColorType == PNG_COLOR_TYPE_RGB)
            color = {0, png_uint_16(samples[0][0]), png_uint_16(samples[0][1]), png_uint_16(samples[0][2]), 0};
        png_set_tRNS(png, info, nullptr, 0, &color);
    }
    png_write_info(png, info);
    std::vector<std::vector<png_byte>> rows;
    for (const auto& row : samples) {
        std::vector<png_byte> bytes((row.size() * kind.Depth + 7) / 8);
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (kind.Depth == 16) {
                qToBigEndian(quint16(row[i]), &bytes[2 * i]);
            } else {
                const std::size_t bit = i * kind.Depth;
                bytes[bit / 8] |= png_byte(row[i] << (8 - kind.Depth - bit % 8));
            }
        }
        rows.push_back(std::move(bytes));
    }
    std::vector<png_bytep> pointers;
    for (auto& row : rows)
        pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

TBitmap32 FullDecode(const QByteArray& file)
{
    TMemoryStream stream(file);
    TPNGGraphic graphic;
    graphic.LoadFromStream(stream);
    return graphic.ToBitmap32();
}

TBitmap32 ReducedDecode(const QByteArray& file, QSize needed)
{
    TMemoryStream stream(file);
    TPNGGraphic graphic;
    graphic.LoadReducedFromStream(stream, [=](QSize) { return needed; });
    return graphic.ToBitmap32();
}

/// The plain way: each box's colours weighted by their alpha, in floating point.
TBitmap32 BoxAverage(const TBitmap32& full, int factor)
{
    TBitmap32 reduced((full.Width() + factor - 1) / factor, (full.Height() + factor - 1) / factor);
    for (int y = 0; y < reduced.Height(); ++y) {
        for (int x = 0; x < reduced.Width(); ++x) {
            std::array<double, 4> sums{};
            int count = 0;
            for (int v = y * factor; v < std::min(full.Height(), (y + 1) * factor); ++v) {
                for (int u = x * factor; u < std::min(full.Width(), (x + 1) * factor); ++u, ++count) {
                    const TColor32 pixel = full.Pixel(u, v);
                    const double alpha = AlphaComponent(pixel);
                    sums[0] += RedComponent(pixel) * alpha;
                    sums[1] += GreenComponent(pixel) * alpha;
                    sums[2] += BlueComponent(pixel) * alpha;
                    sums[3] += alpha;
                }
            }
            const auto color = [&](double sum) { return sums[3] == 0 ? 0 : int(std::lround(sum / sums[3])); };
            reduced.SetPixel(
                x, y, Color32(color(sums[0]), color(sums[1]), color(sums[2]), int(std::lround(sums[3] / count))));
        }
    }
    return reduced;
}

/// The largest difference in a channel; colours count only where the reference is not wholly transparent.
int LargestDifference(const TBitmap32& actual, const TBitmap32& expected)
{
    int largest = 0;
    for (int y = 0; y < expected.Height(); ++y) {
        for (int x = 0; x < expected.Width(); ++x) {
            const TColor32 a = actual.Pixel(x, y);
            const TColor32 b = expected.Pixel(x, y);
            largest = std::max(largest, std::abs(AlphaComponent(a) - AlphaComponent(b)));
            if (AlphaComponent(b) == 0)
                continue;
            for (const auto channel : {RedComponent, GreenComponent, BlueComponent})
                largest = std::max(largest, std::abs(channel(a) - channel(b)));
        }
    }
    return largest;
}

/// A chunk's checksum over its type and data.
Cardinal Checksum(QByteArrayView bytes)
{
    Cardinal crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= Byte(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc >> 1 ^ (crc & 1 ? 0xEDB88320 : 0);
    }
    return ~crc;
}

/// After a change to the header chunk, so that only its content is wrong.
void WriteHeaderChecksum(QByteArray& file)
{
    qToBigEndian(Checksum(QByteArrayView(file).sliced(12, 17)), file.data() + 29);
}

QByteArray Chunk(const char* type, const QByteArray& data)
{
    QByteArray chunk(4, 0);
    qToBigEndian(Cardinal(data.size()), chunk.data());
    chunk += type + data;
    QByteArray checksum(4, 0);
    qToBigEndian(Checksum(QByteArrayView(chunk).sliced(4)), checksum.data());
    return chunk + checksum;
}

/// A black grey picture whose side may be beyond what the library writes.
QByteArray BlackPNG(Cardinal width, Cardinal height)
{
    QByteArray header(13, 0);
    qToBigEndian(width, header.data());
    qToBigEndian(height, header.data() + 4);
    header[8] = 8;
    // Each row is a filter byte and a byte for each pixel; the compressed data comes after the length.
    const QByteArray pixels = qCompress(QByteArray((Int64(width) + 1) * height, 0), 9).mid(4);
    return Hex("89504E47 0D0A1A0A") + Chunk("IHDR", header) + Chunk("IDAT", pixels) + Chunk("IEND", {});
}

std::string Failure(const QByteArray& file, const std::function<void(const QByteArray&)>& decode)
{
    try {
        decode(file);
    } catch (const std::exception& error) {
        return typeid(error).name() + std::string(": ") + error.what();
    }
    return "none";
}

}  // namespace

// The reduced decode is compared with a box average of the full one, which Qt's reader makes. They agree exactly: both
// round an average half up, and both bring a 16-bit sample to the nearest 8-bit one before it is averaged.
TEST(PNGCodec, AReducedDecodeOfEachKindOfPNGIsTheBoxAverageOfTheFullOne)
{
    const TPNGKind kinds[] = {
        {"RGB", PNG_COLOR_TYPE_RGB, 8},
        {"RGB with a transparent colour", PNG_COLOR_TYPE_RGB, 8, true},
        {"RGBA", PNG_COLOR_TYPE_RGBA, 8},
        {"RGBA, 16 bits", PNG_COLOR_TYPE_RGBA, 16},
        {"RGB, 16 bits", PNG_COLOR_TYPE_RGB, 16},
        {"grey", PNG_COLOR_TYPE_GRAY, 8},
        {"grey, 2 bits, a transparent value", PNG_COLOR_TYPE_GRAY, 2, true},
        {"grey, 1 bit", PNG_COLOR_TYPE_GRAY, 1},
        {"grey, 16 bits", PNG_COLOR_TYPE_GRAY, 16},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {"grey and alpha, 16 bits", PNG_COLOR_TYPE_GRAY_ALPHA, 16},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8},
        {"palette with alpha", PNG_COLOR_TYPE_PALETTE, 8, true},
        {"palette of 16 with alpha", PNG_COLOR_TYPE_PALETTE, 4, true},
    };
    for (const TPNGKind& kind : kinds) {
        SCOPED_TRACE(kind.Name);
        // Partial boxes at the right and at the bottom.
        const QByteArray file = NoisePNG(kind, 37, 23);
        const TBitmap32 full = FullDecode(file);
        const TBitmap32 reduced = ReducedDecode(file, {12, 7});
        ASSERT_EQ(reduced.Width(), 13);
        ASSERT_EQ(reduced.Height(), 8);
        EXPECT_EQ(LargestDifference(reduced, BoxAverage(full, 3)), 0);
    }
}

TEST(PNGCodec, TheFactorIsTheLargestThatGivesNoLessThanTheNeededSize)
{
    const QByteArray file = NoisePNG({"RGB", PNG_COLOR_TYPE_RGB, 8}, 60, 40);
    const std::pair<QSize, QSize> cases[] = {
        {{20, 10}, {20, 14}},                                              // 3 is the largest along the width
        {{21, 10}, {30, 20}}, {{30, 20}, {30, 20}}, {{10, 14}, {20, 14}},  // and along the height
        {{10, 15}, {30, 20}}, {{31, 1}, {60, 40}},                         // a full decode
        {{0, 0}, {2, 1}},     {{-5, 0}, {2, 1}},    {{100, 100}, {60, 40}},
    };
    for (const auto& [needed, size] : cases) {
        const TBitmap32 reduced = ReducedDecode(file, needed);
        EXPECT_EQ(QSize(reduced.Width(), reduced.Height()), size) << needed.width() << " x " << needed.height();
    }
}

TEST(PNGCodec, AnInterlacedPNGIsDecodedInFull)
{
    const QByteArray file = NoisePNG({"RGBA", PNG_COLOR_TYPE_RGBA, 8, false, true}, 37, 23);
    TMemoryStream stream(file);
    EXPECT_FALSE(DecodeReducedPNG(stream, [](QSize) { return QSize(4, 4); }));
    EXPECT_EQ(stream.Position(), 0);
    EXPECT_TRUE(ReducedDecode(file, {4, 4}).SamePixels(FullDecode(file)));
}

TEST(PNGCodec, DamagedDataFailsAsInAFullDecode)
{
    const QByteArray file = NoisePNG({"RGBA", PNG_COLOR_TYPE_RGBA, 8}, 64, 64);
    const qsizetype data = file.indexOf("IDAT");
    ASSERT_GT(data, 0);
    QByteArray badChecksum = file;
    badChecksum[data + 40] = char(badChecksum[data + 40] ^ 1);
    // A header with its checksum for a picture far beyond the pixel limit.
    QByteArray huge = file;
    huge.replace(16, 8, Hex("00030000 00030000"));
    WriteHeaderChecksum(huge);
    QByteArray noWidth = file;
    noWidth.replace(16, 4, Hex("00000000"));
    WriteHeaderChecksum(noWidth);
    const std::pair<const char*, QByteArray> cases[] = {
        {"cut in the pixels", file.left(data + 200)},
        {"cut after the pixels", file.left(file.indexOf("IEND") - 4)},
        {"cut in the header", file.left(20)},
        {"a wrong checksum in the pixels", badChecksum},
        {"too many pixels", huge},
        {"no width", noWidth},
        // Within the pixel limit, but beyond the library's limit for a side, which the full decode keeps.
        {"too wide", BlackPNG(1'000'001, 16)},
        {"too high", BlackPNG(16, 1'000'001)},
        {"no PNG", "GIF89a" + file.mid(6)},
        {"nothing", QByteArray()},
    };
    for (const auto& [name, bad] : cases) {
        SCOPED_TRACE(name);
        const std::string full = Failure(bad, [](const QByteArray& bytes) { FullDecode(bytes); });
        EXPECT_NE(full, "none");
        EXPECT_EQ(Failure(bad, [](const QByteArray& bytes) { ReducedDecode(bytes, {8, 8}); }), full);
    }
}

}  // namespace Lumora::Testing
