/*
 * Runs the GUI's actions on real files in temporary folders: launching, mailing, setting a
 * wallpaper, and deleting, copying and moving. The fixture points PATH at a folder of shell
 * scripts, which log their name and arguments, so a test can read back how an outside command was
 * called. Message boxes go to a recorder that also answers them, so a test checks both what lies
 * on disk and what the user was told. Tests across devices pair the fixture's folder with one in
 * /dev/shm and leave out what needs two file systems when there is one. Tests of refused moves
 * drop privileges in an inner scope and compare listings of source and target from before and
 * after.
 */
#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Document/GroupingObjects.h"
#include "Chore/Document/MainPropertiesUnit.h"
#include "Chore/Document/SlideShow.h"
#include "Chore/Player/SoundSlideShowObject.h"
#include "GUI/Actions/DoubleClickActions.h"
#include "GUI/Actions/LaunchApplicationUnit.h"
#include "GUI/Actions/SendSlideShowObjectEMailUnit.h"
#include "GUI/Actions/Wallpaper.h"
#include "GUI/Actions/WinApiFileTools.h"
#include "GUI/Actions/myMAPI.h"
#include "GUI/Views/SlideShowTreeControlViewUnit.h"
#include "Objects/Pictures/MergeSlideShowObject.h"
#include "Objects/Pictures/ParticleSlideShowObject.h"
#include "Objects/Pictures/PicSlideShowObject.h"
#include "Platform/Graphics/Bitmap.h"
#include "Platform/Runtime/FileStream.h"
#include "Platform/Runtime/Files.h"
#include "Platform/Runtime/Stream.h"
#include "Tests/Support/FakeLauncher.h"
#include "Tests/Support/MessageBoxes.h"
#include "Tests/Support/Pictures.h"
#include "Tests/Support/Testing.h"

#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QScreen>
#include <QStorageInfo>
#include <QTimer>

#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Lumora::Testing {
namespace {

using namespace WinApiFileTools;
using SendSlideShowObjectEMailUnit::SendSlideShowObjectEMail;
using testing::ElementsAre;
using testing::IsEmpty;

// Spaces, both kinds of quotes and a command substitution would split the name or run a command if
// it reached a shell unquoted. The leading dash would read as an option if the name were passed
// without its folder.
constexpr auto NastyName = "-a 'b' \"c\" $(touch d).jpg";

// Stands in for the tree view as the source of the selection. Both queries give the same list, so
// a test cannot tell by it which of the two an action asks.
class TSelection : public TSlideShowTreeControlView {
public:
    // Without a value until AddPicture fills it, so a test that adds no picture runs its action
    // with no selection at all, which is not the same as an empty list.
    std::optional<TSlideShowObjectRefList> Objects;

    std::optional<TSlideShowObjectRefList> GetSortedSelection() override { return Objects; }
    std::optional<TSlideShowObjectRefList> GetSortedSelectionWithoutChildren() override { return Objects; }
};

/// The search path holds only the stand-in programs that a test installs.
class Actions : public testing::Test {
protected:
    Actions()
    {
        qputenv("PATH", m_programs.Path().toLocal8Bit());
        qunsetenv("XDG_CURRENT_DESKTOP");
        // Pictures are added by bare names such as "a.jpg", and the tests expect them to be found
        // in Folder, beside the show's own file.
        Show.SetFilename(Folder.Path("show.qsx"));
    }

    // Mail support remembers the outcome of its first search for the mail command. It is restarted
    // here, after the path is back, so that one test's outcome does not reach the next.
    ~Actions() override
    {
        qputenv("PATH", m_path);
        myMAPI::ShutDown();
        myMAPI::StartUp();
    }

    // Puts an executable shell script on the search path. It logs its call first and runs the
    // given lines afterwards, so a script that ends with "exit 1" is recorded too.
    void Install(const QString& name, const QByteArray& script = {}) const
    {
        // Appends the script's bare name and its arguments to "calls" in the script's own folder,
        // each closed by a zero byte. A call of gio with trash and a path gives three entries, and
        // spaces or quotes inside an argument cannot split it. This relies on what the shell
        // itself provides, since the search path holds no other programs.
        const QByteArray record = R"(printf '%s\0' "${0##*/}" "$@" >>"${0%/*}/calls")";
        QFile::setPermissions(m_programs.Write(name, "#!/bin/sh\n" + record + '\n' + script + '\n'),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    /// The programs that have run since the last question, each followed by its arguments.
    QStringList Calls() const
    {
        const QString name = m_programs.Path("calls");
        const QByteArray calls = FileExists(name) ? ReadFileBytes(name) : QByteArray();
        // Removing the log is what makes the next question start afresh. If nothing ran since,
        // there is no log and the list is empty.
        QFile::remove(name);
        // A default QChar is the zero character that closes each argument. Skipping empty parts
        // drops the piece behind the last one, but also an argument that was empty.
        return QString::fromUtf8(calls).split(QChar(), Qt::SkipEmptyParts);
    }

    TSlideShowObject& AddPicture(const QString& name)
    {
        auto& picture = Show.Objects.AddNew<TPicSlideShowObject>();
        picture.SetFilename(name);
        // The selection is rebuilt from all objects of the show, so it grows with each call and
        // also takes in objects that a test added directly.
        Selection.Objects = TSlideShowObjectRefList(Show.Objects.Items());
        return picture;
    }

    QByteArray Content(const QString& name) const { return ReadFileBytes(Folder.Path(name)); }

    TTempFolder Folder;
    TSlideShow Show;
    TSelection Selection;
    // Boxes are answered with yes unless a test sets another Answer.
    TMessageBoxRecorder Boxes{mrYes};

private:
    // Kept apart from Folder, so that neither the scripts nor their log show up when a test lists
    // Folder's entries.
    TTempFolder m_programs;
    // Read by the initializer, which runs before the constructor's body replaces the variable.
    // Setting it in the body after that would save the wrong path.
    QByteArray m_path = qgetenv("PATH");
};

TEST_F(Actions, PreviewIsTheDefaultOfSixAndNoneNeedsAHost)
{
    EXPECT_TRUE(
        Is<TPreviewDoubleClickPlugin>(MainPropertiesUnit::MainProperties->GetSlideShowObjectDoubleClickHandler()));
    const TPlugins actions = SlideShowGlobals::SlideShowPlugins->GetPlugins(TDoubleClickPlugin::Class());
    EXPECT_EQ(actions.GetItemCount(), 6);
    // Nothing is asserted about the runs themselves: the test fails if an action throws or crashes
    // without a host.
    for (const auto& action : actions)
        action->GetPluginAs<TDoubleClickPlugin>()->Execute();
}

TEST_F(Actions, LaunchingOpensTheFilesThatExistOrWarns)
{
    TFakeLauncher launcher;
    LaunchApplicationUnit::LaunchApplication(Show, Selection);
    AddPicture("missing.jpg");
    AddPicture("?packed.jpg");
    LaunchApplicationUnit::LaunchApplication(Show, Selection);
    // Two boxes after two calls that found nothing to open. The third call below selects the same
    // two names together with a file that exists, and adds no box.
    EXPECT_EQ(Boxes.Shown.size(), 2);

    const QString file = Folder.Write(NastyName);
    AddPicture(NastyName);
    LaunchApplicationUnit::LaunchApplication(Show, Selection);
    ASSERT_EQ(launcher.Opened.size(), 1);
    // The launcher is given an address, so the name has to be escaped in it. Decoding must lead
    // back to exactly the path that was written.
    EXPECT_EQ(QUrl(launcher.Opened.first()).toLocalFile(), file);
    EXPECT_EQ(Boxes.Shown.size(), 2);
}

TEST_F(Actions, MailAttachesEachFileOnceAsOneArgument)
{
    Install("xdg-email");
    const QStringList files{Folder.Write("a.jpg"), Folder.Write("A.JPG"), Folder.Write(NastyName)};
    // The link leads to a.jpg and so counts as that file, while A.JPG differs in case and is a
    // file of its own. Of the six names selected below, three are attached: the missing and the
    // packed one drop out as well.
    QFile::link(files[0], Folder.Path("link.jpg"));
    for (const char* name : {"a.jpg", "link.jpg", "A.JPG", "missing.jpg", "?packed.jpg", NastyName})
        AddPicture(name);

    SendSlideShowObjectEMail(&Selection);
    const QString body = "Der eMail-Anhang enthält folgende Dateien:\r\n\r\na.jpg\r\nA.JPG\r\n" + QString(NastyName)
                         + "\r\n\r\n\r\nDiese eMail wurde gesendet mit Lumora (Test)";
    // Each attachment is a separate "--attach" followed by its full path. The nasty name has to
    // arrive as a single entry, with nothing split off or expanded.
    EXPECT_THAT(Calls(), ElementsAre("xdg-email", "--utf8", "--subject", "Bilder von Lumora (Test)", "--body", body,
                                     "--attach", files[0], "--attach", files[1], "--attach", files[2]));
    EXPECT_THAT(Boxes.Shown, IsEmpty());
}

TEST_F(Actions, MailFailuresBecomeCodesAndBoxes)
{
    const auto send = [](bool dialog) {
        return myMAPI::SimpleSendMail("s", "b", "", "", "", "-x@y?z", {}, {}, dialog);
    };
    // Pairs the exit status of the mail command with the code returned. Status 4 comes last on
    // purpose of the later steps: its script stays installed, so the mail sent further down fails
    // with code 2.
    for (const auto& [status, code] : {std::pair{0, 0}, {2, 11}, {3, 1}, {5, 12}, {4, 2}}) {
        Install("xdg-email", "exit " + QByteArray::number(status));
        EXPECT_EQ(send(true), code);
    }
    // The question mark has to be escaped, as it would otherwise end the address and begin the
    // header fields of the mailto link. Behind "mailto:" the leading dash cannot pass for an
    // option.
    EXPECT_EQ(Calls().last(), "mailto:-x@y%3Fz");
    // Without the dialog the result is the same code as for status 4, but no program runs. The
    // empty log two lines below shows that, and also that a mail without a selection starts
    // nothing.
    EXPECT_EQ(send(false), 2);
    SendSlideShowObjectEMail(&Selection);
    EXPECT_THAT(Calls(), IsEmpty());

    AddPicture(Folder.Write("a.jpg"));
    SendSlideShowObjectEMail(&Selection);
    // Called directly to reach the text for a code without a wording of its own. The three texts
    // below come in order from the mail without files, the mail that failed with code 2, and this
    // call.
    myMAPI::MAPIErrorMsg(4);
    EXPECT_THAT(
        Boxes.Texts(),
        ElementsAre("Sie haben keine Objekte ausgewählt, die Dateien enthalten. Nur Dateien können gesendet werden.",
                    "Unbekannter Fehler.", "Unbekannter MAPI-Fehler: 4"));
}

TEST_F(Actions, TheMailCommandIsLookedForOnce)
{
    // Neither a command nor a selection exists here, and the box speaks of the missing mail
    // program, so that is checked before the selection.
    SendSlideShowObjectEMail(&Selection);
    EXPECT_THAT(Boxes.Texts(), ElementsAre("Kein MAPI-fähiger eMail-Client installiert. Kann keine eMail senden."));
    Install("xdg-email");
    // The command is on the search path by now, but the first search has settled the answer until
    // mail support is restarted.
    EXPECT_FALSE(myMAPI::InitMapi());
}

TEST_F(Actions, WallpaperShowsThePictureOrTouchesNothing)
{
    const QString file = SlideShowGlobals::SlideShowAppDataDir(false) + "Lumora Hintergrundbild.bmp";
    // The picture is written to the application's data folder and not to the temporary one, so a
    // file left by an earlier run would spoil the check that refusals write nothing.
    QFile::remove(file);
    Install("plasma-apply-wallpaperimage");
    Folder.Write("damaged.jpg", "no picture");
    EXPECT_FALSE(Wallpaper::SetAsWallPaper(Show.Objects.AddNew<TSoundSlideShowObject>()));
    EXPECT_FALSE(Wallpaper::SetAsWallPaper(AddPicture("damaged.jpg")));
    EXPECT_FALSE(Wallpaper::SetAsWallPaper(AddPicture("missing.jpg")));
    EXPECT_FALSE(Wallpaper::SetAsWallPaper(Show.Objects.AddNew<TParticleSlideShowObject>()));
    Folder.Write(NastyName, JPEGFile(40, 10));
    // One missing tile of a collage is as good as a missing picture.
    auto& collage = Show.Objects.AddNew<TMergeSlideShowObject>();
    for (const QString& name : {QString(NastyName), QString("missing.jpg")})
        collage.CreateCollection().AddNew<TPicSlideShowObject>().SetFilename(name);
    EXPECT_FALSE(Wallpaper::SetAsWallPaper(collage));
    // Holds for all five refusals above: each ends before the old wallpaper file or the desktop is
    // touched.
    EXPECT_FALSE(FileExists(file));
    EXPECT_THAT(Calls(), IsEmpty());

    EXPECT_TRUE(Wallpaper::SetAsWallPaper(AddPicture(NastyName)));
    EXPECT_THAT(Calls(), ElementsAre("plasma-apply-wallpaperimage", file));
    TBitmap bitmap;
    bitmap.LoadFromFile(file);
    EXPECT_EQ(SizeOf(bitmap), QGuiApplication::primaryScreen()->size());
    // The picture is 40 by 10. Fitted whole to a screen of 800 by 600 it would cover 800 by 200 in
    // the middle, so the centre shows its red and the corner the black behind it. The red is
    // compared loosely because JPEG does not keep colours exactly.
    EXPECT_THAT(bitmap.Pixel(bitmap.Width() / 2, bitmap.Height() / 2), IsAbout(clRed));
    EXPECT_EQ(bitmap.Pixel(0, 0), clBlack);

    // A tile that the collage leaves out, disabled or in a disabled group, does not spoil it.
    collage.ChildList()->Last()->SetEnabled(false);
    auto& group = collage.ChildList()->AddNew<TContainerSlideShowObject>();
    group.SetEnabled(false);
    group.CreateCollection().AddNew<TPicSlideShowObject>().SetFilename("missing.jpg");
    EXPECT_TRUE(Wallpaper::SetAsWallPaper(collage));
    EXPECT_THAT(Calls(), ElementsAre("plasma-apply-wallpaperimage", file));
    // The missing tile directly in the collage is still disabled, so this refusal comes from the
    // one in the group alone.
    group.SetEnabled(true);
    EXPECT_FALSE(Wallpaper::SetAsWallPaper(collage));
}

TEST(WallpaperProperties, StoreTheirSwitchAsOneByte)
{
    TWallpaperProperties properties;
    EXPECT_TRUE(properties.UpdateUserProfile);
    // Set against its default, so that the byte saved is the switch's real state. Loading 01 into
    // the false switch then shows that loading changes it.
    properties.UpdateUserProfile = false;
    TMemoryStream stream;
    ASSERT_TRUE(properties.SaveToStream(stream, 0, 0));
    EXPECT_EQ(stream.Data(), Hex("00"));
    stream.SetData(Hex("01"));
    ASSERT_TRUE(properties.LoadFromStream(stream, 0, 0));
    EXPECT_TRUE(properties.UpdateUserProfile);
    // With no byte to read, loading has to report failure and not pass off a default as loaded.
    stream.SetData({});
    EXPECT_FALSE(properties.LoadFromStream(stream, 0, 0));
}

TEST_F(Actions, WallpaperGoesToTheRunningDesktop)
{
    const auto setOn = [](const char* desktop) {
        qputenv("XDG_CURRENT_DESKTOP", desktop);
        return Wallpaper::SetAsWallPaper(TBitmap32(2, 2));
    };
    EXPECT_FALSE(setOn(""));
    // Succeeds if the third argument, the key, is picture-uri and fails for any other key. Setting
    // the wallpaper must count as done even if further keys are refused.
    Install("gsettings", R"([ "$3" = picture-uri ])");
    Install("plasma-apply-wallpaperimage", "exit 1");
    // Prints two property names whatever it is asked. The check below finds the one that ends in
    // last-image being set.
    Install("xfconf-query", "echo /a/last-image; echo /a/image-style");
    // All three tools are installed, yet a desktop that is not among those known gets none of
    // them.
    EXPECT_FALSE(setOn("sway"));
    EXPECT_TRUE(setOn("ubuntu:GNOME"));
    // Entry 0 is the program's name, so entry 4 is its fourth argument, the value behind the key.
    // It is an address, hence the escaped space.
    EXPECT_TRUE(Calls().value(4).endsWith("/Lumora%20Hintergrundbild.bmp"));
    EXPECT_TRUE(setOn("XFCE"));
    EXPECT_THAT(Calls().mid(7, 3), ElementsAre("--property", "/a/last-image", "--set"));
    EXPECT_FALSE(setOn("KDE"));
}

TEST_F(Actions, DeletingAsksOnceAndFollowsNeitherLinksNorWildcards)
{
    Folder.Write("kept/a");
    Folder.Write("tree/sub/b");
    QFile::link(Folder.Path("kept"), Folder.Path("tree/link"));
    QFile::link(Folder.Path("kept"), Folder.Path("link"));
    // The empty name must be passed over, and the closing slash of "link/" must not turn deleting
    // the link into deleting the folder behind it.
    const QStringList names{Folder.Path("tree"), "", Folder.Path("link/"), Folder.Write("c")};
    Boxes.Answer = mrNo;
    WAFT_DeleteFiles(names);
    // After a no, all four are still there: kept, tree, link and c.
    EXPECT_EQ(Folder.Entries().size(), 4);

    Boxes.Answer = mrYes;
    WAFT_DeleteFiles(names);
    // The star is taken as a plain name that no file has. Read as a wildcard it would remove
    // "kept", which the next line expects to remain.
    WAFT_DeleteFile(Folder.Path("*"), FOF_NOCONFIRMATION | FOF_NOERRORUI);
    EXPECT_THAT(Folder.Entries(), ElementsAre("kept"));
    EXPECT_TRUE(FileExists(Folder.Path("kept/a")));
    // One question for each of the two calls with the list, however many names it holds, and none
    // for the call with the star.
    EXPECT_EQ(Boxes.Shown.size(), 2);
}

TEST_F(Actions, AFileThatTheTrashRefusesStays)
{
    Install("gio", "exit 1");
    const QString file = Folder.Write(NastyName);
    // No question is asked, so the one box recorded is the error. A file that cannot go to the
    // trash must not be deleted for good instead.
    WAFT_DeleteFile(file, FOF_ALLOWUNDO | FOF_NOCONFIRMATION);
    EXPECT_THAT(Calls(), ElementsAre("gio", "trash", file));
    EXPECT_TRUE(FileExists(file));
    ASSERT_EQ(Boxes.Shown.size(), 1);
    EXPECT_EQ(Boxes.Shown[0].Type, mtError);
}

TEST_F(Actions, CopyingOverwritesOnlyWithConsentAndNeverItsSource)
{
    const QString source = Folder.Write("from/a.jpg", "new");
    Folder.Write("to/a.jpg", "old");
    Boxes.Answer = mrNo;
    // Asks about a.jpg and is told no, which is the one box counted below. The next call does not
    // ask, since renaming avoids the collision, and adds a second file beside the old one.
    WAFT_CopyFiles(Folder.Path("to"), {source}, 0);
    WAFT_CopyFiles(Folder.Path("to/"), {source}, FOF_RENAMEONCOLLISION);
    EXPECT_EQ(Content("to/a.jpg"), "old");
    EXPECT_EQ(QDir(Folder.Path("to")).entryList(QDir::Files).size(), 2);
    WAFT_CopyFile(source, Folder.Path("to"), FOF_NOCONFIRMATION);
    EXPECT_EQ(Content("to/a.jpg"), "new");
    EXPECT_EQ(Boxes.Shown.size(), 1);

    // The target is the source by a longer way, and opening it for writing would empty the file
    // before it is read. The second call would copy a folder into itself. Each is refused with a
    // box.
    WAFT_CopyFile(source, Folder.Path("to/../from/a.jpg"), FOF_NOCONFIRMATION);
    WAFT_CopyFile(Folder.Path("from"), Folder.Path("from/inner"), 0);
    EXPECT_EQ(Boxes.Shown.size(), 3);
    // The refused copy must not leave behind even an empty "inner".
    EXPECT_THAT(QDir(Folder.Path("from")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), ElementsAre("a.jpg"));
}

TEST_F(Actions, MovingMergesFoldersAndLeavesWhatWasDeclined)
{
    Folder.Write("from/tree/a", "new");
    Folder.Write("from/tree/sub/b", "b");
    Folder.Write("to/tree/a", "old");
    Boxes.Answer = mrNo;
    // The missing source does not stop the list: the tree after it is still moved. There b goes
    // across, and a, whose replacement is declined, stays as it was on both sides.
    WAFT_MoveFiles(Folder.Path("to"), {Folder.Path("missing"), Folder.Path("from/tree")}, FOF_NOERRORUI);
    EXPECT_EQ(Content("to/tree/sub/b"), "b");
    EXPECT_EQ(Content("to/tree/a"), "old");
    EXPECT_EQ(Content("from/tree/a"), "new");
    // The emptied subfolder goes, while the tree around it has to stay for the file that was
    // declined.
    EXPECT_FALSE(DirectoryExists(Folder.Path("from/tree/sub")));
}

TEST_F(Actions, AMoveOntoItselfIsRefusedAlsoWhenCollisionsRename)
{
    const QString file = Folder.Write("from/a.jpg", "a");
    // Three spellings of the same place, under two sets of flags, make the six boxes counted
    // below. With renaming, a careless move would turn a.jpg into a second name and lose the
    // first.
    for (const Word flags : {Word(0), FOF_RENAMEONCOLLISION}) {
        WAFT_MoveFiles(Folder.Path("from"), {file}, flags);
        WAFT_MoveFile(file, Folder.Path("from/"), flags);
        WAFT_MoveFile(Folder.Path("from"), Folder.Path(""), flags);
    }
    EXPECT_THAT(Folder.Entries(), ElementsAre("from"));
    EXPECT_THAT(QDir(Folder.Path("from")).entryList(QDir::Files), ElementsAre("a.jpg"));
    ASSERT_EQ(Boxes.Shown.size(), 6);
    EXPECT_EQ(Boxes.Shown[1].Type, mtError);

    // A copy onto itself with renaming is a twin, and so is a link that comes to the file that it leads to.
    WAFT_CopyFiles(Folder.Path("from"), {file}, FOF_RENAMEONCOLLISION);
    EXPECT_EQ(QDir(Folder.Path("from")).entryList(QDir::Files).size(), 2);
    QDir().mkpath(Folder.Path("links"));
    QFile::link(file, Folder.Path("links/a.jpg"));
    WAFT_MoveFiles(Folder.Path("from"), {Folder.Path("links/a.jpg")}, FOF_RENAMEONCOLLISION);
    // The link itself has moved under a free name and still leads to a.jpg. Had it been resolved
    // first, it would have been refused as a move onto itself.
    EXPECT_EQ(QFile::symLinkTarget(Folder.Path("from/a0001.jpg")), file);
    EXPECT_EQ(Boxes.Shown.size(), 6);
}

TEST_F(Actions, WhatGoesOntoAFolderGoesIntoItUnlessItIsAFolderOfTheSameName)
{
    Folder.Write("kept/a", "a");
    Folder.Write("to/x");
    QFile::link(Folder.Path("kept"), Folder.Path("folder link"));
    QFile::link(Folder.Path("kept/a"), Folder.Path("file link"));
    // The target is a folder of another name, so the link goes into it, and as a link: neither its
    // folder's content nor its file's takes its place.
    WAFT_MoveFile(Folder.Path("folder link"), Folder.Path("to"), 0);
    WAFT_MoveFile(Folder.Path("file link"), Folder.Path("to"), 0);
    EXPECT_EQ(QFile::symLinkTarget(Folder.Path("to/folder link")), Folder.Path("kept"));
    EXPECT_EQ(QFile::symLinkTarget(Folder.Path("to/file link")), Folder.Path("kept/a"));

    WAFT_CopyFile(Folder.Path("kept"), Folder.Path("to"), 0);
    // "copies" does not exist yet. The closing slash marks it as a folder to create and to copy
    // into, and not as the new name of the copy.
    WAFT_CopyFile(Folder.Path("kept"), Folder.Path("copies/"), 0);
    EXPECT_EQ(Content("to/kept/a"), "a");
    EXPECT_EQ(Content("copies/kept/a"), "a");
    WAFT_MoveFile(Folder.Path("to"), Folder.Path("copies/"), 0);
    EXPECT_EQ(Content("copies/to/kept/a"), "a");
    EXPECT_TRUE(QFileInfo(Folder.Path("copies/to/folder link")).isSymLink());

    // Onto a folder of the same name it merges, as before.
    Folder.Write("other/kept/b", "b");
    WAFT_MoveFile(Folder.Path("other/kept"), Folder.Path("kept"), 0);
    EXPECT_THAT(QDir(Folder.Path("kept")).entryList(QDir::Files), ElementsAre("a", "b"));
    // The folder "other" stays, since only its child was moved. The links and "to" have gone to
    // their new places.
    EXPECT_THAT(Folder.Entries(), ElementsAre("copies", "kept", "other"));
    EXPECT_THAT(Boxes.Shown, IsEmpty());
}

TEST_F(Actions, AMoveToAnotherDeviceKeepsTheSourceUntilTheCopyIsWhole)
{
    const QTemporaryDir elsewhere("/dev/shm/lumora-XXXXXX");
    // On one file system a move would be a plain rename and the copying that is tested here would
    // not happen.
    if (!elsewhere.isValid() || QStorageInfo(elsewhere.path()) == QStorageInfo(Folder.Path()))
        GTEST_SKIP() << "no second file system";
    const QString source = Folder.Write("a", QByteArray(1000, 'a'));
    {
        // Lets a file grow to 100 bytes, so the copy of 1000 breaks off. The limit ends with this
        // scope, before the second move, which has to succeed.
        const TFullDisk full(100);
        WAFT_MoveFiles(elsewhere.path(), {source}, FOF_NOERRORUI);
    }
    EXPECT_TRUE(FileExists(source));
    WAFT_MoveFiles(elsewhere.path(), {source}, 0);
    EXPECT_FALSE(FileExists(source));
    EXPECT_EQ(ReadFileBytes(elsewhere.filePath("a")).size(), 1000);
}

/// Every entry below the folder with its content, folders marked by a closing "/".
QStringList Tree(const QString& folder)
{
    QStringList entries;
    // Hidden entries are listed too, so a temporary file that a transfer leaves behind shows up as
    // a difference.
    for (QDirIterator all(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         all.hasNext();) {
        const QFileInfo entry = all.nextFileInfo();
        const QString name = QDir(folder).relativeFilePath(entry.filePath());
        // A folder "sub" with a file "b" that holds "x" gives "sub/" and "sub/b=x". With the
        // content in the entry, comparing two lists also finds files that were replaced.
        entries << (entry.isDir() ? name + u'/' : name + u'=' + ReadFileBytes(entry.filePath()));
    }
    // The iterator promises no order, so lists could not be compared without sorting.
    entries.sort();
    return entries;
}

TEST_F(Actions, AMoveThatCannotRemoveItsSourceChangesNothing)
{
    const QTemporaryDir elsewhere("/dev/shm/lumora-XXXXXX");
    if (!elsewhere.isValid() || QStorageInfo(elsewhere.path()) == QStorageInfo(Folder.Path()))
        GTEST_SKIP() << "no second file system";
    const QString target = elsewhere.path() + u'/';
    Folder.Write("locked/a.jpg", "new");
    Folder.Write("locked/open/c.jpg", "c");
    Folder.Write("tree/locked/a.jpg", "new");
    Folder.Write("tree/locked/b.jpg", "b");
    Folder.Write("tree/free.jpg", "free");
    WriteFileBytes(target + "a.jpg", "old");
    ForceDirectories(target + "tree/locked");
    WriteFileBytes(target + "tree/locked/a.jpg", "old");
    const QStringList locked{Folder.Path("locked"), Folder.Path("tree/locked")};
    // Without write permission on a folder its entries can be read and copied but not removed.
    // They are locked after being filled, and before the listing that every case is compared with.
    for (const QString& folder : locked)
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    const QStringList before = Tree(Folder.Path()) + Tree(target);

    // The cases share one source and one target and are not set up again between moves, so each
    // relies on the one before having changed nothing. The target "new/deeper/" does not exist and
    // must not be left behind either.
    const std::pair<QString, QString> moves[] = {
        // Onto a file that exists.
        {Folder.Path("locked/a.jpg"), target},
        // All that is in it could go, but not the folder itself.
        {Folder.Path("locked/open"), target},
        {Folder.Path("tree/locked"), target + "new/deeper/"},
        // Into a folder that exists, where a copy would replace a file.
        {Folder.Path("tree/locked"), target + "tree/"},
        // Only a part of it could go.
        {Folder.Path("tree"), target},
    };
    for (const auto& [source, dest] : moves) {
        {
            // Root may write regardless of permissions, which would let these moves succeed. The
            // scope ends before the trees are listed.
            const TNoPrivileges asAUser;
            WAFT_MoveFile(source, dest, FOF_NOCONFIRMATION);
        }
        EXPECT_EQ(Tree(Folder.Path()) + Tree(target), before) << source.toStdString() << " to " << dest.toStdString();
        EXPECT_TRUE(!Boxes.Shown.empty() && Boxes.Shown.back().Type == mtError) << source.toStdString();
        Boxes.Shown.clear();
    }
}

TEST_F(Actions, AMoveThatMayNotTakeAllThatItWouldTakeIsRefusedWhole)
{
    const QTemporaryDir elsewhere("/dev/shm/lumora-XXXXXX");
    if (!elsewhere.isValid() || QStorageInfo(elsewhere.path()) == QStorageInfo(Folder.Path()))
        GTEST_SKIP() << "no second file system";
    // Hands an entry to another user and sets its mode; the results are joined so that 0 means
    // both worked. Giving files away takes privileges, so a case is made before they are dropped.
    // A failed ASSERT leaves this lambda, not the test.
    const auto giveAway = [](const QString& name, mode_t mode) {
        constexpr uid_t nobody = 65534;
        const QByteArray path = QFile::encodeName(name);
        ASSERT_EQ(chown(path.constData(), nobody, nobody) | chmod(path.constData(), mode), 0);
    };
    const auto lock = [](const QString& name) { QFile::setPermissions(name, QFile::ReadOwner | QFile::ExeOwner); };
    // Entries marked so that nobody removes them, until they are unmarked at the end. A case that needs a mark
    // where none can be made is left out.
    QList<std::pair<QString, int>> marked;
    // Set by mark when the file system or the rights do not allow a mark. The loop reads and
    // resets it after making each case.
    bool unmarkable = false;
    // Reads the attributes, changes the one asked for and writes them back, so the others are
    // kept. If the file cannot be opened, both calls fail on the bad descriptor and the result is
    // false.
    const auto setAttribute = [](const QString& name, int attribute, bool on) {
        const int file = open(QFile::encodeName(name).constData(), O_RDONLY);
        int attributes = 0;
        bool done = ioctl(file, FS_IOC_GETFLAGS, &attributes) == 0;
        attributes = on ? attributes | attribute : attributes & ~attribute;
        done = done && ioctl(file, FS_IOC_SETFLAGS, &attributes) == 0;
        close(file);
        return done;
    };
    const auto mark = [&](const QString& name, int attribute) {
        if (setAttribute(name, attribute, true))
            marked.emplaceBack(name, attribute);
        else
            unmarkable = true;
    };
    struct TCase {
        const char* What;
        QString Source;
        bool ToOtherDevice;
        // The two paths differ in kind: "from" is relative to Folder, such as "7/", and goes
        // through Folder's methods, while "to" is absolute and is written to directly. Both end
        // with a slash.
        std::function<void(const QString& from, const QString& to)> Make;
        // Unless set, the move must be refused with one box and both sides as before.
        bool Moves = false;
        /// How large a file may grow while it moves, when not as large as the disk.
        Int64 Room = 0;
        /// Without the rights that let root act as any owner.
        bool AsAUser = true;
    };
    const TCase cases[] = {
        {"a read-only folder inside, one of its files at the target", "src", true,
         [&](const QString& from, const QString& to) {
             Folder.Write(from + "src/locked/a.jpg", "new");
             Folder.Write(from + "src/locked/inner/i.jpg", "i");
             // The comma first creates the folder and then yields the file's name, as in the other
             // cases that prepare a target.
             WriteFileBytes((ForceDirectories(to + "src/locked"), to + "src/locked/a.jpg"), "old");
             lock(Folder.Path(from + "src/locked"));
         }},
        {"another's folder in another's sticky folder", "sticky/f", true,
         [&](const QString& from, const QString&) {
             Folder.Write(from + "sticky/f/a.jpg", "a");
             giveAway(Folder.Path(from + "sticky/f"), 0777);
             // In a sticky folder anyone may add entries, but one can be removed or renamed only
             // by its owner, the folder's owner or a privileged user. So a.jpg could be taken out
             // of f, but f itself could not go.
             giveAway(Folder.Path(from + "sticky"), 01777);
         }},
        {"another's file in another's sticky folder inside", "src", true,
         [&](const QString& from, const QString&) {
             Folder.Write(from + "src/a.jpg", "a");
             // Readable by everyone, so the copy would succeed and only the removal fail. By then
             // a.jpg might be gone, which is why the whole move has to be refused.
             giveAway(Folder.Write(from + "src/sticky/b.jpg", "b"), 0666);
             giveAway(Folder.Path(from + "src/sticky"), 01777);
         }},
        {"a read-only folder inside, renamed into a merged folder", "src", false,
         [&](const QString& from, const QString& to) {
             Folder.Write(from + "src/locked/a.jpg", "a");
             Folder.Write(from + "src/0.jpg", "0");
             ForceDirectories(to + "src");
             // Moving a folder to another parent changes its entry for the parent, which takes
             // write permission on the folder itself. The file 0.jpg beside it could be renamed
             // and must nevertheless stay.
             lock(Folder.Path(from + "src/locked"));
         }},
        {"a file that cannot be read", "src", true,
         [&](const QString& from, const QString&) {
             Folder.Write(from + "src/a.jpg", "a");
             // May be written but not read. A rename would not mind, so the case needs another
             // device, where the content has to be copied.
             QFile::setPermissions(Folder.Write(from + "src/b.jpg", "b"), QFile::WriteOwner);
         }},
        {"a file where the target has a folder", "src", false,
         [&](const QString& from, const QString& to) {
             Folder.Write(from + "src/a.jpg", "a");
             Folder.Write(from + "src/b.jpg", "b");
             ForceDirectories(to + "src/b.jpg/c");
         }},
        {"a file whose target is the same file", "src", false,
         [&](const QString& from, const QString& to) {
             Folder.Write(from + "src/a.jpg", "a");
             ForceDirectories(to + "src");
             // Two names of one file: renaming one onto the other does nothing and reports
             // success, so the source would remain although the move seemed done.
             link(QFile::encodeName(Folder.Write(from + "src/b.jpg", "b")).constData(),
                  QFile::encodeName(to + "src/b.jpg").constData());
         }},
        {"a read-only folder at the target", "src", false,
         [&](const QString& from, const QString& to) {
             Folder.Write(from + "src/a.jpg", "a");
             Folder.Write(from + "src/sub/b.jpg", "b");
             ForceDirectories(to + "src/sub");
             lock(to + "src/sub");
         }},
        {"another's file to replace in another's sticky folder at the target", "src", false,
         [&](const QString& from, const QString& to) {
             Folder.Write(from + "src/0.jpg", "0");
             Folder.Write(from + "src/a.jpg", "new");
             // Replacing the old file means removing it, which the sticky folder allows its owner
             // only. New names such as 0.jpg could be added, so this part alone would have gone
             // through.
             giveAway((ForceDirectories(to + "src"), WriteFileBytes(to + "src/a.jpg", "old"), to + "src/a.jpg"), 0666);
             giveAway(to + "src", 01777);
         }},
        {"an immutable file inside", "src", true,
         [&](const QString& from, const QString&) {
             Folder.Write(from + "src/a.jpg", "a");
             // Not even root can remove or rename a file with this attribute, and its permissions
             // do not show it.
             mark(Folder.Write(from + "src/b.jpg", "b"), FS_IMMUTABLE_FL);
         }},
        {"a folder in an append-only folder", "log/f", true,
         [&](const QString& from, const QString&) {
             Folder.Write(from + "log/f/a.jpg", "a");
             // New entries may be added to such a folder, but none can be removed or renamed, so f
             // could be copied but not taken away.
             mark(Folder.Path(from + "log"), FS_APPEND_FL);
         }},
        {"an append-only folder inside", "src", true,
         [&](const QString& from, const QString&) {
             Folder.Write(from + "src/a.jpg", "a");
             mark((Folder.Write(from + "src/log/b.jpg", "b"), Folder.Path(from + "src/log")), FS_APPEND_FL);
         }},
        {"a file too large for the room left, after others were copied", "src", true,
         [&](const QString& from, const QString& to) {
             Folder.Write(from + "src/a.jpg", "new");
             Folder.Write(from + "src/sub/b.jpg", "b");
             // With room for 100 bytes a file, the two small ones fit and this one of 200 does
             // not. The a.jpg already replaced must be "old" again and the new subfolder gone from
             // the target.
             Folder.Write(from + "src/z.jpg", QByteArray(200, 'z'));
             WriteFileBytes((ForceDirectories(to + "src"), to + "src/a.jpg"), "old");
         },
         false, 100},
        {"a writable tree", "src", true,
         [&](const QString& from, const QString&) {
             Folder.Write(from + "src/a.jpg", "a");
             Folder.Write(from + "src/sub/b.jpg", "b");
             // An empty folder has no file that would bring it along, so it has to be carried over
             // for itself.
             ForceDirectories(Folder.Path(from + "src/empty"));
         },
         true},
        {"another's folder in an own sticky folder", "sticky/f", true,
         [&](const QString& from, const QString&) {
             Folder.Write(from + "sticky/f/a.jpg", "a");
             giveAway(Folder.Path(from + "sticky/f"), 0777);
             // Here the folder around it is the mover's own, and the owner of a sticky folder may
             // remove what others have put there.
             ASSERT_EQ(chmod(QFile::encodeName(Folder.Path(from + "sticky")).constData(), 01777), 0);
         },
         true},
        {"another's folder in another's sticky folder, by one who may act as any owner", "sticky/f", true,
         [&](const QString& from, const QString&) {
             Folder.Write(from + "sticky/f/a.jpg", "a");
             giveAway(Folder.Path(from + "sticky/f"), 0777);
             // The same entries as in the refused case near the top. The move goes through because
             // this case keeps its privileges.
             giveAway(Folder.Path(from + "sticky"), 01777);
         },
         true, 0, false},
        {"an own folder in another's sticky folder", "sticky/f", true,
         [&](const QString& from, const QString&) {
             Folder.Write(from + "sticky/f/a.jpg", "a");
             // The folder f was not given away, and an entry's owner may take it out of a sticky
             // folder.
             giveAway(Folder.Path(from + "sticky"), 01777);
         },
         true},
        {"a file that replaces one, beside a hidden file of the name that the replaced one waits under", "src", true,
         [&](const QString& from, const QString& to) {
             Folder.Write(from + "src/(1).jpg", "new");
             // If the old file were set aside under this name without looking, it would collide
             // with this one, and one of the two would be lost. Both have to arrive.
             Folder.Write(from + "src/.(1).jpg~", "hidden");
             WriteFileBytes((ForceDirectories(to + "src"), to + "src/(1).jpg"), "old");
         },
         true},
        {"a read-only folder inside, renamed whole", "src", false,
         [&](const QString& from, const QString&) {
             Folder.Write(from + "src/locked/a.jpg", "a");
             // The rename moves src alone, and the locked folder inside keeps its parent. That is
             // why this works where renaming the locked folder into a merged one does not.
             lock(Folder.Path(from + "src/locked"));
         },
         true},
    };
    int number = 0;
    for (const TCase& move : cases) {
        SCOPED_TRACE(move.What);
        // A number of its own gives each case fresh folders, so a refused case cannot influence
        // the next.
        const QString from = QString::number(++number) + u'/';
        const QString to = (move.ToOtherDevice ? elsewhere.path() + u'/' : Folder.Path("here/")) + from;
        move.Make(from, to);
        if (std::exchange(unmarkable, false))
            continue;
        const QString source = Folder.Path(from + move.Source);
        // The paths are relative to the source, so after a successful move the same list must
        // describe the target.
        const QStringList moved = Tree(source);
        const QStringList before = Tree(Folder.Path(from)) + Tree(to);
        {
            // Optional, so that the privileges are dropped just for the cases that ask for it.
            // Both guards end with this block, before the checks and before the next case is set
            // up.
            std::optional<TNoPrivileges> asAUser;
            if (move.AsAUser)
                asAUser.emplace();
            // A room of 0 stands for no limit.
            const std::optional<TFullDisk> full = move.Room ? std::make_optional<TFullDisk>(move.Room) : std::nullopt;
            WAFT_MoveFile(source, to, FOF_NOCONFIRMATION);
        }
        // The target ends with a slash, so the source goes into it under its last name: "sticky/f"
        // arrives as "f".
        const QString dest = to + QFileInfo(source).fileName();
        if (move.Moves) {
            EXPECT_FALSE(QFileInfo::exists(source));
            EXPECT_EQ(Tree(dest), moved);
            EXPECT_THAT(Boxes.Shown, IsEmpty());
        } else {
            EXPECT_EQ(Tree(Folder.Path(from)) + Tree(to), before);
            EXPECT_THAT(Boxes.Texts(),
                        ElementsAre(Format("\"%s\" kann nicht nach \"%s\" verschoben werden.", source, dest)));
        }
        Boxes.Shown.clear();
    }
    // Entries that are still marked could not be deleted, and the temporary folders would stay
    // behind.
    for (const auto& [name, attribute] : std::as_const(marked))
        setAttribute(name, attribute, false);
}

TEST_F(Actions, AFolderThatMayNotBeWrittenIsRenamedInItsFolder)
{
    Folder.Write("locked/a.jpg", "a");
    QFile::setPermissions(Folder.Path("locked"), QFile::ReadOwner | QFile::ExeOwner);
    {
        const TNoPrivileges asAUser;
        // A new name within the same parent leaves the folder itself unwritten, so its missing
        // write permission is no obstacle. A check meant for moves to another parent must not
        // refuse this.
        WAFT_MoveFile(Folder.Path("locked"), Folder.Path("renamed"), FOF_NOCONFIRMATION);
    }
    EXPECT_THAT(Tree(Folder.Path()), ElementsAre("renamed/", "renamed/a.jpg=a"));
    EXPECT_THAT(Boxes.Shown, IsEmpty());
}

TEST_F(Actions, AMoveOntoAFileLeavesItInItsPlaceUntilTheNewOneIsWhole)
{
    const QTemporaryDir elsewhere("/dev/shm/lumora-XXXXXX");
    if (!elsewhere.isValid() || QStorageInfo(elsewhere.path()) == QStorageInfo(Folder.Path()))
        GTEST_SKIP() << "no second file system";
    // 160 bytes, which is more than the 100 allowed in the first move, so that one breaks off part
    // way.
    const QByteArray content = QByteArray("new ").repeated(40);
    const QString source = Folder.Write("a.jpg", content);
    const QString replaced = elsewhere.filePath("a.jpg");
    WriteFileBytes(replaced, "old");
    // A copy that fails leaves the file that it was to replace under its one name.
    {
        const TFullDisk full(100);
        WAFT_MoveFile(source, elsewhere.path(), FOF_NOCONFIRMATION | FOF_NOERRORUI);
    }
    // The listing includes hidden files, so this also shows that no unfinished copy was left
    // beside the old file.
    EXPECT_THAT(Tree(elsewhere.path()), ElementsAre("a.jpg=old"));

    // What a move that is cut short leaves, seen while the copy is under way.
    QByteArray meanwhile;
    // Runs as soon as events are handled, which has to happen during the move. If it did not, the
    // value would stay empty and the comparison with "old" would fail.
    QTimer::singleShot(0, [&] { meanwhile = FileExists(replaced) ? ReadFileBytes(replaced) : "missing"; });
    WAFT_MoveFile(source, elsewhere.path(), FOF_NOCONFIRMATION);
    EXPECT_EQ(meanwhile, QByteArray("old"));
    EXPECT_THAT(Tree(elsewhere.path()), ElementsAre("a.jpg=" + content));
    EXPECT_FALSE(FileExists(source));
}

/// Every entry below the folder by the bytes of its name, with its content, folders marked by a closing "/".
std::vector<std::string> NativeTree(const std::filesystem::path& folder)
{
    // Works on the bytes of the names, because a QString cannot hold a name that is not valid
    // text. The folder must exist: the iterator throws otherwise.
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).native();
        std::ifstream file(entry.path(), std::ios::binary);
        entries.push_back(entry.is_directory() ? name + '/'
                                               : name + '=' + std::string(std::istreambuf_iterator<char>(file), {}));
    }
    std::ranges::sort(entries);
    return entries;
}

void WriteNative(const std::filesystem::path& name, const std::string& content)
{
    std::filesystem::create_directories(name.parent_path());
    std::ofstream(name, std::ios::binary) << content;
}

TEST_F(Actions, NamesThatAreNotTextAreCopiedAndMovedByTheirBytes)
{
    const QTemporaryDir elsewhere("/dev/shm/lumora-XXXXXX");
    const bool twoFileSystems = elsewhere.isValid() && QStorageInfo(elsewhere.path()) != QStorageInfo(Folder.Path());
    // A Latin-1 name, and the name that it becomes on its way through text.
    const std::vector<std::string> tree{"caf\xe9.jpg=L", "caf\xef\xbf\xbd.jpg=U", "d\xe9/", "d\xe9/x.jpg=X"};
    struct TCase {
        const char* What;
        bool Moves;
        bool ToOtherFileSystem;
    };
    for (const auto& [what, moves, toOther] : {TCase{"a copy", false, false},
                                               {"a copy elsewhere", false, true},
                                               {"a merge", true, false},
                                               {"a move elsewhere", true, true}}) {
        SCOPED_TRACE(what);
        if (toOther && !twoFileSystems)
            continue;
        const QString from = Folder.Path(what) + u'/';
        const QString to = (toOther ? elsewhere.path() + u'/' : Folder.Path("here/")) + what + u'/';
        const std::filesystem::path source = QFile::encodeName(from + "src").toStdString();
        for (const std::string& entry : tree) {
            // An entry without an equals sign is a folder. It is passed over, since writing the
            // file inside it creates it.
            if (const std::size_t equals = entry.find('='); equals != std::string::npos)
                WriteNative(source / entry.substr(0, equals), entry.substr(equals + 1));
        }
        // Onto a folder of its name, so that also a move within one file system takes entry by entry.
        ForceDirectories(to + "src");
        moves ? WAFT_MoveFile(from + "src", to, FOF_NOCONFIRMATION) : WAFT_CopyFile(from + "src", to, 0);
        EXPECT_EQ(NativeTree(QFile::encodeName(to + "src").toStdString()), tree);
        // A moved source is gone and cannot be listed, so its absence counts as an empty list.
        // After a copy the source must be unchanged.
        EXPECT_EQ(std::filesystem::exists(source) ? NativeTree(source) : std::vector<std::string>(),
                  moves ? std::vector<std::string>() : tree);
        // Text names cannot reach these entries, so the temporary folders would not go.
        for (const QString& folder : {from, to})
            std::filesystem::remove_all(QFile::encodeName(folder).toStdString());
    }
    EXPECT_THAT(Boxes.Texts(), IsEmpty());
}

TEST_F(Actions, AMergeWithinOneFileSystemThatFailsLaterTakesBackItsRenames)
{
    Folder.Write("src/0.jpg", "0");
    Folder.Write("src/d1/a.jpg", "new");
    Folder.Write("src/d2/b.jpg", "b");
    Folder.Write("src/d3/c.jpg", "c");
    Folder.Write("to/src/d1/a.jpg", "old");
    // Because the target already has d2 and d3 as well as d1, the folders are merged entry by
    // entry and not renamed whole.
    ForceDirectories(Folder.Path("to/src/d2"));
    ForceDirectories(Folder.Path("to/src/d3"));
    QStringList expected = Tree(Folder.Path());
    // While the user is asked whether to replace a.jpg, something comes in the way of c.jpg.
    const QString obstacle = Folder.Path("to/src/d3/c.jpg");
    // The obstacle is the one difference allowed at the end. All that was renamed before it has to
    // be back, and the replaced a.jpg has to be "old" again.
    expected << "to/src/d3/c.jpg/";
    expected.sort();
    QStringList asked;
    const TMessageBoxHandler recorder = SetMessageBoxHandler([&](const TMessageBox& box) {
        asked << box.Text;
        // The folder is not there when the move starts, so no check made at the start can foresee
        // it.
        ForceDirectories(obstacle);
        return mrYes;
    });
    WAFT_MoveFile(Folder.Path("src"), Folder.Path("to/"), 0);
    // The fixture's recorder goes back in place while the variables that the temporary handler
    // refers to still exist.
    SetMessageBoxHandler(recorder);
    EXPECT_EQ(Tree(Folder.Path()), expected);
    // First the question about the one file, then a single error that names the whole folder and
    // not the entry that failed.
    EXPECT_THAT(asked, ElementsAre(Format("\"%s\" ist bereits vorhanden. Möchten Sie die Datei ersetzen?",
                                          Folder.Path("to/src/d1/a.jpg")),
                                   Format("\"%s\" kann nicht nach \"%s\" verschoben werden.", Folder.Path("src"),
                                          Folder.Path("to/src"))));
}

TEST_F(Actions, AFileWithTheLongestNamesIsReplacedByAMove)
{
    const QTemporaryDir elsewhere("/dev/shm/lumora-XXXXXX");
    const bool twoFileSystems = elsewhere.isValid() && QStorageInfo(elsewhere.path()) != QStorageInfo(Folder.Path());
    for (const bool toOther : {false, true}) {
        if (toOther && !twoFileSystems)
            continue;
        // File names are usually limited to 255 bytes. A replaced file waits under its name with a
        // dot before and a tilde behind: 253 bytes become 255 and still fit, while 254 and 255
        // would be too long and need another way.
        for (const int length : {253, 254, 255}) {
            SCOPED_TRACE(testing::Message() << length << " bytes " << (toOther ? "elsewhere" : "here"));
            const QString name = QString(length - 4, u'a') + ".jpg";
            const QString folder = (toOther ? elsewhere.path() : Folder.Path("here")) + u'/' + QString::number(length);
            WriteFileBytes((ForceDirectories(folder), folder + u'/' + name), "old");
            const QString source = Folder.Write("from/" + name, "new");
            WAFT_MoveFile(source, folder, FOF_NOCONFIRMATION);
            // Nothing but the new file may remain, under its full name and without a file set
            // aside next to it.
            EXPECT_THAT(Tree(folder), ElementsAre(name + "=new"));
            EXPECT_FALSE(FileExists(source));
        }
    }
    EXPECT_THAT(Boxes.Texts(), IsEmpty());
}

TEST_F(Actions, NoEntryThatATransferBroughtIsReplacedByAnotherThatItBrings)
{
    // Two names that lead to one folder, as names that differ only in case do where a file system ignores it. The
    // second mount is seen only by this thread, which has a view of the mounts of its own.
    const QString first = Folder.Path("to/src/x");
    const QString second = Folder.Path("to/src/y");
    ForceDirectories(first);
    ForceDirectories(second);
    // The order matters: first a view of the mounts of our own, then private mounts, so that
    // nothing spreads to the rest of the system, and then the bind mount that shows x under y as
    // well. These steps need privileges, hence the skip.
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || mount(QFile::encodeName(first).constData(), QFile::encodeName(second).constData(), nullptr, MS_BIND, nullptr)
               != 0)
        GTEST_SKIP() << "no mounts of our own";
    struct TCase {
        const char* What;
        bool Moves;
        QStringList Arrived;
        QString Box;
    };
    // A move takes back what it had already transferred, so nothing arrives. A copy keeps the
    // first file and reports the second, naming just that file.
    const TCase cases[] = {
        {"a move",
         true,
         {},
         Format("\"%s\" kann nicht nach \"%s\" verschoben werden.", Folder.Path("src"), Folder.Path("to/src"))},
        {"a copy",
         false,
         {"a.jpg=x"},
         Format("\"%s\" kann nicht nach \"%s\" kopiert werden.", Folder.Path("src/y/a.jpg"),
                Folder.Path("to/src/y/a.jpg"))},
    };
    for (const auto& [what, moves, arrived, box] : cases) {
        SCOPED_TRACE(what);
        // Both files end up at the same place under different paths. With confirmations off, the
        // second would silently replace the first, and in a move the content "x" would be lost.
        Folder.Write("src/x/a.jpg", "x");
        Folder.Write("src/y/a.jpg", "y");
        const QStringList source = Tree(Folder.Path("src"));
        moves ? WAFT_MoveFile(Folder.Path("src"), Folder.Path("to/"), FOF_NOCONFIRMATION)
              : WAFT_CopyFile(Folder.Path("src"), Folder.Path("to/"), FOF_NOCONFIRMATION);
        EXPECT_EQ(Tree(first), arrived);
        EXPECT_EQ(Tree(Folder.Path("src")), source);
        EXPECT_THAT(Boxes.Texts(), ElementsAre(box));
        Boxes.Shown.clear();
        // The copy leaves a file here, which would be in the way of a further case.
        QFile::remove(first + "/a.jpg");
    }
    // A folder that is a mount point cannot be removed, so the mount has to go before the
    // temporary folder does. Detaching works even if something still uses it.
    umount2(QFile::encodeName(second).constData(), MNT_DETACH);
}

}  // namespace
}  // namespace Lumora::Testing
