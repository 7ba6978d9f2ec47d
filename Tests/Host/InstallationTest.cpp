/*
 * Installs the build into a temporary prefix, builds the examples against that installation, lets
 * one of them write a show and plays it with the installed program. Each stage uses what the one
 * before it left in the folder, so the asserts stop at the first failure. The playing is judged by
 * screen pixels, the plugin mapped into the process and the sound written to a file.
 */
#include "Platform/Runtime/FileStream.h"
#include "Platform/Runtime/Files.h"
#include "Tests/Host/VirtualScreen.h"

namespace Lumora::Testing {
namespace {

testing::AssertionResult Runs(const QString& program, const QStringList& arguments)
{
    TChildProcess process;
    // Both channels are merged so that the failure message holds whatever the program printed, in
    // the order it came.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (process.WaitForExit() == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << process.readAll().constData();
}

TEST(Installation, ExamplesBuildAgainstItAndTheSampleShowPlaysWithSound)
{
    const TTempFolder folder;
    const QString prefix = folder.Path("usr");
    ASSERT_TRUE(Runs(CMAKE_PROGRAM, {"--install", BUILD_FOLDER, "--prefix", prefix}));
    ASSERT_TRUE(Runs(CMAKE_PROGRAM, {"-S", EXAMPLES_FOLDER, "-B", folder.Path("build"), "-G", "Ninja",
                                     "-DCMAKE_PREFIX_PATH=" + prefix, "-DCMAKE_CXX_FLAGS=" EXAMPLES_FLAGS}));
    ASSERT_TRUE(Runs(CMAKE_PROGRAM, {"--build", folder.Path("build")}));
    ASSERT_TRUE(Runs(folder.Path("build/sample-show"), {folder.Path("show")}));

    const QString program = prefix + "/bin/lumora";
    // The installed command is a symbolic link, and the plugin goes beside the program it points
    // to, not beside the link. The copy must be there before the player starts.
    const QString plugins = ExtractFilePath(QFile::symLinkTarget(program)) + "Plugins/";
    ASSERT_TRUE(ForceDirectories(plugins) && QFile::copy(folder.Path("build/doors.bpl"), plugins + "doors.bpl"));

    TVirtualScreen screen;
    screen.Environment.insert("SDL_AUDIODRIVER", "disk");
    screen.Environment.insert("SDL_DISKAUDIOFILE", folder.Write("heard.raw"));
    TChildProcess player;
    screen.Start(player, program, {"play", folder.Path("show/Beispiel.qsx")});

    // The whole show runs, and each scene stands for seconds: the midday sky, then the collage's dark border.
    EXPECT_TRUE(QTest::qWaitFor([&] { return qBlue(screen.Pixel(700, 90)) > 180; }, Patience));
    EXPECT_TRUE(screen.Shows(5, 300, qRgb(14, 16, 34)));
    // On Linux this file lists what a process has mapped, so the plugin's name proves that it was
    // loaded. It has to be read before the player exits.
    QFile mapped(QString("/proc/%1/maps").arg(player.processId()));
    EXPECT_TRUE(mapped.open(QIODevice::ReadOnly) && mapped.readAll().contains("doors.bpl"));
    EXPECT_EQ(player.WaitForExit(), 0);
    EXPECT_THAT(player.readAllStandardError().toStdString(), testing::Not(testing::HasSubstr("lumora:")));
    // Zero bytes are dropped because silence would also fill the file; only what remains counts as
    // sound.
    EXPECT_GT(ReadFileBytes(folder.Path("heard.raw")).replace('\0', "").size(), 100'000);
}

}  // namespace
}  // namespace Lumora::Testing
