/*
 * Pins the stored format byte by byte and checks how reading copes with damage. Stored runs a
 * writer against memory and returns the bytes, and Reader opens such bytes again, so most tests
 * compare with a literal and read it back. A file is a 32 byte header followed by chunks, and a
 * chunk may hold sub-chunks whose length counts its own four bytes. Writers must be closed before
 * their bytes are complete. Embedded and partial streams are windows on a parent and must stay
 * within their bounds.
 */
#include "Chore/Core/PartialStream.h"
#include "Chore/Core/QBFStreamWinTypes.h"
#include "Tests/Support/Testing.h"

namespace Lumora::Testing {
namespace {

using testing::StrEq;
using testing::ThrowsMessage;

// Closes the stream before taking the bytes, since Close ends sub-chunks that are still open. The
// default status writes no file header.
QByteArray Stored(const std::function<void(TQBFStreamWinTypes&)>& write, TStreamStatus status = ssSimpleStream)
{
    TMemoryStream memory;
    TQBFStreamWinTypes stream(memory, status);
    write(stream);
    stream.Close();
    return memory.Data();
}

// Hands the memory to the returned stream, which owns it. The default status expects bare values;
// ssStreamOpenRead expects a header first.
TQBFStreamWinTypes Reader(const QByteArray& bytes, TStreamStatus status = ssSimpleStreamReadOnly)
{
    return {std::make_unique<TMemoryStream>(bytes), status};
}

TEST(QBFStream, EmptyFileIsItsHeader)
{
    const TTempFolder folder;
    TQBFFile(folder.Path("a"), ssStreamCreate).Close();
    // The header is 32 bytes (20) long. Its size stands twice, in 32 bits near the front and in 64
    // bits at the end.
    EXPECT_EQ(ReadFileBytes(folder.Path("a")),
              "QBFM" + Hex("20000000 02000100 00000000 00000000 00000000 2000000000000000"));
}

TEST(QBFStream, AFileIsExtendedBehindItsChunks)
{
    const TTempFolder folder;
    const QString name = folder.Path("a");
    {
        TQBFFile file(name, ssStreamCreate);
        file.SetFormat(0x505);
        file.SetFileFormatVersion(0x101);
        file.WriteChunk(7, [&] { file.WriteByte(1); });
        file.Close();
    }
    {
        TQBFFile file(name, ssStreamOpenWrite);
        EXPECT_EQ(file.GetStreamPosition(), 32);
        // Opening leaves the position at 32, just behind the header, where a new chunk would
        // overwrite the first one.
        file.GotoEnd();
        file.WriteChunk(8, [&] { file.WriteByte(2); });
        // Brings size and chunk count up to date without moving the position: 32 + 13 + 13 = 58
        // (3A).
        file.WriteHeader();
        EXPECT_EQ(file.GetStreamPosition(), 58);
        file.Close();
    }
    EXPECT_EQ(ReadFileBytes(name), "QBFM" + Hex("3A000000 02000100 05050000 02000000 01010000 3A00000000000000")
                                       + "CHNK" + Hex("07000000 0D000000 01") + "CHNK" + Hex("08000000 0D000000 02"));
}

TEST(QBFStream, OldHeaderHasNoSize64)
{
    // This header carries 01000100 where new ones carry 02000100. Its last eight bytes are
    // therefore ignored and the 32 bit size E8030000, 1000, is used.
    const QByteArray old = "QBFM" + Hex("E8030000 01000100 01050000 00000000 00030000 FFFFFFFFFFFFFFFF");
    EXPECT_EQ(Reader(old, ssStreamOpenRead).Header.Size64, 1000);
}

TEST(QBFStream, ValuesAreExactToTheByte)
{
    TFont font{.Name = "Arial", .Color = clRed, .Style = {fsBold, fsUnderline}};
    font.SetSize(12);
    // "ä€" fits Windows-1252 and takes two bytes. "Ł" does not, so it is stored as UTF-8 behind a
    // byte order mark, five bytes in all. Wide strings count UTF-16 units instead of bytes. The
    // font's fields take 18 bytes: its second length is 4 + 18 = 22 (16), and the first, also 22,
    // covers what follows it. A missing font is just FFFFFFFF.
    const QByteArray bytes = Hex("01 3412 FEFFFFFF 0000C03F 0000000000000080FF3F 02000000 E480 05000000 EFBBBFC581"
                                 "01000000 4101 16000000 16000000 FF000000 05000000 417269616C 0C000000 05 FFFFFFFF");
    EXPECT_EQ(bytes, Stored([&](TQBFStreamWinTypes& out) {
                  out.WriteBool(true);
                  out.WriteWord(0x1234);
                  out.WriteInteger(-2);
                  out.WriteSingle(1.5f);
                  out.WriteExtended(1);
                  out.WriteString(u"ä€");
                  out.WriteString(u"Ł");
                  out.WriteWidestring(u"Ł");
                  out.WriteTFont(font);
                  out.WriteTFont(std::nullopt);
              }));

    // The bytes carry no type marks, so reading must follow the order of writing exactly.
    auto in = Reader(bytes);
    EXPECT_TRUE(in.ReadBool());
    EXPECT_EQ(in.ReadWord(), 0x1234);
    EXPECT_EQ(in.ReadInteger(), -2);
    EXPECT_EQ(in.ReadSingle(), 1.5f);
    EXPECT_EQ(in.ReadExtended(), 1);
    EXPECT_EQ(in.ReadString(), "ä€");
    EXPECT_EQ(in.ReadString(), "Ł");
    EXPECT_EQ(in.ReadWidestring(), "Ł");
    EXPECT_EQ(in.ReadTFont(), font);
    EXPECT_EQ(in.ReadTFont(), std::nullopt);
    EXPECT_TRUE(in.Eof());
}

TEST(QBFStream, RectanglesStoreLeftTopRightBottom)
{
    const TRect rect{1, -2, 0x30405, 4};
    const TDoubleRect placement{0.5, -1, 2, 0.25};
    const QByteArray bytes = Hex("01000000 FEFFFFFF 05040300 04000000"
                                 "000000000000E03F 000000000000F0BF 0000000000000040 000000000000D03F");
    EXPECT_EQ(bytes, Stored([&](TQBFStreamWinTypes& out) {
                  out.WriteTRect(rect);
                  out.WriteTDoubleRect(placement);
              }));
    auto in = Reader(bytes);
    EXPECT_EQ(in.ReadTRect(), rect);
    const TDoubleRect read = in.ReadTDoubleRect();
    EXPECT_EQ(std::tuple(read.Left, read.Top, read.Right, read.Bottom), std::tuple(0.5, -1.0, 2.0, 0.25));
    EXPECT_TRUE(in.Eof());
}

TEST(QBFStream, OpenSubChunksAreClosedAndUnreadFieldsSkipped)
{
    const QByteArray bytes = Stored([](TQBFStream& out) {
        out.BeginSubChunk();
        out.WriteSubChunk([&] { out.WriteWord(1); });
        // Neither this sub-chunk nor the outer one is ended here. Close does it and fills in the
        // lengths: 4 for the empty one and 4 + 6 + 4 = 14 (0E) for the outer.
        out.BeginSubChunk();
    });
    ASSERT_EQ(bytes, Hex("0E000000 06000000 0100 04000000"));

    auto in = Reader(bytes);
    in.ReadSubChunk([&] {
        // Reads one of the two bytes; the other is skipped when the sub-chunk ends.
        EXPECT_EQ(in.ReadSubChunk([&] { return in.ReadByte(); }), 1);
        // The stored length 4 covers only itself, so the content length is 0.
        EXPECT_EQ(in.BeginReadSubChunk(), 0);
        EXPECT_TRUE(in.SubChunkEnd());
        in.SkipSubChunk();
    });
    // No sub-chunk is open any more, so there is no end to be at, although all bytes are used up.
    EXPECT_FALSE(in.SubChunkEnd());
}

TEST(QBFStream, DamageIsAlwaysAnError)
{
    const QByteArray good =
        Stored([](TQBFStream& out) { out.WriteChunk(7, [&] { out.WriteSubChunk([&] { out.WriteString(u"abc"); }); }); },
               ssStreamCreate);
    const auto load = [](const QByteArray& bytes) {
        auto in = Reader(bytes, ssStreamOpenRead);
        in.ReadChunks([&](const TQBFChunkHeader&) { in.ReadSubChunk([&] { in.ReadString(); }); });
    };
    // The chunk is 12 + 11 = 23 bytes (17) and the sub-chunk 4 + 4 + 3 = 11 (0B). Counted from the
    // file's start, the chunk length is at 40, the sub-chunk length at 44 and the string length at
    // 48.
    ASSERT_EQ(good.mid(32), "CHNK" + Hex("07000000 17000000 0B000000 03000000 616263"));
    // The undamaged bytes must load, or the failures below would prove nothing.
    load(good);

    for (int size = 0; size < good.size(); ++size)
        EXPECT_THROW(load(good.left(size)), Exception) << "cut at " << size;
    for (const int field : {40, 44}) {
        // 16 is one less than the right chunk length and 0A one less than the right sub-chunk
        // length. The last two are the largest and the most negative 32 bit number.
        for (const char* length : {"00000000", "03000000", "0A000000", "16000000", "FFFFFF7F", "00000080"})
            EXPECT_THROW(load(QByteArray(good).replace(field, 4, Hex(length))), EQBFError) << field << ": " << length;
    }
    EXPECT_THROW(load(QByteArray(good).replace(48, 4, Hex("FFFFFF7F"))), EQBFError);
    EXPECT_THAT([&] { load("X" + good.mid(1)); }, ThrowsMessage<EQBFError>(StrEq("Keine QBF-Datei!")));
    EXPECT_THAT([&] { load(QByteArray(good).replace("CHNK", "CHNX")); },
                ThrowsMessage<EQBFError>(StrEq("Falscher Chunkheader!")));
    EXPECT_THROW(Reader(Hex("FFFFFFFF")).ReadWidestring(), EQBFError);
    // The name claims 9 bytes, but the font's 13 (0D) leave only one for it.
    EXPECT_THROW(Reader(Hex("0D000000 0D000000 00000000 09000000 00")).ReadTFont(), EQBFError);
    EXPECT_THAT([] { Reader(Hex("11000000 11000000 FF000000 FFFFFFFF 0C000000 05")).ReadTFont(); },
                ThrowsMessage<EQBFError>(StrEq("Fehler beim Lesen der Datei!")));
}

TEST(QBFStream, ARecordNeverReadsIntoTheNextChunk)
{
    const QByteArray good = Stored(
        [](TQBFStream& out) {
            for (const int value : {1, 2, 3})
                out.WriteChunk(7, [&] { out.WriteSubChunk([&] { out.WriteInteger(value); }); });
        },
        ssStreamCreate);
    ASSERT_EQ(good.mid(32, 20), "CHNK" + Hex("07000000 14000000 08000000 01000000"));
    const auto load = [](const QByteArray& bytes, const std::function<int(TQBFStream&)>& readRecord) {
        auto in = Reader(bytes, ssStreamOpenRead);
        std::vector<int> read;
        const bool throws = !Succeeds([&] {
            in.ReadChunks([&](const TQBFChunkHeader&) {
                // A record that throws keeps this -1, so the result shows which records were lost.
                read.push_back(-1);
                read.back() = readRecord(in);
            });
        });
        return std::tuple(read, throws, in.Damaged());
    };
    const auto subChunk = [](TQBFStream& in) { return in.ReadSubChunk([&] { return in.ReadInteger(); }); };
    // A chunk holds 8 bytes here, the sub-chunk's length and its value, so the third integer runs
    // into the chunk's end.
    const auto moreFields = [](TQBFStream& in) { return in.ReadInteger() + in.ReadInteger() + in.ReadInteger(); };
    const std::vector<int> all{1, 2, 3};
    EXPECT_EQ(load(good, subChunk), std::tuple(all, false, false));

    // The first record's sub-chunk reaches into the second chunk; a reader that knows more fields than the record
    // holds meets its chunk's end. Either costs that record alone, and the walk reports the damage at its end.
    const QByteArray reaching = QByteArray(good).replace(44, 4, Hex("0C000000"));
    EXPECT_EQ(load(reaching, subChunk), std::tuple(std::vector{-1, 2, 3}, true, true));
    EXPECT_EQ(load(good, moreFields), std::tuple(std::vector{-1, -1, -1}, true, true));
    auto in = Reader(reaching, ssStreamOpenRead);
    // Without a record of its own to protect, the walk still visits all chunks and throws only at
    // the end.
    EXPECT_THAT([&] { in.ReadChunks([&](const TQBFChunkHeader&) { subChunk(in); }); },
                ThrowsMessage<EQBFError>(StrEq("Fehler beim Lesen der Datei!")));
}

TEST(QBFStream, EmbeddedStreamHasItsOwnHeader)
{
    auto in = Reader(Stored([](TQBFStreamWinTypes& out) {
        out.SetFormat(0x501);
        out.WriteByte(1);
        const auto inner = out.CreateSubStream(cssaWriteQBFHeader, true);
        inner->WriteCopyrightChunk({"a", "b", "c"});
        // The embedded stream is closed first; EndSubStream then sets the outer one behind it,
        // where the next byte belongs.
        inner->Close();
        out.EndSubStream(*inner);
        out.WriteByte(2);
    }));

    // The first byte is no header, so there is no stream, and the position stays for the ReadByte
    // that follows.
    EXPECT_EQ(in.CreateSubStream(cssaReadQBFHeader, false), nullptr);
    EXPECT_EQ(in.ReadByte(), 1);
    const auto inner = in.CreateSubStream(cssaReadQBFHeader, false);
    // The embedded header took over the format set on the outer stream.
    EXPECT_EQ(inner->Header.Format, 0x501);
    EXPECT_EQ(inner->Header.ChunkCount, 1);
    EXPECT_EQ(inner->ReadChunkHeader().Id, 1);
    EXPECT_EQ(inner->ReadCopyrightChunk()[2], "c");
    EXPECT_TRUE(inner->Eof());
    in.EndSubStream(*inner);
    EXPECT_EQ(in.ReadByte(), 2);
}

TEST(QBFStream, EmbeddedStreamEndsWithTheSubChunkThatHoldsIt)
{
    QByteArray bytes = Stored([](TQBFStreamWinTypes& out) {
        out.WriteSubChunk([&] {
            const auto inner = out.CreateSubStream(cssaWriteQBFHeader, true);
            inner->WriteByte(1);
            inner->Close();
            out.EndSubStream(*inner);
        });
        out.WriteByte(2);
    });
    // Length field, embedded header with one byte, and the byte behind the sub-chunk.
    ASSERT_EQ(bytes.size(), 4 + 33 + 1);
    // The embedded header claims the byte behind the sub-chunk, or the sub-chunk is too short for a header at all.
    bytes[4 + 24] = 34;
    auto in = Reader(bytes);
    in.ReadSubChunk([&] {
        const auto inner = in.CreateSubStream(cssaReadQBFHeader, false);
        ASSERT_TRUE(inner);
        EXPECT_EQ(inner->Stream().Size(), 33);
        in.EndSubStream(*inner);
    });
    EXPECT_EQ(in.ReadByte(), 2);
    // Leaves 31 bytes of content, one too few for a header.
    bytes[0] = 4 + 31;
    auto shortened = Reader(bytes);
    shortened.ReadSubChunk([&] { EXPECT_EQ(shortened.CreateSubStream(cssaReadQBFHeader, false), nullptr); });
}

TEST(QBFStream, HeaderlessEmbeddedStreamKeepsTheVersionAndMustBeAllowedToGrow)
{
    TMemoryStream memory;
    TQBFStreamWinTypes out(memory, ssStreamCreate);
    out.SetFileFormatVersion(0x305);
    out.WriteChunk(9, [&] { out.WriteByte(1); });
    // Opened at the end without leave to grow, so the window has size 0 and refuses the first
    // byte.
    const auto fixed = out.CreateSubStream(cssaNone, false);
    EXPECT_THROW(fixed->WriteByte(2), EWriteError);
    const auto inner = out.CreateSubStream(cssaNone, true);
    EXPECT_EQ(inner->Header.FileFormatVersion, 0x305);
    // The version is inherited, but the count of the parent's chunks is not.
    EXPECT_EQ(inner->ChunkCount(), 0);
    inner->WriteSubChunk([&] { inner->WriteWord(3); });
    inner->Close();
    out.EndSubStream(*inner);
    out.WriteByte(4);
    out.Close();
    // 45 is the header's 32 plus the first chunk's 13. The sub-chunk follows without a header, and
    // the outer stream goes on right behind it.
    EXPECT_EQ(memory.Data().mid(45), Hex("06000000 0300 04"));
}

TEST(QBFStream, FileChangesOnlyWhenClosed)
{
    const TTempFolder folder;
    const QString name = folder.Write("a", "old");
    // Destroyed without Close, so what was written is dropped and the old file stays.
    TQBFFile(name, ssStreamCreate).WriteInteger(1);
    EXPECT_EQ(ReadFileBytes(name), "old");

    TQBFFile file(name, ssStreamCreate);
    {
        const TFullDisk full(10);
        EXPECT_THROW(file.Close(), EWriteError);
    }
    // The disk has room again, but a stream whose Close failed does not recover.
    EXPECT_THROW(file.Close(), EWriteError);
    EXPECT_EQ(ReadFileBytes(name), "old");
}

TEST(PartialStream, StaysInsideItsWindowUnlessItMayGrow)
{
    TMemoryStream parent("abcdef");
    TPartialStream window(parent, 2, 2, false);
    // Only two of the three bytes fit. The count tells the caller, and the parent's own position
    // does not move.
    EXPECT_EQ(window.Write("XYZ", 3), 2);
    EXPECT_EQ(parent.Position(), 0);

    // A start behind the end is drawn back to it, so growing appends at 6 and leaves no gap.
    TPartialStream tail(parent, 99, 5, true);
    EXPECT_EQ(tail.Size(), 0);
    tail.CanGrow = true;
    tail.WriteBytes("gh");
    EXPECT_EQ(tail.Size(), 2);
    EXPECT_EQ(parent.Data(), "abXYefgh");
}

}  // namespace
}  // namespace Lumora::Testing
