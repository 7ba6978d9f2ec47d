#include "Media/ExtJPEGImage.h"
#include "Media/FileFilterTools.h"
#include "Media/ImageListTools.h"
#include "Media/PicFormatsUnit.h"
#include "Media/VideoImage.h"
#include "Platform/Codecs/Picture.h"
#include "Tests/Support/Pictures.h"
#include "Tests/Support/Testing.h"

#include <QProcess>

#include <atomic>
#include <thread>

namespace Lumora::Testing {

namespace {

/// Red at first, then blue.
void WriteVideo(const QString& fileName)
{
    const QString source = "color=red:66x48:d=0.2[a];color=blue:66x48:d=1[b];[a][b]concat";
    ASSERT_EQ(QProcess::execute("ffmpeg", {"-nostdin", "-v", "error", "-f", "lavfi", "-i", source, fileName}), 0);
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
