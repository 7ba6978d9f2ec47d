/*
 * Checks the stored form of tool box presets, what a reload replaces, how damaged input is
 * handled, and the captions, hints and order that presets get. PresetWithPictures builds a small
 * object tree with paths to its pictures, and the loading tests save such presets, read them back
 * and compare outlines and paths. A path is a list of child indices from the root, so {2, 1} means
 * the second child of the third object. The classes registered in a test decide which stored
 * objects come back, so a registration has to outlive the loads that need it.
 */
#include "Chore/Document/ToolBoxPresets.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Core/SlideShowInterfaces.h"
#include "Chore/Document/DummySlideShowObject.h"
#include "Tests/Support/Documents.h"
#include "Tests/Support/FakeLanguage.h"

namespace Lumora::Testing {
namespace {

using namespace ToolBoxPresets;

/// Its text is its file name.
class TPresetPicture : public TDummySlideShowObject, public IFilename {
    LUMORA_CLASS(TPresetPicture, TDummySlideShowObject)
public:
    QString GetFilename() const override { return Text; }
    void SetFilename(const QString& value) override { Text = value; }
    QStringList GetAllFilenames() const override { return {Text}; }
    // The old name is ignored: there is one name to hold, so a change replaces it whether or not
    // it matched.
    void ChangeFilename(const QString&, const QString& newName) override { Text = newName; }
    QStringList GetAllRawFilenames() const override { return {Text}; }
    QString GetRawFilename() const override { return Text; }
    // Adding replaces too, in keeping with an accepted file count of 1.
    void AddFilename(const QString& name) override { Text = name; }
    int AcceptedFileCount() const override { return 1; }
};

/// A placeholder, then the picture X, then a group with the pictures Y and Z.
TToolBoxPreset PresetWithPictures()
{
    TToolBoxPreset preset;
    preset.Objects = std::make_unique<TSlideShowObjectList>();
    AddObjects(*preset.Objects, "A");
    preset.Objects->AddNew<TPresetPicture>().Text = "X";
    AddObjects(*preset.Objects, "G()");
    // Last() is the group added just before, so nothing may be appended to the root list between
    // the two steps.
    for (const char* name : {"Y", "Z"})
        preset.Objects->Last()->ChildList()->AddNew<TPresetPicture>().Text = name;
    // Comes last because the paths are indices into the finished tree. The placeholder A has no
    // file name and gets no path, which leaves {1} for X, {2, 0} for Y and {2, 1} for Z.
    preset.CreateDefaultPathToFilenameObjects();
    return preset;
}

// Pins the stored bytes, so that a change to the format shows up even when saving and loading
// still agree with each other. The leading bytes differ between the two cases as well, which is
// why they are given with each case and not shared like the chunks.
TEST(ToolBoxPreset, StoresExactBytes)
{
    const TTempFolder folder;
    const QByteArray info =
        "CHNK" + Hex("01050000 28000000 1C000000 0100000066 0100000074 0100000064 0100000061 00000000");
    const QByteArray paths = "CHNK" + Hex("00050000 1C000000 01000000 02000000 01000000 02000000");
    const QByteArray block = "CHNK" + Hex("02040000 10000000 00000000");
    // A preset without paths has no chunk for them.
    const std::pair<std::vector<TPath>, QByteArray> cases[] = {
        {{{1, 2}}, Hex("01050000 03000000 05030000 7400000000000000") + info + paths + block},
        {{}, Hex("01050000 02000000 05030000 5800000000000000") + info + block},
    };
    for (const auto& [storedPaths, expected] : cases) {
        TToolBoxPreset preset{.Filename = "f", .Title = "t", .Description = "d", .Author = "a"};
        preset.Paths = storedPaths;
        ASSERT_TRUE(preset.SaveToFile(folder.Path("p.qox")));
        // The first 12 bytes are left out of the comparison; the expected data starts behind them.
        EXPECT_EQ(ReadFileBytes(folder.Path("p.qox")).mid(12), expected);

        TToolBoxPreset loaded;
        ASSERT_TRUE(loaded.LoadFromFile(folder.Path("p.qox"), false));
        // The name in the file and the place of the file are kept apart: the stored "f" comes back
        // as StoredFilename, while Filename becomes the path that was loaded.
        EXPECT_EQ(loaded.StoredFilename, "f");
        EXPECT_EQ(loaded.Filename, folder.Path("p.qox"));
        EXPECT_EQ(loaded.Title + loaded.Description + loaded.Author, "tda");
    }
}

// Stored indices count the objects as they were saved. If some are skipped on loading, the paths
// have to be moved to where their objects end up.
TEST(ToolBoxPreset, PathsFollowTheirObjectsPastSkippedOnes)
{
    const TTempFolder folder;
    // The placeholder's class is not registered, so A is skipped and the root list shrinks from A,
    // X, G to X, G.
    const TRegistration picturesOnly{TPresetPicture::Class()};
    TToolBoxPreset saved = PresetWithPictures();
    EXPECT_EQ(saved.Paths, (std::vector<TPath>{{1}, {2, 0}, {2, 1}}));
    // {0} leads to A, which will be gone, and {2, 1} to Z, which ends up at {1, 1}. Had {0} been
    // kept as it was, it would now hit X and rename it.
    saved.Paths = {{0}, {2, 1}};
    ASSERT_TRUE(saved.SaveToFile(folder.Path("p.qox")));

    TToolBoxPreset preset;
    ASSERT_TRUE(preset.LoadFromFile(folder.Path("p.qox"), false));
    // Written after the load, so the file is found when the names are set. Y has no path and a
    // file of its name beside the preset, so it gets that full path; X has neither and keeps its
    // name; Z has the path and takes the new name.
    const QString beside = folder.Write("Y");
    preset.SetFilenameToFilenameObjects("dropped");
    EXPECT_EQ(Outline(*preset.Objects), "X G(" + beside + " dropped)");
}

// Cuts the file at each length from the bare header up to the full size. The last round is the
// whole file, the one length at which loading has to succeed, so the test also fails if nothing
// can be loaded.
TEST(ToolBoxPreset, ACutFileIsAnError)
{
    const TTempFolder folder;
    // Both classes are registered, so that the content of pictures and placeholders is really read
    // and a cut inside it is met.
    const TRegistration registration{TPresetPicture::Class(), TDummySlideShowObject::Class()};
    ASSERT_TRUE(PresetWithPictures().SaveToFile(folder.Path("p.qox")));
    const QByteArray bytes = ReadFileBytes(folder.Path("p.qox"));
    for (qsizetype size = TQBFHeader::StoredSize; size <= bytes.size(); ++size) {
        TQBFStreamWinTypes stream(std::make_unique<TMemoryStream>(bytes.left(size)), ssStreamOpenRead);
        EXPECT_EQ(TToolBoxPreset().LoadFromQBFStream(stream), size == bytes.size()) << size;
    }
}

// Loads three partial streams into the same preset, one after the other. What a stream lacks has
// to keep its earlier value, so each step builds on the state that the one before it left.
TEST(ToolBoxPreset, ReloadingReplacesOnlyWhatTheStreamHolds)
{
    const TRegistration registration{TDummySlideShowObject::Class()};
    // Writes the given chunks to memory and loads the preset from them. The writer is closed and
    // gone before the reader opens, and the position is set back to 0, since the writer leaves it
    // at the end.
    const auto reload = [](TToolBoxPreset& preset, const std::function<void(TQBFStreamWinTypes&)>& chunks) {
        TMemoryStream memory;
        {
            TQBFStreamWinTypes out(memory, ssStreamCreate);
            out.SetFormat(SlideShowFileFormat);
            out.SetFileFormatVersion(SlideShowFileFormatVersion);
            chunks(out);
            out.Close();
        }
        memory.SetPosition(0);
        TQBFStreamWinTypes in(memory, ssStreamOpenRead);
        return preset.LoadFromQBFStream(in);
    };
    // Makes a writer for a block of objects described by an outline, in the form that reload and
    // the chunk callbacks can call.
    const auto block = [](const QString& outline) {
        return [outline](TQBFStreamWinTypes& stream) {
            TSlideShowObjectList list;
            AddObjects(list, outline);
            list.SaveToStream(stream);
        };
    };

    TToolBoxPreset preset;
    preset.Objects = std::make_unique<TSlideShowObjectList>();
    AddObjects(*preset.Objects, "A B");
    preset.Paths = {{1}};

    // The five strings are the file name, title, description, author and one more, in the order
    // that StoresExactBytes pins. With neither objects nor paths in the stream, both stay.
    ASSERT_TRUE(reload(preset, [](TQBFStreamWinTypes& stream) {
        stream.WriteChunk(0x501, [&] {
            stream.WriteSubChunk([&] {
                for (const QString& text : {"", "nur Text", "", "", ""})
                    stream.WriteString(text);
            });
        });
    }));
    EXPECT_EQ(preset.Title, "nur Text");
    EXPECT_EQ(Outline(*preset.Objects), "A B");
    EXPECT_EQ(preset.Paths, (std::vector<TPath>{{1}}));

    // Two blocks in one stream are not joined: the later one replaces the earlier, so F G is left
    // and not C D E F G. The unknown chunk 0x999 is passed over without an error.
    ASSERT_TRUE(reload(preset, [&](TQBFStreamWinTypes& stream) {
        block("C D E")(stream);
        // Without a chunk between them, the second block would belong to E.
        stream.WriteChunk(0x999, [] {});
        block("F G")(stream);
    }));
    EXPECT_EQ(Outline(*preset.Objects), "F G");
    EXPECT_EQ(preset.Paths, (std::vector<TPath>{{1}}));

    // Paths alone: a count of 1, then the path itself. The objects from the step before stay.
    ASSERT_TRUE(reload(preset, [](TQBFStreamWinTypes& stream) {
        stream.WriteChunk(0x500, [&] {
            stream.WriteInteger(1);
            TPath{0}.SaveToQBFStream(stream);
        });
    }));
    EXPECT_EQ(Outline(*preset.Objects), "F G");
    EXPECT_EQ(preset.Paths, (std::vector<TPath>{{0}}));
}

TEST(ToolBoxPresets, ScanMakesTranslatedCaptionsAndHints)
{
    const TTempFolder folder;
    const TFakeLanguage language;
    // Translations are found by folder name for a category and by file name for a caption. Zeiten
    // and h.QOX have none and keep the folder's name and the stored title.
    language.Files.Write("Rahmen", "Title=Frames");
    language.Files.Write("Silber.qox", "Title=Silver");
    // A preset that can't be read is still listed, with its file name as caption. Writing it also
    // creates the folder that the next save needs.
    folder.Write("Rahmen/Gold.qox", "damaged");
    TToolBoxPreset{.Title = "Silber"}.SaveToFile(folder.Path("Rahmen/Silber.qox"));
    TToolBoxPreset{.Title = "Herbst", .Description = "Blätter", .Author = "Anna"}.SaveToFile(
        folder.Write("Zeiten/h.QOX"));

    TToolBoxPresetList list;
    // Without a category, the subfolders supply it. The second scan names one itself and adds to
    // the same list, so Herbst appears twice.
    ScanForPresets(folder.Path(), list, {});
    ScanForPresets(folder.Path("Zeiten"), list, "Eigene");
    QStringList shown;
    for (const auto& preset : list)
        shown << preset->Category + u'|' + preset->Caption;
    ASSERT_EQ(shown, (QStringList{"Frames|Gold", "Frames|Silver", "Zeiten|Herbst", "Eigene|Herbst"}));
    EXPECT_EQ(list[0]->Filename, folder.Path("Rahmen/Gold.qox"));
    EXPECT_EQ(list[2]->Hint, "Herbst\r\nBlätter\r\nAutor: Anna");
}

// Compares each entry with each other one, itself included, in both directions. The position in
// the array is the expected rank, so comparing the addresses gives the expected sign, and a
// comparison that is not symmetric or not transitive fails for some pair.
TEST(ToolBoxPresets, HaveOneTotalOrder)
{
    // The first two entries lead although /z/p.qox lies outside the preset folders, so category
    // and preference outweigh the place. The upper-case path still counts as the preset folder.
    // From the fifth entry on the file name alone differs: a subfolder of the presets, the user's
    // folder, its subfolder, then anywhere else.
    const TToolBoxPreset sorted[] = {
        {.Category = "a", .Preferred = 2, .Filename = "/z/p.qox"},
        {.Category = "B", .Preferred = 1, .Filename = ToolBoxPresetPath + "p.qox"},
        {.Caption = "Äpfel", .Filename = ToolBoxPresetPath.toUpper() + "p.qox"},
        {.Caption = "birnen", .Filename = ToolBoxPresetPath + "p.qox"},
        {.Filename = ToolBoxPresetPath + "Rahmen/p.qox"},
        {.Filename = ToolBoxUserPresetPath + "p.qox"},
        {.Filename = ToolBoxUserPresetPath + "Alt/p.qox"},
        {.Filename = "/a/p.qox"},
    };
    for (const TToolBoxPreset& a : sorted) {
        for (const TToolBoxPreset& b : sorted)
            EXPECT_EQ(CompareToolBoxPresetCategoryCaption(a, b) <=> 0, &a <=> &b) << &a - sorted << ' ' << &b - sorted;
    }
}

}  // namespace
}  // namespace Lumora::Testing
