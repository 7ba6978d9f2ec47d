#include "Media/Exif.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Media/PicFormatSaveJPEG.h"
#include "Platform/Codecs/JPEGImage.h"
#include "Tests/Support/Metadata.h"
#include "Tests/Support/Pictures.h"
#include "Tests/Support/Testing.h"

#include <atomic>
#include <latch>
#include <thread>

namespace Lumora::Testing {

namespace {

std::unique_ptr<TExif> Read(const QByteArray& segments, const QString& name = "a.JPG")
{
    const TTempFolder folder;
    return TExif::CreateExif(folder.Write(name, Hex("FFD8") + segments + Hex("FFDA")));
}

QByteArray Save(const TExif* exif, TIOJPEGColorspace colorSpace = ioJPEG_YCbCr)
{
    TPicFormatSaveJPEGPlugin plugin;
    plugin.ColorSpace = colorSpace;
    TBitmap picture(TBitmap32(30, 20, clRed32));
    TMemoryStream file;
    return plugin.SaveEXIFGraphicToStream(file, picture, exif) ? file.Data() : QByteArray();
}

const QByteArray CommentSegment = JPEGSegment("FFFE", QByteArray("eins\nzwei\0", 10));

struct TEntry {
    Word Tag;
    Word Type;
    Cardinal Count;
    QByteArray Value;
    /// Of the block's directories, the one that the entry points at.
    int Directory = -1;
};

/// A directory of a block, and the one that follows it.
struct TDirectory {
    std::vector<TEntry> Entries;
    int Next = -1;
};

QByteArray LittleEndian(Cardinal value, int size)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes += char(value >> (8 * i));
    return bytes;
}

/// Little-endian TIFF data of one directory, with each value of more than four bytes behind it. Equal values are
/// stored once, so that many entries may point at one as in a damaged file.
QByteArray TIFFData(const std::vector<TEntry>& entries)
{
    const int valuesStart = 8 + 2 + 12 * int(entries.size()) + 4;
    QByteArray directory = LittleEndian(Cardinal(entries.size()), 2);
    QByteArray values;
    for (const auto& [tag, type, count, value, pointed] : entries) {
        directory += LittleEndian(tag, 2) + LittleEndian(type, 2) + LittleEndian(count, 4);
        if (value.size() <= 4) {
            directory += value.leftJustified(4, '\0');
            continue;
        }
        qsizetype place = values.indexOf(value);
        if (place < 0) {
            place = values.size();
            values += value;
        }
        directory += LittleEndian(Cardinal(valuesStart + place), 4);
    }
    return Hex("49492A00 08000000") + directory + LittleEndian(0, 4) + values;
}

/// Little-endian TIFF data of directories one after the other, the first of them the first of the block, and the
/// values behind them, each stored once.
QByteArray TIFFDirectories(const std::vector<TDirectory>& directories)
{
    std::vector<Cardinal> places{8};
    for (const TDirectory& directory : directories)
        places.push_back(places.back() + 2 + 12 * Cardinal(directory.Entries.size()) + 4);
    QByteArray data = Hex("49492A00 08000000");
    QByteArray values;
    for (const auto& [entries, next] : directories) {
        data += LittleEndian(Cardinal(entries.size()), 2);
        for (const auto& [tag, type, count, value, pointed] : entries) {
            data += LittleEndian(tag, 2) + LittleEndian(type, 2) + LittleEndian(count, 4);
            if (pointed >= 0 || value.size() <= 4) {
                data += pointed >= 0 ? LittleEndian(places[pointed], 4) : value.leftJustified(4, '\0');
                continue;
            }
            qsizetype place = values.indexOf(value);
            if (place < 0) {
                place = values.size();
                values += value;
            }
            data += LittleEndian(Cardinal(places.back() + place), 4);
        }
        data += LittleEndian(next >= 0 ? places[next] : 0, 4);
    }
    return data + values;
}

}  // namespace

TEST(Exif, AnswersFromAllThreeBlocks)
{
    const auto exif =
        Read(JPEGSegment("FFE1", "http://ns.adobe.com/xap/1.0/") + ExifSegment() + IPTCSegment() + CommentSegment);
    ASSERT_TRUE(exif);
    EXPECT_EQ(exif->GetExifData(),
              (QStringList{"Aufnahmedatum\t2004:05:06 07:08:09", "Kamera\tAb (X1)", "Auflösung\t640x480", "Blitz\tJa",
                           "Abstand\t2.50 m", "EXIF-Kommentar\tGrüß", "Kommentar\teins", "zwei"}));
    EXPECT_EQ(exif->GetExifDataLong().size(), 9);
    EXPECT_EQ(exif->GetYearString() + exif->GetMonthString() + exif->GetDayString() + exif->GetHourString()
                  + exif->GetMinuteString() + exif->GetSecondString(),
              "2004 5 6 7 8 9");
    EXPECT_DOUBLE_EQ(exif->GetDate(), 38113 + (7 * 3600 + 8 * 60 + 9) / 86400.0);
    EXPECT_EQ(exif->GetDateString(), "06.05.2004");

    const auto parsed = exif->GetImageData();
    ASSERT_TRUE(parsed);
    const TImageData& data = *parsed;
    EXPECT_EQ(data.LookupTag(u"exifimagewidth"), "640");
    EXPECT_EQ(data.LookupIPTC(u"keywords"), "a, b");
    EXPECT_EQ(data.LookupIPTC(u"City"), "Köln");
}

TEST(Exif, AnInvalidOrMissingDateIsUnknown)
{
    const auto zeros = Read(ExifSegment("0000:00:00 00:00:00", 16));
    EXPECT_EQ(zeros->GetYear(), 0);
    EXPECT_EQ(zeros->GetDate(), -1);
    EXPECT_EQ(zeros->GetDateString(), "");
    EXPECT_TRUE(zeros->GetExifData().contains("Blitz\tNein"));
    EXPECT_EQ(Read(CommentSegment)->GetDayString(), "-1");
}

TEST(Exif, LooksOnlyAtTheLeadingSegmentsOfJPEGFiles)
{
    const QByteArray other = JPEGSegment("FFE2", "x");
    EXPECT_TRUE(Read(other.repeated(4) + ExifSegment()));
    EXPECT_FALSE(Read(other.repeated(5) + ExifSegment()));
    EXPECT_FALSE(Read(other.repeated(4) + ExifSegment() + IPTCSegment())->HasIPTC());
    EXPECT_FALSE(Read(CommentSegment + other.repeated(4) + ExifSegment())->HasExif());
    EXPECT_TRUE(Read(CommentSegment + other.repeated(18) + IPTCSegment())->HasIPTC());
    EXPECT_FALSE(Read(CommentSegment + other.repeated(19) + IPTCSegment())->HasIPTC());
    EXPECT_FALSE(Read(ExifSegment(), "a.jfif"));
    EXPECT_FALSE(Read(ExifSegment().left(40)));
    EXPECT_FALSE(Read(Hex("FFE1 0001")));
}

TEST(Exif, LongValuesAreShownByTheirSizeAndTextsInFull)
{
    constexpr Word Byte = 1, Ascii = 2, Short = 3;
    const QString text =
        QString("Ein Text, der mehr Zeichen hat, als eine Zahlenreihe zeigen darf. ").repeated(2).trimmed();
    const QString title = "Ein Titel aus Windows, länger als 64 Bytes";
    const QByteArray utf16(reinterpret_cast<const char*>(title.utf16()), 2 * title.size());
    const struct {
        TEntry Entry;
        QString Shown;
    } cases[] = {
        {{0x010E, Ascii, Cardinal(text.size() + 1), text.toLatin1() + '\0'}, text},
        {{0x9C9B, Byte, Cardinal(utf16.size() + 2), utf16 + QByteArray(2, '\0')}, title},
        {{0x02BC, Byte, 64, QByteArray(64, '\1')}, QString("1 ").repeated(63) + "1"},
        {{0x02BC, Byte, 65, QByteArray(65, '\1')}, "65 Bytes"},
        {{0x012D, Short, 48, QByteArray(96, '\1')}, "96 Bytes"},
    };
    for (const auto& [entry, shown] : cases) {
        const TImageData data(TIFFData({entry}), {});
        ASSERT_EQ(data.Tags.size(), 1);
        EXPECT_EQ(data.Tags[0].Value, shown) << entry.Tag;
    }

    // A directory holds 256 entries at most. Here all of them point at one long text, and the block's text stops
    // growing after a quarter of a million characters.
    const QByteArray longText = QByteArray(2000, 'x') + '\0';
    std::vector<TEntry> entries;
    for (Word tag = 0xC000; tag < 0xC100; ++tag)
        entries.push_back({tag, Ascii, Cardinal(longText.size()), longText});
    const TImageData data(TIFFData(entries), {});
    ASSERT_EQ(data.Tags.size(), 256);
    EXPECT_EQ(data.Tags.front().Value, QString(longText.chopped(1)));
    EXPECT_EQ(data.Tags.back().Value, "2001 Bytes");
    qsizetype characters = 0;
    for (const TExifTag& tag : data.Tags)
        characters += tag.Value.size();
    EXPECT_LE(characters, 256 * 1024 + 256 * 10);

    // No segment holds more, so a longer block is damaged: its entries could point at far more than it has.
    const QByteArray block = TIFFData(entries);
    EXPECT_EQ(TImageData(block.leftJustified(65527, '\0'), {}).Tags.size(), 256);
    EXPECT_TRUE(TImageData(block.leftJustified(65528, '\0'), {}).Tags.empty());
    // So is one whose entries point at more than four megabytes, each of which the parser would copy. It reads a
    // type that it does not know as bytes.
    for (const Word type : {Byte, Word(99)}) {
        for (TEntry& entry : entries)
            entry = {entry.Tag, type, 20'000, QByteArray(20'000, 'x')};
        EXPECT_TRUE(TImageData(TIFFData(entries), {}).Tags.empty()) << type;
        EXPECT_EQ(TImageData(TIFFData({entries.begin(), entries.begin() + 200}), {}).Tags.size(), 200) << type;
    }
}

TEST(Exif, OnlyTheDirectoriesThatAreReadCountForTheValuesOfABlock)
{
    constexpr Word Byte = 1, Ascii = 2, Long = 4;
    std::vector<TEntry> large;
    for (Word tag = 0xC000; tag < 0xC0FF; ++tag)
        large.push_back({tag, Byte, 20'000, QByteArray(20'000, 'x')});
    // The first directory points at the EXIF one and begins a chain of pictures, the fifth and later of which are
    // not read; nor is anything that follows the EXIF directory. The long values make the block damaged only where
    // they are read, however many directories come first.
    const struct {
        int Chain, Large;
        bool Read;
    } cases[] = {{70, 1, true}, {3, 4, true}, {4, 5, false}, {70, 70, false}, {0, 2, false}};
    for (const auto& [chain, where, read] : cases) {
        std::vector<TDirectory> directories{{{{0x010E, Ascii, 4, "abc"}, {tagExifOffset, Long, 1, {}, 1}}, 2},
                                            {{{0x9003, Ascii, 4, "abc"}}, chain > 0 ? -1 : 2}};
        for (int i = 0; i < std::max(chain, 1); ++i)
            directories.push_back({{}, i + 1 < chain ? int(directories.size()) + 1 : -1});
        directories[where].Entries.insert(directories[where].Entries.end(), large.begin(), large.end());
        if (chain == 0)
            directories[0].Next = -1;
        const TImageData data(TIFFDirectories(directories), {});
        EXPECT_EQ(data.Tags.empty(), read) << chain << " " << where;
    }
}

TEST(Exif, AMakersOwnDirectoriesAreNotRead)
{
    // A maker's directories are not listed, but a damaged one could point each entry at a long value, or lie where a
    // listed directory lies, which the parser would then pass over as read already. Here they lie where the position
    // directory lies, or the thumbnail's, which the parser reads later; without the maker's name both are plain values.
    constexpr Word Byte = 1, Ascii = 2, Short = 3, Long = 4, Undefined = 7;
    const auto lines = [&](const char* make, Word tag) {
        std::vector<TDirectory> directories{{{{0x010F, Ascii, 8, QByteArray(make).leftJustified(8, '\0')},
                                              {tagExifOffset, Long, 1, {}, 1},
                                              {tagGPSOffset, Long, 1, {}, 2}},
                                             3},
                                            {{{0x9003, Ascii, 4, "abc"}}},
                                            {{{0x0001, Ascii, 2, "N"}}},
                                            {{{0x0103, Short, 1, Hex("0600")}}}};
        const bool inExif = tag == 0x927C;
        directories[inExif ? 1 : 0].Entries.push_back({tag, inExif ? Undefined : Byte, 18, {}, inExif ? 2 : 3});
        QStringList listed;
        for (const TExifTag& read : TImageData(TIFFDirectories(directories), {}).Tags) {
            if (read.Name != "Make")
                listed.append(read.Name + '\t' + read.Description + '\t' + read.Value);
        }
        return listed;
    };
    for (const Word tag : {0x927C, 0xC634}) {
        const QStringList plain = lines("Nobody", tag);
        for (const char* name :
             {tag == 0x927C ? "MakerNote\t" : "DNGPrivateData\t", "GPSLatitudeRef\t", "Compression\t"})
            EXPECT_EQ(plain.filter(name).size(), 1) << name;
        EXPECT_EQ(lines("Canon", tag), plain) << tag;
    }
}

TEST(Exif, IsWrittenIntoAJPEGWithTheNewSize)
{
    const auto exif = Read(ExifSegment() + IPTCSegment() + CommentSegment);
    const TExifContainer before = *exif->Container;
    const QByteArray file = Save(exif.get());
    const QByteArray resized =
        ExifSegment().replace(Hex("02800000"), Hex("001E0000")).replace(Hex("01E0"), Hex("0014"));
    EXPECT_TRUE(file.startsWith(Hex("FFD8") + resized + IPTCSegment() + Hex("FFDB")));
    EXPECT_THAT(TJPEGImage(file).ToBitmap().Pixel(0, 0), IsAbout(clRed));
    EXPECT_EQ(exif->Container, before);

    // Most cameras write little-endian data. Each entry is its type, its count and its value or where that lies;
    // readers take the first number whatever the count, and so does the writer.
    const auto intel = [](const char* width, const char* height, const char* beyond = "") {
        return JPEGSegment("FFE1", QByteArray("Exif\0\0", 6)
                                       + Hex("49492A00 08000000  0100 6987 0400 01000000 1A000000  00000000"
                                             "0200 02A0")
                                       + Hex(width) + Hex("03A0") + Hex(height) + Hex("00000000") + Hex(beyond));
    };
    const std::pair<QByteArray, QByteArray> sizes[] = {
        {intel("0300 01000000 80020000", "0400 01000000 E0010000"),
         intel("0300 01000000 1E000000", "0400 01000000 14000000")},
        {intel("0300 02000000 64004E00", "0300 02000000 4E006400"),
         intel("0300 02000000 1E004E00", "0300 02000000 14006400")},
        {intel("0300 01000000 64000000", "0400 02000000 38000000", "4E000000 4E000000"),
         intel("0300 01000000 1E000000", "0400 02000000 38000000", "14000000 4E000000")},
    };
    for (const auto& [stored, written] : sizes) {
        exif->Container->Exif = stored.mid(2);
        EXPECT_TRUE(Save(exif.get()).startsWith(Hex("FFD8") + written)) << stored.toHex().toStdString();
        exif->Container->Exif = Save(exif.get()).mid(4, written.size() - 2);
        EXPECT_EQ(exif->GetExifData().filter("Auflösung"), QStringList("Auflösung\t30x20"));
    }

    EXPECT_FALSE(Save(nullptr).isEmpty());
    exif->Container->Exif.chop(1);
    EXPECT_TRUE(Save(exif.get()).isEmpty());
}

TEST(Exif, IsParsedOnceForTheBytesItHolds)
{
    const auto exif = Read(ExifSegment() + IPTCSegment() + CommentSegment);
    const std::shared_ptr<const TImageData> parsed = exif->ParsedExif();
    EXPECT_EQ(exif->GetYear(), 2004);
    EXPECT_EQ(exif->GetExifComment(), "Grüß");
    EXPECT_EQ(exif->ParsedExif(), parsed);
    // The fields of a caption take the same.
    EXPECT_EQ(exif->GetImageData(), parsed);
    EXPECT_EQ(exif->GetImageData(), parsed);
    EXPECT_EQ(parsed->LookupIPTC(u"City"), "Köln");
    exif->Container->IPTC.replace("Köln", "Trier");
    EXPECT_EQ(exif->GetImageData()->LookupIPTC(u"City"), "Trier");
    EXPECT_EQ(exif->GetYear(), 2004);

    // Whichever way the bytes change, the answers follow them.
    const auto zeros = Read(ExifSegment("0000:00:00 00:00:00", 16));
    exif->Assign(*zeros);
    EXPECT_EQ(exif->GetYear(), 0);
    exif->Container->Exif = ExifSegment("1999:05:06 07:08:09").mid(2);
    EXPECT_EQ(exif->GetYear(), 1999);
    TMemoryStream memory;
    TQBFStreamWinTypes stream(memory, ssSimpleStream);
    zeros->SaveToQBFStream(stream);
    stream.Seek(0);
    ASSERT_TRUE(exif->LoadFromQBFStream(stream));
    EXPECT_EQ(exif->GetYear(), 0);
    EXPECT_TRUE(exif->LoadExif(TTempFolder().Write("b.jpg", Hex("FFD8") + ExifSegment() + Hex("FFDA"))));
    EXPECT_EQ(exif->GetYear(), 2004);
    EXPECT_NE(exif->ParsedExif(), parsed);

    // A caption asks from several threads at once, all of them first while nothing is parsed yet.
    exif->Assign(*Read(ExifSegment()));
    constexpr int ThreadCount = 4;
    std::latch start(ThreadCount);
    std::vector<std::jthread> threads;
    std::atomic<int> wrong = 0;
    for (int i = 0; i < ThreadCount; ++i) {
        threads.emplace_back([&] {
            start.arrive_and_wait();
            for (int round = 0; round < 50; ++round)
                wrong += exif->GetDay() != 6 || exif->GetExifComment() != "Grüß" || exif->GetDateString().isEmpty();
        });
    }
    threads.clear();
    EXPECT_EQ(wrong, 0);
}

TEST(Exif, WithoutEXIFOnlyYCbCrAndGreyGetAJFIFSegment)
{
    const auto comment = Read(CommentSegment);
    EXPECT_TRUE(Save(comment.get()).startsWith(Hex("FFD8 FFE0 0010 4A46494600 0102 01 012C 012C 0000 FFDB")));
    EXPECT_FALSE(Save(comment.get()).contains("eins"));
    EXPECT_THAT(TJPEGImage(Save(comment.get(), ioJPEG_RGB)).ToBitmap().Pixel(0, 0), IsAbout(clRed));
}

TEST(Exif, RecordKeepsRawBytesAndIsPassedOverInOldDocuments)
{
    TSlideShowObjectExif exif;
    TMemoryStream memory;
    TQBFStreamWinTypes stream(memory, ssSimpleStream);
    exif.SaveToQBFStream(stream);
    exif.Container = {Hex("EFBBBF81"), {}, "c"};
    exif.SaveToQBFStream(stream);
    EXPECT_EQ(memory.Data(), Hex("04000000  15000000 04000000 EFBBBF81 00000000 01000000 63"));

    for (const int version : {0x300, 0x301}) {
        stream.SetFileFormatVersion(version);
        TSlideShowObjectExif read;
        stream.Seek(4);
        EXPECT_TRUE(read.LoadFromQBFStream(stream) && stream.Eof());
        stream.Seek(0);
        EXPECT_TRUE(read.LoadFromQBFStream(stream));
        EXPECT_EQ(read.Container, version == 0x300 ? std::nullopt : exif.Container);
    }
}

}  // namespace Lumora::Testing
