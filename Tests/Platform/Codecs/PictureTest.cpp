/*
 * Tests how pictures are loaded by file extension and how the decoders beneath treat alpha, row
 * order, damaged data and memory limits, with the JPEG codec tested most closely. The helpers at
 * the top make the input: Sample and MakeJPEG seed the random generator themselves, so a test can
 * call one again to get the same picture to compare with. Load takes the whole path through a real
 * file and TPicture, while other tests call a decoder on a stream to see its exact error or what
 * it has read. Memory tests open a FullSizeDecodes::TScope on a TMemoryBudget of their own and
 * look at the budget while that scope is open.
 */
#include "Platform/Codecs/Picture.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Platform/Codecs/JPEGImage.h"
#include "Platform/Codecs/StandardGraphics.h"
#include "Platform/Codecs/Targa.h"
#include "Platform/Graphics/ImageFile.h"
#include "Platform/Graphics/PixelMemory.h"
#include "Platform/Runtime/MemoryBudget.h"
#include "Platform/Runtime/Random.h"
#include "Platform/Runtime/Text.h"
#include "Tests/Support/InstructionSets.h"
#include "Tests/Support/Pictures.h"
#include "Tests/Support/Testing.h"

#include <cstring>
#include <functional>
#include <thread>

#include <jpeglib.h>

namespace Lumora::Testing {

namespace {

/// 32 x 32 pixels of noise; the first is half transparent.
QImage Sample()
{
    // Seeding on each call makes every Sample() the same picture, which the tests rely on when
    // they compare a loaded file with a fresh Sample().
    SetRandSeed(1);
    TBitmap32 pixels(32, 32);
    // The random part fills only the 24 colour bits, so the alpha of clBlack32 stays and these
    // pixels are opaque.
    std::generate_n(pixels.Bits(), 32 * 32, [] { return clBlack32 | Random(1 << 24); });
    pixels.SetPixel(0, 0, 0x80FF0000);
    return pixels.Image();
}

QByteArray SampleJPEG(const TJPEGOptions& options = {})
{
    TMemoryStream file;
    EncodeJPEG(file, Sample(), options);
    return file.Data();
}

/// The order in which a JPEG's scans send its coefficients.
enum TScanOrder {
    // No branch of MakeJPEG applies to this value, so the library's default stays: all components
    // together in a single scan.
    soOneScan,
    /// The library's progression.
    soProgressive,
    /// One component after the other, each whole.
    soComponentByComponent,
    /// Progressive, but the lowest bits of every coefficient never come: the decoder smooths what is missing.
    soCoarse,
    /// Progressive, each component's DC alone, then the bands of each in no natural order, one refined late.
    soScattered,
};

// Width and Height have no useful default and must be set by the caller; the rest describes an
// ordinary colour JPEG with colour differences halved both ways.
struct TJPEGMaking {
    int Width = 0;
    int Height = 0;
    /// 1 or 3.
    int Components = 3;
    // Both factors apply to the first component alone. The others keep 1 x 1, so 2 x 2 here means
    // 4:2:0, and 1 x 1 means 4:4:4.
    int HSampling = 2;
    int VSampling = 2;
    TScanOrder Order = soOneScan;
    bool Arithmetic = false;
    /// Else every pixel the same grey.
    bool Noise = false;
    /// Rows of sampling units between two restart markers; none when 0.
    int RestartRows = 0;
};

/// Written by the codec library itself, with what the library's own encoder never writes.
QByteArray MakeJPEG(const TJPEGMaking& making)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The library's standard handler ends the process on a fatal error, so a combination of
    // settings that the library refuses stops the test program instead of failing one test.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, the library allocates one and enlarges it as needed. The pointer and
    // the size are final only after jpeg_finish_compress, and the caller has to free the buffer.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(making.Width);
    info.image_height = JDIMENSION(making.Height);
    info.input_components = making.Components;
    info.in_color_space = making.Components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // This reads in_color_space to set up the components, and resets sampling, coding, restarts
    // and scans. The input fields must therefore be set before it and every setting of the test
    // after it.
    jpeg_set_defaults(&info);
    info.comp_info[0].h_samp_factor = making.HSampling;
    info.comp_info[0].v_samp_factor = making.VSampling;
    info.arith_code = making.Arithmetic;
    // Each entry gives the number of components, their indices, the first and last coefficient,
    // and the bit positions before and after the scan. Here every component sends coefficients 0
    // to 63 in full, so the file is sequential but has three scans.
    static const jpeg_scan_info componentByComponent[] = {
        {1, {0}, 0, 63, 0, 0}, {1, {1}, 0, 63, 0, 0}, {1, {2}, 0, 63, 0, 0}};
    // The first component's coefficients 1 to 63 come without their lowest two bits, and the last
    // scan takes them from 2 to 1. Every other scan stops at 1, so bit 0 is sent for no
    // coefficient.
    static const jpeg_scan_info coarse[] = {{3, {0, 1, 2}, 0, 0, 0, 1}, {1, {0}, 1, 5, 0, 2},  {1, {0}, 6, 63, 0, 2},
                                            {1, {1}, 1, 63, 0, 1},      {1, {2}, 1, 63, 0, 1}, {1, {0}, 1, 63, 2, 1}};
    // The first component sends 33 to 63 before 1 to 32, both without the lowest bit. Its DC is
    // refined in the seventh scan and the rest in the ninth, so in the end every coefficient is
    // complete, unlike in the coarse script.
    static const jpeg_scan_info scattered[] = {{1, {2}, 0, 0, 0, 0},   {1, {0}, 0, 0, 0, 1},  {1, {1}, 0, 0, 0, 0},
                                               {1, {0}, 33, 63, 0, 1}, {1, {2}, 1, 63, 0, 0}, {1, {0}, 1, 32, 0, 1},
                                               {1, {0}, 0, 0, 1, 0},   {1, {1}, 1, 63, 0, 0}, {1, {0}, 1, 63, 1, 0}};
    info.restart_in_rows = making.RestartRows;
    // The library builds its script from the components and colour space, so this too has to
    // follow jpeg_set_defaults.
    if (making.Order == soProgressive)
        jpeg_simple_progression(&info);
    if (making.Order == soComponentByComponent) {
        info.scan_info = componentByComponent;
        info.num_scans = int(std::size(componentByComponent));
    }
    if (making.Order == soCoarse) {
        info.scan_info = coarse;
        info.num_scans = int(std::size(coarse));
    }
    if (making.Order == soScattered) {
        info.scan_info = scattered;
        info.num_scans = int(std::size(scattered));
    }
    jpeg_start_compress(&info, TRUE);
    // A seed of its own makes the noise depend only on the settings, whatever random numbers were
    // drawn before.
    SetRandSeed(2);
    // One row serves for the whole picture. Without noise it stays at 128 in every sample, which
    // is grey with one component and with three.
    std::vector<JSAMPLE> row(std::size_t(making.Width) * making.Components, 128);
    // The library advances next_scanline as it takes rows, so the loop has no step of its own.
    for (JSAMPROW rows[] = {row.data()}; info.next_scanline < info.image_height;) {
        if (making.Noise)
            std::ranges::generate(row, [] { return JSAMPLE(Random(256)); });
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The bytes are copied here because the library's buffer is freed on the next line.
    QByteArray file(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return file;
}

/// A grey picture, arithmetic-coded.
QByteArray ArithmeticJPEG(int width, int height)
{
    // Components keeps its default of 3, so the picture looks grey but is coded as colour with
    // subsampled differences.
    return MakeJPEG({.Width = width, .Height = height, .Arithmetic = true});
}

/// The codec library's own decode at 1/factor, as the decoder's pixels.
QImage LibraryDecode(const QByteArray& file, int factor)
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(file.constData()), file.size());
    jpeg_read_header(&info, TRUE);
    // On a little-endian machine these bytes are laid out as a 32-bit QImage pixel, with the
    // fourth byte filled as opaque. The choice must stand between reading the header and starting
    // the decode.
    info.out_color_space = JCS_EXT_BGRA;
    // The numerator keeps its default. The library rounds the reduced size up: 203 x 157 at 1/8
    // becomes 26 x 20.
    info.scale_denom = factor;
    jpeg_start_decompress(&info);
    // The output size is known only once the decompression has started.
    QImage image(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_destroy_decompress(&info);
    return image;
}

/// Two pixels, the first red and the second transparent.
const QByteArray GIFFile =
    Hex("474946383961 0200 0100 800000 FF0000 000000 21F9040100000100 2C 00000000 0200 0100 00 02 02440A 00 3B");
// Holds the same two pixels as GIFFile, so one loop can check both formats.
const QByteArray TGAFile = Hex("000002 0000000000 00000000 0200 0100 20 28 0000FFFF 00000000");

/// Pictures of one value, 8 bits a pixel.
QImage Gray(int width, int height)
{
    QImage gray(width, height, QImage::Format_Grayscale8);
    gray.fill(128);
    return gray;
}

// Every pixel has index 1, the second of two colours, so a file made from this keeps one byte a
// pixel and the decoder has to look colours up.
QImage Palette(int width, int height)
{
    QImage palette(width, height, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(1, 2, 3), qRgb(4, 5, 6)});
    palette.fill(1);
    return palette;
}

// The extension in the name decides which class decodes the content. The pixels are returned as a
// bitmap of their own, since picture and folder end with the call; the folder is declared first
// and so outlives the picture.
TBitmap32 Load(const QString& name, const QByteArray& content)
{
    const TTempFolder folder;
    TPicture picture;
    picture.LoadFromFile(folder.Write(name, content));
    return picture.Graphic()->ToBitmap32();
}

}  // namespace

TEST(Picture, LoadsTheStandardFormatsWithAlpha)
{
    for (const char* format : {"png", "tiff", "ico"})
        EXPECT_TRUE(Load(QString("a.") + format, EncodeImage(Sample(), format)).SamePixels(TBitmap32(Sample())))
            << format;
    // The upper-case extension shows that case does not matter. Only one opaque pixel is compared,
    // so nothing is claimed about the half-transparent one at (0, 0).
    EXPECT_EQ(Load("a.BMP", EncodeImage(Sample(), "bmp")).Pixel(5, 7), Sample().pixel(5, 7));
    for (const TBitmap32& pixels : {Load("a.gif", GIFFile), Load("a.tga", TGAFile)}) {
        EXPECT_EQ(pixels.Pixel(0, 0), clRed32);
        EXPECT_EQ(AlphaComponent(pixels.Pixel(1, 0)), 0);
    }
}

TEST(Picture, AFullSizeDecodeCountsAgainstTheBudgetOfItsScopeAndAReducedDecodeDoesNot)
{
    const TTempFolder folder;
    // A 32-bit picture counts with its pixels, one of another format with its 32-bit copy as well; a PNG is read
    // straight into 32 bits. A decode that holds the whole file counts its bytes too; a PNG reads it in pieces, and a
    // TIFF counts the band of rows that it reads at a time.
    const QImage gray = Gray(40, 20);
    const QImage palette = Palette(40, 20);
    // Asks for 8 x 8 pixels whatever the size of the picture, a quarter of each side of Sample().
    const auto small = [](QSize) { return QSize(8, 8); };
    struct TCase {
        QString Name;
        QByteArray File;
        TNeededSize NeededSize;
        // Bytes without those of the file, whose size is added when WithFile is set.
        Int64 Counted;
        bool WithFile = false;
    };
    // The BMP with a palette counts 40 * 20 * 5 = 4000 bytes: one for the index and four for the
    // 32-bit copy of each pixel. The full TIFF counts 4096 for the picture and twice that for its
    // band, 12,288 in all. The PNG asked for at 20 x 20 counts in full, since half of 32 is only
    // 16.
    const TCase cases[] = {
        {"a.png", EncodeImage(Sample(), "png"), {}, 32 * 32 * 4},
        {"b.png", EncodeImage(gray, "png"), {}, 40 * 20 * 4},
        {"c.jpg", SampleJPEG(), {}, 32 * 32 * 4},
        {"d.jpg", SampleJPEG(), small, 0},
        {"e.tga", TGAFile, {}, 2 * 1 * 4, true},
        {"f.png", EncodeImage(Sample(), "png"), small, 0},
        // Too large for a reduced decode.
        {"g.png", EncodeImage(Sample(), "png"), [](QSize) { return QSize(20, 20); }, 32 * 32 * 4},
        {"h.gif", GIFFile, {}, 2 * 1 * 4, true},
        {"i.bmp", EncodeImage(palette, "bmp"), {}, 40 * 20 * 5},
        {"j.bmp", EncodeImage(Sample(), "bmp"), small, 0},
        {"k.tiff", EncodeImage(Sample(), "tiff"), {}, 32 * 32 * 4 + 32 * 32 * 4 * 2},
        {"l.tiff", EncodeImage(Sample(), "tiff"), small, 0},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name.toStdString());
        // A megabyte is more than any of these cases needs, so no decode waits, and a new budget
        // for each case keeps the counts apart.
        TMemoryBudget budget(1 << 20);
        {
            const FullSizeDecodes::TScope decoding(budget);
            TPicture picture;
            picture.LoadFromFile(folder.Write(test.Name, test.File), test.NeededSize);
            // Read while picture and scope still exist; the check after the block shows that
            // everything is given back when they end.
            EXPECT_EQ(budget.InUse(), test.Counted + (test.WithFile ? test.File.size() : 0));
        }
        EXPECT_EQ(budget.InUse(), 0);
    }
}

TEST(Picture, AShrinkingDecodeThatHoldsMuchCountsItsResultToo)
{
    // Shrunk by half, each still holds a result of 2400 x 1800 pixels, more than a picture for the screen.
    const TTempFolder folder;
    const QImage gray = Gray(4800, 3600);
    const QImage palette = Palette(4800, 3600);
    const std::pair<QString, QByteArray> cases[] = {
        {"a.png", EncodeImage(gray, "png")},
        {"b.bmp", EncodeImage(palette, "bmp")},
        {"c.jpg", MakeJPEG({.Width = 4800, .Height = 3600})},
    };
    for (const auto& [name, file] : cases) {
        SCOPED_TRACE(name.toStdString());
        // A gigabyte is far above the 69,120,000 bytes of the full picture, so the bounds below
        // measure what is counted and never the limit.
        TMemoryBudget budget(Int64(1) << 30);
        const FullSizeDecodes::TScope decoding(budget);
        TPicture picture;
        picture.LoadFromFile(folder.Write(name, file), [](QSize) { return QSize(2400, 1800); });
        // The bounds that follow hold only for a picture shrunk by exactly two, so another width
        // ends the test here.
        ASSERT_EQ(picture.Graphic()->Width(), 2400);
        // The result alone is 2400 * 1800 * 4 = 17,280,000 bytes. Anything from there up to the
        // full picture's 69,120,000 leaves room for working memory but not for a decode at full
        // size.
        EXPECT_GE(budget.InUse(), 2400 * 1800 * 4);
        EXPECT_LT(budget.InUse(), 4800 * 3600 * 4);
    }
}

TEST(Picture, AFullSizeDecodeOfAWholeFileWaitsForItsShareBeforeItReadsTheFile)
{
    // A comment after the pixels makes the GIF larger than the head that tells its size.
    QByteArray gif = GIFFile.chopped(1) + Hex("21FE");
    // Each round adds a length byte and 255 bytes of text, together 40 * 256 = 10,240 bytes, well
    // past the 4096 of the head.
    for (int i = 0; i < 40; ++i)
        gif += char(255) + QByteArray(255, 'x');
    // The zero ends the comment, and 3B is the end marker that was chopped off above.
    gif += Hex("00 3B");
    const QByteArray tga = Hex("000002 0000000000 00000000 6400 6400 20 28") + QByteArray(100 * 100 * 4, char(0x7F));
    struct TCase {
        const char* Name;
        QByteArray File;
        std::function<void(TStream&)> Load;
        // The furthest position in the file that the decoder may have reached while it waits for
        // its share.
        Int64 Head;
        Int64 Pixels;
    };
    const TCase cases[] = {
        {"GIF", gif, [](TStream& stream) { TGIFGraphic().LoadFromStream(stream); }, 4096, 2 * 1 * 4},
        {"TGA", tga, [](TStream& stream) { TTargaGraphic().LoadFromStream(stream); }, 18, 100 * 100 * 4},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // The whole budget is taken before the worker starts, so the decode has to wait. Its own
        // share is larger than 100 bytes in both cases and is still expected to be granted once
        // nothing else is held.
        TMemoryBudget budget(100);
        std::vector<TMemoryBudget::TShare> held;
        held.push_back(budget.Take(100));
        TMemoryStream file(test.File);
        Int64 counted = 0;
        std::jthread worker([&] {
            const FullSizeDecodes::TScope decoding(budget);
            test.Load(file);
            // The graphic is already destroyed here, yet its bytes are expected to be counted
            // still: the share lasts as long as the scope, not the graphic.
            counted = budget.InUse();
        });
        while (budget.Waiting() == 0)
            std::this_thread::yield();
        // The position can be read from this thread because the worker stands still in the budget
        // until held is cleared.
        EXPECT_LE(file.Position(), test.Head);
        held.clear();
        // Joining comes before the last check because the worker writes counted.
        worker.join();
        EXPECT_EQ(counted, test.Pixels + test.File.size());
    }
}

TEST(Picture, LoadsAPackedTGAWithAPaletteBottomRowFirst)
{
    const QByteArray header = Hex("010109 0500 0200 18 00000000 0200 0200 08 00  AA  0000FF FF0000");
    // The first packet repeats index 5 three times and the second gives index 6 once. The palette
    // starts at index 5 with red, then blue, so the bottom row is red, red and the top row red,
    // blue.
    const TBitmap32 pixels = Load("a.tga", header + Hex("82 05  00 06"));
    // Row 2 is one past the last row, so its address serves as the end of the four pixels.
    EXPECT_THAT(std::vector(pixels.ConstBits(), pixels.ConstScanLine(2)),
                testing::ElementsAre(clRed32, clBlue32, clRed32, clRed32));
    // Index 4 lies below the palette's first index, 5, and must be refused rather than looked up.
    EXPECT_THROW(Load("a.tga", header + Hex("83 04")), EInvalidGraphic);
}

TEST(Picture, ATGAPutsItsRowsAndColumnsInTheOrderThatItsDescriptorSays)
{
    // 2 x 2 pixels of 32 bits, red, lime, blue and white in the order of the file.
    const QByteArray pixels = Hex("0000FFFF 00FF00FF FF0000FF FFFFFFFF");
    // Expected pixels are listed from the top left. With 18 the file's red and lime fill the
    // bottom row from the right, giving lime, red; blue and white then make the top row white,
    // blue.
    const std::pair<const char*, std::vector<TColor32>> cases[] = {
        {"08", {clBlue32, clWhite32, clRed32, clLime32}},  // from the bottom, as most files are
        {"28", {clRed32, clLime32, clBlue32, clWhite32}},  // from the top
        {"18", {clWhite32, clBlue32, clLime32, clRed32}},  // from the bottom right
        {"38", {clLime32, clRed32, clWhite32, clBlue32}},  // from the top right
    };
    for (const auto& [descriptor, expected] : cases) {
        SCOPED_TRACE(descriptor);
        TMemoryStream file(Hex("000002 0000000000 00000000 0200 0200 20") + Hex(descriptor) + pixels);
        const QImage image = DecodeTarga(file);
        const auto* bits = reinterpret_cast<const TColor32*>(image.constBits());
        EXPECT_EQ(std::vector(bits, bits + 4), expected);
    }
}

TEST(Picture, ATGAFromTheBottomKeepsThePixelsThatItsDecoderAllocated)
{
    // 1024 x 1024 pixels in packets of 128, from the bottom right. Pixels of that size ask for huge pages and begin at
    // one; a mirrored copy would be a second picture, from Qt's heap.
    const QByteArray packet = Hex("FF 0000FFFF");
    // 1024 * 1024 / 128 = 8192 packets, each a run of 128 equal pixels. The pixels take 4 MB, two
    // huge pages.
    TMemoryStream file(Hex("00000A 0000000000 00000000 0004 0004 20 18") + packet.repeated(1024 * 1024 / 128));
    const QImage image = DecodeTarga(file);
    EXPECT_EQ(image.pixel(1023, 0), clRed32);
    // An address that is a multiple of 2 MB is the sign that the image still holds the decoder's
    // own allocation.
    EXPECT_EQ(reinterpret_cast<quintptr>(image.constBits()) % (2 << 20), 0U);
}

TEST(Picture, ATGAWhoseFileAndPixelsHoldMoreThanADecodeMayIsRefusedBeforeItIsRead)
{
    // A header of 16,384 x 16,384 unpacked pixels of 32 bits, and a gigabyte of them that cannot be read.
    class TUnreadableStream final : public TStream {
    public:
        explicit TUnreadableStream(QByteArray header) : m_header(std::move(header)) {}
        Int64 Read(void* buffer, Int64 count) override
        {
            // Reading anything past the header throws another error than the test expects, so a
            // decoder that touched the pixels before checking the size would fail it.
            if (m_position + count > m_header.size())
                throw EReadError();
            std::memcpy(buffer, m_header.constData() + m_position, std::size_t(count));
            m_position += count;
            return count;
        }
        Int64 Write(const void*, Int64) override { return 0; }
        // Claims the gigabyte that the header promises, 16384 * 16384 * 4 bytes. File and pixels
        // together would come to 2 GB, though the stream holds only the header.
        Int64 Size() const override { return m_header.size() + (Int64(1) << 30); }

    private:
        QByteArray m_header;
    };
    TUnreadableStream file(Hex("000002 0000000000 00000000 0040 0040 20 28"));
    EXPECT_THROW(DecodeTarga(file), EImageTooLarge);
}

TEST(Picture, RefusesCutEmptyAndMislabelledFiles)
{
    std::vector<std::pair<QString, QByteArray>> files{
        {"jpg", SampleJPEG()}, {"jpg", SampleJPEG({.Progressive = true})}, {"gif", GIFFile}, {"tga", TGAFile}};
    for (const char* format : {"bmp", "png", "tiff", "ico"})
        files.emplace_back(format, EncodeImage(Sample(), format));
    for (const auto& [extension, content] : files) {
        SCOPED_TRACE(extension.toStdString());
        // A valid file of another format stands for the wrong extension. GIF gets the TGA, since
        // its own file would load.
        const QByteArray other = extension == "gif" ? TGAFile : GIFFile;
        for (const QByteArray& bad : {content.left(content.size() * 9 / 10), content.left(20), QByteArray(), other})
            EXPECT_THROW(Load("a." + extension, bad), EInvalidGraphic) << bad.size();
    }
    // The content is a good GIF; only the extension, for which no class is registered, makes this
    // fail.
    EXPECT_THROW(Load("a.xyz", GIFFile), EInvalidGraphic);
}

TEST(Picture, DoesNotBelieveAHugeHeader)
{
    // 60,000 and 16,000 pixels a side.
    for (const char* size : {"EA60EA60", "3E803E80"}) {
        QByteArray jpeg = SampleJPEG();
        // Height and width, two bytes each, follow the marker, a two-byte length and one byte of
        // precision, hence the offset of 5. The search is for the marker of a baseline JPEG, which
        // the default options must go on producing.
        jpeg.replace(jpeg.indexOf(Hex("FFC0")) + 5, 4, Hex(size));
        EXPECT_THROW(Load("a.jpg", jpeg), EInvalidGraphic);
    }
    // Width and height are 32-bit little-endian numbers at offset 18 of a BMP; in a GIF they are
    // 16-bit numbers at offset 6. Any Exception will do for these two, whichever step notices the
    // size.
    EXPECT_THROW(Load("a.bmp", EncodeImage(Sample(), "bmp").replace(18, 8, Hex("60EA0000 60EA0000"))), Exception);
    EXPECT_THROW(Load("a.gif", QByteArray(GIFFile).replace(6, 4, Hex("60EA 60EA"))), Exception);
}

TEST(Picture, AnArithmeticCodedJPEGMaySpendLessThanABitOnABlock)
{
    const QByteArray file = ArithmeticJPEG(4000, 3000);
    // The picture has 4000 * 3000 / 64 = 187,500 blocks of brightness, and the file must have
    // fewer bits than that. Otherwise the test would not show that a header with so little data
    // behind it is believed.
    ASSERT_LT(file.size() * 8, 4000 * 3000 / 64);
    TMemoryStream stream(file);
    EXPECT_EQ(ReadJPEGHeader(stream).Size, QSize(4000, 3000));
    stream.SetData(file);
    const QImage thumbnail = DecodeJPEG(stream, [](QSize) { return 8; });
    EXPECT_EQ(thumbnail.size(), QSize(500, 375));
    // The mask drops alpha, and as grey has equal channels, the order of red and blue does not
    // matter.
    EXPECT_THAT(TColor(thumbnail.pixel(250, 180) & 0xFFFFFF), IsAbout(RGB(128, 128, 128)));
    const TBitmap32 picture = Load("a.jpg", file);
    EXPECT_EQ(QSize(picture.Width(), picture.Height()), QSize(4000, 3000));
}

TEST(Picture, AJPEGThatLacksOnlyItsEndMarkerLoads)
{
    // The end marker is the last two bytes. All picture data is still there, unlike in the files
    // cut to nine tenths, which are refused.
    EXPECT_TRUE(Load("a.jpg", SampleJPEG().chopped(2)).SamePixels(Load("a.jpg", SampleJPEG())));
}

TEST(Picture, TheLatestRegistrationWinsUntilItIsRemoved)
{
    class TOwnGraphic : public TPNGGraphic {
        LUMORA_CLASS(TOwnGraphic, TPNGGraphic)
    };
    TPicture::RegisterFileFormat("PNG", "Eigene", TOwnGraphic::Class());
    EXPECT_EQ(TPicture::GraphicFromExtension(u"Png"), TOwnGraphic::Class());
    // Asked for TPNGGraphic, the filter also finds the format of the derived class, and it names
    // the shared extension only once in the entry for all.
    EXPECT_EQ(TPicture::GraphicFilter(TPNGGraphic::Class()), "Alle (*.png)|*.png|Eigene (*.png)|*.png");
    // Registrations are shared by the whole process, so one left behind would give later tests
    // TOwnGraphic for PNG files.
    TPicture::UnregisterGraphicClass(TOwnGraphic::Class());
    EXPECT_EQ(TPicture::GraphicFromExtension(u"png"), TPNGGraphic::Class());
}

TEST(JPEG, EveryColorSpaceComesBack)
{
    for (const auto space : {ioJPEG_RGB, ioJPEG_GRAYLEV, ioJPEG_YCbCr, ioJPEG_CMYK, ioJPEG_YCbCrK}) {
        SCOPED_TRACE(int(space));
        TMemoryStream file(JPEGFile(20, 9, 0xFFC86432, {.ColorSpace = space, .Smooth = 20, .Progressive = true}));
        EXPECT_EQ(ReadJPEGHeader(file).ColorSpace, space);
        // The colour 0xFFC86432 is 200, 100, 50. Its grey is 0.299 * 200 + 0.587 * 100 + 0.114 *
        // 50 = 124.2, hence 124. The pixel is the last of the 20 x 9, in blocks that the picture
        // only partly fills.
        EXPECT_THAT(TJPEGImage(file.Data()).ToBitmap().Pixel(19, 8),
                    IsAbout(space == ioJPEG_GRAYLEV ? RGB(124, 124, 124) : RGB(200, 100, 50)));
    }
}

TEST(JPEG, APictureReadScanByScanHasTheLibrarysOwnPixelsAtEverySize)
{
    struct TCase {
        const char* Name;
        TJPEGMaking Making;
    };
    const TCase cases[] = {
        {"progressive 4:2:0", {.Order = soProgressive}},
        {"progressive 4:4:4", {.HSampling = 1, .VSampling = 1, .Order = soProgressive}},
        {"progressive 4:2:2", {.HSampling = 2, .VSampling = 1, .Order = soProgressive}},
        {"progressive 4:4:0", {.HSampling = 1, .VSampling = 2, .Order = soProgressive}},
        {"progressive, grey", {.Components = 1, .HSampling = 1, .VSampling = 1, .Order = soProgressive}},
        {"progressive, arithmetic-coded", {.Order = soProgressive, .Arithmetic = true}},
        {"one component after the other", {.Order = soComponentByComponent}},
        {"the lowest bits missing, smoothed", {.Order = soCoarse}},
        {"progressive 4:1:1", {.HSampling = 4, .VSampling = 1, .Order = soProgressive}},
        {"progressive, 3 x 1 sampling", {.HSampling = 3, .VSampling = 1, .Order = soProgressive}},
        {"progressive, 1 x 3 sampling", {.HSampling = 1, .VSampling = 3, .Order = soProgressive}},
        {"progressive, 4 x 2 sampling", {.HSampling = 4, .VSampling = 2, .Order = soProgressive}},
        {"progressive, restart markers", {.Order = soProgressive, .RestartRows = 1}},
        {"progressive, scans in no natural order", {.Order = soScattered}},
    };
    for (const TCase& c : cases) {
        // With 2 x 2 sampling, 64 x 48 is made of whole units of 16 x 16 pixels. The others end in
        // partial blocks, and the last is very tall and narrow.
        for (const QSize size : {QSize(203, 157), QSize(64, 48), QSize(1, 1), QSize(7, 9), QSize(17, 4001)}) {
            TJPEGMaking making = c.Making;
            making.Width = size.width();
            making.Height = size.height();
            // In a flat picture a block in the wrong place or a lost scan would not show.
            making.Noise = true;
            const QByteArray file = MakeJPEG(making);
            for (const int factor : {1, 2, 4, 8}) {
                SCOPED_TRACE(Format("%s, %d x %d at 1/%d", c.Name, size.width(), size.height(), factor).toStdString());
                const TBitmap32 library(LibraryDecode(file, factor));
                OnEveryInstructionSet([&] {
                    // Each run needs a new stream, since the decode before it has consumed its
                    // own.
                    TMemoryStream stream(file);
                    EXPECT_TRUE(TBitmap32(DecodeJPEG(stream, [&](QSize) { return factor; })).SamePixels(library));
                });
                // Cut in the middle of a scan: refused, as at full size.
                TMemoryStream cut(file.left(file.size() * 2 / 3));
                EXPECT_THROW(DecodeJPEG(cut, [&](QSize) { return factor; }), EInvalidGraphic);
            }
        }
    }
}

TEST(JPEG, AProgressiveDecodeCountsItsCoefficientsAtEverySizeAndNoMoreThanAtFullSize)
{
    // 4 x 4 blocks of brightness and 2 x 2 of each colour difference, as the library holds them at full size.
    const QByteArray file = MakeJPEG({.Width = 32, .Height = 32, .Order = soProgressive, .Noise = true});
    // 24 blocks of 64 coefficients at two bytes each make 3072 bytes, so a full decode must count
    // at least 4096 + 3072 = 7168.
    constexpr Int64 Coefficients = (16 + 4 + 4) * 64 * 2;
    Int64 full = 0;
    // Factor 1 has to come first: it sets full, to which the reduced sizes are compared.
    for (const int factor : {1, 2, 4, 8}) {
        SCOPED_TRACE(factor);
        TMemoryBudget budget(1 << 20);
        Int64 counted = 0;
        {
            const FullSizeDecodes::TScope decoding(budget);
            TMemoryStream stream(file);
            const QImage image = DecodeJPEG(stream, [&](QSize) { return factor; });
            counted = budget.InUse();
            // More than the image must be counted even at 1/8, where the image is 4 x 4 pixels and
            // takes 64 bytes.
            EXPECT_GT(counted, image.sizeInBytes());
        }
        if (factor == 1)
            full = counted;
        EXPECT_GE(full, 32 * 32 * 4 + Coefficients);
        EXPECT_LE(counted, full);
    }
}

TEST(JPEG, ADecodeThatWouldHoldTooMuchIsRefusedBeforeItAllocatesAndAReducedOneIsNot)
{
    // The header claims 16384 x 16384 pixels, with enough bytes after the picture to be believed: at full size its
    // coefficients and pixels would take 1.5 GB.
    QByteArray file = MakeJPEG({.Width = 16,
                                .Height = 16,
                                .Components = 1,
                                .HSampling = 1,
                                .VSampling = 1,
                                .Order = soProgressive,
                                .Noise = true});
    // Overwrites height and width as in DoesNotBelieveAHugeHeader, but after the marker of a
    // progressive JPEG. One component of 16384 x 16384 needs 512 MB of coefficients besides 1 GB
    // of pixels.
    file.replace(file.indexOf(Hex("FFC2")) + 5, 4, Hex("40004000"));
    file += QByteArray(1 << 20, '\0');
    for (const int factor : {1, 8}) {
        SCOPED_TRACE(factor);
        TMemoryStream stream(file);
        if (factor == 1)
            EXPECT_THROW(DecodeJPEG(stream, [&](QSize) { return factor; }), EImageTooLarge);
        else
            EXPECT_THROW(DecodeJPEG(stream, [&](QSize) { return factor; }), EInvalidGraphic);
    }
}

TEST(JPEG, AStreamErrorPassesThroughTheEncoder)
{
    const TTempFolder folder;
    const TFullDisk full(10);
    TFileStream file(folder.Path("a.jpg"), fmReplace);
    // Enlarged noise at the highest quality gives far more data than the disk takes, so the write
    // fails while the codec library is still encoding. The stream's own EWriteError has to come
    // out, not an error about the picture.
    const QImage noise = TBitmap32(Sample()).Scaled(2000, 2000, sfLinear).Image();
    EXPECT_THROW(EncodeJPEG(file, noise, {.Quality = 100}), EWriteError);
}

TEST(JPEG, IsStoredInAChunkedStreamByteForByte)
{
    const TJPEGImage image(SampleJPEG());
    TMemoryStream memory;
    TQBFStreamWinTypes stream(memory, ssSimpleStream);
    stream.WriteJPEG(&image);
    // A null image is stored as a length of zero, which the comparison below expects as 00000000.
    stream.WriteJPEG(nullptr);
    // Stands where the next length would be, for the last read to refuse.
    stream.WriteInteger(-1);
    // The first four bytes are the length before the first JPEG and are left out of the
    // comparison.
    EXPECT_EQ(memory.Data().mid(4), SampleJPEG() + Hex("00000000 FFFFFFFF"));

    stream.Seek(0);
    std::unique_ptr<TJPEGImage> read;
    stream.ReadJPEG(read);
    EXPECT_EQ(read->Data(), SampleJPEG());
    EXPECT_EQ(SizeOf(*read), QSize(32, 32));
    // The zero length must empty the pointer, which still owns the image read before.
    stream.ReadJPEG(read);
    EXPECT_EQ(read, nullptr);
    EXPECT_THROW(stream.ReadJPEG(read), EQBFError);
}

}  // namespace Lumora::Testing
