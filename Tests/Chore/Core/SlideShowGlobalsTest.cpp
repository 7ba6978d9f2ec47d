/*
 * Checks the library's start and shutdown, the search for files named in a show, and the debug
 * log. The first tests shut the running library down and start it again, comparing the global
 * lists before and after. The file search is run on a small folder tree with HomeDir pointing into
 * it, so the results depend on what lies beside the show and beside the program. The log is
 * written under a fake clock, which makes its time stamps exact.
 */
#include "Chore/Core/SlideShowGlobals.h"

#include "Chore/Core/AfterInitialization.h"
#include "Chore/Core/ApplicationName.h"
#include "Chore/Core/Debug.h"
#include "Chore/Core/LanguagePropertiesUnit.h"
#include "Chore/Core/SlideShowInterfaces.h"
#include "Lumora.h"
#include "Platform/Runtime/FileStream.h"
#include "Platform/Runtime/Files.h"
#include "Tests/Support/Sandbox.h"
#include "Tests/Support/Testing.h"

#include <QDir>
#include <QScopedValueRollback>
#include <QStorageInfo>

namespace Lumora::Testing {
namespace {

using namespace SlideShowGlobals;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Library, StartsAgainAsItDidTheFirstTime)
{
    const int groups = ProgramProperties->GetCount();
    const int plugins = SlideShowPlugins->GetItemCount();
    for (int run = 0; run < 2; ++run) {
        TClassList classes;
        // The classes are copied out now because the list of plug-ins goes away with the shutdown,
        // while the names are needed after it.
        for (const auto& item : *SlideShowPlugins)
            classes.push_back(item->PluginClass());
        const TGuardedPtr<TProperties> group = LanguagePropertiesUnit::LanguageProperties;

        Lumora::ShutDown();
        // The shutdown destroyed the settings group, so the guarded pointer is empty.
        EXPECT_FALSE(group);
        EXPECT_EQ(HomeDir, "");
        for (const TClass* type : classes)
            EXPECT_FALSE(GetClass(type->Name(), TObject::Class())) << type->Name().toStdString();
        // The shutdown also forgets the application info, without which StartUp refuses to run.
        // StartLibrary supplies it again.
        EXPECT_THAT(Lumora::StartUp, ThrowsMessage<EAssertionFailed>(HasSubstr("keine ApplicationInfoInt gesetzt!")));

        StartLibrary();
        EXPECT_EQ(ProgramProperties->GetCount(), groups);
        EXPECT_EQ(SlideShowPlugins->GetItemCount(), plugins);
        EXPECT_EQ(UserPresetPath, SpecialFolder(TSpecialFolder::Data) + "Lumora/Presets/");
        // The same number in both rounds shows that the counter starts afresh and does not go on
        // from the last run.
        EXPECT_EQ(NextOrder(), 2);
    }
}

TEST(Library, KeepsTheFirstApplicationInfo)
{
    // The info is already set, so any second call is refused, even one with null, and the first
    // stays in force.
    EXPECT_THAT([] { ApplicationName::SetApplicationInfo(nullptr); },
                ThrowsMessage<EAssertionFailed>(HasSubstr("ApplicationInfo von mehrfach gesetzt!")));
    EXPECT_EQ(ApplicationName::ApplicationInfo().ProgramName(), "Lumora");
}

TEST(Library, SetsCategoriesAgainAfterStartUp)
{
    TPropertiesListItem& item = *ProgramProperties->FindListItem(TLanguageProperties::Class());
    item.Category.clear();
    // The category is set by a step of this list, not where the group is registered; running the
    // list again restores it.
    AfterInitialization::GetAfterInitialization().RunList(false);
    EXPECT_EQ(item.Category, "Grundeinstellungen");
}

TEST(RelFileName, FindsMovedFilesAndThoseOfShowsMadeOnWindows)
{
    const TTempFolder folder;
    // Puts the global HomeDir back when the test ends, however it ends.
    const QScopedValueRollback home(HomeDir, folder.Path("Program/"));
    // The tree needs a file system that tells C.JPG from c.jpg and allows a backslash within a
    // name.
    for (const char* name : {"Show/a.jpg", "Show/Bilder/b.jpg", "Show/b.jpg", "Show/C.JPG", "Show/c.jpg",
                             "Show/x\\y.jpg", "Show/both.jpg", "Program/both.jpg", "Program/Logos/l.png", "Else/a.jpg"})
        folder.Write(name);
    const QString current = QDir::currentPath();

    // A path that exists is taken as it is, even with a namesake beside the show. Otherwise
    // folders are tried before the bare name, so Bilder\b.jpg does not end at Show/b.jpg. Exact
    // case wins over a match that ignores it, and a real file named x\y.jpg over the folder
    // reading. For both.jpg the program's folder comes before the show's.
    const std::pair<QString, const char*> cases[] = {
        {R"(C:\Fotos\Urlaub\A.JPG)", "Show/a.jpg"}, {R"(\\server\share\a.jpg)", "Show/a.jpg"},
        {"/moved/away/a.jpg", "Show/a.jpg"},        {folder.Path("Else/a.jpg"), "Else/a.jpg"},
        {R"(Bilder\b.jpg)", "Show/Bilder/b.jpg"},   {R"(\Bilder\b.jpg)", "Show/Bilder/b.jpg"},
        {R"(BILDER\B.jpg)", "Show/Bilder/b.jpg"},   {R"(D:\c.jpg)", "Show/c.jpg"},
        {R"(x\y.jpg)", R"(Show/x\y.jpg)"},          {"both.jpg", "Program/both.jpg"},
        {R"(Logos\l.png)", "Program/Logos/l.png"},
    };
    for (const auto& [stored, found] : cases)
        EXPECT_EQ(RelFileName(stored, folder.Path("Show/Urlaub.qsx")), folder.Path(found)) << stored.toStdString();
    // A name that leads to a folder or to nothing gives an empty result, not a guess.
    for (const char* stored : {"", "missing.jpg", "Bilder\\", "Bilder"})
        EXPECT_EQ(RelFileName(stored, folder.Path("Show/Urlaub.qsx")), "") << stored;
    // This form is handed back unchanged instead of being looked for.
    EXPECT_EQ(RelFileName("?x?5", {}), "?x?5");
    EXPECT_EQ(RelFileName("Logos/l.png", {}), folder.Path("Program/Logos/l.png"));
    // The search must not change the process's current folder.
    EXPECT_EQ(QDir::currentPath(), current);
}

TEST(RelFileName, TakesTheDocumentsMediumForTheStoredDrive)
{
    const TTempFolder folder;
    // Resolves links first, so the path can be made relative to the root of its medium.
    const QString picture = QFileInfo(folder.Write("Fotos/a.jpg")).canonicalFilePath();
    const QString onDrive = "E:\\" + QDir(QStorageInfo(picture).rootPath() + '/').relativeFilePath(picture);
    EXPECT_EQ(RelFileName(QString(onDrive).replace(u'/', u'\\'), folder.Write("Shows/Urlaub.qsx")), picture);
}

TEST(IFilenameAddFilenames, AddsNoMoreThanAreAccepted)
{
    struct TFiles : IFilename {
        QStringList Names{"old1", "old2"};
        // With -1 all names are accepted; a positive number is the limit.
        int Limit = -1;

        QString GetFilename() const override { return GetRawFilename(); }
        void SetFilename(const QString& value) override { Names = {value}; }
        QStringList GetAllFilenames() const override { return Names; }
        void ChangeFilename(const QString& oldName, const QString&) override { Names.removeAll(oldName); }
        QStringList GetAllRawFilenames() const override { return Names; }
        QString GetRawFilename() const override { return Names.value(0); }
        void AddFilename(const QString& name) override { Names << name; }
        int AcceptedFileCount() const override { return Limit; }
    } files;

    SlideShowInterfaces::IFilenameAddFilenames(files, {"a", "b"}, false);
    EXPECT_EQ(files.Names, QStringList({"old1", "old2", "a", "b"}));
    files.Limit = 1;
    // True replaces the old names instead of adding to them, and the limit of 1 then drops "d".
    SlideShowInterfaces::IFilenameAddFilenames(files, {"c", "d"}, true);
    EXPECT_EQ(files.Names, QStringList{"c"});
}

TEST(DebugLog, AppendsStampedLines)
{
    const TTempFolder folder;
    TFakeClock clock;
    // The folder "new" does not exist yet; logging has to create it.
    Debug::SetLogFileName(folder.Path("new/debug.txt"));
    Debug::StartUp();
    Debug::dAddString("Anfang");
    clock.Advance(1500);
    Debug::dAddString("");
    Debug::dAddString("Größe");
    Debug::dAddString("Łódź");
    // "Größe" fits Windows-1252 and is written in it. "Łódź" does not, so its whole line is UTF-8,
    // with the byte order mark even before the stamp. The literals are split where a hex digit
    // follows, as \xDF and "e" would otherwise be read as one number.
    EXPECT_EQ(ReadFileBytes(Debug::LogFileName()), "0: Anfang\r\n1500: \r\n1500: Gr\xF6\xDF"
                                                   "e\r\n\xEF\xBB\xBF"
                                                   "1500: \xC5\x81\xC3\xB3"
                                                   "d\xC5\xBA\r\n");
    Debug::dStartFile();
    EXPECT_EQ(ReadFileBytes(Debug::LogFileName()), "");
    Debug::ShutDown();
    Debug::StartUp();
}

TEST(DebugLog, NamesMessages)
{
    const std::pair<Cardinal, const char*> cases[] = {
        {15, "WM_PAINT"},     {0x20A, "WM_MOUSEWHEEL"}, {0xB000, "CM_ACTIVATE"},  {0xB037, "CM_CHANGED"},
        {0xBD01, "CN_KEYUP"}, {0x400, "Nix Ahnung!!!"}, {0xBC0F, "Nix Ahnung!!!"}};
    for (const auto& [msg, name] : cases)
        EXPECT_EQ(Debug::MessageName(msg), name);
}

}  // namespace
}  // namespace Lumora::Testing
