#include "Media/VideoImage.h"
#include "Platform/Codecs/Picture.h"
#include "Platform/Runtime/FileStream.h"
#include "Tests/Fuzz/Targets.h"

#include <QDir>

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

}  // namespace
}  // namespace Lumora::Testing
