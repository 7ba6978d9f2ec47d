/*
 * Checks file names, lookups and streams against real files in temporary folders. The name tests
 * work on text alone, while the others set up files, links, pipes or permissions and look at what
 * is left afterwards. A replacing stream is expected to put its data under the final name only
 * when Commit() succeeds, and several tests rest on that. The expectations about mounts, modes and
 * signals are those of Linux.
 */
#include "Platform/Runtime/Files.h"

#include "Platform/Runtime/FileStream.h"
#include "Platform/Runtime/Random.h"
#include "Tests/Support/Testing.h"

#include <QDir>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

namespace Lumora::Testing {
namespace {

TEST(FileNames, BothSeparatorsAndDrivesAreUnderstood)
{
    const struct {
        QString Name, Drive, Path, File, Extension;
    } cases[] = {{R"(C:\Fotos\a.b.JPG)", "C:", R"(C:\Fotos\)", "a.b.JPG", ".JPG"},
                 {"C:a", "C:", "C:", "a", ""},
                 {R"(\\nas\bilder\x.y/a)", R"(\\nas\bilder)", R"(\\nas\bilder\x.y/)", "a", ""},
                 {"/home/", "", "/home/", "", ""}};
    // Drive and path keep their separators as written, and the path ends with its last separator
    // or, as in "C:a", with the drive's colon. Only the last dot starts the extension, so
    // "a.b.JPG" gives ".JPG".
    for (const auto& [name, drive, path, file, extension] : cases) {
        EXPECT_EQ(ExtractFileDrive(name), drive);
        EXPECT_EQ(ExtractFilePath(name), path);
        EXPECT_EQ(ExtractFileName(name), file);
        EXPECT_EQ(ExtractFileExt(name), extension);
    }
    // The star has to run past the first ".jpg", because the mask must reach the end of the name.
    // Matching ignores case, and "*.*" also takes a name without a dot.
    EXPECT_TRUE(MatchesMask(u"a.jpg.JPG", u"*.j?g"));
    EXPECT_TRUE(MatchesMask(u"README", u"*.*"));
    EXPECT_FALSE(MatchesMask(u"a.jpgx", u"*.jpg"));
}

TEST(Files, FoundIgnoringCaseWithExactSpellingFirst)
{
    const TTempFolder folder;
    const QString lower = folder.Write("Fotos/a.jpg");
    const QString upper = folder.Write("Fotos/A.JPG");
    // Both files match when case is ignored, so the one spelled exactly as asked has to win even
    // though the folder's spelling differs.
    EXPECT_EQ(FindIgnoringCase(folder.Path("FOTOS/a.jpg")), lower);
    EXPECT_EQ(FindIgnoringCase(folder.Path("fotos/A.JPG")), upper);
    EXPECT_EQ(FindIgnoringCase(folder.Path("fotos/b.jpg")), "");
}

TEST(Files, OneMountCountsAMissingFolderAsTheOneThatItWouldBeMadeIn)
{
    const TTempFolder folder;
    const struct {
        QString Folder, Other;
        bool OneMount;
    } cases[] = {{folder.Path(), folder.Path("missing/deeper"), true},
                 {"", ".", true},
                 {"missing/deeper", QDir::currentPath(), true},
                 {folder.Path(), "/proc", false},
                 {"/proc/missing", folder.Path(), false}};
    // An empty name and a relative one count from the current folder. /proc is a mount of its own,
    // so a missing folder below it belongs there and not to the disk.
    for (const auto& [name, other, oneMount] : cases)
        EXPECT_EQ(OnOneMount(name, other), oneMount) << name.toStdString() << " and " << other.toStdString();
}

TEST(Files, PrivateTempFolderRefusesOneThatOthersCanEnter)
{
    const QByteArray name = QFile::encodeName(PrivateTempFolder());
    chmod(name.constData(), 0777);
    EXPECT_THROW(PrivateTempFolder(), Exception);
    // Puts the mode back, as a later call in the same process would otherwise be refused too.
    chmod(name.constData(), 0700);
}

// The memory stream serves as the model: each random step is done to both, and any difference in
// what is read or left at the end is an error of the file stream.
TEST(FileStream, BehavesLikeMemoryUnderRandomUse)
{
    const TTempFolder folder;
    TFileStream file(folder.Path("a"), fmReplace);
    TMemoryStream memory;
    for (int step = 0; step < 3000; ++step) {
        // Most counts are below 50, but about one in twenty may reach 199,999, which mixes tiny
        // steps with large ones.
        const int count = Random(Random(20) == 0 ? 200'000 : 50);
        if (Random(3) == 0) {
            // Half of the moves go anywhere below 300,000, the others step back by count from
            // where the file stands, but not below zero.
            const int position = Random(2) == 0 ? Random(300'000) : std::max(0, int(file.Position()) - count);
            file.SetPosition(position);
            memory.SetPosition(position);
        } else if (Random(2) == 0) {
            file.WriteBytes(QByteArray(count, char(step)));
            memory.WriteBytes(QByteArray(count, char(step)));
        } else {
            // Limits the read to what the model still holds, so that both are asked for the same
            // existing bytes.
            const Int64 available = std::min<Int64>(count, memory.Remaining());
            ASSERT_EQ(file.ReadBytes(available), memory.ReadBytes(available)) << step;
        }
    }
    file.Commit();
    EXPECT_EQ(ReadFileBytes(folder.Path("a")), memory.Data());
}

TEST(FileStream, FailedOrKilledSaveLeavesOnlyTheOldFile)
{
    const TTempFolder folder;
    const QString name = folder.Write("a", "old");
    {
        TFileStream file(name, fmReplace);
        {
            const TFullDisk full(10);
            EXPECT_THROW(file.WriteBytes(QByteArray(100'000, 'x')), EWriteError);
        }
        // There is room again by now, but the stream has lost bytes, so it must remember the
        // failure and refuse to replace the old file.
        EXPECT_THROW(file.Commit(), EWriteError);
    }
    const auto dieWhileSaving = [&] {
        TFileStream file(name, fmReplace);
        file.WriteBytes(QByteArray(100'000, 'x'));
        // SIGKILL ends the process without running destructors, so nothing can tidy up or commit.
        // EXPECT_EXIT runs this in a child process, which keeps the test itself alive.
        std::raise(SIGKILL);
    };
    EXPECT_EXIT(dieWhileSaving(), testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(ReadFileBytes(name), "old");
    EXPECT_THROW(WriteFileBytes(folder.Path("missing/a"), "x"), EFCreateError);
}

TEST(FileStream, ReplacingKeepsLinksAndPermissions)
{
    const TTempFolder folder;
    const QString name = folder.Write("a", "old");
    QFile::setPermissions(name, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const auto permissions = QFile::permissions(name);
    // The link's target is relative to the folder that the link is in.
    QFile::link("a", folder.Path("link"));

    WriteFileBytes(folder.Path("link"), "new");
    EXPECT_EQ(ReadFileBytes(name), "new");
    EXPECT_EQ(QFile::permissions(name), permissions);
    // Shows that the link is still there and that no temporary file stays behind.
    EXPECT_EQ(folder.Entries(), QStringList({"a", "link"}));
}

TEST(FileStream, ReplacingFollowsALinkOutOfALinkedFolder)
{
    const TTempFolder folder;
    const QString name = folder.Write("Disk/a", "old");
    ForceDirectories(folder.Path("Disk/Shows"));
    ASSERT_EQ(symlink("../a", qPrintable(folder.Path("Disk/Shows/link"))), 0);
    ASSERT_EQ(symlink("Disk/Shows", qPrintable(folder.Path("Shows"))), 0);

    // The path leads through Disk/Shows, whose "../a" means Disk/a. Joining the names as text
    // would give "a" beside Shows instead, so the folder's own link has to be resolved first.
    WriteFileBytes(folder.Path("Shows/link"), "new");
    EXPECT_EQ(ReadFileBytes(name), "new");
}

TEST(FileStream, PipesAndTakenNamesAreRefused)
{
    const TTempFolder folder;
    mkfifo(qPrintable(folder.Path("pipe")), 0600);
    // Opening a pipe normally blocks until its other end is opened, so the refusal must come
    // without such a wait.
    EXPECT_THROW(ReadFileBytes(folder.Path("pipe")), EFOpenError);
    EXPECT_THROW(WriteFileBytes(folder.Path("pipe"), "x"), EFCreateError);
    EXPECT_THROW(TFileStream(folder.Write("a"), fmCreateNew), EFCreateError);
}

}  // namespace
}  // namespace Lumora::Testing
