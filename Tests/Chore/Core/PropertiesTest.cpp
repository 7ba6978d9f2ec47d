/*
 * Checks how settings groups are copied, edited in a dialog and stored in files and in the
 * registry. A group writes and reads its own fields through a stream, while TPropertiesList frames
 * the groups, finds them by class name and goes on when one fails. TNoteProperties can be told to
 * fail and remembers the version it was read with, so the tests see which path was taken. Some
 * tests change the global LanguageProperties or the class registry and put them back.
 */
#include "Chore/Core/Properties.h"

#include "Chore/Core/LanguagePropertiesUnit.h"
#include "Chore/Core/PropertyEditorFrame.h"
#include "Chore/Core/PropertyFrameDialog.h"
#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Core/SlideShowGlobals.h"
#include "Lumora.h"
#include "Tests/Support/Sandbox.h"
#include "Tests/Support/Testing.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace Lumora::Testing {
namespace {

using LanguagePropertiesUnit::LanguageProperties;
using SlideShowGlobals::ProgramProperties;

constexpr int FileFormat = SlideShowFileFormat;
constexpr int Version = SlideShowFileFormatVersion;

class TNoteProperties : public TProperties {
    LUMORA_CLASS(TNoteProperties, TProperties)
public:
    QString Note = "leer";
    int VersionRead = 0;
    // Saving then returns false after the fields are written, and loading throws before a field is
    // read.
    bool Fails = false;

    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override
    {
        stream.WriteString(Note);
        // LoadFromQBFStream stops after the note, so whoever frames the group must skip this rest.
        stream.WriteInteger(0);  // a field that the reader does not know
        return !Fails;
    }

    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override
    {
        Assert(!Fails, "The group fails");
        Note = stream.ReadString();
        VersionRead = stream.Header.FileFormatVersion;
        return true;
    }

    // The names are separated by line breaks and tried in turn. The empty and the unknown one must
    // be passed over to reach TNoteFrame.
    QString PropertyEditorClassName() const override { return "\r\nTUnknownFrame\r\nTNoteFrame"; }
};

class TNoteFrame : public TPropertyEditorFrame {
    LUMORA_CLASS(TNoteFrame, TPropertyEditorFrame)
public:
    QString Caption() const override { return "Notiz"; }
    // Leaves a mark in the object being edited, which shows whether the dialog works on the
    // original or on a copy.
    void UpdateGUI() override { static_cast<TNoteProperties*>(Properties)->Note += " bearbeitet"; }
};

// Lists its own members instead of copies. The constructor's body runs after the members are
// built, so the references it hands over are valid. The categories are added in reverse order to
// give Sort something to do.
struct TTwoGroups : TPropertiesList {
    TTwoGroups()
    {
        // Passes the frame's class on purpose: lookups must go by the class of the group itself,
        // TNoteProperties.
        AddProperties(TNoteFrame::Class(), Notes, "b");
        AddProperties(TLanguageProperties::Class(), Language, "A");
    }

    TNoteProperties Notes;
    TLanguageProperties Language;
};

TEST(Properties, CopyThroughTheCurrentStoredForm)
{
    TNoteProperties notes;
    // These letters do not all fit a one-byte Windows code page, so the copy also proves that
    // Unicode text survives storing.
    notes.Note = "Łódź";
    const auto clone = notes.Clone();
    notes.DefaultValues();
    EXPECT_EQ(notes.Note, "leer");
    EXPECT_EQ(dynamic_cast<TNoteProperties&>(*clone).Note, "Łódź");
    // VersionRead is set only while loading, so notes itself was read from a stored form here, not
    // just its clone.
    EXPECT_EQ(notes.VersionRead, 0x305);
}

TEST(Properties, DialogEditsACopyUntilOk)
{
    TNoteProperties notes;
    EXPECT_TRUE(notes.ShowPropertyEditorDialog());  // no frame is registered

    RegisterClass(TNoteFrame::Class());
    EXPECT_EQ(notes.FirstPropertyEditorCaption(), "Notiz");
    for (const bool ok : {false, true}) {
        // The dialog blocks its caller, so the click is queued beforehand and runs inside the
        // dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto& dialog = dynamic_cast<TPropertyFrameDialog&>(*QApplication::activeModalWidget());
            EXPECT_EQ(dialog.windowTitle(), "Einstellungen");
            // With the dialog open the original is still untouched; the change arrives only after
            // OK.
            EXPECT_EQ(notes.Note, "leer");
            (ok ? dialog.OkBtn : dialog.CancelBtn)->click();
        });
        EXPECT_EQ(notes.ShowPropertyEditorDialog(), ok);
        EXPECT_EQ(notes.Note, ok ? "leer bearbeitet" : "leer");
    }
    // The check at the top of this test needs the frame to be unregistered.
    UnregisterClass(TNoteFrame::Class());
}

TEST(PropertiesList, FindsByTheGroupsOwnClassAndAssignsByIt)
{
    TTwoGroups source;
    source.Notes.Note = "neu";
    EXPECT_EQ(source.FindListItem(TNoteFrame::Class()), nullptr);
    EXPECT_EQ(source.GetProperties("tnoteproperties"), &source.Notes);

    TPropertiesList copy;
    // Given a class instead of an object, the list creates the group itself and returns it.
    const TProperties* kept = copy.AddProperties(TObject::Class(), TNoteProperties::Class(), "b");
    // Assign fills the existing notes group in place and adds the missing language group, which
    // makes two.
    copy.Assign(source, false, false);
    copy.Sort();
    ASSERT_EQ(copy.GetCount(), 2);
    // Sorted by category, "A" comes first and "b" second.
    EXPECT_EQ(copy.GetPropertiesItem(1), kept);
    EXPECT_EQ(copy.GetProperties<TNoteProperties>()->Note, "neu");
}

TEST(PropertiesList, StoresExactBytes)
{
    const TTempFolder folder;
    TPropertiesList list;
    list.AddProperties(TObject::Class(), TLanguageProperties::Class(), {});
    // The length 9 counts itself: 4 + 4 + 1 bytes.
    const QByteArray record = Hex("09000000 07000000 01");

    ASSERT_TRUE(list.SaveToFile(folder.Path("settings")));
    // The name takes 4 + 19 bytes and the record in its sub-chunk 4 + 9 (0D). With 12 bytes of
    // chunk header that makes 48 (30), and with the file header of 32 it makes 80 (50).
    EXPECT_EQ(ReadFileBytes(folder.Path("settings")),
              "QBFM" + Hex("50000000 02000100 07050000 01000000 00010000 5000000000000000") + "CHNK"
                  + Hex("01010000 30000000 13000000") + "TLanguageProperties" + Hex("0D000000") + record);

    ASSERT_TRUE(list.SaveToRegistry(R"(Software\Bytes)", FileFormat, Version));
    TRegistry registry;
    registry.OpenKeyReadOnly(R"(\software\BYTES)");
    // The registry holds the bare record under the class name, without chunk or name in front. Key
    // and value names ignore case.
    EXPECT_EQ(registry.ReadBinaryData("tlanguageproperties"), record);
}

TEST(PropertiesList, SurvivesARestartAndAFullDisk)
{
    const TTempFolder folder;
    const QString file = folder.Path("settings");
    // Nothing has been saved yet, so both loads report failure.
    EXPECT_FALSE(ProgramProperties->LoadFromRegistry("Restart", FileFormat, Version));
    EXPECT_FALSE(ProgramProperties->LoadFromFile(file, FileFormat, Version));
    LanguageProperties->LanguageID = 9;
    ASSERT_TRUE(ProgramProperties->SaveToFile(file));
    ASSERT_TRUE(ProgramProperties->SaveToRegistry("Restart", FileFormat, Version));

    LanguageProperties->LanguageID = 12;
    {
        const TFullDisk disk(4);
        EXPECT_FALSE(ProgramProperties->SaveToFile(file));
        EXPECT_FALSE(ProgramProperties->SaveToRegistry("Restart", FileFormat, Version));
    }
    // The failed save leaves no temporary file beside the old one.
    EXPECT_EQ(folder.Entries(), QStringList{"settings"});

    for (const bool fromFile : {false, true}) {
        ShutDown();
        StartLibrary();
        EXPECT_TRUE(fromFile ? ProgramProperties->LoadFromFile(file, FileFormat, Version)
                             : ProgramProperties->LoadFromRegistry("Restart", FileFormat, Version));
        // Both stores must still give 9, not the 12 that could not be saved. The exchange also
        // puts the default back for later tests.
        EXPECT_EQ(std::exchange(LanguageProperties->LanguageID, BaseLanguageID), 9U);
    }
}

TEST(PropertiesList, GoesOnBehindGroupsThatFailOrAreUnknown)
{
    const TTempFolder folder;
    const QString file = folder.Path("settings");
    TTwoGroups saved;
    saved.Language.LanguageID = 9;
    ASSERT_TRUE(saved.SaveToFile(file) && saved.SaveToRegistry("Groups", FileFormat, Version));

    for (const bool fails : {false, true}) {
        TTwoGroups fromFile;
        TTwoGroups fromStore;
        fromFile.Notes.Fails = fromStore.Notes.Fails = fails;
        // The group sees the version passed here, 0x302. If it throws, its VersionRead stays 0.
        EXPECT_EQ(fromFile.LoadFromFile(file, 0, 0x302), !fails);
        EXPECT_EQ(fromFile.Notes.VersionRead, fails ? 0 : 0x302);
        EXPECT_EQ(fromStore.LoadFromRegistry("Groups", FileFormat, Version), !fails);
        // 9 + 9: the language group behind the failing one was read from both stores.
        EXPECT_EQ(fromFile.Language.LanguageID + fromStore.Language.LanguageID, 18U);
    }

    // A failing group affects the stores differently: the file is kept whole with its old 9, while
    // the registry takes the groups that succeed, here 12.
    saved.Notes.Fails = true;
    saved.Language.LanguageID = 12;
    EXPECT_FALSE(saved.SaveToFile(file));
    EXPECT_FALSE(saved.SaveToRegistry("Groups", FileFormat, Version));
    TPropertiesList languageOnly;
    TLanguageProperties language;
    languageOnly.AddProperties(TObject::Class(), language, {});
    // The file also holds a notes group that this list does not know; skipping it is no error.
    EXPECT_TRUE(languageOnly.LoadFromFile(file, 0, 0));
    EXPECT_EQ(language.LanguageID, 9U);
    EXPECT_TRUE(languageOnly.LoadFromRegistry("Groups", FileFormat, Version));
    EXPECT_EQ(language.LanguageID, 12U);

    ASSERT_TRUE(languageOnly.SaveToRegistry("Language", FileFormat, Version));
    TTwoGroups withoutNotes;
    // A group absent from the registry keeps its values and is no error either.
    EXPECT_TRUE(withoutNotes.LoadFromRegistry("Language", FileFormat, Version));
    EXPECT_EQ(withoutNotes.Language.LanguageID, 12U);
    EXPECT_EQ(withoutNotes.Notes.Note, "leer");
}

}  // namespace
}  // namespace Lumora::Testing
