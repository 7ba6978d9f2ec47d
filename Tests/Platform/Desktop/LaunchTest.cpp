#include "Platform/Desktop/Launch.h"

#include "Tests/Support/FakeLauncher.h"
#include "Tests/Support/Testing.h"

#include <QCoreApplication>
#include <QTimer>

namespace Lumora::Desktop {
namespace {

using namespace Testing;
using testing::ElementsAre;

TEST(Launch, ParametersSplitOnlyAtBlanksOutsideQuotes)
{
    EXPECT_THAT(SplitParameters(uR"( -a  "b c"d "" C:\x\ '$y;' "open end)"),
                ElementsAre("-a", "b cd", "", "C:\\x\\", "'$y;'", "open end"));
    EXPECT_TRUE(SplitParameters(u"  ").isEmpty());
}

TEST(Launch, AddressesAndFilesBecomeUrls)
{
    TFakeLauncher desktop;
    for (const char* address : {"example.org", "example.org:8080/a", "https://example.org", "mailto:a@b.de", " "})
        OpenLink(address);
    OpenFile("/Bilder/a #1?.jpg");
    // Only the caller knows where the file of a Windows path is.
    EXPECT_FALSE(OpenLink(R"(C:\docs\a.pdf)"));
    EXPECT_THAT(desktop.Opened, ElementsAre("http://example.org", "http://example.org:8080/a", "https://example.org",
                                            "mailto:a@b.de", "file:///Bilder/a%20%231%3F.jpg"));
}

TEST(Launch, WebAddressesAreTakenAsWindowsTakesThem)
{
    const std::pair<const char*, const char*> cases[] = {
        {" http://example.org ", "http://example.org"},
        {"www.example.org", "http://www.example.org"},
        {" WWW.example.org/a b ", "http://www.example.org/a%20b"},
        {R"(www.example.org\a)", "http://www.example.org/a"},
        {R"(www.example.org:8080\a)", "http://www.example.org:8080/a"},
        {R"(http://example.org\a)", "http://example.org/a"},
        {R"(http://example.org/x\y)", "http://example.org/x/y"},
        {R"(HTTPS:\\example.org\a?b\c#d\e)", "https://example.org/a?b%5Cc#d%5Ce"},
        {R"(mailto:a\b@example.org)", R"(mailto:a%5Cb@example.org)"},
        // A path with a drive is no address, whatever follows the drive.
        {R"(C:\Bilder\a.jpg)", nullptr},
        {R"( C:\www.example.org\a.jpg)", nullptr},
        {R"(Bilder\a.jpg)", nullptr},
    };
    for (const auto& [address, opened] : cases) {
        TFakeLauncher desktop;
        EXPECT_EQ(OpenLink(address), opened != nullptr) << address;
        EXPECT_EQ(IsWindowsPath(address), opened == nullptr) << address;
        EXPECT_EQ(desktop.Opened, opened ? QStringList{opened} : QStringList()) << address;
    }
}

TEST(Launch, OnlyExecutablesAreStarted)
{
    const TTempFolder folder;
    TFakeLauncher desktop;
    EXPECT_TRUE(StartOrOpen(folder.Write("notes.txt"), "x"));
    EXPECT_FALSE(StartOrOpen(folder.Path("missing"), "x"));
    EXPECT_TRUE(StartOrOpen("touch", "x \"y z\""));
    EXPECT_THAT(desktop.Opened, ElementsAre("file://" + folder.Path("notes.txt")));
    EXPECT_THAT(desktop.Started, ElementsAre(TProgramCall{"touch", {"x", "y z"}}));
}

TEST(Launch, WaitingKeepsEventsRunningAndUsesNoShell)
{
    const TTempFolder folder;
    EXPECT_TRUE(StartOrOpen("touch", "\"a; touch b\"", folder.Path(), true));
    EXPECT_THAT(folder.Entries(), ElementsAre("a; touch b"));

    bool served = false;
    const QObject context;
    QTimer::singleShot(0, &context, [&] { served = true; });
    EXPECT_TRUE(StartProgram({.Program = "sleep", .Arguments = {"0.2"}, .Wait = true}));
    EXPECT_TRUE(served);
    EXPECT_FALSE(StartProgram({.Program = folder.Path("missing"), .Wait = true}));
}

TEST(Launch, QuittingDoesNotCutShortAProgramThatIsWaitedFor)
{
    int exitCode = 0;
    QTimer::singleShot(0, qApp, [&] {
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(); });
        exitCode = RunProgram("sh", {"-c", "sleep 0.2; exit 7"}).ExitCode;
    });
    QCoreApplication::exec();
    EXPECT_EQ(exitCode, 7);
}

}  // namespace
}  // namespace Lumora::Desktop
