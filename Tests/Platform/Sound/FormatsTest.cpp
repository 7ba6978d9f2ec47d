/*
 * Plays sounds in many formats and compares what is heard with the signal they were made from.
 * Files come from an encoder or are put together byte by byte, and some are then given a false
 * length, cut or damaged. Each is opened with OpenSound() and played into a studio, whose Record()
 * lets a given number of milliseconds pass and returns what was heard. The recordings are then
 * asked for pitch, level, and where the sound begins and ends. Positions and lengths are in
 * milliseconds.
 */
#include "Platform/Runtime/FileStream.h"
#include "Tests/Support/Sounds.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <numbers>
#include <numeric>

#include <sys/stat.h>

namespace Lumora::Testing {
namespace {

using SlideShowSoundSystem::OpenSound;

struct TStreamFormat {
    // Becomes part of the test's name, so it may hold only letters and digits and must be unique.
    const char* Name;
    const char* Extension;
    // Extra arguments for the encoder. They are split at spaces, so no single argument can contain
    // one.
    const char* Options;
    /// Makes the file claim a length that its data does not reach.
    QByteArray (*Claim)(QByteArray bytes) = nullptr;
};

/// The frame count of the Xing or Info frame, at 44.1 kHz 99 hours.
QByteArray ClaimFramesOfMp3(QByteArray bytes)
{
    // A file has one tag or the other. The search that fails gives -1, so the larger result is the
    // position found.
    const qsizetype tag = std::max(bytes.indexOf("Xing"), bytes.indexOf("Info"));
    EXPECT_GT(tag, 0);
    // At 1152 samples a frame this makes 15,714,000,000 samples, about 356,327 seconds.
    qToBigEndian<quint32>(13'640'625, bytes.data() + tag + 8);
    return bytes;
}

/// The play duration of the file properties, 99 hours in units of 100 ns.
QByteArray ClaimDurationOfAsf(QByteArray bytes)
{
    const qsizetype properties = bytes.indexOf(Hex("A1DCAB8C 47A9 CF11 8EE4 00C00C205365"));
    EXPECT_GT(properties, 0);
    // The value is 3,564,000,000,000, far beyond 32 bits, hence the unsigned 64-bit arithmetic
    // from the first factor on.
    qToLittleEndian<quint64>(99ull * 3600 * 10'000'000, bytes.data() + properties + 64);
    return bytes;
}

/// The position of the last page, at 44.1 kHz 99 hours, with the page's checksum to match.
QByteArray ClaimEndOfOgg(QByteArray bytes)
{
    const qsizetype page = bytes.lastIndexOf("OggS");
    EXPECT_GT(page, 0);
    qToLittleEndian<qint64>(99ll * 3600 * 44100, bytes.data() + page + 6);
    // Byte 26 of the page counts its segments, and the table that follows has one length for each.
    // Their sum is the size of the page's body.
    const auto segments = QByteArrayView(bytes).sliced(page + 27, Byte(bytes[page + 26]));
    const qsizetype size =
        27 + segments.size()
        + std::accumulate(segments.begin(), segments.end(), 0, [](int sum, char s) { return sum + Byte(s); });
    // The checksum is taken over the whole page with its own field at zero, so this has to come
    // before the loop, and the result is written only after it.
    qToLittleEndian<quint32>(0, bytes.data() + page + 22);
    quint32 checksum = 0;
    for (const char byte : QByteArrayView(bytes).sliced(page, size)) {
        // Bytes enter at the top and bits leave there, highest first. Byte() keeps a negative char
        // from spreading its sign over the other bits.
        checksum ^= quint32(Byte(byte)) << 24;
        for (int bit = 0; bit < 8; ++bit)
            checksum = checksum & 0x8000'0000 ? (checksum << 1) ^ 0x04C1'1DB7 : checksum << 1;
    }
    qToLittleEndian(checksum, bytes.data() + page + 22);
    return bytes;
}

// GoogleTest finds this function by its name and the argument's type. PrintToStringParamName()
// uses it to name the tests.
void PrintTo(const TStreamFormat& format, std::ostream* out)
{
    *out << format.Name;
}

/// 440 Hz for two seconds, silence for one, 880 Hz for one more.
QByteArray Signal()
{
    return WaveFile(4000, [](double time) {
        // A pitch of zero makes the sine zero, which is the silent third second. The change from
        // silence to 880 Hz at 3000 ms is the mark by which seeking is measured.
        const double pitch = time < 2 ? 440 : time < 3 ? 0 : 880;
        return Round(ToneLevel * std::sin(2 * std::numbers::pi * pitch * time));
    });
}

class StreamFormats : public testing::TestWithParam<TStreamFormat> {
protected:
    // Must be declared before File, whose initializer already writes into this folder.
    TTempFolder Folder;
    TSoundStudio Studio;
    // The name has a letter outside ASCII, so each format is also opened by such a name.
    const QString File =
        Claimed(Encode(Folder.Write("signal.wav", Signal()), Folder.Path("tön.") + GetParam().Extension,
                       QString(GetParam().Options).split(u' ', Qt::SkipEmptyParts)));

private:
    QString Claimed(const QString& file) const
    {
        // Writes the changed bytes under the same name in the same folder, so the claiming file
        // takes the place of the encoded one.
        return GetParam().Claim ? Folder.Write(QFileInfo(file).fileName(), GetParam().Claim(ReadFileBytes(file)))
                                : file;
    }
};

/// Its length may still be being counted while it plays, or when it is closed.
TEST_P(StreamFormats, PlaysAndSeeksBeforeItsLengthIsAsked)
{
    // Opens a sound and drops it at once, so that it is closed before anybody has asked for its
    // length.
    ASSERT_TRUE(OpenSound(File));
    const auto sound = OpenSound(File);
    sound->StartSound();
    sound->SetTime(2613);
    EXPECT_EQ(sound->GetTime(), 2613);
    const TRecording heard = Studio.Record(1000);
    // The seek lands in the silence, so the higher tone should begin about 387 ms into the
    // recording.
    EXPECT_NEAR(2613 + heard.Onset(), 3000, 50);
    EXPECT_NEAR(sound->GetLength(), 4000, 60);
}

TEST_P(StreamFormats, PlayAndSeekTrueToTheFile)
{
    const auto sound = OpenSound(File);
    ASSERT_TRUE(sound);
    EXPECT_NEAR(sound->GetLength(), 4000, 60);
    sound->StartSound();
    // Records 200 ms more than the sound lasts, so that it has ended by itself when Playing() is
    // asked.
    const TRecording whole = Studio.Record(4200);
    EXPECT_FALSE(sound->Playing());
    EXPECT_EQ(whole.Part(500, 1500).Pitch(), 440);
    EXPECT_NEAR(whole.Part(500, 1500).Level(), ToneLevel, ToneLevel / 16);
    EXPECT_NEAR(whole.End(), 4000, 60);
    // Searched from 2500 on, inside the silence, so that the first tone is not taken for the
    // second. The seeks below are measured against this place, not against 3000, which cancels any
    // delay that the encoding adds.
    const int secondTone = 2500 + whole.Part(2500, 4000).Onset();
    EXPECT_NEAR(secondTone, 3000, 50);

    sound->StartSound();
    // Goes back and then forward again while playing. All three places are in the silence, so the
    // next tone heard is the one at 880 Hz.
    for (const int time : {2900, 2200, 2613}) {
        sound->SetTime(time);
        EXPECT_EQ(sound->GetTime(), time);
        const TRecording heard = Studio.Record(1000);
        EXPECT_NEAR(time + heard.Onset(), secondTone, 30) << time;
        EXPECT_EQ(heard.Part(heard.Onset() + 50, 1000).Pitch(), 880);
        // The clock follows what was played: 1000 ms recorded after the seek move it by 1000.
        EXPECT_EQ(sound->GetTime(), time + 1000);
    }

    sound->StopSound();
    sound->StartSound();
    sound->SetVolume(128);
    const TRecording again = Studio.Record(2500);
    // A restart after StopSound() begins at the start again, so the first tone has to end where it
    // did in the first recording.
    EXPECT_NEAR(again.End(ToneLevel / 8), whole.Part(0, 2500).End(), 2);
    EXPECT_NEAR(again.Part(500, 1500).Level(), whole.Part(500, 1500).Level() * 128 / 255, 2);
}

TEST_P(StreamFormats, DamagedFileFailsToOpenOrEndsEarly)
{
    const QByteArray bytes = ReadFileBytes(File);
    QByteArray holed = bytes;
    // Spoils one byte in every 97 from a third of the way on, so the beginning stays intact and
    // the file may well open.
    for (qsizetype i = bytes.size() / 3; i < bytes.size(); i += 97)
        holed[i] = char(i);
    for (const QByteArray& damaged : {bytes.first(20), bytes.first(200), bytes.first(bytes.size() / 2), holed}) {
        const auto sound = OpenSound(Folder.Write("damaged", damaged));
        // Refusing a damaged file is a valid outcome. Only one that opens has to prove that it
        // comes to an end.
        if (!sound)
            continue;
        sound->StartSound();
        Studio.Record(100);
        // Seeks to a place that a shortened file may not have. Another 1500 ms would reach 5000,
        // past the end even of the whole signal.
        sound->SetTime(3500);
        Studio.Record(1500);
        EXPECT_FALSE(sound->Playing()) << damaged.size();
    }
}

// The variants differ in what the reader must cope with: other sample rates, more channels, no
// index, a claim that is far too long, and a second stream with a picture beside the sound.
INSTANTIATE_TEST_SUITE_P(
    , StreamFormats,
    testing::Values(TStreamFormat{"Wave", "wav", ""},
                    TStreamFormat{"Wave24BitStereo48k", "wav", "-af pan=stereo|c0=c0|c1=c0 -ar 48000 -c:a pcm_s24le"},
                    TStreamFormat{"Aiff", "aiff", "-ar 22050"}, TStreamFormat{"Vorbis", "ogg", "-c:a libvorbis"},
                    TStreamFormat{"Mp3", "mp3", "-b:a 192k"},
                    TStreamFormat{"Mp3VariableWithoutIndex", "mp3", "-q:a 2 -write_xing 0"},
                    TStreamFormat{"Mp3ClaimingMore", "mp3", "-b:a 192k", ClaimFramesOfMp3},
                    TStreamFormat{"Mp3VariableClaimingMore", "mp3", "-q:a 2", ClaimFramesOfMp3},
                    TStreamFormat{"Mp2", "mp2", ""}, TStreamFormat{"Asf", "asf", ""},
                    TStreamFormat{"AsfClaimingMore", "asf", "", ClaimDurationOfAsf}, TStreamFormat{"Wma", "wma", ""},
                    TStreamFormat{"Wmv", "wmv", "-f lavfi -i testsrc=duration=4:size=64x48"}),
    testing::PrintToStringParamName());

TEST(StreamLength, IsWhatTheDataHolds)
{
    const TTempFolder folder;
    const TSoundStudio studio;
    const QString tone = folder.Write("tone.wav", ToneFile(20'000, 440, 22050));
    const QByteArray aiff = ReadFileBytes(Encode(tone, folder.Path("tone.aiff")));
    const QByteArray wave = ReadFileBytes(tone);
    // The cut files keep a header that speaks of 20 seconds while half of the data is gone, so the
    // right answer is 10.
    const std::pair<QString, int> files[] = {
        // Its packets' durations are rounded down to the millisecond, and add up to less than it holds.
        {Encode(tone, folder.Path("tone.wma"), {"-b:a", "32k"}), 20'000},
        {folder.Write("cut.aiff", aiff.first(aiff.size() / 2)), 10'000},
        {folder.Write("cut.wav", wave.first(wave.size() / 2)), 10'000}};
    for (const auto& [file, length] : files) {
        const auto sound = OpenSound(file);
        ASSERT_TRUE(sound) << file.toStdString();
        EXPECT_NEAR(sound->GetLength(), length, 60) << file.toStdString();
    }
}

/// What the packets reach is measured as the header would have told it, but for the cut at the end of the last
/// packet, which a damaged end leaves whole.
TEST(StreamLength, OfAClaimBeyondTheDataIsThatOfTheTrueClaim)
{
    const TTempFolder folder;
    const TSoundStudio studio;
    const QString tone = folder.Write("tone.wav", ToneFile(3000));
    // The last number is the leeway in milliseconds. For Ogg it is the length of 1024 samples at
    // 44.1 kHz, which is 23 ms.
    const std::tuple<const char*, QStringList, QByteArray (*)(QByteArray), int> kinds[] = {
        {"mp3", {"-b:a", "128k"}, ClaimFramesOfMp3, 2},
        {"mp3", {"-q:a", "2"}, ClaimFramesOfMp3, 2},
        {"asf", {}, ClaimDurationOfAsf, 2},
        {"ogg", {"-c:a", "libvorbis"}, ClaimEndOfOgg, 1024 * 1000 / 44100}};
    for (int i = 0; const auto& [extension, options, claim, leeway] : kinds) {
        // The number keeps the two mp3 kinds from overwriting each other's files.
        const QString name = QString::number(i++) + "." + extension;
        const QString intact = Encode(tone, folder.Path("intact-") + name, options);
        const QString claimed = folder.Write("claimed-" + name, claim(ReadFileBytes(intact)));
        const auto told = OpenSound(intact);
        const auto measured = OpenSound(claimed);
        ASSERT_TRUE(told && measured) << extension;
        // Compares with the intact file's length rather than with 3000, since encoding may itself
        // lengthen the sound a little.
        EXPECT_NEAR(measured->GetLength(), told->GetLength(), leeway) << name.toStdString();
    }
}

template <typename T>
void Put(QByteArray& bytes, int at, T value)
{
    // Writes over bytes that are already there and does not enlarge the array, so it must reach
    // from the given place to the end of the value.
    qToLittleEndian(value, bytes.data() + at);
}

/// The other trackers' versions of ModFile(), at the same pitch and length.
QByteArray S3mFile()
{
    QByteArray file(0x100, 0);
    // Here and below, each replacement is exactly as long as what it replaces. One byte more or
    // less would move all that follows away from its fixed place.
    file.replace(28, 26, Hex("1A 10 0000 0200 0100 0100 0000 2013 0100") + "SCRM" + Hex("40 06 7D 30 00 00"));
    file.replace(64, 32, Hex("00") + QByteArray(31, '\xFF'));
    file.replace(96, 6, Hex("00FF 0700 1000"));
    file.replace(0x70, 36, Hex("01 000000000000000000000000 00 0C00 20000000 00000000 20000000 40 00 00 01 AB200000"));
    file.replace(0x70 + 76, 4, "SCRS");
    // Takes over the last 32 bytes of ModFile(), so the formats share one waveform.
    file.replace(0xC0, 32, ModFile().last(32));
    return file + Hex("4800 204001") + QByteArray(15, 0) + Hex("800300") + QByteArray(49, 0);
}

QByteArray ItFile()
{
    QByteArray file(0x140, 0);
    file.replace(0, 4, "IMPM");
    file.replace(32, 22, Hex("0200 0000 0100 0100 1402 1402 0900 0000 80 30 06 7D 80 00"));
    file.replace(64, 128, QByteArray(64, 32) + QByteArray(64, 64));
    file.replace(192, 10, Hex("00FF D0000000 40010000"));
    file.replace(0xD0, 20, "IMPS" + QByteArray(13, 0) + Hex("40 11 40"));
    file.replace(0xD0 + 46, 30, Hex("01 20 20000000 00000000 20000000 AB200000 00000000 00000000 20010000"));
    file.replace(0x120, 32, ModFile().last(32));
    // The pattern is appended behind the fixed part, which has to keep its size of 0x140 for that.
    return file + Hex("1400 1000 00000000 81033C01") + QByteArray(16, 0);
}

QByteArray XmFile()
{
    const QByteArray header = "Extended Module: " + QByteArray(20, ' ') + Hex("1A") + QByteArray(20, ' ')
                              + Hex("0401 14010000 0100 0000 0200 0100 0100 0100 0600 7D00") + QByteArray(256, 0);
    const QByteArray pattern = Hex("09000000 00 1000 2200 833101") + QByteArray(31, '\x80');
    QByteArray instrument(263, 0);
    // The block states its own size, which has to agree with the 263 bytes set aside above.
    Put<int>(instrument, 0, 263);
    instrument.replace(27, 6, Hex("0100 28000000"));
    const QByteArray sample = Hex("20000000 00000000 20000000 40 00 01 80 00 00") + QByteArray(22, 0);
    // Holds the steps from one sample to the next instead of the samples. Each of the two other
    // bytes is a jump, and the 15 zeros after it keep the level, which gives two flat halves of 16
    // samples.
    const QByteArray differences = Hex("64") + QByteArray(15, 0) + Hex("38") + QByteArray(15, 0);
    return header + pattern + instrument + sample + differences;
}

TEST(SongFormats, PlayOnceAndDoNotSeek)
{
    // Wraps the MIDI file in a RIFF container. The lengths are written out, so they have to be
    // changed whenever MidiFile() changes its size.
    const QByteArray rmi = "RIFF" + Hex("32000000") + "RMIDdata" + Hex("26000000") + MidiFile();
    const std::tuple<const char*, QByteArray, int, int> songs[] = {
        {"a.mod", ModFile(), 260, 1920}, {"a.s3m", S3mFile(), 260, 1920},  {"a.it", ItFile(), 260, 1920},
        {"a.xm", XmFile(), 260, 1920},   {"a.mid", MidiFile(), 440, 2000}, {"a.rmi", rmi, 440, 2000}};
    const TTempFolder folder;
    TSoundStudio studio;
    for (const auto& [name, bytes, pitch, length] : songs) {
        SCOPED_TRACE(name);
        const auto song = OpenSound(folder.Write(name, bytes));
        ASSERT_TRUE(song);
        // The length of a song is not known beforehand, which -1 stands for.
        EXPECT_EQ(song->GetLength(), -1);
        EXPECT_FALSE(song->Capabilities.Contains(scCanJump));
        // The songs at a pitch of 260 are the tracker modules. The two MIDI files, at 440, offer
        // no thumbnail.
        EXPECT_EQ(song->Capabilities.Contains(scCanCreateThumbnail), pitch == 260);

        song->StartSound();
        // Must have no effect. Had the song jumped, it would end about a second earlier than the
        // length checked below.
        song->SetTime(1000);
        const TRecording heard = studio.Record(6000);
        const TRecording middle = heard.Part(500, 1500);
        EXPECT_NEAR(middle.Pitch(), pitch, 5);
        EXPECT_GT(middle.Level(), 1000);
        // Half the level in the middle separates the note from whatever fades out after it.
        // Recording for 6000 ms also shows that the song is not repeated.
        EXPECT_NEAR(heard.End(middle.Level() / 2), length, 150);
        EXPECT_FALSE(song->Playing());

        song->SetVolume(128);
        song->StartSound();
        // A volume of 128 out of 255 is about half, and the leeway is a tenth of the level
        // expected.
        EXPECT_NEAR(studio.Record(1500).Part(500, 1500).Level(), middle.Level() / 2, middle.Level() / 20);
        // The second start counts from zero again.
        EXPECT_EQ(song->GetTime(), 1500);

        // With its last 20 bytes missing, a song may fail to open, but one that opens must still
        // stop by itself.
        if (const auto cut = OpenSound(folder.Write(name, bytes.chopped(20)))) {
            cut->StartSound();
            studio.Record(6000);
            EXPECT_FALSE(cut->Playing());
        }
    }
}

TEST(ForeignFiles, OpenNothing)
{
    const TTempFolder folder;
    const TSoundStudio studio;
    const QByteArray tone = QFile::encodeName(folder.Write("tone.wav", ToneFile(500)));
    QByteArray noise(200'000, 0);
    // Starts from a fixed seed, so the noise is the same in every run. The unsigned arithmetic
    // wraps around by definition.
    std::ranges::generate(noise, [seed = 1u]() mutable { return char((seed = seed * 1664525 + 1013904223) >> 24); });
    // Two of these are playlists that name the real tone beside them. Following one would open a
    // sound, so the test fails if the content can lead to another file.
    const QByteArray contents[] = {{},
                                   noise,
                                   "ffconcat version 1.0\nfile tone.wav\n",
                                   "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\n" + tone + "\n#EXT-X-ENDLIST\n",
                                   ToneFile(5000, 440, 1)};
    for (const QByteArray& content : contents)
        EXPECT_FALSE(OpenSound(folder.Write("song.mp3", content))) << content.left(20).toStdString();

    ASSERT_EQ(mkfifo(QFile::encodeName(folder.Path("pipe.wav")), 0600), 0);
    // The first two names would reach the existing tone if they were read as addresses and not as
    // file names. The pipe has no writer and /dev/zero never ends, so both have to be refused
    // without waiting for data or reading to the end.
    for (const QString& name : {QString("file:" + tone), QString("concat:" + tone), folder.Path("pipe.wav"),
                                folder.Path(), QString("/dev/zero"), QString()})
        EXPECT_FALSE(OpenSound(name)) << name.toStdString();
}

}  // namespace
}  // namespace Lumora::Testing
