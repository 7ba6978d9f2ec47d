#include "Media/VideoImage.h"
#include "Platform/Codecs/Picture.h"
#include "Platform/Runtime/FileStream.h"
#include "Tests/Fuzz/Targets.h"
#include "Tests/Support/PNGWriting.h"

#include <QDir>
#include <QtEndian>

#include <set>

namespace Lumora::Testing {
namespace {

class Replay : public testing::TestWithParam<TFuzzTarget> {
protected:
    TFuzzStage Stage;
};

TEST_P(Replay, SeedsAreAcceptedAndKeptInputsDoNoHarm)
{
    const TFuzzTarget& target = GetParam();
    for (const QByteArray& seed : target.Seeds(Stage)) {
        EXPECT_TRUE(target.Read(Stage, seed)) << testing::PrintToString(seed);
        EXPECT_NO_THROW(target.Read(Stage, seed.left(seed.size() * 7 / 8)));
    }
    for (const QFileInfo& kept : QDir(QString(INPUTS_FOLDER "/") + target.Name).entryInfoList(QDir::Files))
        EXPECT_NO_THROW(target.Read(Stage, ReadFileBytes(kept.filePath()))) << qPrintable(kept.fileName());
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Replay, testing::ValuesIn(FuzzTargets().begin(), FuzzTargets().end()),
                         testing::PrintToStringParamName());

TEST(Fuzz, EveryPictureFormatButVideoHasATarget)
{
    std::set<const TClass*> read;
    for (const TFuzzTarget& target : FuzzTargets()) {
        if (const QString name = target.Name; name.startsWith("picture_"))
            read.insert(TPicture::GraphicFromExtension(name.mid(8)));
    }
    for (const QString& mask : TPicture::GraphicFileMask(TGraphic::Class()).split(u';')) {
        const TClass* graphicClass = TPicture::GraphicFromExtension(mask.mid(2));
        const bool video = graphicClass->InheritsFrom(TVideoImage::Class());
        EXPECT_TRUE(video || read.contains(graphicClass)) << qPrintable(mask);
    }
}

/// What a decode holds depends on the size that the file declares, so a picture beyond a megapixel from a short file is
/// read to its end at both sizes, as a player would read it.
TEST(Fuzz, PictureTargetsDecodeLargePicturesOfShortFiles)
{
    TFuzzStage stage;
    struct TCase {
        const char* Target;
        int Width;
        int Height;
    };
    for (const TCase& c : {TCase{"picture_png", 2048, 2048}, {"picture_png", 16384, 128}}) {
        TPNGWriter writer(c.Width, c.Height, 8, PNG_COLOR_TYPE_GRAY, false);
        png_write_info(writer.Png, writer.Info);
        const std::vector<png_byte> row(std::size_t(c.Width), 0x80);
        for (int y = 0; y < c.Height; ++y)
            png_write_row(writer.Png, row.data());
        png_write_end(writer.Png, writer.Info);
        const TFuzzTarget& target = *std::ranges::find(FuzzTargets(), std::string_view(c.Target), &TFuzzTarget::Name);
        EXPECT_TRUE(target.Read(stage, "\x02\x03" + writer.File))
            << c.Target << " " << c.Width << " x " << c.Height << ", " << writer.File.size() << " bytes";
    }
}

/// The fuzzer cannot find the checksum of a chunk that it has changed, so the PNG target reads a file with wrong ones
/// as if they were right.
TEST(Fuzz, PNGTargetReadsChunksWhateverTheirChecksums)
{
    TFuzzStage stage;
    TPNGWriter writer(13, 11, 8, PNG_COLOR_TYPE_RGB, false);
    png_write_info(writer.Png, writer.Info);
    const std::vector<png_byte> row(13 * 3, 0x40);
    for (int y = 0; y < 11; ++y)
        png_write_row(writer.Png, row.data());
    png_write_end(writer.Png, writer.Info);
    QByteArray file = writer.File;
    for (const char* chunk : {"IHDR", "IDAT"})
        file[file.indexOf(chunk) + 4 + qFromBigEndian<quint32>(file.constData() + file.indexOf(chunk) - 4)] ^= 1;
    const TFuzzTarget& target = *std::ranges::find(FuzzTargets(), std::string_view("picture_png"), &TFuzzTarget::Name);
    EXPECT_TRUE(target.Read(stage, "\x02\x02" + file));
}

}  // namespace
}  // namespace Lumora::Testing
