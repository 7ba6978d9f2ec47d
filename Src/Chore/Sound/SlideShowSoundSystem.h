#pragma once

#include "Chore/Core/Properties.h"
#include "Chore/Sound/FMODMultipleInstances.h"
#include "Chore/Sound/SlideShowSound.h"
#include "Platform/Runtime/Text.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace Lumora {

/// @name The open-dialog filters of the sound files
/// @{
inline constexpr TResourceString _sWAVSoundFileFormats{
    "WAV-Dateien (*.wav)|*.wav|OGG Vorbis-Dateien (*.ogg)|*.ogg|MP3-Dateien (*.mp3)|*.mp3|MP2-Dateien (*.mp2)|*.mp2|"
    "AIFF-Dateien (*.aiff)|*.aiff|Advanced Streaming Format (*.asf)|*.asf|Windows Media Audio (*.wma)|*.wma|"
    "Windows Media Audio (*.wmv)|*.wmv"};
inline constexpr TResourceString _sTrackerSoundFileFormats{
    "XM/FastTracker-Musik (*.xm)|*.xm|IT/Impulse Tracker-Musik (*.it)|*.it|MOD-Musik (*.mod)|*.mod|"
    "S3M/Scream Tracker-Musik (*.s3m)|*.s3m"};
inline constexpr TResourceString _sMIDISoundFileFormats{"MIDI-Dateien (*.mid;*.rmi)|*.mid;*.rmi"};
/// @}

namespace SlideShowSoundSystem {

/// How one engine is started. Never stored; the user's settings are in SoundSystemPropertiesUnit.
class TSoundSystemProperties : public TProperties {
    LUMORA_CLASS(TSoundSystemProperties, TProperties)
public:
    /// How many streams can play at once.
    int Channels = 32;
    int MixRate = 44100;
    /// The sound goes on when the window loses the focus.
    bool GlobalFocus = true;
    bool NoSound = false;

    unsigned GenerateInitFlag() const { return GlobalFocus ? FSOUND_INIT_GLOBALFOCUS : 0; }
};

}  // namespace SlideShowSoundSystem

/// A sound engine: one copy of the sound library, a channel for the show's sounds and one for its music. An engine
/// that could not be started is silent, but can be used all the same.
class TSoundSystem : public TObject {
    LUMORA_CLASS(TSoundSystem, TObject)
public:
    TFMOD FMOD;
    TSlideShowSoundList Sounds;
    TSlideShowSoundList Music;
    /// The clock of a non-real-time engine, in milliseconds.
    int Time = 0;
    /// The length of one mixed block in milliseconds; -1 before Init().
    int Latency = -1;
    bool AdvanceTime = true;

    TSoundSystem();
    ~TSoundSystem() override;

    SlideShowSoundSystem::TSoundSystemProperties& Properties() const { return *m_properties; }
    void SetProperties(std::unique_ptr<SlideShowSoundSystem::TSoundSystemProperties> properties);

    /// Loads the library, which without a folder in its name is looked for in HomeDir, and starts the output.
    bool Init(bool nonRealtime, const QString& dllName = {});
    void DeInit();
    bool GetInitialized() const { return FMOD.Loaded() && m_initDone; }

    /// Also stops the sounds that are in neither channel.
    virtual void StopAll();
    virtual void PauseAll();
    virtual void UnPauseAll();
    /// Mixes one block.
    void UpdateNonRealtime();

private:
    bool ChooseOutput(bool nonRealtime) const;

    std::unique_ptr<SlideShowSoundSystem::TSoundSystemProperties> m_properties;
    bool m_initDone = false;
};

namespace SlideShowSoundSystem {

/// The program's engine; null until InitSoundSystem().
extern std::unique_ptr<TSoundSystem> SoundSystem;
extern int SoundSystemRefCount;
/// While it is set, no engine and no sound does anything.
extern std::atomic<bool> NoSoundMode;
/// Where the library's files are looked for: the program's folder.
extern QString HomeDir;
/// Held while a wave overview is computed, since all of them use the same second copy of the library.
extern std::mutex SoundSystemLock;

/// Starts the program's engine, or counts one more user of it. Force starts a new one with a single user. A mix
/// rate of 0 means the default.
void InitSoundSystem(bool noSound = false, bool nonRealtime = false, bool force = false, int mixRate = 0);
/// Counts one user less, and frees the engine when none is left or when forced to.
void DeInitSoundSystem(bool force = false);
/// Whether there is an engine, even a silent one.
bool SoundSystemInitialized();

/// A new sound on the program's engine, in neither channel; without an engine it never opens.
std::shared_ptr<TSlideShowSound> NewSound();
/// A new sound with the file open; null when it does not open.
std::unique_ptr<TSlideShowSound> OpenSound(const QString& fileName);

void StartUp();
void ShutDown();

}  // namespace SlideShowSoundSystem

}  // namespace Lumora
