#include "Platform/Runtime/FileStream.h"
#include "Tests/Fuzz/Targets.h"

#include <QDir>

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

}  // namespace
}  // namespace Lumora::Testing
