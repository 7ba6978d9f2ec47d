/*
 * Runs the sound engine: it loads a copy of the library, picks an output that works, and shares
 * one program-wide engine among counted users. InitSoundSystem() makes that engine for the first
 * user and DeInitSoundSystem() frees it after the last, or either does so at once when forced. New
 * sounds get the binding of this engine, so they can open only while it exists. StartUp() has to
 * come before the engine starts, since it sets the folder in which the library is looked for.
 */
#include "Chore/Sound/SlideShowSoundSystem.h"

#include "Chore/Sound/SoundSystemPropertiesUnit.h"
#include "Platform/Runtime/Files.h"

namespace Lumora {

using namespace SlideShowSoundSystem;

namespace {

// HomeDir is joined to a bare name as it stands, so it must end with a separator. A name that has
// a folder is left alone.
QString LibraryPath(const QString& dllName)
{
    if (dllName.isEmpty())
        return HomeDir + SoundLibraryName;
    return ExtractFilePath(dllName).isEmpty() ? HomeDir + dllName : dllName;
}

/// The outputs to try, by the user's settings.
std::vector<int> RealTimeOutputs()
{
    const auto* settings = SoundSystemPropertiesUnit::SoundSystemProperties;
    if (!settings || settings->AutoOutput)
        return {FSOUND_OUTPUT_AUTODETECT, FSOUND_OUTPUT_DSOUND, FSOUND_OUTPUT_WINMM, FSOUND_OUTPUT_NOSOUND};
    switch (settings->Output) {
    case FSOUND_OUTPUT_WINMM: return {FSOUND_OUTPUT_WINMM, FSOUND_OUTPUT_DSOUND, FSOUND_OUTPUT_NOSOUND};
    case FSOUND_OUTPUT_DSOUND: return {FSOUND_OUTPUT_DSOUND, FSOUND_OUTPUT_WINMM, FSOUND_OUTPUT_NOSOUND};
    default: return {FSOUND_OUTPUT_NOSOUND};
    }
}

TFMOD* ProgramBinding()
{
    return SoundSystem ? &SoundSystem->FMOD : nullptr;
}

}  // namespace

TSoundSystem::TSoundSystem() : m_properties(std::make_unique<TSoundSystemProperties>()) {}

TSoundSystem::~TSoundSystem()
{
    CatchAndReport([this] { DeInit(); });
}

void TSoundSystem::SetProperties(std::unique_ptr<TSoundSystemProperties> properties)
{
    Assert(properties != nullptr, "Properties = nil!");
    m_properties = std::move(properties);
}

bool TSoundSystem::Init(bool nonRealtime, const QString& dllName)
{
    // An engine that already runs is kept as it is, and the arguments are ignored.
    if (GetInitialized() || NoSoundMode)
        return GetInitialized();
    try {
        if (!FMOD.LoadFMOD(LibraryPath(dllName)))
            return false;
    } catch (const EAssertionFailed&) {
        FMOD.FreeFMOD();  // or later calls would go through the entries that it lacks
        throw;
    }
    if (!ChooseOutput(nonRealtime))
        return false;

    if (nonRealtime)
        FMOD.FSOUND_SetBufferSize(1);
    FMOD.FSOUND_SetMixer(nonRealtime ? FSOUND_MIXER_QUALITY_MMXP5 : FSOUND_MIXER_QUALITY_AUTODETECT);
    FMOD.FSOUND_SetHWND(nullptr);  // no window stands for the application here
    const unsigned flags = nonRealtime ? FSOUND_INIT_DONTLATENCYADJUST : m_properties->GenerateInitFlag();
    m_initDone = FMOD.FSOUND_Init(m_properties->MixRate, m_properties->Channels, flags);
    // A buffer of 1024 samples at 44100 Hz lasts 23.2 ms, so 23. The max() keeps a mix rate of 0
    // from dividing by zero.
    Latency = Round(FMOD.FSOUND_DSP_GetBufferLength() * 1000.0 / std::max(m_properties->MixRate, 1));
    return GetInitialized();
}

bool TSoundSystem::ChooseOutput(bool nonRealtime) const
{
    if (nonRealtime) {
        FMOD.FSOUND_SetOutput(FSOUND_OUTPUT_NOSOUND_NONREALTIME);
        return true;
    }
    for (const int output : RealTimeOutputs()) {
        FMOD.FSOUND_SetOutput(output);
        if (FMOD.FSOUND_GetNumDrivers() > 0 && FMOD.FSOUND_SetDriver(0))
            return true;
    }
    // Each list ends with the silent output, so that is the one still set when the loop runs out.
    return FMOD.FSOUND_SetDriver(-1);
}

void TSoundSystem::DeInit()
{
    if (!FMOD.Loaded())
        return;
    // The channels are cleared while the copy is loaded, since closing a sound needs its
    // functions. Sounds in neither channel are not touched, but their Library() gives null after
    // FreeFMOD().
    Sounds.Clear();
    Music.Clear();
    FMOD.FSOUND_Close();
    FMOD.FreeFMOD();
    m_initDone = false;
}

void TSoundSystem::StopAll()
{
    Music.Stop();
    Sounds.Stop();
    if (FMOD.Loaded() && !NoSoundMode) {
        FMOD.FMUSIC_StopAllSongs();
        FMOD.FSOUND_StopSound(FSOUND_ALL);
    }
}

void TSoundSystem::PauseAll()
{
    // Unlike StopAll(), this reaches only the sounds in the two channels.
    Music.Pause(true);
    Sounds.Pause(true);
}

void TSoundSystem::UnPauseAll()
{
    Music.Pause(false);
    Sounds.Pause(false);
}

void TSoundSystem::UpdateNonRealtime()
{
    if (!FMOD.Loaded() || NoSoundMode)
        return;
    FMOD.FSOUND_Update();
    if (AdvanceTime)
        Time = Saturate(Int64(Time) + Latency);
}

namespace SlideShowSoundSystem {

constinit std::unique_ptr<TSoundSystem> SoundSystem;
constinit int SoundSystemRefCount = 0;
constinit std::atomic<bool> NoSoundMode = false;
constinit QString HomeDir;
constinit std::mutex SoundSystemLock;

void InitSoundSystem(bool noSound, bool nonRealtime, bool force, int mixRate)
{
    if (SoundSystemRefCount == 0 || force) {
        // Leaves the count at 0, even where it first drops to -1. The increment below then makes
        // this caller the single user, also when a forced start finds three.
        DeInitSoundSystem(force);
        SoundSystem = std::make_unique<TSoundSystem>();
        SoundSystem->Properties().NoSound = noSound;
        // Has to precede Init(), which loads nothing while NoSoundMode is set.
        NoSoundMode = noSound;
        if (mixRate != 0)
            SoundSystem->Properties().MixRate = mixRate;
        SoundSystem->Init(nonRealtime);
    }
    ++SoundSystemRefCount;
}

void DeInitSoundSystem(bool force)
{
    if (--SoundSystemRefCount <= 0 || force) {
        SoundSystem.reset();
        SoundSystemRefCount = 0;
    }
}

bool SoundSystemInitialized()
{
    return SoundSystem != nullptr;
}

std::shared_ptr<TSlideShowSound> NewSound()
{
    return std::make_shared<TSlideShowSound>(ProgramBinding());
}

std::unique_ptr<TSlideShowSound> OpenSound(const QString& fileName)
{
    auto sound = std::make_unique<TSlideShowSound>(ProgramBinding());
    return sound->InitSound(fileName) ? std::move(sound) : nullptr;
}

void StartUp()
{
    HomeDir = ExtractFilePath(ProgramFileName());
    NoSoundMode = false;
}

void ShutDown()
{
    DeInitSoundSystem();
    HomeDir.clear();
}

}  // namespace SlideShowSoundSystem

}  // namespace Lumora
