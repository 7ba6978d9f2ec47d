/*
 * Checks sound playback by what is heard: generated files play through the sound library, a studio
 * records the mix, and sample levels are compared with the volume arithmetic. The first tests deal
 * with the binding to the library and with the counted global engine, which they bring up and take
 * down themselves. Tests on the Sounds fixture find SoundSystem ready and cover volume, pausing,
 * membership in lists and sounds that outlive their engine. The last test checks the stored form
 * of the settings.
 */
#include "Chore/Core/QBFStream.h"
#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Core/TimeToValue.h"
#include "Chore/Sound/SoundSystemPropertiesUnit.h"
#include "Chore/Sound/SoundWaveData.h"
#include "Tests/Support/Sounds.h"

#include <QScopedValueRollback>

namespace Lumora::Testing {
namespace {

using namespace SlideShowSoundSystem;

/// Open and playing, if it can, at a level of 100 for each step of volume.
std::shared_ptr<TSlideShowSound> SteadySound(const TTempFolder& folder)
{
    // 25500 divided by the 255 steps of full volume is 100, so a recorded sample of 3900 means an
    // effective volume of 39.
    auto sound = NewSound();
    sound->InitSound(folder.Write("steady.wav", WaveFile(2000, [](double) { return 25500; })));
    sound->StartSound();
    return sound;
}

// Reads the last sample of a short recording. Steady sounds add up in the mix, so with several of
// them the result is the sum of their volumes.
int HeardVolume(TSoundStudio& studio)
{
    return studio.Record(20).Samples.back() / 100;
}

// The setters run first, so that the zeros read afterwards show that they had no effect on a sound
// without a channel. Such a sound has a length of -1.
void ExpectSilent(TSlideShowSound& sound)
{
    sound.StartSound();
    sound.SetTime(100);
    sound.SetVolume(7);
    sound.PauseSound();
    EXPECT_FALSE(sound.Initialized() || sound.Playing() || sound.Paused());
    EXPECT_EQ(std::tuple(sound.GetTime(), sound.GetVolume(), sound.GetLength()), std::tuple(0, 0, -1));
}

TEST(SoundBinding, CopiesShareNothing)
{
    TFMOD first, second;
    EXPECT_FALSE(first.LoadFMOD(HomeDir + "missing.dll") || first.Loaded());
    ASSERT_TRUE(first.LoadFMOD(HomeDir + "fmod.dll") && second.LoadFMOD(HomeDir + "Data/fmod.dll"));
    for (const auto& [library, rate] : {std::pair(&first, 8000), std::pair(&second, 4000)}) {
        library->FSOUND_SetOutput(FSOUND_OUTPUT_NOSOUND);
        EXPECT_TRUE(library->FSOUND_Init(rate, 4, 0));
    }
    // The rates differ by a factor of two and so must the buffer lengths; two bindings to one
    // shared copy would report the same length.
    EXPECT_EQ(first.FSOUND_DSP_GetBufferLength(), 2 * second.FSOUND_DSP_GetBufferLength());

    // Loading again releases the running copy first.
    ASSERT_TRUE(first.LoadFMOD(HomeDir + "fmod.dll"));
    EXPECT_EQ(first.FSOUND_DSP_GetBufferLength(), 0);
    EXPECT_GT(second.FSOUND_DSP_GetBufferLength(), 0);
}

TEST(SoundBinding, IncompleteLibraryIsRefused)
{
    TSoundSystem engine;
    // The stub exports FSOUND_SetOutput but not the function named here. The message speaks of
    // fmod.dll although another file was asked for. After the exception the engine counts as not
    // initialized, and StopAll must still be callable.
    EXPECT_THAT(
        [&] { engine.Init(true, "incomplete-sound-library.dll"); },
        testing::ThrowsMessage<EAssertionFailed>(testing::HasSubstr("Failed to find _FSOUND_SetDriver@4 in fmod.dll")));
    EXPECT_FALSE(engine.GetInitialized());
    engine.StopAll();
}

TEST(SoundEngine, UsersAreCounted)
{
    InitSoundSystem(false, true);
    const TGuardedPtr engine = SoundSystem.get();
    // The second user joins the running engine and does not change it: the no-sound mode asked for
    // here has no effect, and one release leaves the engine running for the first user.
    InitSoundSystem(true, false, false, 8000);
    DeInitSoundSystem();
    ASSERT_TRUE(engine);
    EXPECT_TRUE(engine->GetInitialized());

    InitSoundSystem();
    // With the third argument set, the engine is replaced although two users hold it. The guarded
    // pointer becomes null and the count starts again at 1, so one release ends the new engine and
    // a surplus one leaves the count at 0.
    InitSoundSystem(false, true, true, 8000);
    EXPECT_FALSE(engine);
    EXPECT_EQ(std::pair(SoundSystemRefCount, SoundSystem->Properties().MixRate), std::pair(1, 8000));
    DeInitSoundSystem();
    EXPECT_FALSE(SoundSystemInitialized());
    DeInitSoundSystem();
    EXPECT_EQ(SoundSystemRefCount, 0);
}

TEST(SoundEngine, IsSilentInNoSoundModeAndWithoutItsLibrary)
{
    const TTempFolder folder;
    for (const bool noSound : {true, false}) {
        // The second round points HomeDir at a folder without the library. The rollback restores
        // it at the end of each round, so later tests find the library again.
        const QScopedValueRollback home(HomeDir, noSound ? HomeDir : folder.Path());
        InitSoundSystem(noSound);
        ASSERT_TRUE(SoundSystemInitialized());
        // The global object exists but its engine does not run, so the calls below meet a sound
        // that never got a channel.
        EXPECT_FALSE(SoundSystem->GetInitialized());
        const auto sound = SteadySound(folder);
        SoundSystem->Sounds.Add(sound);
        SoundSystem->PauseAll();
        SoundSystem->StopAll();
        SoundSystem->UpdateNonRealtime();
        ExpectSilent(*sound);
        EXPECT_FALSE(TSoundWaveData().LoadSamplesFromFile(folder.Path("steady.wav")));
        DeInitSoundSystem();
    }
}

TEST(SoundEngine, FailedRestartIsNoSuccess)
{
    TSoundSystem engine;
    ASSERT_TRUE(engine.Init(true));
    engine.DeInit();
    // A mix rate of 0 makes the start fail. The result must be that of this attempt, not of the
    // success before it.
    engine.Properties().MixRate = 0;
    EXPECT_FALSE(engine.Init(true));
}

class Sounds : public testing::Test {
protected:
    // Members are destroyed in reverse order, so the folder with the sound files outlasts the
    // studio.
    TTempFolder Folder;
    TSoundStudio Studio;
};

TEST_F(Sounds, VolumeIsTheProductOfAllFactors)
{
    TSlideShowSoundList& list = SoundSystem->Music;
    list.SetMasterVolume(200);
    list.SetSuperMasterVolume(128);
    const auto sound = SteadySound(Folder);
    list.Add(sound);
    sound->SetVolume(128);
    TTimeToIntegerValue curve;
    curve.AddKey(0, 0);
    curve.AddKey(1000, 400);
    sound->Volumes = &curve;
    sound->StartTime = 7000;
    // At 500 ms after StartTime the curve stands at 200, halfway from 0 to 400. The factors are
    // parts of 255: 128 * 200 / 255 gives 100, times 128 / 255 gives 50, times 200 / 255 gives 39.
    list.UpdateVolume(7500);
    EXPECT_EQ(HeardVolume(Studio), 39);

    list.SetMute(true);
    EXPECT_EQ(HeardVolume(Studio), 0);
    // Sounds that join a muted list must be silent too. Once the mute is lifted, each plays at 255
    // * 200 / 255 * 128 / 255, which is 100, since they have no curve and keep their full volume.
    list.Insert(0, SteadySound(Folder));
    list.Add(SteadySound(Folder));
    EXPECT_EQ(HeardVolume(Studio), 0);
    list.SetMute(false);
    EXPECT_EQ(HeardVolume(Studio), 39 + 2 * 100);
}

TEST_F(Sounds, OpeningResetsTheVolume)
{
    TSlideShowSound sound(&SoundSystem->FMOD, 20);
    ASSERT_TRUE(sound.InitSound(Folder.Write("a.wav", ToneFile(100))));
    EXPECT_EQ(sound.Capabilities.Bits(), 0x1F);
    EXPECT_EQ(sound.GetVolume(), 0);
    sound.StartSound();
    EXPECT_EQ(sound.GetVolume(), 255);

    // A failed opening also gives up the sound that was open before: it falls silent and a single
    // capability remains.
    EXPECT_FALSE(sound.InitSound(Folder.Path("missing.wav")));
    EXPECT_EQ(sound.Capabilities, TSoundCapabilities{scCapabilitiesRead});
    EXPECT_EQ(Studio.Record(20).Peak(), 0);
}

TEST_F(Sounds, EnginePausesItsChannelsAndStopsEverything)
{
    const auto loose = SteadySound(Folder);
    loose->SetVolume(1);
    SoundSystem->Sounds.Add(SteadySound(Folder));
    SoundSystem->Music.Add(OpenSound(Folder.Write("a.mod", ModFile())));
    SoundSystem->Music.Last().StartSound();
    SoundSystem->PauseAll();
    // The loose sound belongs to no list of the engine and plays on; at volume 1 its level is 100.
    EXPECT_EQ(Studio.Record(20).Peak(), 100);
    SoundSystem->UnPauseAll();
    // The two steady sounds reach 25600 together, so a higher peak needs the song as well.
    EXPECT_GT(Studio.Record(20).Peak(), 26000);
    SoundSystem->StopAll();
    EXPECT_EQ(Studio.Record(20).Peak(), 0);
}

TEST_F(Sounds, SoundThatLeavesAListIsClosedButStaysItsMakers)
{
    TSlideShowSoundList& list = SoundSystem->Sounds;
    const auto removed = SteadySound(Folder), replaced = SteadySound(Folder), cleared = SteadySound(Folder);
    EXPECT_EQ(list.Add(nullptr), -1);
    EXPECT_EQ(list.Add(removed), 0);
    EXPECT_EQ(list.Add(replaced), 1);
    // The sound that stood at index 1 is pushed out and closed like a removed one. The local
    // shared pointers keep the three objects alive, so their state can still be read after the
    // list has let go of them.
    list.SetItem(1, cleared);
    EXPECT_EQ(std::pair(removed->SoundList(), cleared->SoundList()), std::pair(&list, &list));
    EXPECT_TRUE(list.Remove(removed.get()));
    EXPECT_FALSE(list.Remove(removed.get()));
    EXPECT_EQ(&list.First(), cleared.get());
    list.Clear(false);
    for (const auto& sound : {removed, replaced, cleared}) {
        EXPECT_EQ(sound->SoundList(), nullptr);
        ExpectSilent(*sound);
    }
    EXPECT_EQ(Studio.Record(20).Peak(), 0);
}

TEST_F(Sounds, SoundThatOutlivesItsLibraryLeavesLaterOnesAlone)
{
    const auto old = SteadySound(Folder);
    SoundSystem->DeInit();
    ASSERT_TRUE(SoundSystem->Init(true));
    const auto later = SteadySound(Folder);
    ExpectSilent(*old);
    // Freeing the old sound must not reach into the restarted library, where the later sound may
    // hold the same channel.
    old->FreeSound();
    EXPECT_EQ(HeardVolume(Studio), 255);

    DeInitSoundSystem();
    ExpectSilent(*later);
}

TEST(SoundSettings, AreAProgramGroupWithOneSubChunk)
{
    using TSettings = SoundSystemPropertiesUnit::TSoundSystemProperties;
    const auto* item = SlideShowGlobals::ProgramProperties->FindListItem("TSoundSystemProperties");
    EXPECT_EQ(item->Properties, SoundSystemPropertiesUnit::SoundSystemProperties);
    EXPECT_EQ(item->Category, "Grundeinstellungen");

    TSettings settings;
    // The leading number is the record's length, itself included. 10 covers one byte more than the
    // reader knows, which is skipped and not saved again, so the saved length is 9. 7 ends inside
    // the last integer, and loading fails.
    TMemoryStream longer(Hex("0A000000 00 07000000 FF")), cut(Hex("07000000 00 0700")), saved;
    EXPECT_FALSE(settings.LoadFromStream(cut, 0, 0));
    EXPECT_TRUE(settings.LoadFromStream(longer, 0, 0) && settings.SaveToStream(saved, 0, 0));
    EXPECT_EQ(saved.Data(), Hex("09000000 00 07000000"));
}

}  // namespace
}  // namespace Lumora::Testing
