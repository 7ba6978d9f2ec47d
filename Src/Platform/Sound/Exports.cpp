/*
 * Puts a C interface over a single mixer, which exists from FSOUND_Init to FSOUND_Close. Apart
 * from the fixed answer of FSOUND_GetNumDrivers, the working functions run inside Call, which
 * serialises them with CallLock and turns an exception into a failure value. Settings go through
 * Configure and are refused while a mixer exists, so they must come before FSOUND_Init, which
 * reads them. With looks up a subject, be it the mixer, a sound by its handle or a playing stream
 * by its channel number, and works on it under the same lock.
 */
#include "Platform/Sound/Mixer.h"

#include <type_traits>
#include <utility>

using namespace Lumora;
using namespace Lumora::SoundLibrary;

// Declaring the working functions from the table has the compiler check the definitions below against it.
extern "C" {
// The type is a function type, and the alias lets it stand before the name, so the line declares a
// function and not a variable.
#define LUMORA_DECLARE(name, bytes, type) std::type_identity_t<type> name;
// Takes whatever arguments the caller passes, looks at none of them and answers 0.
#define LUMORA_DEFINE_FAILING(name, bytes)                                                                             \
    std::intptr_t name(...)                                                                                            \
    {                                                                                                                  \
        return 0;                                                                                                      \
    }
LUMORA_SOUND_FUNCTIONS(LUMORA_DECLARE, LUMORA_DEFINE_FAILING)
}

namespace {

constexpr auto Stream = TSoundKind::Stream;
constexpr auto Song = TSoundKind::Song;

// Nothing here has a destructor, so a host may still call while the program exits.
constinit std::mutex CallLock;
// Output and BlockTime are read only by FSOUND_Init and survive FSOUND_Close, so a second start
// uses the same settings unless they are set again.
constinit int Output = FSOUND_OUTPUT_AUTODETECT;
constinit int BlockTime = 0;
// Owned, although it is a plain pointer. Null means not started, and both Configure and With test
// for that.
constinit TMixer* Mixer = nullptr;

/// Ends the threads before their code is unloaded.
struct TCloseOnUnload {
    // Late calls then find no mixer and get their failure value.
    ~TCloseOnUnload() { FSOUND_Close(); }
} CloseOnUnload;

/// Runs one call. The failure is its answer when it throws.
template <typename Result, typename Work>
Result Call(Result failure, Work work) noexcept
{
    // No exception may reach a C caller. Taking the lock stands inside the try because that can
    // throw too. The mutex is not recursive, so work must not come back through an exported
    // function that uses Call.
    try {
        const std::scoped_lock lock(CallLock);
        return work();
    } catch (...) {
        return failure;
    }
}

/// Settings can be changed only before the start.
template <typename Work>
bool Configure(Work work)
{
    // The test for a mixer happens under the lock, so FSOUND_Init on another thread cannot slip in
    // between the test and the change.
    return Call(false, [&] { return !Mixer && work(); });
}

/// What work answers, or true when it has no answer of its own.
template <typename Work, typename Subject>
auto Answer(Work& work, Subject& subject)
{
    // A void member such as TVoice::SetVolume thus gives With a bool result: true when it ran,
    // false when there was no subject.
    if constexpr (std::is_void_v<std::invoke_result_t<Work, Subject&>>) {
        std::invoke(work, subject);
        return true;
    } else {
        return std::invoke(work, subject);
    }
}

/// @name Calls that fail with 0 or false when their subject does not exist
/// @{
template <typename Find, typename Work>
auto With(Find find, Work work)
{
    using TResult = decltype(Answer(work, *find()));
    // Here find runs only once Mixer is known to exist, so the finders below may dereference it.
    // Lookup and work share one lock, so no other call can close the subject in between.
    return Call(TResult{}, [&] {
        auto* subject = Mixer ? find() : nullptr;
        return subject ? Answer(work, *subject) : TResult{};
    });
}

template <typename Work>
auto WithMixer(Work work)
{
    return With([] { return Mixer; }, work);
}

template <typename Work>
auto WithSound(TSoundKind kind, TSoundHandle handle, Work work)
{
    return With([=] { return Mixer->Find(kind, handle); }, work);
}

template <typename Work>
auto WithChannel(int channel, Work work)
{
    return With([=] { return Mixer->FindChannel(channel); }, work);
}
/// @}

}  // namespace

extern "C" {

// Starting and stopping

bool FSOUND_SetOutput(int output)
{
    // An unknown output leaves the earlier choice in place.
    return Configure([&] {
        const bool known = (output >= FSOUND_OUTPUT_AUTODETECT && output <= FSOUND_OUTPUT_DSOUND)
                           || output == FSOUND_OUTPUT_NOSOUND_NONREALTIME;
        if (known)
            Output = output;
        return known;
    });
}

/// Every output has one driver, since the device's falls back to silence.
int FSOUND_GetNumDrivers()
{
    return 1;
}

// Accepts the only driver, 0, and also -1. Neither is stored, as there is nothing to choose.
bool FSOUND_SetDriver(int driver)
{
    return Configure([&] { return driver == 0 || driver == -1; });
}

bool FSOUND_SetBufferSize(int milliseconds)
{
    // Any value is accepted here, and TMixer brings it into its own range: 5 answers true and
    // gives blocks of 20 ms, as does the initial 0.
    return Configure([&] {
        BlockTime = milliseconds;
        return true;
    });
}

/// One mixer serves for every quality.
bool FSOUND_SetMixer(int mixer)
{
    return Configure([&] { return mixer == FSOUND_MIXER_QUALITY_AUTODETECT || mixer == FSOUND_MIXER_QUALITY_MMXP5; });
}

/// Sound does not depend on any window's focus.
bool FSOUND_SetHWND(void*)
{
    return Configure([] { return true; });
}

bool FSOUND_Init(int mixRate, int channels, unsigned)
{
    // When the constructor throws, Mixer stays null and the answer is false, so the host can
    // change the settings and try again. A second start without FSOUND_Close also answers false.
    return Configure([&] {
        Mixer = std::make_unique<TMixer>(Output, mixRate, channels, BlockTime).release();
        return true;
    });
}

void FSOUND_Close()
{
    // The global is cleared first, then the local owner destroys the mixer at the end of the
    // lambda, still under CallLock. Without a mixer nothing happens.
    WithMixer([](TMixer&) { const std::unique_ptr<TMixer> closed(std::exchange(Mixer, nullptr)); });
}

void FSOUND_Update()
{
    WithMixer(&TMixer::Update);
}

// Units

int FSOUND_DSP_GetBufferLength()
{
    return WithMixer(&TMixer::BlockFrames);
}

TSoundHandle FSOUND_DSP_Create(TDSPCallback callback, int priority, void* userData)
{
    return WithMixer([&](TMixer& mixer) { return mixer.CreateUnit(callback, priority, userData); });
}

void FSOUND_DSP_SetActive(TSoundHandle unit, bool active)
{
    WithMixer([&](TMixer& mixer) { mixer.SetUnitActive(unit, active); });
}

void FSOUND_DSP_Free(TSoundHandle unit)
{
    WithMixer([&](TMixer& mixer) { mixer.FreeUnit(unit); });
}

// Streams. They are whole files, and play once.

TSoundHandle FSOUND_Stream_Open(const char* fileName, unsigned, int offset, int length)
{
    // A part of a file is refused with 0. No sound has that handle, since TMixer counts up from 1
    // for the first one.
    return WithMixer([&](TMixer& mixer) { return offset == 0 && length == 0 ? mixer.Open(Stream, fileName) : 0; });
}

bool FSOUND_Stream_Close(TSoundHandle stream)
{
    return WithMixer([&](TMixer& mixer) { return mixer.Close(Stream, stream); });
}

bool FSOUND_Stream_SetMode(TSoundHandle stream, unsigned mode)
{
    // Changes nothing: it only confirms a mode that contains FSOUND_LOOP_OFF.
    return WithSound(Stream, stream, [&](TVoice&) { return (mode & FSOUND_LOOP_OFF) != 0; });
}

int FSOUND_Stream_Play(int channel, TSoundHandle stream)
{
    // Uses Call directly because its failure is NoSoundChannel, while With answers a
    // value-initialised result. A caller cannot pick the channel, only ask for a free one.
    return Call(NoSoundChannel,
                [&] { return Mixer && channel == FSOUND_FREE ? Mixer->PlayStream(stream) : NoSoundChannel; });
}

bool FSOUND_Stream_Stop(TSoundHandle stream)
{
    return WithSound(Stream, stream, &TVoice::Stop);
}

bool FSOUND_Stream_SetTime(TSoundHandle stream, int milliseconds)
{
    return WithSound(Stream, stream, [&](TVoice& voice) { voice.SetTime(milliseconds); });
}

int FSOUND_Stream_GetTime(TSoundHandle stream)
{
    return WithSound(Stream, stream, &TVoice::Time);
}

int FSOUND_Stream_GetLengthMs(TSoundHandle stream)
{
    return WithSound(Stream, stream, &TVoice::Length);
}

// Channels

bool FSOUND_SetVolume(int channel, int volume)
{
    // A channel number is found only while its stream plays, so this answers false once the stream
    // has ended.
    return WithChannel(channel, [&](TVoice& voice) { voice.SetVolume(volume); });
}

bool FSOUND_SetPaused(int channel, bool paused)
{
    return WithChannel(channel, [&](TVoice& voice) { voice.SetPaused(paused); });
}

bool FSOUND_GetPaused(int channel)
{
    return WithChannel(channel, &TVoice::Paused);
}

bool FSOUND_IsPlaying(int channel)
{
    return WithChannel(channel, &TVoice::Playing);
}

bool FSOUND_StopSound(int channel)
{
    // Stops the streams but no songs, and answers true even if none was playing.
    if (channel == FSOUND_ALL)
        return WithMixer([](TMixer& mixer) { mixer.StopAll(Stream); });
    return WithChannel(channel, &TVoice::Stop);
}

// Songs

TSoundHandle FMUSIC_LoadSong(const char* fileName)
{
    return WithMixer([&](TMixer& mixer) { return mixer.Open(Song, fileName); });
}

bool FMUSIC_FreeSong(TSoundHandle song)
{
    return WithMixer([&](TMixer& mixer) { return mixer.Close(Song, song); });
}

bool FMUSIC_PlaySong(TSoundHandle song)
{
    // Goes straight to the voice: a song gets no channel number and does not count towards the
    // channel limit of the streams.
    return WithSound(Song, song, &TVoice::Play);
}

bool FMUSIC_StopSong(TSoundHandle song)
{
    return WithSound(Song, song, &TVoice::Stop);
}

void FMUSIC_StopAllSongs()
{
    WithMixer([](TMixer& mixer) { mixer.StopAll(Song); });
}

bool FMUSIC_SetMasterVolume(TSoundHandle song, int volume)
{
    return WithSound(Song, song, [&](TVoice& voice) { voice.SetVolume(volume); });
}

bool FMUSIC_SetPaused(TSoundHandle song, bool paused)
{
    return WithSound(Song, song, [&](TVoice& voice) { voice.SetPaused(paused); });
}

bool FMUSIC_GetPaused(TSoundHandle song)
{
    return WithSound(Song, song, &TVoice::Paused);
}

bool FMUSIC_IsPlaying(TSoundHandle song)
{
    return WithSound(Song, song, &TVoice::Playing);
}

int FMUSIC_GetTime(TSoundHandle song)
{
    return WithSound(Song, song, &TVoice::Time);
}
}
