/*
 * Checks mixed sound sample by sample, then the sound system as it runs on the output drivers of
 * SDL. The Mixer tests start sounds and draw a set number of milliseconds from Studio, so they can
 * expect exact values. The RealTime tests pick a driver through environment variables before they
 * initialise the system, then wait for positions to advance or look at the file the disk driver
 * writes. Driver and settings hold for the whole process, so that fixture resets them after each
 * test.
 */
#include "Chore/Sound/SoundSystemPropertiesUnit.h"
#include "Chore/Sound/SoundWaveData.h"
#include "Platform/Runtime/FileStream.h"
#include "Tests/Support/Sounds.h"

#include <QFile>
#include <QTest>

#include <future>

#include <malloc.h>

namespace Lumora::Testing {
namespace {

using namespace SlideShowSoundSystem;

constexpr int Patience = 20'000;

QByteArray Constant(int milliseconds, int value)
{
    return WaveFile(milliseconds, [&](double) { return value; });
}

// Sounds belong to the test body, so they are destroyed before Studio, and Studio before Folder.
class Mixer : public testing::Test {
protected:
    std::unique_ptr<TSlideShowSound> Start(const QByteArray& content)
    {
        auto sound = OpenSound(Folder.Write("sound.wav", content));
        sound->StartSound();
        return sound;
    }

    TTempFolder Folder;
    TSoundStudio Studio;
};

TEST_F(Mixer, SumsAreClippedNotWrapped)
{
    for (const int value : {30000, -30000}) {
        // The sums of 60000 and -60000 do not fit into 16 bits and must stop at the limits;
        // wrapped, 60000 would come out as -5536.
        const auto a = Start(Constant(100, value)), b = Start(Constant(100, value));
        EXPECT_THAT(Studio.Record(100).Samples, testing::Each(value > 0 ? 32767 : -32768));
    }
}

TEST_F(Mixer, VolumeHoldsFromTheFirstSampleAndThenGlides)
{
    // 25500 is 255 times 100, so each step of volume is worth 100: volume 10 gives 1000, and 999
    // has to act like the full 255.
    const auto sound = Start(Constant(1000, 25500));
    sound->SetVolume(10);
    EXPECT_THAT(Studio.Record(20).Samples, testing::Each(1000));

    sound->SetVolume(999);
    int previous = 1000;
    // std::exchange returns the sample before and stores the current one, so previous ends as the
    // last sample. The rise to 25500 must come in steps below 100 and still be finished within 20
    // ms.
    for (const int sample : Studio.Record(20).Samples)
        ASSERT_LT(std::abs(sample - std::exchange(previous, sample)), 100);
    EXPECT_EQ(previous, 25500);
}

TEST_F(Mixer, PausedSoundStandsStillAndCountsAsPlaying)
{
    for (const QByteArray& content : {ToneFile(1000), ModFile()}) {
        const auto sound = Start(content);
        Studio.Record(200);
        sound->PauseSound();
        EXPECT_EQ(Studio.Record(200).Peak(), 0);
        EXPECT_TRUE(sound->Playing() && sound->Paused());
        sound->UnPause();
        EXPECT_GT(Studio.Record(100).Peak(), 0);
        // 200 ms before the pause and 100 after it; the 200 recorded during the pause do not
        // count.
        EXPECT_EQ(sound->GetTime(), 300);

        sound->PauseSound();
        sound->StopSound();
        EXPECT_FALSE(sound->Playing() || sound->Paused());
        EXPECT_EQ(sound->GetTime(), 0);
    }
}

TEST_F(Mixer, StaleNumbersActOnNothing)
{
    TFMOD& library = SoundSystem->FMOD;
    const auto sound = Start(Constant(1000, 1000));
    const int stale = sound->Channel();
    sound->StartSound();
    // The next call is made only if the one before returned false, so a pass means that all four
    // were tried and refused.
    EXPECT_FALSE(library.FSOUND_SetVolume(stale, 0) || library.FSOUND_SetPaused(stale, true)
                 || library.FSOUND_StopSound(stale) || library.FSOUND_IsPlaying(stale));

    // Opens the file that Start wrote. As the handle is of a stream, playing it as music has to
    // fail, and after the first close it must be refused everywhere.
    const TSoundHandle stream = library.FSOUND_Stream_Open(QFile::encodeName(Folder.Path("sound.wav")), 0, 0, 0);
    EXPECT_FALSE(library.FMUSIC_PlaySong(stream));
    EXPECT_TRUE(library.FSOUND_Stream_Close(stream));
    EXPECT_FALSE(library.FSOUND_Stream_Close(stream));
    EXPECT_EQ(library.FSOUND_Stream_Play(FSOUND_FREE, stream), NoSoundChannel);
    EXPECT_EQ(library.FSOUND_CD_Play(0, 1), 0);
    // The sound is still heard at its old level, so none of the calls above reached it.
    EXPECT_THAT(Studio.Record(20).Samples, testing::Each(1000));
}

TEST_F(Mixer, StreamWithoutAFreeChannelStaysSilent)
{
    std::vector<std::unique_ptr<TSlideShowSound>> sounds;
    // The <= starts one sound more than there are channels, and the last one finds none free.
    for (int i = 0; i <= SoundSystem->Properties().Channels; ++i)
        sounds.push_back(Start(Constant(40, 10)));
    EXPECT_FALSE(sounds.back()->Playing());
    // Only sounds with a channel add up: 32 times 10 is 320. They last 40 ms, so after 60 ms the
    // last sound can get a channel.
    EXPECT_EQ(Studio.Record(60).Peak(), 320);
    sounds.back()->StartSound();
    EXPECT_TRUE(sounds.back()->Playing());
}

class RealTime : public testing::Test {
protected:
    // Also runs when an ASSERT ends a test early. The system is shut down while Folder still
    // exists and before the driver changes.
    ~RealTime() override
    {
        DeInitSoundSystem(true);
        qputenv("SDL_AUDIODRIVER", "dummy");
        SoundSystemPropertiesUnit::SoundSystemProperties->DefaultValues();
    }

    static bool Reaches(const TSlideShowSound& sound, int time)
    {
        // Events are processed during the wait, which gives up after Patience milliseconds.
        return QTest::qWaitFor([&] { return sound.GetTime() >= time; }, Patience);
    }

    TTempFolder Folder;
};

TEST_F(RealTime, DeviceHearsNothingBeforeVolumeAndPositionAreSet)
{
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(Folder.Path("device")));
    InitSoundSystem();
    // The two levels show what was heard too early: at volume 100 the second one becomes 25500 *
    // 100 / 255 = 10000, and a sample from the first second cannot have that value.
    const auto sound =
        OpenSound(Folder.Write("a.wav", WaveFile(2000, [](double t) { return t < 1 ? -30000 : 25500; })));
    sound->StartSound();
    sound->SetVolume(100);
    sound->SetTime(1700);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sound->Playing(); }, Patience));
    DeInitSoundSystem();

    const QByteArray bytes = ReadFileBytes(Folder.Path("device"));
    const std::span samples(reinterpret_cast<const std::int16_t*>(bytes.constData()), bytes.size() / 2);
    const auto heard = std::ranges::count(samples, 10000);
    // From 1700 to 2000 ms there are 300 ms left, with two samples per step of the rate. All other
    // samples must be 0.
    EXPECT_EQ(heard, 2 * SoundRate * 300 / 1000);
    EXPECT_EQ(heard + std::ranges::count(samples, 0), std::ssize(samples));
}

TEST_F(RealTime, PositionsAdvanceWithoutADevice)
{
    // SDL has no driver of this name, so no device can be opened.
    qputenv("SDL_AUDIODRIVER", "missing");
    for (const bool automatic : {true, false}) {
        SoundSystemPropertiesUnit::SoundSystemProperties->AutoOutput = automatic;
        SoundSystemPropertiesUnit::SoundSystemProperties->Output = 7;
        InitSoundSystem(false, false, true);
        const auto sound = OpenSound(Folder.Write("a.wav", ToneFile(1000)));
        ASSERT_TRUE(sound);
        sound->StartSound();
        EXPECT_TRUE(Reaches(*sound, 100));
    }
}

TEST_F(RealTime, SettingsChooseBetweenTheDeviceAndSilence)
{
    const QString device = Folder.Path("device");
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(device));
    auto& settings = *SoundSystemPropertiesUnit::SoundSystemProperties;
    // Automatic output ignores the 7; without it, 1 and 2 reach the device while 0 and 7 stay
    // silent.
    for (const auto& [automatic, output, heard] :
         {std::tuple(true, 7, true), {false, 1, true}, {false, 2, true}, {false, 0, false}, {false, 7, false}}) {
        settings.AutoOutput = automatic;
        settings.Output = output;
        // A file left by the case before would count as heard.
        QFile::remove(device);
        InitSoundSystem(false, false, true);
        DeInitSoundSystem();
        EXPECT_EQ(QFile::exists(device), heard) << automatic << " " << output;
    }
}

TEST_F(RealTime, OverviewsAreComputedWhileSoundsPlayAndChange)
{
    InitSoundSystem();
    const QString tone = Folder.Write("a.wav", ToneFile(20'000));
    // The task uses tone by reference. That works because tone is declared first and the
    // destructor of this future waits for the task.
    auto overviews = std::async(std::launch::async, [&] {
        TSoundWaveData wave;
        return wave.LoadSamplesFromFile(tone) && wave.LoadSamplesFromFile(tone);
    });
    const auto steady = OpenSound(tone);
    steady->StartSound();
    for (const QString& name : {tone, Folder.Write("a.mod", ModFile()), Folder.Write("a.mid", MidiFile())}) {
        const auto sound = OpenSound(name);
        for (int round = 0; round < 20; ++round) {
            sound->StartSound();
            sound->SetTime(round * 500);
            sound->SetVolume(round);
            QTest::qSleep(round % 5 == 0 ? 50 : 0);
        }
    }
    EXPECT_TRUE(overviews.get());
    EXPECT_TRUE(Reaches(*steady, steady->GetTime() + 50));
}

TEST_F(RealTime, HourLongFileIsNotHeldInMemory)
{
    // Without Xing header and ID3 tag the copies join into one plain stream, in which no header
    // states a length of one second.
    const QByteArray second = ReadFileBytes(Encode(Folder.Write("a.wav", ToneFile(1000)), Folder.Path("second.mp3"),
                                                   {"-b:a", "64k", "-write_xing", "0", "-id3v2_version", "0"}));
    const QString hour = Folder.Write("hour.mp3", second.repeated(3600));
    InitSoundSystem();
    // Heap bytes in use plus those in separately mapped blocks, where large buffers usually end
    // up.
    const auto allocated = [] { return Int64(mallinfo2().uordblks + mallinfo2().hblkhd); };
    const Int64 before = allocated();

    const auto sound = OpenSound(hour);
    ASSERT_GE(sound->GetLength(), 3'600'000);
    sound->StartSound();
    sound->SetTime(3'500'000);
    EXPECT_TRUE(Reaches(*sound, 3'500'100));
    // At 64 kbit/s an hour takes about 28.8 million bytes, so holding even the compressed file
    // would exceed this.
    EXPECT_LT(allocated() - before, 20'000'000);
}

}  // namespace
}  // namespace Lumora::Testing
