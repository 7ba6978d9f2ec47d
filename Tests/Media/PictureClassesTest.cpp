#include "Media/ExtJPEGImage.h"
#include "Media/FileFilterTools.h"
#include "Media/ImageListTools.h"
#include "Media/PicFormatsUnit.h"
#include "Media/VideoImage.h"
#include "Platform/Codecs/Picture.h"
#include "Tests/Support/Pictures.h"
#include "Tests/Support/Testing.h"
#include "Tests/Support/Workers.h"

#include <QProcess>
#include <QtEndian>

#include <atomic>
#include <bit>
#include <thread>

// Only a sanitizer's allocator has it.
extern "C" [[gnu::weak]] std::size_t __sanitizer_get_allocated_size(const volatile void* pointer);

namespace Lumora::Testing {

namespace {

/// Red at first, then blue.
void WriteVideo(const QString& fileName, const QStringList& codec = {})
{
    const QString source = "color=red:66x48:d=0.2[a];color=blue:66x48:d=1[b];[a][b]concat";
    const QStringList input{"-nostdin", "-v", "error", "-f", "lavfi", "-i", source};
    ASSERT_EQ(QProcess::execute("ffmpeg", input + codec + QStringList{fileName}), 0);
}

/// The bits of an H.264 parameter set or slice header, which become a NAL unit with its start code.
class TNALWriter {
public:
    void Bits(std::uint32_t value, int count)
    {
        for (int i = count - 1; i >= 0; --i)
            Bit(value >> i & 1);
    }
    /// As an exp-Golomb code; a signed 0 is the same.
    void Code(std::uint32_t value)
    {
        const int length = std::bit_width(value + 1);
        Bits(0, length - 1);
        Bits(value + 1, length);
    }
    QByteArray Unit(char header)
    {
        Bit(1);
        while (m_count % 8 != 0)
            Bit(0);
        QByteArray unit = QByteArray("\0\0\0\1", 4) + header;
        int zeros = 0;
        for (const char byte : m_bytes) {
            if (zeros >= 2 && Byte(byte) <= 3) {
                unit += '\3';
                zeros = 0;
            }
            unit += byte;
            zeros = byte == 0 ? zeros + 1 : 0;
        }
        return unit;
    }

private:
    void Bit(int bit)
    {
        if (m_count++ % 8 == 0)
            m_bytes += '\0';
        m_bytes.back() = char(m_bytes.back() | bit << (8 - m_count % 8) % 8);
    }

    QByteArray m_bytes;
    int m_count = 0;
};

/// An H.264 picture of 16000 x 16000 pixels with 10 bits for each of three full-size planes, which stops after the
/// header of its slice: held in memory it would take 1.5 GB.
QByteArray HugeH264Picture()
{
    TNALWriter sequence;
    sequence.Bits(244, 8);  // the profile for 4:4:4
    sequence.Bits(0, 8);
    sequence.Bits(51, 8);
    sequence.Code(0);
    sequence.Code(3);  // 4:4:4
    sequence.Bits(0, 1);
    sequence.Code(2);  // 10 bits
    sequence.Code(2);
    sequence.Bits(0, 2);
    sequence.Code(0);
    sequence.Code(2);  // the pictures' order follows their frame numbers
    sequence.Code(1);
    sequence.Bits(0, 1);
    sequence.Code(999);  // 1000 blocks of 16 pixels across
    sequence.Code(999);
    sequence.Bits(3, 2);
    sequence.Bits(0, 2);
    TNALWriter pictures;
    pictures.Code(0);
    pictures.Code(0);
    pictures.Bits(0, 2);
    pictures.Code(0);
    pictures.Code(0);
    pictures.Code(0);
    pictures.Bits(0, 3);
    for (int i = 0; i < 3; ++i)
        pictures.Code(0);
    pictures.Bits(0, 3);
    TNALWriter slice;
    slice.Code(0);
    slice.Code(7);  // intra
    slice.Code(0);
    slice.Bits(0, 4);
    slice.Code(0);
    slice.Bits(0, 2);
    slice.Code(0);
    return sequence.Unit(0x67) + pictures.Unit(0x68) + slice.Unit(0x65);
}

/// A progressive JPEG whose header claims 16000 x 16000 pixels with three samples each, and whose scans are those of a
/// small picture: the coefficients of all its blocks would take 1.5 GB.
QByteArray HugeProgressiveJPEG()
{
    QByteArray jpeg = JPEGFile(64, 64, clRed32, {.ColorSpace = ioJPEG_RGB, .Progressive = true});
    const qsizetype frame = jpeg.indexOf("\xFF\xC2");
    EXPECT_GT(frame, 0);
    qToBigEndian<std::uint16_t>(16'000, jpeg.data() + frame + 5);
    qToBigEndian<std::uint16_t>(16'000, jpeg.data() + frame + 7);
    return jpeg;
}

/// A QuickTime movie of JPEG 2000 frames in 4:2:0 whose headers claim that many pixels on each side, and whose data are
/// those of a small picture. Its decoder keeps four bytes for each sample of its tiles.
QByteArray HugeJPEG2000Movie(const TTempFolder& folder, std::uint32_t side)
{
    const QString name = folder.Path(QString("%1.mov").arg(side));
    WriteVideo(name, {"-c:v", "jpeg2000"});
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray movie = file.readAll();
    // The size of each codestream and of its one tile.
    const QByteArray siz("\xFF\x51\0\x2F", 4);
    for (qsizetype at = movie.indexOf(siz); at >= 0; at = movie.indexOf(siz, at + 1)) {
        for (const int field : {6, 10, 22, 26})
            qToBigEndian(side, movie.data() + at + field);
    }
    // The size in the sample description, which is known before the streams are found.
    const qsizetype entry = movie.indexOf("mjp2");
    EXPECT_GT(entry, 0);
    for (const int field : {28, 30})
        qToBigEndian(std::uint16_t(side), movie.data() + entry + field);
    return movie;
}

/// An AVI file with one video stream of that size and codec, and one frame.
QByteArray AVIFile(QSize size, const char* codec, const QByteArray& frame)
{
    const auto values = [](std::initializer_list<std::uint32_t> numbers) {
        QByteArray bytes;
        for (const std::uint32_t number : numbers) {
            const std::uint32_t stored = qToLittleEndian(number);
            bytes += QByteArray(reinterpret_cast<const char*>(&stored), 4);
        }
        return bytes;
    };
    const auto chunk = [&](const char* id, const QByteArray& data) {
        return QByteArray(id, 4) + values({std::uint32_t(data.size())}) + data + QByteArray(data.size() % 2, '\0');
    };
    const auto list = [&](const char* type, const QByteArray& data) {
        return chunk("LIST", QByteArray(type, 4) + data);
    };
    const auto width = std::uint32_t(size.width());
    const auto height = std::uint32_t(size.height());
    const QByteArray tag(codec, 4);
    const QByteArray header = values({40'000, 0, 0, 0, 1, 0, 1, 0, width, height, 0, 0, 0, 0});
    const QByteArray stream = "vids" + tag + values({0, 0, 0, 1, 25, 0, 1, 0, 0xFFFF'FFFF, 0, 0, 0});
    const QByteArray format = values({40, width, height, 1 | 24 << 16}) + tag + values({0, 0, 0, 0, 0});
    const QByteArray headers =
        list("hdrl", chunk("avih", header) + list("strl", chunk("strh", stream) + chunk("strf", format)));
    return chunk("RIFF", "AVI " + headers + list("movi", chunk("00dc", frame)));
}

/// An MPEG program stream of one pack with one packet of that video, which tells its stream only as it is read.
QByteArray ProgramStream(const QByteArray& video)
{
    const QByteArray pack("\0\0\1\xBA\x44\0\4\0\4\1\1\x89\xC3\xF8", 14);
    const auto length = std::uint16_t(3 + video.size());
    const QByteArray packet =
        QByteArray("\0\0\1\xE0", 4) + char(length >> 8) + char(length) + QByteArray("\x80\0\0", 3);
    return pack + packet + video + QByteArray("\0\0\1\xB9", 4);
}

/// How far the memory that the process holds rose at most while the work ran, for a child whose peak began when it was
/// forked.
Int64 PeakRiseOf(const std::function<void()>& work)
{
    const auto kilobytes = [](const char* field) {
        QFile status("/proc/self/status");
        EXPECT_TRUE(status.open(QIODevice::ReadOnly));
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith(field))
                return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
        }
        return 0LL;
    };
    const Int64 start = kilobytes("VmRSS:");
    work();
    return (kilobytes("VmHWM:") - start) << 10;
}

}  // namespace

TEST(ExtJPEGImage, DecodesAtTheScaleThatIsAskedFor)
{
    const TTempFolder folder;
    const QString name = folder.Write("a.JFIF", JPEGFile(1600, 1200));
    using TCase = std::pair<QSize, QSize>;
    for (const auto& [wanted, size] : {TCase{{120, 80}, {200, 150}}, TCase{{400, 300}, {400, 300}},
                                       TCase{{500, 400}, {400, 300}}, TCase{{0, 80}, {1600, 1200}}}) {
        TExtJPEGImage image;
        image.LoadThumbnailFromFile(name, wanted.width(), wanted.height());
        EXPECT_EQ(SizeOf(image), size);
    }
    for (const auto& [needed, size] :
         {TCase{{400, 300}, {400, 300}}, TCase{{1, 301}, {800, 600}}, TCase{{2000, 1}, {1600, 1200}}}) {
        TPicture picture;
        picture.LoadFromFile(name, [needed = needed](QSize full) {
            EXPECT_EQ(full, QSize(1600, 1200));
            return needed;
        });
        EXPECT_EQ(picture.Graphic()->ClassType(), TExtJPEGImage::Class());
        EXPECT_EQ(SizeOf(*picture.Graphic()), size);
    }
}

TEST(VideoImage, GivesTheFirstFrame)
{
    const TTempFolder folder;
    for (const char* name : {"a.avi", "a.mov", "a.mpg", "a.wmv"}) {
        SCOPED_TRACE(name);
        WriteVideo(folder.Path(name));
        TPicture picture;
        picture.LoadFromFile(folder.Path(name));
        EXPECT_EQ(picture.Graphic()->ClassType(), TVideoImage::Class());
        EXPECT_EQ(SizeOf(*picture.Graphic()), QSize(66, 48));
        EXPECT_THAT(picture.Graphic()->ToBitmap().Pixel(65, 47), IsAbout(clRed));
    }
}

TEST(VideoImage, IsScaledInProportionToTheNeededSize)
{
    const TTempFolder folder;
    WriteVideo(folder.Path("a.mov"));
    // Each frame a picture of its own, which is decoded at an eighth of its size where that is enough.
    WriteVideo(folder.Path("a.avi"), {"-c:v", "mjpeg"});
    using TCase = std::pair<QSize, QSize>;
    const TCase cases[] = {{{500, 500}, {66, 48}}, {{66, 1}, {66, 48}}, {{33, 10}, {33, 24}},
                           {{10, 40}, {55, 40}},   {{8, 6}, {9, 6}},    {{1, 1}, {2, 1}}};
    for (const char* name : {"a.mov", "a.avi"}) {
        for (const auto& [needed, size] : cases) {
            SCOPED_TRACE(testing::Message() << name << " " << needed.width() << " x " << needed.height());
            TPicture picture;
            picture.LoadFromFile(folder.Path(name), [needed = needed](QSize full) {
                EXPECT_EQ(full, QSize(66, 48));
                return needed;
            });
            EXPECT_EQ(SizeOf(*picture.Graphic()), size);
            EXPECT_EQ(picture.Graphic()->FullSize(), QSize(66, 48));
            EXPECT_THAT(picture.Graphic()->ToBitmap().Pixel(size.width() / 2, size.height() / 2), IsAbout(clRed));
        }
    }
}

TEST(VideoImage, CountsWhatItsDecodeHoldsAndRefusesTooMuch)
{
    const TTempFolder folder;
    WriteVideo(folder.Path("a.mov"));
    TMemoryBudget budget(Int64(1) << 40);
    {
        const FullSizeDecodes::TScope decoding(budget);
        TVideoImage().LoadFromFile(folder.Path("a.mov"));
        EXPECT_GE(budget.InUse(), 66 * 48 * 4);
    }
    EXPECT_EQ(budget.InUse(), 0);

    // What a decode at a part of the full size holds is counted too, with what the decoder keeps for the full size.
    const QByteArray hugeJPEG2000 = HugeJPEG2000Movie(folder, 16'000);
    const QString reducedName = folder.Write("reduced.mov", hugeJPEG2000);
    const auto countsWhatItHolds = [&] {
        const FullSizeDecodes::TScope decoding(budget);
        const Int64 rise = PeakRiseOf([&] {
            // Its data are too few for a picture.
            EXPECT_THROW(TVideoImage().LoadFromFile(reducedName, [](QSize) { return QSize(2000, 2000); }),
                         EInvalidGraphic);
        });
        return rise < budget.InUse() + (Int64(32) << 20);
    };
    // A sanitizer's allocator pads each block and keeps those that were freed, so there the memory shows no count.
    if (!__sanitizer_get_allocated_size) {
        EXPECT_EXIT(std::_Exit(countsWhatItHolds() ? 0 : 1), testing::ExitedWithCode(0), "");
    }

    // Frames that the files claim, beyond what any decode may hold. The raw one is a gigabyte at its full size, and as
    // large again converted; the stream of the other tells its pictures' format only to its decoder.
    struct TCase {
        const char* Name;
        QByteArray File;
        bool AlsoReduced;
    };
    const TCase cases[] = {
        {"raw", AVIFile({16'000, 16'000}, "\0\0\0\0", QByteArray(16, '\0')), false},
        {"H.264", AVIFile({160, 160}, "H264", HugeH264Picture()), true},
        {"H.264 in a program stream", ProgramStream(HugeH264Picture()), true},
        {"progressive Motion JPEG", AVIFile({16'000, 16'000}, "MJPG", HugeProgressiveJPEG()), true},
        {"JPEG 2000", hugeJPEG2000, false},
        // Its picture and the converted frame would fit, but not with its tiles.
        {"JPEG 2000 with its tiles", HugeJPEG2000Movie(folder, 14'000), false},
    };
    for (const auto& [name, file, alsoReduced] : cases) {
        SCOPED_TRACE(name);
        const QString fileName = folder.Write("huge.avi", file);
        // Outside a scope nothing waits: a decode that is not refused fails here rather than wait below for ever.
        const auto full = [&] { TVideoImage().LoadFromFile(fileName); };
        ASSERT_THROW(full(), EImageTooLarge);
        EXPECT_TRUE(RefusedAsTooLargeWithoutWaiting(full));
        const auto reduced = [&] { TVideoImage().LoadFromFile(fileName, [](QSize) { return QSize(100, 100); }); };
        if (alsoReduced) {
            ASSERT_THROW(reduced(), EImageTooLarge);
            EXPECT_TRUE(RefusedAsTooLargeWithoutWaiting(reduced));
        } else
            EXPECT_THROW(reduced(), EInvalidGraphic);
        // Nor is what the file claims taken before it is refused, not even while its streams are found.
        const auto both = [&] {
            RefusedAsTooLargeWithoutWaiting(full);
            if (alsoReduced)
                RefusedAsTooLargeWithoutWaiting(reduced);
        };
        EXPECT_EXIT(std::_Exit(PeakRiseOf(both) < Int64(256) << 20 ? 0 : 1), testing::ExitedWithCode(0), "");
    }
}

TEST(VideoImage, OpensNothingButARealVideoFile)
{
    const TTempFolder folder;
    const QString video = folder.Path("real.mpg");
    WriteVideo(video);
    const QByteArray playList =
        "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\n" + video.toUtf8() + "\n#EXT-X-ENDLIST\n";
    for (const QByteArray& content : {playList, QByteArray("ffconcat version 1.0\nfile real.mpg\n"), QByteArray()})
        EXPECT_THROW(TVideoImage().LoadFromFile(folder.Write("a.avi", content)), EInvalidGraphic);
    EXPECT_THROW(TVideoImage().LoadFromFile("file:" + video), EStreamError);
}

TEST(FileFilters, AreSortedAndMerged)
{
    using namespace FileFilterTools;
    const QString sounds = "Wave (*.wav)|*.wav|MP3 (*.mp3)|*.mp3";
    EXPECT_EQ(CreateSortedFileFilter(sounds, _sAllFormats, _sAllFiles),
              "Alle unterstützten Formate|*.mp3;*.wav|MP3 (*.mp3)|*.mp3|Wave (*.wav)|*.wav|Alle Dateien (*.*)|*.*");
    const std::pair<QString, QString> cases[] = {
        {sounds, "MP3 (*.mp3)|*.mp3|Wave (*.wav)|*.wav|"},
        {"J (*.c)|*.c|J (*.a)|*.a|J (*.b)|*.b|", "J (*.a;*.b;*.c)|*.a;*.b;*.c|"},
        {"c (1)|*.JPG|a (1)|*.jpg|B (1)|*.jpg|b (2)|*.x", "b (2)|*.x|c (1)|*.JPG|"},
        {"Dateien|*.txt|Bilder|*.jpg", "(*.jpg;*.txt)|*.jpg;*.txt|"},
        {"A|*.a|B (b)|*.b|C", "A|*.a|B (b)|*.b|C||"},
        {"", ""}};
    for (const auto& [filter, tidy] : cases)
        EXPECT_EQ(CreateSortedFileFilter(filter, {}, {}), tidy);

    const QString filter = "Bilder|*.jpg;*.JPEG;*.jpg|Alle (*.*)|*.*";
    EXPECT_EQ(GetFileFormatExts(filter), (QStringList{"*", "JPEG", "JPG"}));
    EXPECT_EQ(ToNameFilters(filter), (QStringList{"Bilder (*.jpg *.JPG *.jpeg *.JPEG)", "Alle (*)"}));
}

TEST(FileFilters, ListTheRegisteredPictureFormats)
{
    using namespace PicFormatsUnit;
    const QString plain = GetPicFormatsFilter(false, false);
    EXPECT_TRUE(plain.startsWith("AVI-Video (*.avi)|*.avi|") && plain.endsWith("|*.wmv"));
    EXPECT_TRUE(plain.contains("|JPEG-Bilder (*.jfif;*.jpe;*.jpeg;*.jpg)|*.jfif;*.jpe;*.jpeg;*.jpg|"));
    EXPECT_TRUE(GetPicFormatsFilter(true, true).startsWith("Alle Bilder|*.avi;*.bmp;"));
    EXPECT_TRUE(GetPicFormatsFilter(true, true).endsWith(";*.wmv|" + plain + "|Alle Dateien (*.*)|*.*"));

    class TLateGraphic : public TBitmap {
        LUMORA_CLASS(TLateGraphic, TBitmap)
    };
    EXPECT_EQ(GetPicFormatExts(true).join(u' '), "AVI BMP GIF ICO JFIF JPE JPEG JPG MOV MPEG MPG PNG TGA TIF TIFF WMV");
    TPicture::RegisterFileFormat("new", "Neu", TLateGraphic::Class());
    EXPECT_FALSE(GetPicFormatExts(false).contains("NEW"));
    EXPECT_TRUE(GetPicFormatExts(true).contains("NEW"));
    TPicture::UnregisterGraphicClass(TLateGraphic::Class());
    GetPicFormatExts(true);
}

TEST(PicFormatExts, StayWholeWhileAnotherThreadRebuildsThem)
{
    using namespace PicFormatsUnit;
    // The rebuilds follow the reads, so that neither thread starves the other of the lock; the counter is relaxed so
    // as to order nothing that the lock does not.
    std::atomic<int> reads = 0;
    std::atomic<bool> stop = false;
    const std::jthread rebuilder([&] {
        for (int seen = 0; !stop;) {
            if (const int now = reads.load(std::memory_order_relaxed); now != seen) {
                seen = now;
                GetPicFormatExtsReference(true);
            } else {
                std::this_thread::yield();
            }
        }
    });
    int missed = 0;
    for (int i = 0; i < 200; ++i) {
        reads.fetch_add(1, std::memory_order_relaxed);
        missed += int(!GetPicFormatExtsReference(false).contains("PNG"));
    }
    stop = true;
    EXPECT_EQ(missed, 0);
}

TEST(ImageListTools, FitsAndMasks)
{
    using ImageListTools::AddBitmapToImageList;
    TImageList list(100, 100);
    EXPECT_EQ(AddBitmapToImageList(nullptr, list, true, clWhite), -1);

    // Only the class itself finds its picture, and only the first one given.
    TImageIndexList indexes;
    indexes.Add(TBitmap::Class(), 3);
    indexes.Add(TBitmap::Class(), 4);
    EXPECT_EQ(indexes.GetIndex(TBitmap::Class()), 3);
    EXPECT_EQ(indexes.GetIndex(TExtJPEGImage::Class()), -1);

    for (const int scale : {1, 2}) {
        const TBitmap wide(TBitmap32(100 * scale, 50 * scale, clRed32));
        const TBitmap32 fitted = list.Image(AddBitmapToImageList(&wide, list, true, clFuchsia));
        EXPECT_EQ(AlphaComponent(fitted.Pixel(50, 22)), 0);
        EXPECT_EQ(fitted.Pixel(0, 28), clRed32);
        EXPECT_EQ(fitted.Pixel(99, 72), clRed32);
        EXPECT_EQ(AlphaComponent(fitted.Pixel(50, 77)), 0);
    }

    TBitmap32 pixels(2, 1, clWhite32);
    pixels.SetPixel(1, 0, clBlue32);
    const auto visible = [&](const TBitmap& bitmap) {
        const TBitmap32 added = list.Image(AddBitmapToImageList(&bitmap, list, false, clBlue));
        return std::pair(AlphaComponent(added.Pixel(0, 0)), AlphaComponent(added.Pixel(1, 0)));
    };
    TBitmap glyph(pixels);
    EXPECT_EQ(visible(glyph), std::pair(255, 0));
    glyph.Transparent = true;
    EXPECT_EQ(visible(glyph), std::pair(0, 255));
    pixels.SetPixel(0, 0, 0x40FFFFFF);
    EXPECT_EQ(visible(TBitmap(pixels)), std::pair(0x40, 255));
}

}  // namespace Lumora::Testing
