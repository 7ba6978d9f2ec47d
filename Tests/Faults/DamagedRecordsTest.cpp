/*
 * Saves three records with each reader's own writer, damages the bytes of the middle one and loads
 * the result, to see that the neighbours survive and that the outcome is reported as expected. One
 * parameterised test runs through a table of cases; the two functions of a case hide how its
 * reader takes bytes and turn the outcome into a TRead. The damage functions know nothing but the
 * chunk layout: they find the chunk by its marker and change a length there, so they depend on the
 * size of the headers and on lengths that count themselves.
 */
#include "Chore/Core/PropertiesList.h"
#include "Chore/Document/DummySlideShowObject.h"
#include "Chore/Document/MusicPlayList.h"
#include "Chore/Document/ObjectStream.h"
#include "Chore/Document/ToolBoxPresets.h"
#include "Chore/Document/UndoSteps.h"
#include "GUI/Docking/ViewManager.h"
#include "Objects/Text/VectorTextEffect.h"
#include "Platform/Runtime/Files.h"
#include "Tests/Support/Documents.h"
#include "Tests/Support/Testing.h"

#include <QtEndian>

namespace Lumora::Testing {
namespace {

/// Every reader built on chunks, with three records "eins", "zwei" and "drei" in chunks of their own. A damaged record
/// costs that record alone, and the reader's result says so in the way that the reader documents.
const QStringList Markers{"eins", "zwei", "drei"};

// A settings group that consists of its marker. Loading reports success whatever it read, so a
// failure seen by the test comes from the list or the stream and not from the group.
class TMarkerGroup : public TProperties {
    LUMORA_CLASS(TMarkerGroup, TProperties)
public:
    QString Marker;

    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override
    {
        stream.WriteString(Marker);
        return true;
    }

    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override
    {
        Marker = stream.ReadString();
        return true;
    }
};

// The three groups differ in their class alone, which is what the list is given to register each
// of them under.
class TFirstGroup : public TMarkerGroup {
    LUMORA_CLASS(TFirstGroup, TMarkerGroup)
};

class TSecondGroup : public TMarkerGroup {
    LUMORA_CLASS(TSecondGroup, TMarkerGroup)
};

class TThirdGroup : public TMarkerGroup {
    LUMORA_CLASS(TThirdGroup, TMarkerGroup)
};

struct TMarkerGroups : TPropertiesList {
    // The members are already constructed when this body runs, although they are declared below,
    // so the list is given finished objects.
    TMarkerGroups()
    {
        AddProperties(TFirstGroup::Class(), First, {});
        AddProperties(TSecondGroup::Class(), Second, {});
        AddProperties(TThirdGroup::Class(), Third, {});
    }

    // Gives three entries in any case; a group that was not loaded contributes an empty string.
    QStringList Markers() const { return QStringList{First.Marker, Second.Marker, Third.Marker}; }

    TFirstGroup First;
    TSecondGroup Second;
    TThirdGroup Third;
};

// The cast to a reference throws if an object of another class turns up, so a wrongly read class
// fails the case instead of giving a wrong text.
QStringList Texts(const TSlideShowObjectList& list)
{
    QStringList texts;
    for (const TSlideShowObject* object : list)
        texts << dynamic_cast<const TDummySlideShowObject&>(*object).Text;
    return texts;
}

void AddMarkers(TSlideShowObjectList& list)
{
    for (const QString& marker : Markers)
        list.AddNew<TDummySlideShowObject>().Text = marker;
}

// Produces the bytes of a stream that starts with the file header. They are taken after Close, so
// whatever closing still writes is among them.
QByteArray WithHeader(const std::function<void(TQBFStreamWinTypes&)>& write)
{
    TMemoryStream memory;
    TQBFStreamWinTypes stream(memory, ssStreamCreate);
    write(stream);
    stream.Close();
    return memory.Data();
}

/// These readers tell of damage by their result alone, so an exception that leaves one fails the case.
bool FromHeader(const QByteArray& bytes, const std::function<bool(TQBFStreamWinTypes&)>& read)
{
    TMemoryStream memory(bytes);
    TQBFStreamWinTypes stream(memory, ssStreamOpenRead);
    return read(stream);
}

// Four bytes must be available from this position on. They are read in little-endian order
// whatever the machine, and need no alignment.
int IntegerAt(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<qint32>(bytes.constData() + at);
}

void SetIntegerAt(QByteArray& bytes, qsizetype at, int value)
{
    qToLittleEndian<qint32>(value, bytes.data() + at);
}

/// Where the chunk that holds the record "zwei" starts; the chunks are walked from the first one.
qsizetype ChunkOfTheSecond(const QByteArray& bytes, qsizetype firstChunk)
{
    // The length in front of the text is part of the search, so that the marker is found as a
    // stored string. If it is absent the position is -1, no chunk matches and the exception below
    // is thrown.
    const qsizetype marker = bytes.indexOf(Hex("04000000") + "zwei");
    for (qsizetype chunk = firstChunk; chunk < bytes.size(); chunk += IntegerAt(bytes, chunk + 8)) {
        if (bytes.mid(chunk, 4) != "CHNK")
            break;
        if (marker > chunk && marker < chunk + IntegerAt(bytes, chunk + 8))
            return chunk;
    }
    throw Exception("No chunk holds the second record");
}

// Negative, because 0 is a real offset: the undo case damages the number right at the start of the
// payload.
constexpr int LastSubChunk = -1;

/// A length or count of the record, by default that of the sub-chunk that ends with the chunk, is made to reach into
/// the next chunk.
void ReachIntoTheNextChunk(QByteArray& bytes, qsizetype firstChunk, int lengthAt)
{
    // The chunk's own length stays correct, so a reader that relies on it can still find the next
    // chunk.
    const qsizetype chunk = ChunkOfTheSecond(bytes, firstChunk);
    const qsizetype payload = chunk + TQBFChunkHeader::StoredSize;
    const qsizetype end = chunk + IntegerAt(bytes, chunk + 8);
    // With a given offset the first pass already writes and returns. Otherwise each byte position
    // is tried until the integer there equals the distance to the chunk's end, which marks a
    // sub-chunk that ends with it. One that starts 20 bytes before the end holds 20 and gets 36,
    // which is 16 bytes into the next chunk.
    for (qsizetype at = lengthAt == LastSubChunk ? payload : payload + lengthAt; at + 4 <= end; ++at) {
        if (lengthAt != LastSubChunk || IntegerAt(bytes, at) == end - at) {
            SetIntegerAt(bytes, at, int(end - at + 16));
            return;
        }
    }
    throw Exception("The second record ends with no sub-chunk");
}

/// The record loses its last two bytes, as one from an older writer would.
void CutShort(QByteArray& bytes, qsizetype firstChunk, int)
{
    const qsizetype chunk = ChunkOfTheSecond(bytes, firstChunk);
    // The old length is needed for both steps. With 60, bytes 58 and 59 are removed and 58 is
    // stored, so the following chunks move up by two bytes and the chain of lengths still leads to
    // them.
    const int length = IntegerAt(bytes, chunk + 8);
    bytes.remove(chunk + length - 2, 2);
    SetIntegerAt(bytes, chunk + 8, length - 2);
}

/// What a reader gave back: the markers of the records read, and whether its result was the failure that it
/// documents.
struct TRead {
    QStringList Markers;
    bool Failed = false;
};

// Describes one reader. The table names the members in its initializers and sets just those that
// differ from the defaults; C++ demands that they appear there in the order in which they are
// declared here.
struct TReaderCase {
    const char* Reader;
    // Gives the intact bytes of the three records, which Load must be able to read without
    // reporting a failure.
    std::function<QByteArray()> Save;
    std::function<TRead(const QByteArray&)> Load;
    /// What the damage to the second record leaves.
    QStringList Kept{"eins", "drei"};
    void (*Damage)(QByteArray&, qsizetype, int) = ReachIntoTheNextChunk;
    // Chunks begin behind the file header unless the format has none; then a case sets 0.
    qsizetype FirstChunk = TQBFHeader::StoredSize;
    /// Where the length or count to damage stands in the chunk's payload.
    int LengthAt = LastSubChunk;
    /// Whether the reader's result tells of the damage.
    bool Fails = true;
};

// googletest finds this function by its argument's type and prints the reader's name instead of
// the raw bytes of the case. It has to stay in the namespace of TReaderCase.
void PrintTo(const TReaderCase& c, std::ostream* out)
{
    *out << c.Reader;
}

class DamagedRecord : public testing::TestWithParam<TReaderCase> {
protected:
    // Lives as long as the fixture, so the class is registered for saving and for both loads of a
    // case.
    TRegistration m_classes{TDummySlideShowObject::Class()};
};

TEST_P(DamagedRecord, CostsThatRecordAndNeverTheOnesAfterIt)
{
    const TReaderCase& c = GetParam();
    // The intact bytes are loaded first. If this part fails, the case itself is wrong, and what
    // the damaged bytes give says nothing about the damage.
    const QByteArray intact = c.Save();
    const TRead all = c.Load(intact);
    EXPECT_FALSE(all.Failed) << "the intact records";
    for (const QString& marker : c.Kept)
        EXPECT_TRUE(all.Markers.contains(marker)) << qPrintable(marker);

    // The damage goes into a copy of the intact bytes. Afterwards just the markers in Kept are
    // looked for; what became of the damaged record, the order and additional entries are not
    // checked.
    QByteArray damaged = intact;
    c.Damage(damaged, c.FirstChunk, c.LengthAt);
    const TRead read = c.Load(damaged);
    EXPECT_EQ(read.Failed, c.Fails) << (c.Fails ? "the damage goes unreported" : "a record that may be short fails");
    for (const QString& marker : c.Kept)
        EXPECT_TRUE(read.Markers.contains(marker))
            << qPrintable(marker) << " is lost; read: " << qPrintable(read.Markers.join(u' '));
}

const TReaderCase Cases[] = {
    {
        .Reader = "SettingsFile",
        .Save =
            [] {
                // The records are separate members here, so the markers are assigned one by one,
                // in the order of Markers.
                TMarkerGroups groups;
                groups.First.Marker = "eins";
                groups.Second.Marker = "zwei";
                groups.Third.Marker = "drei";
                return WithHeader([&](TQBFStreamWinTypes& stream) { groups.SaveToStream(stream); });
            },
        .Load =
            [](const QByteArray& bytes) {
                // A fresh object starts with empty markers, so a marker found after loading was
                // read from the bytes.
                TMarkerGroups groups;
                const bool loaded =
                    FromHeader(bytes, [&](TQBFStreamWinTypes& stream) { return groups.LoadFromStream(stream); });
                return TRead{groups.Markers(), !loaded};
            },
    },
    {
        .Reader = "Document",
        .Save =
            [] {
                TSlideShow show;
                AddMarkers(show.Objects);
                return SavedBytes(show);
            },
        .Load =
            [](const QByteArray& bytes) {
                TSlideShow show;
                // Results other than sslrError count as success here.
                const bool failed = LoadBytes(show, bytes) == sslrError;
                return TRead{Texts(show.Objects), failed};
            },
    },
    {
        .Reader = "ObjectListClipboardAndDrag",
        .Save =
            [] {
                TSlideShowObjectList list;
                AddMarkers(list);
                TMemoryStream memory;
                list.SaveToStream(memory);
                return memory.Data();
            },
        .Load =
            [](const QByteArray& bytes) {
                TSlideShowObjectList list;
                TMemoryStream memory(bytes);
                // The call counts the chunks into this variable, which the case does not use;
                // failure shows in a negative return value.
                int chunks = 0;
                const int kept =
                    list.LoadFromStream(memory, 0, TSlideShowObjectList::AtEnd, false, false, false, chunks, -1);
                return TRead{Texts(list), kept < 0};
            },
        .FirstChunk = 0,
    },
    {
        .Reader = "UndoStep",
        .Save =
            [] {
                TSlideShow show;
                AddMarkers(show.Objects);
                TSlideShowUndoModify step;
                step.CreateUndo(show.Objects, {});
                // The step keeps its data in a file of its own, which is read here while the step
                // still exists.
                return ReadFileBytes(step.FileName());
            },
        .Load =
            [](const QByteArray& bytes) {
                TSlideShow show;
                AddMarkers(show.Objects);
                TSlideShowUndoModify step;
                // The new step serves to provide a file for the given bytes. The objects must be
                // the same three as in Save, since the step restores existing objects.
                step.CreateUndo(show.Objects, {});
                for (TSlideShowObject* object : show.Objects)
                    static_cast<TDummySlideShowObject*>(object)->Text = "neu";
                // Replaces what CreateUndo has just saved by the bytes under test, so this must
                // come after CreateUndo and before Execute.
                WriteFileBytes(step.FileName(), bytes);
                const bool restored = step.Execute(show);
                return TRead{Texts(show.Objects), !restored};
            },
        // The count of the record's path.
        .LengthAt = 0,
    },
    {
        .Reader = "SongList",
        .Save =
            [] {
                // Three lists of one song each are written one after another, which gives each
                // song its own chunk. A single load then gathers the songs of the whole stream
                // into one list.
                return WithHeader([](TQBFStreamWinTypes& stream) {
                    for (const QString& marker : Markers) {
                        TMusicPlayList songs;
                        songs.Add(marker);
                        songs.SaveToStream(stream);
                    }
                });
            },
        .Load =
            [](const QByteArray& bytes) {
                TMusicPlayList songs;
                const bool loaded =
                    FromHeader(bytes, [&](TQBFStreamWinTypes& stream) { return songs.LoadFromStream(stream); });
                QStringList names;
                for (int i = 0; i < songs.Count(); ++i)
                    names << songs.GetItem(i).Filename;
                return TRead{names, !loaded};
            },
    },
    {
        // A later record replaces an earlier one, so the last one is what a good file gives.
        .Reader = "TextEffectFile",
        .Save =
            [] {
                return WithHeader([](TQBFStreamWinTypes& stream) {
                    // Format and version are set before the first chunk is written, as the records
                    // are to follow the header that belongs to them.
                    stream.SetFormat(0x506);
                    stream.SetFileFormatVersion(0x100);
                    for (const QString& marker : Markers) {
                        TComplexVectorTextEffect effect;
                        effect.Name = marker;
                        stream.WriteChunk(0x100, [&] { return effect.SaveToStream(stream); });
                    }
                });
            },
        .Load =
            [](const QByteArray& bytes) {
                // The reader takes a file name, so the bytes go into a temporary file; the folder
                // must exist until loading is done.
                const TTempFolder folder;
                TComplexVectorTextEffect effect;
                const bool loaded = effect.LoadFromFile(folder.Write("drei.tfx", bytes));
                // There is just one name to report. A reader that gave up at the damage would
                // still show "eins", and so "drei" proves that it went on to the last chunk.
                return TRead{{effect.Name}, !loaded};
            },
        .Kept = {"drei"},
    },
    {
        .Reader = "ToolBoxPreset",
        .Save =
            [] {
                TToolBoxPreset preset;
                // The list is created here because a preset holds its objects by pointer and
                // AddMarkers needs an existing list.
                preset.Objects = std::make_unique<TSlideShowObjectList>();
                AddMarkers(*preset.Objects);
                return WithHeader([&](TQBFStreamWinTypes& stream) {
                    stream.SetFormat(SlideShowFileFormat);
                    stream.SetFileFormatVersion(SlideShowFileFormatVersion);
                    preset.SaveToQBFStream(stream);
                });
            },
        .Load =
            [](const QByteArray& bytes) {
                TToolBoxPreset preset;
                const bool loaded =
                    FromHeader(bytes, [&](TQBFStreamWinTypes& stream) { return preset.LoadFromQBFStream(stream); });
                // The preset may have no list after loading. An empty result then reports the
                // markers as lost, where using the pointer would crash.
                return TRead{preset.Objects ? Texts(*preset.Objects) : QStringList(), !loaded};
            },
    },
    {
        .Reader = "ViewLayout",
        .Save =
            [] {
                TViewManager manager;
                for (const QString& marker : Markers) {
                    auto* view = new TView;
                    // The view gets the manager as its owner, so there is no delete here. Its
                    // object name serves as the marker and is set before the view joins the
                    // manager.
                    view->SetOwner(&manager);
                    view->setObjectName(marker);
                    manager.Views.Add(view);
                    view->ManualDock(&manager, nullptr, alRight);
                }
                TMemoryStream memory;
                manager.SaveToStream(memory);
                return memory.Data();
            },
        .Load =
            [](const QByteArray& bytes) {
                TViewManager manager;
                // While loading, the manager asks for each view that the layout names and it does
                // not have. The view made here carries the requested name, so the names collected
                // below show which records were reached. The function refers to the local manager
                // and must not be used beyond its life.
                manager.OnNeedView = [&](TObject*, const QString&, const QString& name) {
                    auto* view = new TView;
                    view->SetOwner(&manager);
                    view->setObjectName(name);
                    return view;
                };
                TMemoryStream memory(bytes);
                const bool loaded = manager.LoadFromStream(memory);
                QStringList names;
                for (const TView* view : manager.Views)
                    names << view->Name();
                return TRead{names, !loaded};
            },
        .Damage = CutShort,
        // A view that cannot read its own record keeps its settings, and the layout goes on at the next chunk.
        .Fails = false,
    },
};

// The reader's name becomes part of the test's name. googletest accepts letters, digits and
// underscores there and demands that names differ, so a new case needs a unique name without
// spaces.
INSTANTIATE_TEST_SUITE_P(EveryReader, DamagedRecord, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Reader); });

}  // namespace
}  // namespace Lumora::Testing
