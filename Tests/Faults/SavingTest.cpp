/*
 * Puts every way of saving through the same faults and checks that a failed save reports failure
 * and leaves the previous file as it was. A table of savers feeds one parameterized test; a
 * fixture gives each run its own folder, sample data and settings location. The test saves once to
 * learn which file appears and how large it is, puts a marker in its place, then saves again on a
 * full disk, in a locked folder and in a process killed while writing. Faults that cannot be taken
 * back run in a forked child, so the parent can go on to check the files and save once more.
 */
#include "Chore/Core/Benchmark.h"
#include "Chore/Document/MusicPlayList.h"
#include "Chore/Document/SlideShowList.h"
#include "Chore/Document/SlideShowProperties.h"
#include "Chore/Document/ToolBoxPresets.h"
#include "GUI/Docking/ViewManager.h"
#include "Media/Exif.h"
#include "Media/PicFormatSaveJPEG.h"
#include "Media/PicFormatSaveSimpleJPG.h"
#include "MiscUnits/FileTools.h"
#include "MiscUnits/KCompress.h"
#include "Objects/Text/VectorTextEffect.h"
#include "Platform/Runtime/FileStream.h"
#include "Platform/Runtime/Registry.h"
#include "Tests/Support/Documents.h"
#include "Tests/Support/Metadata.h"
#include "Tests/Support/Pictures.h"

#include <QDirIterator>

#include <csignal>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Lumora::Testing {
namespace {

using testing::ExitedWithCode;
using testing::KilledBySignal;

/// Something of every kind that the library saves.
struct TWork {
    TTempFolder Sources;
    // Must stay below Sources, which it writes into while the members are initialized. The Exif
    // segment goes in at offset 2, right behind the two-byte marker that starts a JPEG.
    const QString Photo = Sources.Write("a.jpg", JPEGFile(30, 20).insert(2, ExifSegment()));
    TBitmap Bitmap{TBitmap32(200, 200, clRed32)};
    TSlideShow Show;
    TSlideShowList Shows;
    TToolBoxPreset Preset;
    TMusicPlayList Songs;
    TPropertiesList Settings;
    TViewManager Views;
    TBenchmark Timings;

    TWork()
    {
        AddObjects(Show.Objects, QString(3000, u'A'));  // more than a file's buffer holds
        Shows.AddFiles({"a.qsx"});
        Songs.Add("a.mp3");
        Settings.AddProperties(TSlideShowProperties::Class(), TSlideShowProperties::Class(), {});
        Timings.AddBenchmarkValue("Test", TIntegerBenchmarkValue::CreateWithValue(1));
    }
};

// One way of saving, returning whether it succeeded. The name becomes part of the test's name
// through PrintTo, so it may hold only letters, digits and underscores and must be unique.
struct TSaver {
    const char* Name;
    std::function<bool(TWork& work, const QString& file)> Save;

    friend void PrintTo(const TSaver& saver, std::ostream* out) { *out << saver.Name; }
};

// The savers that store settings ignore the file they are given; the fixture finds out where they
// wrote by listing its folder.
std::vector<TSaver> Savers()
{
    return {
        {"Document", [](TWork& work, auto& file) { return work.Show.SaveToFile(file); }},
        {"ObjectList", [](TWork& work, auto& file) { return work.Show.Objects.SaveToFile(file); }},
        {"ShowList", [](TWork& work, auto& file) { return work.Shows.SlideShow->SaveToFile(file); }},
        {"Preset", [](TWork& work, auto& file) { return work.Preset.SaveToFile(file); }},
        {"SongList", [](TWork& work, auto& file) { return work.Songs.SaveToFile(file); }},
        {"M3U", [](TWork& work, auto& file) { return work.Songs.SaveToM3U(file); }},
        {"TextEffect", [](TWork&, auto& file) { return TComplexVectorTextEffect().SaveToFile(file); }},
        {"Layout", [](TWork& work, auto& file) { return work.Views.SaveToFile(file); }},
        {"StoredLayout",
         [](TWork& work, auto&) {
             TRegistry registry;
             return registry.OpenKey("Test", true) && work.Views.SaveToRegistry(registry, "Layout");
         }},
        {"Settings", [](TWork& work, auto& file) { return work.Settings.SaveToFile(file); }},
        {"StoredSettings", [](TWork& work, auto&) { return work.Settings.SaveToRegistry("Test", 1, 1); }},
        {"Timings", [](TWork& work, auto& file) { return work.Timings.SaveToFile(file); }},
        {"JPEG", [](TWork& work, auto& file) { return TPicFormatSaveJPEGPlugin().SaveBitmap(file, work.Bitmap); }},
        {"SimpleJPEG",
         [](TWork& work, auto& file) { return TPicFormatSaveSimpleJPGPlugin().SaveBitmap(file, work.Bitmap); }},
        {"JPEGWithMetadata",
         [](TWork& work, auto& file) {
             // The temporary that owns the metadata lives until the whole return expression is
             // done, so the raw pointer holds for the call.
             return TPicFormatSaveJPEGPlugin().SaveEXIFGraphic(file, work.Bitmap, TExif::CreateExif(work.Photo).get());
         }},
        {"Bitmap", [](TWork& work, auto& file) { return Succeeds([&] { work.Bitmap.SaveToFile(file); }); }},
        {"LZK",
         [](TWork& work, auto& file) { return Succeeds([&] { KCompress::LZKCompressFile(work.Photo, file); }); }},
        {"Copy", [](TWork& work, auto& file) { return Tools::CopyFile(work.Photo, file); }},
    };
}

/// Makes permissions hold for root too.
bool DropPrivileges()
{
    // All capability sets are cleared, among them the one that lets root pass over file modes.
    // Version 3 of the interface splits each set over two 32-bit parts, hence the array. A process
    // cannot regain what it drops here, so call this only in a child.
    __user_cap_header_struct header{.version = _LINUX_CAPABILITY_VERSION_3};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3]{};
    return syscall(SYS_capset, &header, none) == 0;
}

/// Does the work in a child process, whose exit code is the result. Returns how the child ended.
int InChild(const std::function<int()>& work)
{
    const pid_t child = fork();
    // _exit leaves out static destructors and exit handlers, which belong to the parent. A bool
    // result turns into code 1 for true and 0 for false.
    if (child == 0)
        _exit(work());
    int status = -1;
    waitpid(child, &status, 0);
    return status;
}

class Saving : public testing::TestWithParam<TSaver> {
protected:
    // Runs after the members are initialized, so m_configHome already holds the former value that
    // the destructor puts back.
    Saving() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folder.Path())); }
    ~Saving() override { qputenv("XDG_CONFIG_HOME", m_configHome); }

    // The path is the same on each call, so a later save meets the file of the earlier one.
    bool Save() { return GetParam().Save(m_work, m_folder.Path("saved")); }

    // Hidden files and subfolders are included, so a temporary file left behind by a failed save
    // shows up too.
    QStringList Files() const
    {
        QStringList files;
        for (QDirIterator all(m_folder.Path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             all.hasNext();)
            files << all.next();
        return files;
    }

private:
    const QByteArray m_configHome = qgetenv("XDG_CONFIG_HOME");
    TTempFolder m_folder;
    TWork m_work;
};

TEST_P(Saving, ThatFailsSaysSoAndKeepsTheOldFile)
{
    ASSERT_TRUE(Save());
    // A good save leaves exactly one file, with nothing beside it.
    ASSERT_EQ(Files().size(), 1);
    const QString file = Files().front();
    const Int64 size = QFileInfo(file).size();
    // Fails at the first byte, halfway and at the last byte: a file of 1000 bytes gives 0, 500 and
    // 999.
    const Int64 cuts[] = {0, size / 2, size - 1};
    WriteFileBytes(file, "old");

    for (const Int64 room : cuts) {
        // The temporary limit lasts to the end of the full expression, so it covers Save() and is
        // gone before the expectation writes its message.
        const bool saved = (TFullDisk(room), Save());
        EXPECT_FALSE(saved) << "with room for " << room;
    }
    EXPECT_EQ(Files(), QStringList{file});
    ASSERT_EQ(ReadFileBytes(file), "old") << "after a full disk";

    const QByteArray folder = QFile::encodeName(QFileInfo(file).path());
    // Mode 0500 bars creating, renaming or removing entries in the folder. It does not bar writing
    // into the file already there, so a saver that overwrites in place can still succeed and is
    // caught.
    chmod(folder.constData(), 0500);
    // Code 0 means that Save() returned false. If the privileges could not be dropped the child
    // returns 1, so the test fails rather than passing untested.
    EXPECT_PRED1(ExitedWithCode(0), InChild([this] { return !DropPrivileges() || Save(); }));
    chmod(folder.constData(), 0700);
    ASSERT_EQ(ReadFileBytes(file), "old") << "in a folder that is not writable";

    for (const Int64 written : cuts) {
        const int end = InChild([&] {
            const TFullDisk limit(written);
            // The system sends SIGXFSZ when a write passes the limit on file size. Turning it into
            // SIGKILL ends the child in the middle of the write, with no chance to clean up.
            std::signal(SIGXFSZ, [](int) { raise(SIGKILL); });
            return Save();
        });
        EXPECT_PRED1(KilledBySignal(SIGKILL), end);
    }
    ASSERT_EQ(ReadFileBytes(file), "old") << "after a kill";

    // A killed save may leave a partial file behind, which is not checked above; the next save has
    // to succeed regardless and give the full size again.
    EXPECT_TRUE(Save());
    EXPECT_EQ(QFileInfo(file).size(), size);
}

INSTANTIATE_TEST_SUITE_P(Faults, Saving, testing::ValuesIn(Savers()), testing::PrintToStringParamName());

}  // namespace
}  // namespace Lumora::Testing
