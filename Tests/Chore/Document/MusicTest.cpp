/*
 * Covers background music from the stored song list to the opened sound. Handmade byte records are
 * loaded into the music properties or a play list and saved again, which pins down the layout, and
 * the M3U tests do the same for text lists. Song names may be relative, and the document's or the
 * list's folder decides what they mean. The last two tests open real sound files through a
 * TSoundStudio, once directly and once as a preparation step of the player.
 */
#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Core/TimeToValue.h"
#include "Chore/Document/BackgroundMusicSlideShowObject.h"
#include "Chore/Document/MusicProperties.h"
#include "Chore/Document/SlideShow.h"
#include "Chore/Sound/SoundThumbnailHelper.h"
#include "Tests/Support/FakePlayer.h"
#include "Tests/Support/Sounds.h"

namespace Lumora::Testing {
namespace {

using SlideShowSoundSystem::SoundSystem;

// The six numbers all differ, so a mix-up shows: start, end, fade in, fade out, pause after and
// length, in this order.
const QByteArray SongTimes = Hex("01000000 02000000 03000000 04000000 05000000 06000000");
const QByteArray SongCurve = Hex("26000000 01000000 11000000") + "TTimeIntegerValue" + Hex("0A000000 01 C8000000");
const QByteArray SongOverview = Hex("1D000000 2A000000 15000000 0C000000 06000000 01000000 05000000 7F");
// One song of 108 bytes, or 0x6C. That counts the size field but not the number of songs before
// it: 4 + 5 for the name + 4 for the volume + 24 + 4 + 38 + 29.
const QByteArray Songs =
    Hex("01000000 6C000000 01000000 61 80000000") + SongTimes + Hex("07000000") + SongCurve + SongOverview;

QStringList Names(const TMusicPlayList& list)
{
    QStringList names;
    for (const auto& song : list)
        names << song->Filename;
    return names;
}

QByteArray Saved(const TMusicProperties& music)
{
    TMemoryStream stream;
    EXPECT_TRUE(music.SaveToStream(stream, SlideShowFileFormat, SlideShowFileFormatVersion));
    return stream.Data();
}

bool Load(TMusicProperties& music, const QByteArray& bytes, int version = SlideShowFileFormatVersion)
{
    TMemoryStream stream(bytes);
    return music.LoadFromStream(stream, SlideShowFileFormat, version);
}

TEST(SongList, TimesFollowLengthsAndPauses)
{
    TMusicProperties music;
    TMusicPlayList& list = music.PlayList;
    EXPECT_EQ(list.GetPlayLength(), 0);
    EXPECT_FALSE(music.CanFadeOutMusic());
    list.Add("b").Length = 10000;
    list.Add("a").Length = 20000;
    // A song is followed by a pause of 1000 unless told otherwise, so the second starts at 10000 +
    // 1000. The pause after the last song does not count: 11000 + 20000 = 31000.
    EXPECT_EQ(list.GetSongStarts(), (std::vector{0, 11000}));
    EXPECT_EQ(list.GetPlayLength(), 31000);
    EXPECT_TRUE(music.CanFadeOutMusic());

    TMusicPlayListItem& song = list.Add("0");
    song.StartTime = 2000;
    song.PauseBefore = 500;
    EXPECT_EQ(song.GetPlayLength(), -1);
    song.EndTime = 5000;
    list.Sort([](const auto& a, const auto& b) { return a.Filename.compare(b.Filename); });
    // The order is now 0, a, b. The first waits its 500 and plays 5000 - 2000 = 3000, so a starts
    // at 3500 + 1000 = 4500 and b at 4500 + 20000 + 1000 = 25500.
    EXPECT_EQ(list.GetSongStarts(), (std::vector{500, 4500, 25500}));
}

TEST(MusicSettings, RecordIsExactToTheByteAndSurvivesCopying)
{
    // 0x74 is 116, which is the size field's own 4 bytes and the 112 of Songs.
    const QByteArray record = Hex("00 01 B80B0000 00 C8000000 01 90010000 32000000 74000000") + Songs + Hex("01");
    TSlideShow show;
    TMusicProperties& music = show.MusicProperties;
    // Loading a record must replace this song, whereas loading a list file or an M3U adds to the
    // list.
    music.PlayList.Add("replaced");
    ASSERT_TRUE(Load(music, record));
    const TMusicPlayListItem& song = music.PlayList.GetItem(0);
    EXPECT_EQ(std::tuple(music.FadeOutTime, music.Volume, music.SoundFadeTime, music.SoundMusicVolume),
              std::tuple(3000, 200, 400, 50));
    EXPECT_EQ((std::vector<int>{song.Volume, song.StartTime, song.EndTime, song.FadeInTime, song.FadeOutTime,
                                song.PauseAfter, song.Length, song.PauseBefore, song.Volumes->GetValue(0)}),
              (std::vector{128, 1, 2, 3, 4, 5, 6, 7, 200}));
    EXPECT_EQ(Saved(show.Clone()->MusicProperties), record);
    music.PlayList.Assign(*music.PlayList.Clone());
    EXPECT_EQ(Saved(music), record);

    // A record cut off at any point must be refused, even where the cut falls between two fields.
    for (qsizetype size = 0; size < record.size(); ++size)
        EXPECT_FALSE(Load(music, record.first(size))) << size;
}

TEST(MusicSettings, OldDocumentsStoreVolumesAsBytes)
{
    TMusicProperties music;
    // In version 0x302 the volumes of the music and the song, C8 and 80, take one byte each, and a
    // song ends after its six times: 4 + 5 + 1 + 24 = 34, or 0x22. The pause before it is not
    // stored and becomes 0.
    ASSERT_TRUE(Load(music,
                     Hex("01 01 D0070000 01 C8 00 2C010000 28000000 2A000000 01000000 22000000 01000000 61 80")
                         + SongTimes + Hex("01"),
                     0x302));
    const TMusicPlayListItem& song = music.PlayList.GetItem(0);
    EXPECT_EQ(std::tuple(music.Volume, song.Volume, song.Length, song.PauseBefore, music.SoundFadesBoth),
              std::tuple(200, 128, 6, 0, true));
}

TEST(MusicSettings, NamesAreResolvedAgainstTheDocument)
{
    const TTempFolder folder;
    const QString found = folder.Write("a.mp3");
    TSlideShow show;
    show.SetFilename(folder.Path("show.qsx"));
    TMusicProperties& music = show.MusicProperties;
    for (const QString& name : {QString("a.mp3"), QString("missing.mp3"), found})
        music.PlayList.Add(name);
    EXPECT_EQ(music.GetAllFilenames(), (QStringList{found, "missing.mp3", found}));
    // The old name is compared in resolved form, so the entry stored as a.mp3 changes along with
    // the one stored with its full path.
    music.ChangeFilename(found, "b.mp3");
    EXPECT_EQ(music.GetAllRawFilenames(), (QStringList{"b.mp3", "missing.mp3", "b.mp3"}));
}

TEST(SongList, FileHoldsFullRecordsAndRefusesOtherKinds)
{
    const TTempFolder folder;
    const auto file = [](const char* format, const char* version) {
        // 0x7C is 124, the 12 bytes of the chunk head and the 112 of Songs. The 32-byte header
        // brings the file to 156, or 0x9C.
        return "QBFM" + Hex("9C000000 02000100") + Hex(format) + Hex("01000000") + Hex(version)
               + Hex("9C00000000000000") + "CHNK" + Hex("00010000 7C000000") + Songs;
    };
    TMusicPlayList list;
    EXPECT_FALSE(list.LoadFromFile(folder.Write("document.qmx", file("01050000", "00010000"))));
    EXPECT_FALSE(list.LoadFromFile(folder.Write("newer.qmx", file("05050000", "01010000"))));
    const QString name = folder.Write("a.qmx", file("05050000", "00010000"));
    ASSERT_TRUE(list.LoadFromFile(name) && list.SaveToFile(folder.Path("b.qmx")));
    EXPECT_EQ(ReadFileBytes(folder.Path("b.qmx")), ReadFileBytes(name));

    // The second load makes it two songs, so a save that got through below would no longer match
    // b.qmx.
    EXPECT_TRUE(list.LoadFromFile(name));
    EXPECT_EQ(list.Count(), 2);
    const TFullDisk disk(3);
    // Both saves are tried, since the second runs only if the first returns false. Neither may
    // harm the file that is already there.
    EXPECT_FALSE(list.SaveToFile(name) || list.SaveToM3U(name));
    EXPECT_EQ(ReadFileBytes(folder.Path("b.qmx")), ReadFileBytes(name));
}

TEST(SongList, M3UNamesAreRelativeToTheList)
{
    const TTempFolder folder;
    TMusicPlayList list;
    // Lines end with CR, LF or both, and empty lines and those starting with # are skipped.
    // Relative names are joined to the list's folder, their backslashes turned into slashes, while
    // names with a drive, a root or a URL scheme stay as they are. The byte F6 is not valid UTF-8
    // here and is read as ö.
    ASSERT_TRUE(list.LoadFromM3U(folder.Write(
        "lists/old.m3u", "#extm3u\r#EXTINF:1,x\n\nsub\\sch\xF6n.mp3\r\nab\nD:\\b.mp3\n/c.mp3\nHTTPS://host/d")));
    EXPECT_EQ(Names(list), (QStringList{folder.Path("lists/sub/schön.mp3"), folder.Path("lists/ab"), "D:\\b.mp3",
                                        "/c.mp3", "HTTPS://host/d"}));

    list.Delete(3);
    list.Add(folder.Path("music/Łódź.mp3"));
    list.Add(folder.Path("lists/#extra.mp3"));
    list.Add("as\\stored.mp3");
    const QString name = folder.Path("lists/new.m3u");
    ASSERT_TRUE(list.SaveToM3U(name));
    // Without the leading ./ the name #extra.mp3 would be taken for a comment when the list is
    // read again.
    EXPECT_EQ(ReadFileBytes(name), "#EXTM3U\r\nsub/schön.mp3\r\nab\r\nD:\\b.mp3\r\nHTTPS://host/d\r\n"
                                   "../music/Łódź.mp3\r\n./#extra.mp3\r\nas\\stored.mp3\r\n");
    ASSERT_TRUE(list.LoadFromM3U(name));
    // The 7 songs read back follow the 7 already there, so index 4 of the second half is the song
    // from the music folder. Its ../ is kept as written.
    EXPECT_EQ(Names(list).mid(7).value(4), folder.Path("lists/../music/Łódź.mp3"));
    EXPECT_EQ(list.Count(), 14);
    EXPECT_FALSE(list.LoadFromM3U(folder.Path("missing.m3u")));
}

TEST(Song, LearnsItsLengthAndLeavesItsChannel)
{
    const TTempFolder folder;
    const TSoundStudio studio;
    TMusicPlayListItem song;
    song.CreateSoundObject(folder.Path("a.wav"));
    // A file that cannot be opened settles the question too: the length counts as got, and -1 says
    // that it is unknown.
    EXPECT_TRUE(song.Sound && song.GetGotLength());
    EXPECT_EQ(song.GetLength(), -1);
    EXPECT_FALSE(song.CreateThumbnail());

    folder.Write("a.wav", ToneFile(700));
    song.CreateSoundObject();
    SoundSystem->Music.Add(song.Sound);
    // Freeing the sound also has to take it off the music channel, and the song must still be able
    // to tell its length afterwards.
    song.FreeSoundObject();
    EXPECT_EQ(SoundSystem->Music.Count(), 0);
    EXPECT_EQ(song.GetLength(), 700);
    ASSERT_TRUE(song.CreateThumbnail());
    EXPECT_EQ(song.Thumbnail->Wave->Duration, 700);
}

TEST(Song, IsOpenedAheadInOneStep)
{
    const TTempFolder folder;
    const TSoundStudio studio;
    TSlideShow show;
    show.SetFilename(folder.Path("show.qsx"));
    TFakePlayer player;
    const TFakeClock clock;
    TBackgroundMusicSlideShowObject opener;
    opener.SetOwner(&show.Objects);
    EXPECT_FALSE(opener.Initialized());
    const auto estimate = [&] {
        opener.BuildInitializationList(player, 0);
        return opener.InitializationList()->CompleteDuration();
    };

    for (const bool playable : {true, false}) {
        const QString name = folder.Write("a.wav", playable ? ToneFile(100) : "no sound");
        opener.Song = &show.MusicProperties.PlayList.Add("a.wav");
        EXPECT_EQ(estimate(), 200);
        EXPECT_EQ(opener.Initialize(player, 0), playable);
        EXPECT_EQ(opener.Initialized(), playable);
        EXPECT_EQ(opener.Song->Filename, name);
        // The single step is used up whether or not it worked. Initializing once more keeps the
        // same Sound, so an unplayable file is not opened again and again.
        EXPECT_EQ(estimate(), 0);

        const auto sound = opener.Song->Sound;
        opener.Initialize(player, 0);
        EXPECT_EQ(opener.Song->Sound, sound);
    }
}

}  // namespace
}  // namespace Lumora::Testing
