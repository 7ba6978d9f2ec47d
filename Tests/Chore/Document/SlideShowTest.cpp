/*
 * Saves, loads, damages and edits whole documents and compares them as bytes or as outlines. A
 * file is a header followed by chunks: property groups, a block chunk with an object count, that
 * many object records, and thumbnails keyed by path; a group's children follow its record as a
 * block of their own. Written, Block, Record and Chapter build such files by hand, so the loader
 * can be fed old, foreign or broken input that the saver would not produce. The last tests deal
 * with undo, interrupted saving, change notices, length, plugin groups and thumbnail requests.
 */
#include "Chore/Core/TimeToValue.h"
#include "Chore/Document/DummySlideShowObject.h"
#include "Chore/Document/EventActions.h"
#include "Chore/Document/GroupingObjects.h"
#include "Chore/Document/MusicProperties.h"
#include "Chore/Document/ObjectStream.h"
#include "Chore/Document/OptionsInterfaces.h"
#include "Chore/Document/SlideShowInfoProperties.h"
#include "Chore/Document/SlideShowLogoProperties.h"
#include "Chore/Document/SlideShowProperties.h"
#include "Chore/Document/SlideShowThumbnail.h"
#include "Tests/Support/Documents.h"
#include "Tests/Support/Testing.h"

#include <csignal>

namespace Lumora::Testing {
namespace {

using testing::ElementsAre;

/// Its thumbnail is a text.
class TThumbnailed : public TDummySlideShowObject, public IThumbnail {
    LUMORA_CLASS(TThumbnailed, TDummySlideShowObject)
public:
    // Stands for the picture; empty means that there is no thumbnail.
    QString Preview;

    bool HasThumbnail() const override { return !Preview.isEmpty(); }
    void FreeThumbnail() override { Preview.clear(); }
    bool SaveThumbnailToStream(TQBFStreamWinTypes& stream) const override
    {
        stream.WriteString(Preview);
        return true;
    }
    bool LoadThumbnailFromToStream(TQBFStreamWinTypes& stream) override
    {
        Preview = stream.ReadString();
        return true;
    }

    // From here on the interface is filled in with refusals, so a thumbnail comes solely from
    // Preview or from a stream.
    bool CanCreateThumbnailThreadSave() const override { return false; }
    std::optional<TBitmap> ThumbNail(int, int) override { return {}; }
    std::optional<TBitmap32> Thumbnail32(int, int) override { return {}; }
    void InvalidateThumbnail() override {}
    bool CreateThumbnail(const TThumbnailInfo&) override { return false; }
    bool IsThumbnailUpToDate(const TThumbnailInfo&) const override { return false; }
    bool ThumbnailCreated() const override { return false; }
    TThumbnailHelper* GetThumbnailHelper() override { return nullptr; }
};

class TUnsavable : public TSlideShowObject {
public:
    // Decides how saving ends and must be set before the object is saved, since calling an empty
    // std::function throws.
    std::function<bool()> OnSave;

    bool SaveToQBFStream(TQBFStreamWinTypes&) const override { return OnSave(); }
};

// Its class can be created, but reading its data fails, which separates a refused record from one
// of unknown class.
class TRefusing : public TSlideShowObject {
    LUMORA_CLASS(TRefusing, TSlideShowObject)
public:
    bool LoadFromQBFStream(TQBFStreamWinTypes&) override { return false; }
};

// Brings an additional settings group into documents that are constructed while the plugin is
// registered.
class TProgramOptionsPlugin : public TInterfacedPlugin, public ISlideShowOptions {
    LUMORA_CLASS(TProgramOptionsPlugin, TInterfacedPlugin)
public:
    const TClass* GetPropertiesClass() const override { return TExecuteProgramProperties::Class(); }
    QString SlideShowOptionsCategory() const override { return "Extras"; }
};

/// Names a class that is no settings group.
class TWrongOptionsPlugin : public TInterfacedPlugin, public ISlideShowOptions {
    LUMORA_CLASS(TWrongOptionsPlugin, TInterfacedPlugin)
public:
    // An object class where a settings class is expected; no group may result from it.
    const TClass* GetPropertiesClass() const override { return TDummySlideShowObject::Class(); }
    QString SlideShowOptionsCategory() const override { return "Falsch"; }
};

class Document : public testing::Test {
protected:
    // Declared first, so it is constructed before the two documents and destroyed after them.
    TRegistration m_classes{TDummySlideShowObject::Class(), TThumbnailed::Class()};
    TSlideShow m_show;
    TSlideShow m_loaded;
    TTempFolder m_folder;
};

/// A document as another program would write it.
QByteArray Written(const std::function<void(TQBFStreamWinTypes&)>& chunks, int version = 0x305, int format = 0x501)
{
    TMemoryStream memory;
    TQBFStreamWinTypes stream(memory, ssStreamCreate);
    stream.SetFormat(format);
    stream.SetFileFormatVersion(version);
    chunks(stream);
    // The header states the chunk count and total length, which are settled only after the last
    // chunk, so closing comes before the bytes are taken.
    stream.Close();
    return memory.Data();
}

// Announces how many object records follow on this level. Records in nested blocks are counted by
// their own block, not here.
void Block(TQBFStream& stream, int count)
{
    stream.WriteChunk(0x402, [&] { stream.WriteInteger(count); });
}

void Record(TQBFStream& stream, const QString& className, const QByteArray& data)
{
    stream.WriteChunk(0x401, [&] {
        stream.WriteString(className);
        // Goes to the underlying stream without a length prefix, so the data may be too short, too
        // long or malformed.
        stream.Stream().WriteBytes(data);
    });
}

// The leading 21 bytes of a new object's data. The last four belong to the events, and a later
// test cuts them off to put its own there.
const QByteArray NewPlayable = Hex("01 FFFFFFFF FFFFFFFF 00000000 00000000 00000000");

void Chapter(TQBFStream& stream, char name)
{
    // The name is one character long, hence the fixed length of 1 in front of it.
    Record(stream, "TContainerSlideShowObject", NewPlayable + Hex("01000000") + name);
}

// Gives the document nested and empty groups, an event with an action, a song with a volume curve
// and texts beyond Latin-1, so that round trips and damage reach many kinds of data.
void FillWithEverything(TSlideShow& show)
{
    AddObjects(show.Objects, "A G(B H()) C");
    auto& a = dynamic_cast<TDummySlideShowObject&>(*show.Objects.First());
    a.SetEnabled(false);
    a.SetDuration(1234);
    a.SetOffsetTime(56);
    a.SetKeywords("Łódź 東京");
    auto& event = a.CreateUsedEvents().AddNew<TSlideShowObjectEventObjectFinished>();
    event.CreateActions().AddNew<TExecuteProgramAction>().PropertiesAs<TExecuteProgramProperties>()->Target = "x";
    show.SlideShowProperties.SlideShowEnd = sseAskRepeat;
    show.InfoProperties.Title = "Łódź";
    show.InfoProperties.Thumbnail = "JFIF";
    show.LogoProperties.Filename = "Bilder\\Łódź.jpg";
    show.ThumbnailProperties.Width = 200;
    TMusicPlayListItem& song = show.MusicProperties.PlayList.Add("Łódź.ogg");
    song.PauseBefore = 700;
    // Creates the volume curve that the next line dereferences.
    song.CreateVolumes();
    song.Volumes->AddKey(500, 99);
}

TEST_F(Document, BlockIsExactToTheByte)
{
    AddObjects(m_show.Objects, "G(B)");
    TMemoryStream memory;
    ASSERT_TRUE(m_show.Objects.SaveToStream(memory));
    // Chunk sizes include the 12 bytes of tag, id and size, so a block is 12 + 4 = 0x10. Both
    // records come to 0x43, or 67: the chapter is 12 + 4 + 25 + 21 + 5, the placeholder 12 + 4 +
    // 21 + 21 + 9.
    const QByteArray blockOfOne = "CHNK" + Hex("02040000 10000000 01000000");
    EXPECT_EQ(memory.Data(), blockOfOne + "CHNK" + Hex("01040000 43000000 19000000") + "TContainerSlideShowObject"
                                 + NewPlayable + Hex("01000000 47") + blockOfOne + "CHNK"
                                 + Hex("01040000 43000000 15000000") + "TDummySlideShowObject" + NewPlayable
                                 + Hex("09000000 01000000 42"));
}

TEST_F(Document, ListFileAndRecordStreamsHoldNothingElse)
{
    AddObjects(m_show.Objects, "B");
    const QByteArray record = Hex("15000000") + "TDummySlideShowObject" + NewPlayable + Hex("09000000 01000000 42");
    const QString name = m_folder.Path("b.qsx");
    ASSERT_TRUE(m_show.Objects.SaveToFile(name));
    // The header takes 32 bytes and the total of 0x73, or 115, is 32 + 16 + 67. The 2 at offset 16
    // is the number of chunks.
    EXPECT_EQ(ReadFileBytes(name), "QBFM" + Hex("73000000 02000100 01050000 02000000 05030000 7300000000000000")
                                       + "CHNK" + Hex("02040000 10000000 01000000") + "CHNK" + Hex("01040000 43000000")
                                       + record);
    // Loading a list appends to it, so the second load yields a second B.
    EXPECT_TRUE(m_loaded.Objects.LoadFromFile(name) && m_loaded.Objects.LoadFromFile(name));
    EXPECT_EQ(Outline(m_loaded.Objects), "B B");

    TMemoryStream memory;
    ASSERT_TRUE(SaveSlideShowObjectToStream(*m_show.Objects.First(), memory));
    EXPECT_EQ(memory.Data(), record);
    // Writing left the position at the end; reading has to start at the record again.
    memory.SetPosition(0);
    // The loaded object is a temporary that lives until the end of this statement, long enough for
    // Outline to read it.
    EXPECT_EQ(Outline(TSlideShowObjectRefList{LoadSlideShowObjectFromStream(memory).get()}), "B");
    TMemoryStream unknown(Hex("08000000") + "TNichtDa" + NewPlayable);
    EXPECT_EQ(LoadSlideShowObjectFromStream(unknown), nullptr);
}

TEST_F(Document, EmptyOneHoldsItsGroupsInOrder)
{
    m_show.HasEncryptedFiles = true;
    TMemoryStream memory(SavedBytes(m_show));
    TQBFStream stream(memory, ssStreamOpenRead);
    QStringList chunks;
    stream.ReadChunks([&](const TQBFChunkHeader& chunk) {
        // A group chunk starts with its class name, which tells the groups apart as they share one
        // id. Other chunks are noted by their id in hex.
        chunks << (chunk.Id == 0x410 ? stream.ReadString() : QString::number(chunk.Id, 16));
    });
    EXPECT_EQ(stream.Header.Format, 0x501);
    EXPECT_EQ(stream.Header.FileFormatVersion, 0x305);
    EXPECT_THAT(chunks, ElementsAre("404", "TSlideShowProperties", "TMusicProperties", "TThumbnailProperties",
                                    "TSlideShowLogoProperties", "TSlideShowInfoProperties",
                                    "TStandardSlideShowPlayerProperties", "402"));
    // The marker chunk 404 changes the result but does not make loading fail.
    EXPECT_EQ(m_loaded.LoadFromStream(memory), sslrOkEncryptedFiles);
    EXPECT_TRUE(m_loaded.HasEncryptedFiles);
}

TEST_F(Document, MarkerAndThumbnailChunksAreExactToTheByte)
{
    m_show.HasEncryptedFiles = true;
    m_show.Objects.AddNew<TThumbnailed>().Preview = "1";
    m_show.Objects.AddNew<TContainerSlideShowObject>().CreateCollection().AddNew<TThumbnailed>().Preview = "2";
    m_show.Objects.AddNew<TThumbnailed>().Preview = "3";
    const QByteArray bytes = SavedBytes(m_show);
    // The marker has no content, so its size is just the 12 header bytes, and it comes straight
    // after the file header.
    EXPECT_EQ(bytes.mid(TQBFHeader::StoredSize, 12), "CHNK" + Hex("04040000 0C000000"));
    // In pre-order, each with its path before its data.
    EXPECT_TRUE(bytes.endsWith("CHNK" + Hex("03040000 19000000 01000000 00000000 01000000") + "1" + "CHNK"
                               + Hex("03040000 1D000000 02000000 01000000 00000000 01000000") + "2" + "CHNK"
                               + Hex("03040000 19000000 01000000 02000000 01000000") + "3"))
        << bytes.right(90).toHex(' ').constData();
}

TEST_F(Document, LoadingAndCloningKeepEveryByte)
{
    FillWithEverything(m_show);
    const QString name = m_folder.Path("Łódź.qsx");
    // Saving writes the file without making it the document's own: the Modified flag stays set.
    ASSERT_TRUE(m_show.SaveToFile(name));
    EXPECT_EQ(m_show.FileName(), "");
    EXPECT_TRUE(m_show.Modified());

    ASSERT_EQ(m_loaded.LoadFromFile(name), sslrOk);
    // Saving the loaded document again must give the same file, which also covers values that are
    // not compared one by one below.
    EXPECT_EQ(SavedBytes(m_loaded), ReadFileBytes(name));
    EXPECT_EQ(m_loaded.InfoProperties.Title, "Łódź");
    EXPECT_EQ(dynamic_cast<IKeywords&>(*m_loaded.Objects.First()).GetKeywords(), "Łódź 東京");
    EXPECT_EQ(m_loaded.LogoProperties.Filename, "Bilder\\Łódź.jpg");
    EXPECT_FALSE(m_loaded.Modified());
    // Loading is no change to show, so it leaves no queued updates behind.
    EXPECT_EQ(m_loaded.UpdateList.Count(), 0);

    const auto clone = m_loaded.Clone();
    EXPECT_EQ(SavedBytes(*clone), ReadFileBytes(name));
    EXPECT_EQ(clone->FileName(), name);
    // References back to the document must lead to the clone; otherwise its parts would depend on
    // the life of the original.
    EXPECT_EQ(clone->MusicProperties.SlideShow, clone.get());
    EXPECT_EQ(Named(clone->Objects, "B").FindOwnerSlideShow(), clone.get());
    EXPECT_FALSE(clone->Modified() || m_loaded.Modified());
}

TEST_F(Document, OlderVersionsLackNamesAndTexts)
{
    // The parallel group is not among the fixture's classes and would be dropped with its children
    // without this.
    const TRegistration parallel{TParallelSlideShowObject::Class()};
    const std::pair<int, const char*> cases[] = {{0x300, "[] "}, {0x302, "[] "}, {0x303, "P[] "}, {0x304, "P[] "}};
    for (const auto& [version, expected] : cases) {
        // Groups carry a name from 0x303 on. The placeholder's text is missing in each version
        // listed, so loading must not expect it and leaves it empty.
        const QByteArray name = version > 0x302 ? Hex("01000000 50") : QByteArray();
        const auto chunks = [&](TQBFStream& stream) {
            Block(stream, 2);
            Record(stream, "TParallelSlideShowObject", NewPlayable + name);
            // The group's own empty block has to follow its record directly, before the next
            // record of the outer block.
            Block(stream, 0);
            Record(stream, "TDummySlideShowObject", NewPlayable);
        };
        TSlideShow show;
        EXPECT_EQ(LoadBytes(show, Written(chunks, version)), sslrOk);
        EXPECT_EQ(Outline(show.Objects), expected);
    }
}

TEST_F(Document, OtherFilesAreRefused)
{
    const auto empty = [](TQBFStream& stream) { Block(stream, 0); };
    // A file without any chunk is a valid document but no object list. Version 0x2FF lies just
    // below 0x300, the oldest version accepted above, and has a result of its own; a different
    // format number is a plain error.
    const std::tuple<QByteArray, TSlideShowLoadResult, bool> cases[] = {
        {Written(empty), sslrOk, true},
        {Written([](TQBFStream&) {}), sslrOk, false},
        {Written(empty, 0x2FF), sslrOldVersion, false},
        {Written(empty, 0x305, 0x504), sslrError, false},
        {"Dies ist keine Lumora, sondern ein Brief.", sslrError, false},
    };
    for (const auto& [bytes, result, isObjectList] : cases) {
        TSlideShow show;
        const QString name = m_folder.Write("a.qsx", bytes);
        EXPECT_EQ(show.LoadFromFile(name), result);
        // The document takes on the file name only when loading succeeds.
        EXPECT_EQ(show.FileName(), result == sslrOk ? name : "");
        EXPECT_EQ(show.Objects.LoadFromFile(name), isObjectList);
    }
    EXPECT_EQ(m_show.LoadFromFile(m_folder.Path("missing.qsx")), sslrError);
}

TEST_F(Document, UnknownGroupGoesWithItsChildrenAndThumbnailsStillFindTheirObjects)
{
    AddObjects(m_show.Objects, "A P[B Q[C]]");
    // Saved with the path {1, 2} below P. P's class is not registered here, so the whole group
    // vanishes and this thumbnail has no object to go to.
    Named(m_show.Objects, "P").ChildList()->AddNew<TThumbnailed>().Preview = "lost";
    auto& d = m_show.Objects.AddNew<TThumbnailed>();
    d.Text = "D";
    d.Preview = "kept";

    // Loading adds to what is there. D was saved as {2}, a position that counts the dropped P and
    // knows nothing of X, so paths have to be matched to the objects as they stood in the file.
    AddObjects(m_loaded.Objects, "X");
    EXPECT_EQ(LoadBytes(m_loaded, SavedBytes(m_show)), sslrOk);
    EXPECT_EQ(Outline(m_loaded.Objects), "X A D");
    // A reference to the object's own field, so the effect of StripThumbnails shows without
    // another lookup.
    const QString& preview = dynamic_cast<TThumbnailed&>(*m_loaded.Objects.Last()).Preview;
    EXPECT_EQ(preview, "kept");
    m_loaded.StripThumbnails();
    EXPECT_EQ(preview, "");
}

TEST_F(Document, ForeignDataIsPassedOver)
{
    const TRegistration refusing{TRefusing::Class()};
    const QByteArray bytes = Written([](TQBFStream& stream) {
        stream.WriteChunk(0x410, [&] { stream.WriteString(u"TUnknownProperties"); });
        // Five counts A, TBeepAction, B, TRefusing and C. The 0x777 chunk in between is no record,
        // and X belongs to the block below.
        Block(stream, 5);
        Chapter(stream, 'A');
        stream.WriteChunk(0x777, [&] { stream.WriteInteger(1); });
        Record(stream, "TBeepAction", {});
        // The text block gives its size as 11, though length and text need 9; the two extra bytes
        // are skipped.
        Record(stream, "TDummySlideShowObject", NewPlayable + Hex("0B000000 01000000 42 FFFF"));
        // This block follows a placeholder, which cannot hold children, so X is read and
        // discarded.
        Block(stream, 1);
        Chapter(stream, 'X');
        Record(stream, "TRefusing", {});
        Chapter(stream, 'C');
        stream.WriteChunk(0x404, [] {});
    });
    EXPECT_EQ(LoadBytes(m_loaded, bytes), sslrOkEncryptedFiles);
    // TBeepAction is no slide show object and leaves no entry, but the object that refused its
    // data stays, shown as "?".
    EXPECT_EQ(Outline(m_loaded.Objects), "A B ? C");
}

TEST_F(Document, BlockReaderInsertsCountsAndLimits)
{
    AddObjects(m_show.Objects, "A G(B C)");
    TMemoryStream memory;
    ASSERT_TRUE(m_show.Objects.SaveToStream(memory));

    // The limit, the expected return value and the outline; -1 sets no limit. The returned number
    // includes nested objects, so A, G, B and C make 4.
    const std::tuple<int, int, const char*> cases[] = {{-1, 4, "X A G(B C) Y"}, {1, 1, "X A Y"}, {0, 0, "X Y"}};
    for (const auto& [maxCount, kept, expected] : cases) {
        TSlideShow show;
        AddObjects(show.Objects, "X Y");
        memory.SetPosition(0);
        int chunkCount = 0;
        EXPECT_EQ(show.Objects.LoadFromStream(memory, 0, 1, true, true, true, chunkCount, maxCount), kept);
        // The same in each case: A, G, the inner block, B and C follow the leading block chunk and
        // are read even when the limit keeps their objects out.
        EXPECT_EQ(chunkCount, 5);
        EXPECT_EQ(Outline(show.Objects), expected);
        // An undo step exists only if something was inserted, and it removes the inserted objects
        // together.
        EXPECT_EQ(show.UndoList.ExecuteUndoStep(), kept > 0);
        EXPECT_EQ(Outline(show.Objects), "X Y");
    }

    // Without its last byte C's record is incomplete. The negative result reports that, while the
    // objects read before it stay in the list.
    TMemoryStream cut(memory.Data().chopped(1));
    int chunkCount = 0;
    EXPECT_LT(m_loaded.Objects.LoadFromStream(cut, 0, -1, false, false, false, chunkCount, -1), 0);
    EXPECT_EQ(Outline(m_loaded.Objects), "A G(B)");
}

TEST_F(Document, DamageIsAnError)
{
    FillWithEverything(m_show);
    const QByteArray whole = SavedBytes(m_show);
    // Each shorter prefix must be refused, from the empty file to the one lacking a single byte.
    for (qsizetype size = 0; size < whole.size(); ++size) {
        TSlideShow show;
        ASSERT_EQ(LoadBytes(show, whole.left(size)), sslrError) << size;
    }
    for (qsizetype i = 0; i < whole.size(); ++i) {
        QByteArray bytes = whole;
        bytes[i] = char(~bytes[i]);
        TSlideShow show;
        const TSlideShowLoadResult result = LoadBytes(show, bytes);
        // A flipped byte may merely alter a value and still load, but one that spoils the start of
        // a chunk tag has to be noticed.
        ASSERT_TRUE(result == sslrError || whole.mid(i, 4) != "CHNK") << i;
        // Whatever was loaded from damaged bytes must still be measurable and savable without a
        // crash; the results themselves do not matter.
        show.GetSlideshowLength();
        SavedBytes(show);
    }
    // One record follows the block, so 1 is the only right count. With 0 the record is surplus,
    // and MaxInt must not lead to a huge reservation or an endless wait for records.
    for (const int count : {-1, 0, 2, MaxInt}) {
        const auto chunks = [count](TQBFStream& stream) {
            Block(stream, count);
            Chapter(stream, 'A');
        };
        EXPECT_EQ(LoadBytes(m_loaded, Written(chunks)), sslrError) << count;
    }
}

TEST_F(Document, DamageInsideARecordIsAnErrorThoughLoadingGoesOn)
{
    // Leaves off the last four bytes, so the final two records can supply an event count and event
    // of their own.
    const QByteArray beforeEvents = NewPlayable.chopped(4);
    const QByteArray noText = Hex("08000000 00000000");
    const QByteArray timer = Hex("1A000000") + "TSlideShowObjectEventTimer";
    // In turn: a single byte; no text block; a block size of 3, below its own four bytes; text
    // lengths of the largest integer, of -1, and of 2 with no characters; a block size of 12 where
    // 8 bytes exist; an event count of -1; and a timer event of 38 bytes, 4 + 4 + 26 + 4, which
    // leaves only four for its data.
    const QByteArray records[] = {
        Hex("00"),
        NewPlayable,
        NewPlayable + Hex("03000000"),
        NewPlayable + Hex("08000000 FFFFFF7F"),
        NewPlayable + Hex("08000000 FFFFFFFF"),
        NewPlayable + Hex("08000000 02000000"),
        NewPlayable + Hex("0C000000 00000000"),
        beforeEvents + Hex("FFFFFFFF") + noText,
        beforeEvents + Hex("01000000 26000000") + timer + Hex("00000000") + noText,
    };
    for (const QByteArray& record : records) {
        const QByteArray bytes = Written([&](TQBFStream& stream) {
            Block(stream, 2);
            Record(stream, "TDummySlideShowObject", record);
            Chapter(stream, 'C');
        });
        SCOPED_TRACE(record.toHex().constData());
        TSlideShow show;
        EXPECT_EQ(LoadBytes(show, bytes), sslrError);
        // The damaged object keeps its place and C is still read after it; the error is reported
        // in the result instead of ending the load.
        EXPECT_EQ(show.Objects.Count(), 2);

        // The list reader expects the block at the current position, so the file header is cut
        // away.
        TMemoryStream block(bytes.sliced(TQBFHeader::StoredSize));
        int chunkCount = 0;
        EXPECT_LT(show.Objects.LoadFromStream(block, 0, -1, false, false, false, chunkCount, -1), 0);
    }

    // A known group whose data is missing is an error, unlike a group of unknown class, which is
    // passed over.
    const auto cutGroup = [](TQBFStream& stream) {
        stream.WriteChunk(0x410, [&] { stream.WriteString(u"TSlideShowLogoProperties"); });
        Block(stream, 0);
    };
    EXPECT_EQ(LoadBytes(m_loaded, Written(cutGroup)), sslrError);

    constexpr int ChunkCountPosition = 16;
    QByteArray undercounted = SavedBytes(m_show);
    // Lowers the low byte of the header's chunk count, so the file holds one chunk more than
    // announced.
    --undercounted[ChunkCountPosition];
    EXPECT_EQ(LoadBytes(m_loaded, undercounted), sslrError);
}

TEST_F(Document, ChunksBehindTheCountedOnesAreAnError)
{
    constexpr int ChunkCountPosition = 16;
    auto& thumbnailed = m_show.Objects.AddNew<TThumbnailed>();
    thumbnailed.Preview = "klein";
    // A settings group may also come after the objects. Both files thus load when the count is
    // right, and their last chunks, a thumbnail and a group, are of different kinds.
    const QByteArray groupsBehindTheBlock = Written([](TQBFStreamWinTypes& stream) {
        Block(stream, 1);
        Chapter(stream, 'A');
        const TSlideShowLogoProperties logo;
        stream.WriteChunk(0x410, [&] {
            stream.WriteString(logo.ClassName());
            logo.SaveToQBFStream(stream);
        });
    });
    for (QByteArray bytes : {SavedBytes(m_show), groupsBehindTheBlock}) {
        // Shows that the untouched bytes load, so the error below can come only from the lowered
        // count.
        ASSERT_EQ(LoadBytes(m_loaded, bytes), sslrOk);
        --bytes[ChunkCountPosition];
        EXPECT_EQ(LoadBytes(m_loaded, bytes), sslrError);
    }
}

TEST_F(Document, UndoBringsThumbnailsBack)
{
    auto& first = m_show.Objects.AddNew<TThumbnailed>();
    auto& second = m_show.Objects.AddNew<TThumbnailed>();
    first.Preview = "first";
    second.Preview = "second";
    const QByteArray saved = SavedBytes(m_show);

    // The state is recorded before the thumbnail is freed; recorded afterwards, there would be
    // nothing to bring back.
    m_show.UndoList.CreateUndo(second, {}, utModified);
    second.FreeThumbnail();
    // The objects are passed in reverse order, yet undo must restore them in document order or the
    // saved bytes would differ.
    m_show.UndoList.CreateUndo(TSlideShowObjectRefList{&second, &first}, {}, utDeleted);
    m_show.Objects.Clear();

    // The first step restores the deleted objects, with the second one still lacking its
    // thumbnail; the next step returns that thumbnail.
    EXPECT_TRUE(m_show.UndoList.ExecuteUndoStep() && m_show.UndoList.ExecuteUndoStep());
    EXPECT_EQ(SavedBytes(m_show), saved);
}

TEST_F(Document, NestingIsLimited)
{
    // Each block holds one chapter and the next block becomes that chapter's child list, so depth
    // grows by one per round.
    const auto nested = [](int depth) {
        return Written([depth](TQBFStream& stream) {
            for (int i = 0; i < depth; ++i) {
                Block(stream, 1);
                Chapter(stream, 'G');
            }
        });
    };
    EXPECT_EQ(LoadBytes(m_show, nested(MaxObjectNesting)), sslrOk);
    // Must end in an error result and not exhaust the call stack.
    EXPECT_EQ(LoadBytes(m_loaded, nested(100'000)), sslrError);

    // What could not be loaded again is not saved.
    AddObjects(dynamic_cast<ICollection&>(*m_show.Objects.LastRecursive()).CreateCollection(), "G(A)");
    // The deepest chapter of a tree already at the limit received a further group with a child, so
    // saving is refused.
    EXPECT_FALSE(m_show.SaveToFile(m_folder.Path("deep.qsx")));
}

TEST_F(Document, FailedSaveLeavesTheOldFile)
{
    const QString name = m_folder.Write("a.qsx", "old");
    {
        // The space limit ends with the enclosing braces, so the saves after them fail for their
        // own reason.
        const TFullDisk disk(100);
        EXPECT_FALSE(m_show.SaveToFile(name));
    }
    auto& object = m_show.Objects.AddNew<TUnsavable>();
    object.OnSave = [] { return false; };
    EXPECT_FALSE(m_show.SaveToFile(name));
    EXPECT_FALSE(m_show.Objects.SaveToFile(name));
    // The signal cannot be caught, so the process ends in the middle of saving with no chance to
    // clean up. EXPECT_EXIT runs the statement in a child process, and the old file must be intact
    // even then.
    object.OnSave = [] { return std::raise(SIGKILL) == 0; };
    EXPECT_EXIT(m_show.SaveToFile(name), testing::KilledBySignal(SIGKILL), "");

    EXPECT_EQ(ReadFileBytes(name), "old");
}

TEST_F(Document, ChangesAreQueuedOutsideBatches)
{
    AddObjects(m_show.Objects, "A G(B)");
    QString fired;
    m_show.OnSetModified = [&](TObject*) { fired += "set "; };
    m_show.OnModifiedChanged = [&](TObject*) { fired += "modified "; };
    m_show.OnChange = [&](TObject*) { fired += "change "; };

    // Has no matching BeginUpdate and must not upset the nesting, or the batch that follows would
    // not count as one.
    m_show.EndUpdate();
    m_show.BeginUpdate();
    m_show.Objects.First()->SetEnabled(false);
    m_show.CallOnModified();
    m_show.EndUpdate();
    // Inside the batch the document becomes modified, but no change is queued and OnChange does
    // not fire.
    EXPECT_EQ(fired, "set modified ");
    EXPECT_EQ(m_show.UpdateList.Count(), 0);

    Named(m_show.Objects, "B").Change({uimContentChanged}, &m_loaded);
    // Outside a batch the change is queued and OnChange fires. OnModifiedChanged stays silent
    // because the document was modified already.
    EXPECT_EQ(fired, "set modified set change ");
    // Destroys B while its update is still queued. The item keeps the path recorded at the time of
    // the change, and its object pointer turns null instead of dangling.
    m_show.Objects.Clear();
    const TUpdateItem item = m_show.UpdateList.GetItems(0);
    EXPECT_EQ(item.Path, TPath({1, 0}));
    EXPECT_EQ(item.More, TUpdateItemMoreInfo{uimContentChanged});
    EXPECT_EQ(item.Sender.get(), &m_loaded);
    EXPECT_EQ(item.SlideShowObject.get(), nullptr);
}

TEST_F(Document, LengthIncludesTheMusicsFadeOut)
{
    AddObjects(m_show.Objects, "A G(B C) D");
    m_show.Objects.Last()->SetEnabled(false);
    // A, B and C count 5000 each and the disabled D nothing. The song below adds 2000 for its
    // fade-out.
    EXPECT_EQ(m_show.GetSlideshowLength(), 15000);
    m_show.MusicProperties.PlayList.Add("a.ogg");
    EXPECT_EQ(m_show.GetSlideshowLength(), 17000);
}

TEST_F(Document, PluginsAddGroupsToNewDocuments)
{
    // Registered before the next document is constructed, since groups are set up then; the
    // fixture's documents are older and lack the additional one.
    const TRegistration plugin{TWrongOptionsPlugin::Class(), TProgramOptionsPlugin::Class()};
    TSlideShow extended;
    const int usual = m_show.PropertiesList.GetCount();
    // One more and not two: the plugin that names an object class contributes nothing.
    ASSERT_EQ(extended.PropertiesList.GetCount(), usual + 1);
    EXPECT_EQ(extended.PropertiesList.GetListItem(usual).Category, "Extras");
    extended.PropertiesList.GetProperties<TExecuteProgramProperties>()->Target = "x";

    // The receiving document does not have the group, so loading skips it without an error and
    // does not add it.
    EXPECT_EQ(LoadBytes(m_loaded, SavedBytes(extended)), sslrOk);
    EXPECT_EQ(m_loaded.PropertiesList.GetCount(), usual);
    // Assign, in contrast, carries the additional group over, so both documents save to the same
    // bytes.
    m_show.Assign(extended);
    EXPECT_EQ(SavedBytes(m_show), SavedBytes(extended));
}

TEST_F(Document, ThumbnailRequestHoldsACopyOfTheSettings)
{
    m_show.SetFilename("/shows/a.qsx");
    m_show.ThumbnailProperties.Width = 200;
    TSlideShowThumbnailInfo request;
    EXPECT_TRUE(request.Init(m_show.Objects.AddNew<TDummySlideShowObject>()));
    // Changed after Init; the request must keep 200, as it holds its own settings and not a
    // reference to the document's.
    m_show.ThumbnailProperties.Width = 300;
    EXPECT_EQ(request.SlideShowFilename, "/shows/a.qsx");
    EXPECT_EQ(request.ThumbnailProperties->Width, 200);

    // An object outside any document gives Init nothing to copy. It fails and resets the request,
    // so the width is the default 120 and not the earlier 200.
    EXPECT_FALSE(request.Init(TDummySlideShowObject()));
    EXPECT_EQ(request.SlideShowFilename, "");
    EXPECT_EQ(request.ThumbnailProperties->Width, 120);
}

}  // namespace
}  // namespace Lumora::Testing
