/*
 * Checks the file helpers on real files in temporary folders: finding free names, copying,
 * comparing, measuring, scanning and deleting. The tests lay out files, links and dates, call a
 * helper and then look at its answer and at what is left on the disk. FolderTree adds a second
 * folder outside the tree, reached by a link, to show that no helper goes through it.
 */
#include "MiscUnits/FileTools.h"

#include "MiscUnits/FilenameTools.h"
#include "Platform/Runtime/FileStream.h"
#include "Platform/Runtime/Files.h"
#include "Tests/Support/Testing.h"

#include <QDateTime>
#include <QFile>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace Lumora::Testing {
namespace {

using namespace Tools;
using testing::ElementsAre;

// Gives files one and the same old date, so that their ages compare as equal. A later write sets a
// new date, so this has to come after it.
void Backdate(const QString& fileName)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    file.setFileTime(QDate(2004, 5, 6).startOfDay(), QFile::FileModificationTime);
}

TEST(FilenameTools, SplitOffANumber)
{
    const std::tuple<QString, const char*, int> cases[] = {
        {R"(C:\x\Bild0012.jpg)", "Bild", 12}, {"Bild.jpg", "Bild", -1}, {"a12345678901", "a", -1}};
    // The name is a copy because the call cuts it down to the part before the digits. A number too
    // large for an int gives -1, but its digits are cut off all the same.
    for (auto [name, rest, expected] : cases) {
        int number = -1;
        EXPECT_EQ(GetFilenameNumber(name, number), expected >= 0);
        EXPECT_EQ(name, rest);
        EXPECT_EQ(number, expected);
    }
}

TEST(FilenameTools, FindUnusedNames)
{
    const TTempFolder folder;
    for (const char* name : {"Bild0005.jpg", "Bild0006.jpg", "Urlaub7.jpg", "z9999"})
        folder.Write(name);
    const std::pair<const char*, const char*> cases[] = {{"Bild0005.jpg", "Bild0007.jpg"},
                                                         {"Urlaub7.jpg", "Urlaub70000.jpg"},
                                                         {"z9999", "z10000"},
                                                         {"frei.jpg", "frei.jpg"}};
    // Four digits at the end are counted up past names in use, and 9999 grows to 10000. The single
    // 7 is no such counter, so 0000 is put behind it.
    for (const auto& [name, unused] : cases)
        EXPECT_EQ(CheckUnusedFilename(folder.Path(name)), folder.Path(unused));
    EXPECT_EQ(FindUnusedFilenameStep(folder.Path("Bild0005.jpg")), folder.Path("Bild0006.jpg"));
    EXPECT_EQ(FindUnusedFilenameStep(folder.Path("frei.jpg")), "");

    // The same call gives the next number the second time, because the first has left a file under
    // the name it returned. In a folder that does not exist this fails and gives an empty name.
    for (const char* taken : {"neu0000.jpg", "neu0001.jpg"})
        EXPECT_EQ(FindUnusedFilename(folder.Path("neu.jpg"), true), folder.Path(taken));
    EXPECT_EQ(FindUnusedFilename(folder.Path("nowhere/neu.jpg"), true), "");
}

TEST(CopyFile, CopiesContentAndAttributesAndReportsProgress)
{
    const TTempFolder folder;
    const QString source = folder.Write("a", QByteArray(131070, 'x'));
    const QString dest = folder.Write("b", "old");
    Backdate(source);
    QFile::setPermissions(source, QFile::ReadOwner);

    std::vector<int> progress;
    // 131070 bytes are twice 65535, hence the 50 in the middle; -1 comes after the end. An
    // exception from the callback must not stop the copy.
    EXPECT_TRUE(CopyFile(source, dest, [&](int percent) {
        progress.push_back(percent);
        throw Exception("ignored");
    }));
    EXPECT_THAT(progress, ElementsAre(0, 50, 100, -1));
    EXPECT_TRUE(FilesEqual(source, dest, true));
    // With false the age counts too, and the copy has a date of its own.
    EXPECT_FALSE(FilesEqual(source, dest, false));
}

TEST(CopyFile, NeverHarmsWhatIsThere)
{
    const TTempFolder folder;
    const QString source = folder.Write("a", QByteArray(100'000, 'x'));
    const QString dest = folder.Write("b", "old");
    QFile::link(source, folder.Path("link"));

    std::vector<int> progress;
    // The link leads back to the source. Opening it for writing would empty the file before it is
    // read, so the copy ends at once and counts as done.
    EXPECT_TRUE(CopyFile(source, folder.Path("link"), [&](int percent) { progress.push_back(percent); }));
    EXPECT_THAT(progress, ElementsAre(0));
    EXPECT_FALSE(CopyFile(folder.Path("missing"), dest));
    {
        const TFullDisk disk(1000);
        // A copy that fails halfway must keep the old content and leave no partial file behind.
        EXPECT_FALSE(CopyFile(source, dest));
    }
    EXPECT_EQ(FilenameFileSize(source), 100'000);
    EXPECT_EQ(ReadFileBytes(dest), "old");
    EXPECT_THAT(folder.Entries(), ElementsAre("a", "b", "link"));
}

TEST(FileTools, CompareLengthContentAndAge)
{
    const TTempFolder folder;
    const QString file = folder.Write("1/a", "abc");
    Backdate(file);
    for (const QByteArray content : {"abcd", "abx", "abc"}) {
        const QString other = folder.Write("2/A", content);
        EXPECT_FALSE(FilesEqual(file, other, false));
        Backdate(other);
        EXPECT_EQ(FilesEqual(file, other, false), content == "abc");
    }
}

TEST(FileTools, MeasureByLiteralNameThenByWildcards)
{
    const TTempFolder folder;
    folder.Write("a1.jpg", "1");
    QFile::resize(folder.Write("a?.jpg"), 5'000'000'000);
    EXPECT_EQ(FilenameFileSize(folder.Path("a?.jpg")), 5'000'000'000);
    // A name that can't be measured adds -1 to the sum. Case does not matter for *1.JPG, but
    // brackets are no wildcard here, or a[1].* would find a1.jpg.
    EXPECT_EQ(FileNamesFileSize({folder.Path("*1.JPG"), folder.Path("a[1].*"), folder.Path()}), 1 - 1 - 1);
}

class FolderTree : public testing::Test {
protected:
    FolderTree()
    {
        for (const char* name : {"B.JPG", "a/c/x.png", "a/y.txt", ".hidden.jpg", ".git/z.jpg"})
            m_folder.Write(name);
        QFile::link(m_outside.Path(), m_folder.Path("link"));
    }

    QString Relative(QString names) const { return names.remove(m_folder.Path()).replace("\r\n", " "); }

    TTempFolder m_folder;
    TTempFolder m_outside;
    // Declared after m_outside, which has to exist before the file can be written into it.
    const QString m_precious = m_outside.Write("precious.jpg");
};

TEST_F(FolderTree, IsScannedByNameWithoutFollowingLinks)
{
    // A file that fits both masks is listed once, and the order ignores case. Neither .git nor the
    // target of the link is searched.
    EXPECT_EQ(Relative(ScanDirectory(m_folder.Path(), "*.jpg\r\n*g", true)), ".hidden.jpg a/c/x.png B.JPG ");
    EXPECT_EQ(Relative(ScanDirectory(m_folder.Path(), "[a-x].[!t]*", true)), "a/c/x.png B.JPG ");
    EXPECT_EQ(Relative(ScanDirectory(m_folder.Path("a"), "*.*", false)), "a/y.txt ");
    EXPECT_EQ(ScanDirectory(m_folder.Path(), "", true), "");
    EXPECT_EQ(Relative(ScanForDirectories(m_folder.Path(), "x", true)), "a/ a/c/ link/ ");
}

TEST(FileTools, ScansListOnlyFilesThatCanBeOpened)
{
    const TTempFolder folder;
    folder.Write("a.jpg");
    QFile::link(folder.Path("a.jpg"), folder.Path("b.jpg"));
    QFile::link(folder.Path("missing"), folder.Path("c.jpg"));
    // Opening a pipe without a writer would block, so the scan must pass it over.
    ASSERT_EQ(mkfifo(QFile::encodeName(folder.Path("d.jpg")).constData(), 0600), 0);
    sockaddr_un address{.sun_family = AF_UNIX};
    const QByteArray socketName = QFile::encodeName(folder.Path("e.jpg"));
    // Strictly shorter, so that a zero byte still ends the path.
    ASSERT_LT(socketName.size(), qsizetype(sizeof address.sun_path));
    std::ranges::copy(socketName, address.sun_path);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(socket);
    EXPECT_EQ(ScanDirectory(folder.Path(), "*.jpg", false),
              folder.Path("a.jpg") + "\r\n" + folder.Path("b.jpg") + "\r\n");
}

TEST_F(FolderTree, IsDeletedWithoutFollowingLinks)
{
    QFile::setPermissions(m_folder.Path("B.JPG"), QFile::ReadOwner);
    // The read-only file stays and makes the result false until the last argument is true. The
    // link itself goes, its target stays, and .git is left alone both times.
    EXPECT_FALSE(DeleteDirectoryRecursive(m_folder.Path(), "*.jpg\r\n*.*", true, true, false));
    EXPECT_THAT(m_folder.Entries(), ElementsAre(".git", "B.JPG"));
    EXPECT_TRUE(DeleteDirectoryRecursive(m_folder.Path(), "*.*", true, true, true));
    EXPECT_THAT(m_folder.Entries(), ElementsAre(".git"));
    EXPECT_TRUE(FileExists(m_precious));
}

}  // namespace
}  // namespace Lumora::Testing
