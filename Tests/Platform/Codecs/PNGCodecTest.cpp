#include "Platform/Codecs/PNGCodec.h"

#include "Platform/Codecs/StandardGraphics.h"
#include "Platform/Graphics/BoxReduction.h"
#include "Platform/Graphics/PixelMemory.h"
#include "Platform/Runtime/MemoryBudget.h"
#include "Platform/Runtime/Random.h"
#include "Platform/Runtime/Stream.h"
#include "Tests/Support/PNGWriting.h"
#include "Tests/Support/PeakMemory.h"
#include "Tests/Support/Reduction.h"
#include "Tests/Support/Testing.h"
#include "Tests/Support/Workers.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

#include <png.h>

namespace Lumora::Testing {

namespace {

struct TPNGKind {
    const char* Name;
    int ColorType;
    int Depth;
    bool WithTRNS = false;
    bool Interlaced = false;
    /// The noise of the samples lies between this and the largest sample.
    int LeastSample = 0;
};

/// A file and the pixels that its decode gives.
struct TNoisePNG {
    QByteArray File;
    TBitmap32 Pixels;
};

/// A sample of that depth brought to 8 bits, the nearest value for 16 bits.
int EightBits(int sample, int depth)
{
    const int maxSample = (1 << depth) - 1;
    return (sample * 255 + maxSample / 2) / maxSample;
}

/// Noise in every sample, written by the codec library in a form that the library's own encoder never chooses. A
/// palette's entries are noise as well, and with tRNS their alpha too; a tRNS colour for grey or RGB is the colour
/// of the first pixel, which the noise makes rare elsewhere.
TNoisePNG NoisePNG(const TPNGKind& kind, int width, int height)
{
    SetRandSeed(7);
    TPNGWriter writer(width, height, kind.Depth, kind.ColorType, kind.Interlaced);
    png_structp png = writer.Png;
    png_infop info = writer.Info;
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
        std::ranges::generate(row, [&] { return kind.LeastSample + Random(maxSample + 1 - kind.LeastSample); });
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

    TBitmap32 pixels(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int* sample = &samples[y][std::size_t(x) * channels];
            const auto eightBits = [&](int channel) { return EightBits(sample[channel], kind.Depth); };
            TColor32 color = 0;
            if (kind.ColorType == PNG_COLOR_TYPE_PALETTE) {
                const png_color entry = palette[sample[0]];
                color = Color32(entry.red, entry.green, entry.blue, kind.WithTRNS ? paletteAlpha[sample[0]] : 255);
            } else if (kind.ColorType == PNG_COLOR_TYPE_RGB || kind.ColorType == PNG_COLOR_TYPE_RGBA) {
                const bool alpha = kind.ColorType == PNG_COLOR_TYPE_RGBA;
                const bool clear = kind.WithTRNS && std::equal(sample, sample + 3, samples[0].data());
                color = Color32(eightBits(0), eightBits(1), eightBits(2), alpha ? eightBits(3) : clear ? 0 : 255);
            } else {
                const bool alpha = kind.ColorType == PNG_COLOR_TYPE_GRAY_ALPHA;
                const bool clear = kind.WithTRNS && sample[0] == samples[0][0];
                color = Color32(eightBits(0), eightBits(0), eightBits(0), alpha ? eightBits(1) : clear ? 0 : 255);
            }
            pixels.SetPixel(x, y, color);
        }
    }
    return {writer.File, pixels};
}

TBitmap32 FullDecode(const QByteArray& file)
{
    return FullGraphic<TPNGGraphic>(file).ToBitmap32();
}

TBitmap32 ReducedDecode(const QByteArray& file, QSize needed)
{
    return ReducedGraphic<TPNGGraphic>(file, needed).ToBitmap32();
}

/// After a change to the header chunk, so that only its content is wrong.
void WriteHeaderChecksum(QByteArray& file)
{
    qToBigEndian(PNGChecksum(QByteArrayView(file).sliced(12, 17)), file.data() + 29);
}

QByteArray Chunk(const char* type, const QByteArray& data)
{
    QByteArray chunk(4, 0);
    qToBigEndian(Cardinal(data.size()), chunk.data());
    chunk += type + data;
    QByteArray checksum(4, 0);
    qToBigEndian(PNGChecksum(QByteArrayView(chunk).sliced(4)), checksum.data());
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

/// RGB of one grey, written by the codec library; a large one is quick to make.
QByteArray GreyPNG(int width, int height, bool interlaced)
{
    TPNGWriter writer(width, height, 8, PNG_COLOR_TYPE_RGB, interlaced);
    png_write_info(writer.Png, writer.Info);
    std::vector<png_byte> row(std::size_t(width) * 3, 128);
    std::vector<png_bytep> rows(std::size_t(height), row.data());
    png_write_image(writer.Png, rows.data());
    png_write_end(writer.Png, nullptr);
    return writer.File;
}

/// A header of that size and kind, and image data that ends within the first row.
QByteArray CutPNG(Cardinal width, Cardinal height, int depth, int colorType, bool interlaced)
{
    QByteArray header(13, 0);
    qToBigEndian(width, header.data());
    qToBigEndian(height, header.data() + 4);
    header[8] = char(depth);
    header[9] = char(colorType);
    header[12] = char(interlaced);
    return Hex("89504E47 0D0A1A0A") + Chunk("IHDR", header) + Chunk("IDAT", qCompress(QByteArray(8, 0), 9).mid(4))
           + Chunk("IEND", {});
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

/// What may follow the last row of a picture, none of which takes anything from it.
QByteArray WithEnding(const QByteArray& file, int ending)
{
    constexpr int EndSize = 12;  // the end chunk: its length, type and checksum
    switch (ending) {
    case 1: return file.chopped(4);            // cut in its end
    case 2: return file.chopped(EndSize + 4);  // cut in the checksum of its last data
    case 3: return file.chopped(EndSize) + Chunk("ZzZz", "what this reader does not know") + file.right(EndSize);
    default: return file;
    }
}

/// A file whose medium fails beyond its first bytes.
class TFailingStream final : public TStream {
public:
    TFailingStream(QByteArray data, Int64 readable) : m_data(std::move(data)), m_readable(readable) {}

    Int64 Read(void* buffer, Int64 count) override
    {
        if (m_position + count > m_readable)
            throw EReadError();
        count = std::clamp<Int64>(m_data.size() - m_position, 0, count);
        std::memcpy(buffer, m_data.constData() + m_position, std::size_t(count));
        m_position += count;
        return count;
    }
    Int64 Write(const void*, Int64) override { return 0; }
    Int64 Size() const override { return m_data.size(); }

private:
    QByteArray m_data;
    Int64 m_readable;
};

}  // namespace

// The full decode is compared with the samples that were written, the reduced one with a box average of the full one.
// They agree exactly: both round an average half up, and both bring a 16-bit sample to the nearest 8-bit one before it
// is averaged.
TEST(PNGCodec, EachKindOfPNGGivesItsSamplesInFullAndTheirBoxAverageReduced)
{
    const TPNGKind kinds[] = {
        {"RGB", PNG_COLOR_TYPE_RGB, 8},
        {"RGB with a transparent colour", PNG_COLOR_TYPE_RGB, 8, true},
        {"RGBA", PNG_COLOR_TYPE_RGBA, 8},
        {"RGBA, 16 bits", PNG_COLOR_TYPE_RGBA, 16},
        {"RGB, 16 bits", PNG_COLOR_TYPE_RGB, 16},
        {"RGB, 16 bits, a transparent colour", PNG_COLOR_TYPE_RGB, 16, true},
        {"grey", PNG_COLOR_TYPE_GRAY, 8},
        {"grey, a transparent value", PNG_COLOR_TYPE_GRAY, 8, true},
        {"grey, 4 bits", PNG_COLOR_TYPE_GRAY, 4},
        {"grey, 2 bits, a transparent value", PNG_COLOR_TYPE_GRAY, 2, true},
        {"grey, 1 bit", PNG_COLOR_TYPE_GRAY, 1},
        {"grey, 16 bits", PNG_COLOR_TYPE_GRAY, 16},
        {"grey, 16 bits, a transparent value", PNG_COLOR_TYPE_GRAY, 16, true},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {"grey and alpha, 16 bits", PNG_COLOR_TYPE_GRAY_ALPHA, 16},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8},
        {"palette with alpha", PNG_COLOR_TYPE_PALETTE, 8, true},
        {"palette of 16 with alpha", PNG_COLOR_TYPE_PALETTE, 4, true},
        {"palette of 4", PNG_COLOR_TYPE_PALETTE, 2},
        {"palette of 2 with alpha", PNG_COLOR_TYPE_PALETTE, 1, true},
    };
    const char* const endings[] = {"whole", "cut in its end", "cut in the checksum of its last data",
                                   "an unknown critical chunk after its data"};
    // Partial boxes at the right and at the bottom; passes of an interlaced picture that are left out.
    const QSize sizes[] = {{37, 23}, {3, 2}};
    for (TPNGKind kind : kinds) {
        for (const bool interlaced : {false, true}) {
            kind.Interlaced = interlaced;
            for (const QSize size : sizes) {
                const TNoisePNG png = NoisePNG(kind, size.width(), size.height());
                for (int ending = 0; ending < int(std::size(endings)); ++ending) {
                    SCOPED_TRACE(std::string(kind.Name) + (interlaced ? ", interlaced, " : ", ") + endings[ending]
                                 + ", " + std::to_string(size.width()));
                    const QByteArray file = WithEnding(png.File, ending);
                    TBitmap32 full;
                    EXPECT_NO_THROW(full = FullDecode(file));
                    EXPECT_EQ(LargestDifference(full, png.Pixels), 0);
                    for (const QSize needed : {QSize(12, 7), QSize(18, 11), QSize(1, 1)}) {
                        const int factor = ReductionFactor(size, needed);
                        TPNGGraphic reduced;
                        EXPECT_NO_THROW(reduced = ReducedGraphic<TPNGGraphic>(file, needed)) << factor;
                        EXPECT_EQ(reduced.FullSize(), size) << factor;
                        EXPECT_EQ(LargestDifference(reduced.ToBitmap32(), BoxAverage(full, factor)), 0) << factor;
                    }
                }
            }
        }
    }
}

// A picture drawn without its alpha shows the colour of its transparent pixels.
TEST(PNGCodec, TheTransparentValueOfAGreyPictureOf2To8BitsIsBlackAsItHasAlwaysBeen)
{
    const std::pair<TPNGKind, bool> cases[] = {
        {{"1 bit", PNG_COLOR_TYPE_GRAY, 1, true}, false},
        {{"2 bits", PNG_COLOR_TYPE_GRAY, 2, true}, true},
        {{"4 bits", PNG_COLOR_TYPE_GRAY, 4, true}, true},
        {{"8 bits", PNG_COLOR_TYPE_GRAY, 8, true}, true},
        {{"8 bits, interlaced", PNG_COLOR_TYPE_GRAY, 8, true, true}, true},
        {{"16 bits", PNG_COLOR_TYPE_GRAY, 16, true}, false},
        {{"RGB", PNG_COLOR_TYPE_RGB, 8, true}, false},
    };
    for (const auto& [kind, black] : cases) {
        SCOPED_TRACE(kind.Name);
        // The least sample is not black, and it is the transparent value, at the first pixel.
        const TNoisePNG png = NoisePNG({kind.Name, kind.ColorType, kind.Depth, true, kind.Interlaced, 1}, 9, 5);
        const TColor32 transparent = png.Pixels.Pixel(0, 0);
        ASSERT_EQ(AlphaComponent(transparent), 0);
        const TBitmap32 full = FullDecode(png.File);
        EXPECT_EQ(full.Pixel(0, 0), black ? TColor32(0) : transparent);
        EXPECT_EQ(LargestDifference(full, png.Pixels), 0);
    }
}

TEST(PNGCodec, AnInterlacedPictureShrunkByAFactorBeyond32BitSumsIsTheBoxAverageOfTheFullOne)
{
    // With alpha, 32 bits hold the sums of a box up to a factor of 257; bright and nearly opaque pixels need more.
    const QSize size(300, 290);
    const TNoisePNG png = NoisePNG({"RGBA", PNG_COLOR_TYPE_RGBA, 8, false, true, 250}, size.width(), size.height());
    for (const QSize needed : {QSize(1, 1), QSize(2, 2)}) {
        const int factor = ReductionFactor(size, needed);
        EXPECT_EQ(LargestDifference(ReducedDecode(png.File, needed), BoxAverage(png.Pixels, factor)), 0) << factor;
    }
}

TEST(PNGCodec, TheFactorIsTheLargestThatGivesNoLessThanTheNeededSize)
{
    const QByteArray file = NoisePNG({"RGB", PNG_COLOR_TYPE_RGB, 8}, 60, 40).File;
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

TEST(PNGCodec, DamagedDataFailsAsInAFullDecode)
{
    const QByteArray file = NoisePNG({"RGBA", PNG_COLOR_TYPE_RGBA, 8}, 64, 64).File;
    // Its last pass holds every other row.
    const QByteArray interlaced = NoisePNG({"RGBA", PNG_COLOR_TYPE_RGBA, 8, false, true}, 64, 64).File;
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
        {"cut in the last pixels", file.left(file.indexOf("IEND") - 4 - 4 - 20)},
        {"interlaced, cut in the last pixels", interlaced.left(interlaced.indexOf("IEND") - 4 - 4 - 20)},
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
    EXPECT_THROW(
        {
            try {
                FullDecode(file.left(data + 200));
            } catch (const EInvalidGraphic& error) {
                EXPECT_EQ(QString::fromUtf8(error.what()), u"Die Daten sind kein gültiges PNG-Bild.");
                throw;
            }
        },
        EInvalidGraphic);
}

TEST(PNGCodec, AReadErrorInThePixelsPassesThroughAtEverySize)
{
    const QByteArray file = NoisePNG({"RGBA", PNG_COLOR_TYPE_RGBA, 8}, 300, 200).File;
    for (const QSize needed : {QSize(), QSize(30, 20)}) {
        SCOPED_TRACE(needed.width());
        TFailingStream stream(file, file.size() / 2);
        TPNGGraphic graphic;
        EXPECT_THROW(graphic.LoadReducedFromStream(
                         stream, needed.isEmpty() ? TNeededSize() : [=](QSize) { return needed; }),
                     EReadError);
    }
}

TEST(PNGCodec, AHeaderOfSidesBeyondAnyLimitIsRefusedBeforeItsSizeIsWorkedOut)
{
    // 45 bytes: the signature, a header that claims 0xB7B7B7B7 x 0xB7B7B7B7 pixels, and an end.
    const QByteArray file =
        Hex("89504E47 0D0A1A0A") + Chunk("IHDR", Hex("B7B7B7B7 B7B7B7B7 08 02 000000")) + Chunk("IEND", {});
    ASSERT_EQ(file.size(), 45);
    EXPECT_THROW(FullDecode(file), EInvalidGraphic);
    EXPECT_THROW(ReducedDecode(file, {8, 8}), EInvalidGraphic);
}

TEST(PNGCodec, AFullSizeDecodeThatWaitsForItsShareOfTheBudgetHasNotReadItsFile)
{
    TMemoryBudget budget(100);
    std::vector<TMemoryBudget::TShare> held;
    held.push_back(budget.Take(100));
    // Noise, so that the file is many times larger than what is read of it at once.
    const TNoisePNG png = NoisePNG({"RGBA", PNG_COLOR_TYPE_RGBA, 8}, 300, 200);
    TMemoryStream file(png.File);
    TBitmap32 pixels;
    std::jthread worker([&] {
        const FullSizeDecodes::TScope decoding(budget);
        TPNGGraphic graphic;
        graphic.LoadFromStream(file);
        pixels = graphic.ToBitmap32();
    });
    while (budget.Waiting() == 0)
        std::this_thread::yield();
    EXPECT_LT(file.Position(), file.Size() / 2);
    held.clear();
    worker.join();
    EXPECT_EQ(LargestDifference(pixels, png.Pixels), 0);
}

TEST(PNGCodec, APictureLargerThanAnyMayBeIsRefusedWithoutWaitingForTheBudget)
{
    // A whole header that claims 100,000 x 100,000 pixels, within the library's limit for a side.
    QByteArray png = NoisePNG({"RGB", PNG_COLOR_TYPE_RGB, 8}, 4, 4).File;
    png.replace(16, 8, Hex("000186A0 000186A0"));
    WriteHeaderChecksum(png);
    EXPECT_TRUE(RefusedAsTooLargeWithoutWaiting([&] { FullDecode(png); }));
}

TEST(PNGCodec, AReducedInterlacedDecodeReservesTheSumsOfItsBoxesWhenTheyAreLarge)
{
    const QByteArray file = GreyPNG(2400, 1800, true);
    const std::pair<QSize, Int64> cases[] = {
        {{}, 2400 * 1800 * 4},
        // With the sums, the result and the rows: at a factor of 2 the three sums of each box in one word of 32 bits,
        // at a factor of 3 three sums of 32 bits for each box.
        {{1200, 900}, 1200 * 900 * 4 + 1200 * 900 * 4 + 2400 * 20},
        {{800, 600}, 800 * 600 * 3 * 4 + 800 * 600 * 4 + 2400 * 20},
        {{100, 75}, 0},  // those of a thumbnail are small
    };
    for (const auto& [needed, counted] : cases) {
        SCOPED_TRACE(needed.width());
        TMemoryBudget budget(1 << 30);
        const FullSizeDecodes::TScope decoding(budget);
        if (needed.isEmpty())
            FullDecode(file);
        else
            ReducedDecode(file, needed);
        EXPECT_EQ(budget.InUse(), counted);
    }
}

TEST(PNGCodec, AnInterlacedPictureShrunkByHalfHoldsNoMoreThanAtItsFullSize)
{
    // 4000 x 3000 pixels whose data ends early; a share is held until its scope ends, also after a failure.
    for (const int colorType : {PNG_COLOR_TYPE_RGB, PNG_COLOR_TYPE_RGBA}) {
        SCOPED_TRACE(colorType);
        const auto counted = [&](const TNeededSize& needed) {
            TMemoryBudget budget(Int64(1) << 30);
            const FullSizeDecodes::TScope decoding(budget);
            TMemoryStream file(CutPNG(4000, 3000, 8, colorType, true));
            EXPECT_THROW(DecodePNG(file, needed), EInvalidGraphic);
            return budget.InUse();
        };
        // What the shrinking decode counts holds its result, its rows and its sums.
        const Int64 result = 2000 * 1500 * 4;
        const Int64 reduced = counted([](QSize) { return QSize(2000, 1500); });
        EXPECT_GE(reduced, result);
        EXPECT_LE(reduced, counted({}));
    }
}

TEST(PNGCodec, TheSumsOfAShrunkInterlacedPictureTakeNoMemoryForRowsThatNeverArrive)
{
    // 16,384 x 16,384 pixels of 16-bit RGBA whose data ends in its first row; its sums at half the size hold 512 MB.
    TMemoryStream file(CutPNG(16384, 16384, 16, PNG_COLOR_TYPE_RGBA, true));
    const Int64 rise =
        PeakRise([&] { EXPECT_THROW(DecodePNG(file, [](QSize) { return QSize(8192, 8192); }), EInvalidGraphic); });
    EXPECT_LT(rise, Int64(128) << 20);
}

}  // namespace Lumora::Testing
