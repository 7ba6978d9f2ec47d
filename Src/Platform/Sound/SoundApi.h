/*
 * Fixes the numbers, types and function names that pass between the sound library and its binding.
 * LUMORA_SOUND_FUNCTIONS is a list without code of its own: its user passes two macros, one for
 * the functions that work, which also receives their type, and one for those that only have to
 * exist. One list can thus yield declarations or a table, in the same order. The byte counts of
 * the working functions take four for each argument, whatever its size in this build:
 * FSOUND_Stream_Open has four arguments and 16 bytes, even where a pointer takes eight.
 */
#pragma once

#include <cstdint>

/// @file
/// What the sound library and its binding agree on.

namespace Lumora {

/// A stream, song or mixer unit. 0 means failure, and no value is given out twice.
using TSoundHandle = std::uintptr_t;

/// Sees every mixed block, as interleaved 16-bit stereo, and returns the buffer to hand on. It runs on the mixing
/// thread and must not call the library.
using TDSPCallback = void* (*)(void* mixBuffer, void* previousBuffer, int frames, void* userData);

/// A function that the library only has to name: it takes any arguments and answers 0.
using TFailingSoundFunction = std::intptr_t(...);

// The values are part of the interface, so each is written out and none may be renumbered.
// FSOUND_SetOutput takes a plain int, to which these names convert by themselves; the reverse is
// not given, as a caller can pass a number without a name here, such as 3. With int fixed as the
// underlying type, even such a number can be cast to the enum and falls through a switch to its
// default.
enum TFSoundOutputTypes : int {
    // The one negative value, so neither the enum nor the parameter that carries it can be
    // unsigned.
    FSOUND_OUTPUT_AUTODETECT = -1,
    /// Silent, but in real time.
    FSOUND_OUTPUT_NOSOUND = 0,
    /// Like automatic detection, these two mean the default audio device.
    FSOUND_OUTPUT_WINMM = 1,
    // Distinct from 1 although it selects the same device, because callers may pass either number.
    // OpenDevice falls back to the silent output where there is no device, so blocks are still
    // asked for in real time.
    FSOUND_OUTPUT_DSOUND = 2,
    /// Mixes one block for each FSOUND_Update.
    FSOUND_OUTPUT_NOSOUND_NONREALTIME = 12
};

// A value for FSOUND_SetMixer, whose parameter is a plain int and so not limited to the two named
// here. TVoice looks at neither: it adds its frames as floating-point numbers in the same way,
// whatever mixer was named.
inline constexpr int FSOUND_MIXER_QUALITY_AUTODETECT = 4;
// A choice, not a bit: 4 and 6 have a bit in common, so compare with == and not with &.
inline constexpr int FSOUND_MIXER_QUALITY_MMXP5 = 6;

// The flags of FSOUND_Init are single bits, to be joined with | and tested one by one with &.
// Together with the next one this gives 0x82, so a comparison of the whole value with 0x02 would
// miss it.
inline constexpr unsigned FSOUND_INIT_GLOBALFOCUS = 0x02;
inline constexpr unsigned FSOUND_INIT_DONTLATENCYADJUST = 0x80;

// A bit of the mode that FSOUND_Stream_Open and FSOUND_Stream_SetMode take. Here "off" is a bit
// that is set, not one that is missing: a mode of 0 does not contain it, and a test has to look
// for the bit itself.
inline constexpr unsigned FSOUND_LOOP_OFF = 0x001;
// Three bits at once, 0x100, 0x20 and 0x10. A plain & is already nonzero when one of them is set,
// so a test for all three compares the masked value with 0x130. It shares no bit with
// FSOUND_LOOP_OFF, and both together are 0x131.
inline constexpr unsigned FSOUND_NORMAL = 0x130;

/// In place of a channel number.
inline constexpr int FSOUND_FREE = -1;
// Differs from FSOUND_FREE and from NoSoundChannel, which are both -1, the one as an argument and
// the other as an answer. A caller that passes on the answer of a failed FSOUND_Stream_Play
// therefore does not name all channels by accident.
inline constexpr int FSOUND_ALL = -3;
/// What FSOUND_Stream_Play answers when it cannot play.
inline constexpr int NoSoundChannel = -1;

// The top of the volume scale, which TVoice::SetVolume both clamps to and divides by: 128 gives a
// gain of about 0.502, 300 gives 1 and -5 gives 0. The division there is in floating point;
// between integers, every volume below 255 would become 0. Another value here would change the
// loudness of every volume that callers already pass.
inline constexpr int FullSoundVolume = 255;

}  // namespace Lumora

/// Every function of the library in the order of lookup, with the argument bytes of its decorated name:
/// WORKING(name, bytes, type) or FAILING(name, bytes).
// clang-format off
#define LUMORA_SOUND_FUNCTIONS(WORKING, FAILING) \
    WORKING(FSOUND_SetOutput, 4, bool(int output)) \
    WORKING(FSOUND_SetDriver, 4, bool(int driver)) \
    WORKING(FSOUND_SetMixer, 4, bool(int mixer)) \
    WORKING(FSOUND_SetBufferSize, 4, bool(int milliseconds)) \
    WORKING(FSOUND_SetHWND, 4, bool(void* window)) \
    FAILING(FSOUND_SetMinHardwareChannels, 4) \
    FAILING(FSOUND_SetMaxHardwareChannels, 4) \
    FAILING(FSOUND_SetMemorySystem, 20) \
    WORKING(FSOUND_Init, 12, bool(int mixRate, int channels, unsigned flags)) \
    WORKING(FSOUND_Close, 0, void()) \
    FAILING(FSOUND_SetSFXMasterVolume, 4) \
    FAILING(FSOUND_SetPanSeperation, 4) \
    FAILING(FSOUND_SetSpeakerMode, 4) \
    FAILING(FSOUND_GetError, 0) \
    FAILING(FSOUND_GetVersion, 0) \
    FAILING(FSOUND_GetOutput, 0) \
    FAILING(FSOUND_GetOutputHandle, 0) \
    FAILING(FSOUND_GetDriver, 0) \
    FAILING(FSOUND_GetMixer, 0) \
    WORKING(FSOUND_GetNumDrivers, 0, int()) \
    FAILING(FSOUND_GetDriverName, 4) \
    FAILING(FSOUND_GetDriverCaps, 8) \
    FAILING(FSOUND_GetOutputRate, 0) \
    FAILING(FSOUND_GetMaxChannels, 0) \
    FAILING(FSOUND_GetMaxSamples, 0) \
    FAILING(FSOUND_GetSFXMasterVolume, 0) \
    FAILING(FSOUND_GetNumHardwareChannels, 0) \
    FAILING(FSOUND_GetChannelsPlaying, 0) \
    FAILING(FSOUND_GetCPUUsage, 0) \
    FAILING(FSOUND_GetMemoryStats, 8) \
    FAILING(FSOUND_Sample_Load, 20) \
    FAILING(FSOUND_Sample_Alloc, 28) \
    FAILING(FSOUND_Sample_Free, 4) \
    FAILING(FSOUND_Sample_Upload, 12) \
    FAILING(FSOUND_Sample_Lock, 28) \
    FAILING(FSOUND_Sample_Unlock, 20) \
    FAILING(FSOUND_Sample_SetMode, 8) \
    FAILING(FSOUND_Sample_SetLoopPoints, 12) \
    FAILING(FSOUND_Sample_SetDefaults, 20) \
    FAILING(FSOUND_Sample_SetMinMaxDistance, 12) \
    FAILING(FSOUND_Sample_SetMaxPlaybacks, 8) \
    FAILING(FSOUND_Sample_Get, 4) \
    FAILING(FSOUND_Sample_GetName, 4) \
    FAILING(FSOUND_Sample_GetLength, 4) \
    FAILING(FSOUND_Sample_GetLoopPoints, 12) \
    FAILING(FSOUND_Sample_GetDefaults, 20) \
    FAILING(FSOUND_Sample_GetMode, 4) \
    FAILING(FSOUND_PlaySound, 8) \
    FAILING(FSOUND_PlaySoundEx, 16) \
    WORKING(FSOUND_StopSound, 4, bool(int channel)) \
    FAILING(FSOUND_SetFrequency, 8) \
    WORKING(FSOUND_SetVolume, 8, bool(int channel, int volume)) \
    FAILING(FSOUND_SetVolumeAbsolute, 8) \
    FAILING(FSOUND_SetPan, 8) \
    FAILING(FSOUND_SetSurround, 8) \
    FAILING(FSOUND_SetMute, 8) \
    FAILING(FSOUND_SetPriority, 8) \
    FAILING(FSOUND_SetReserved, 8) \
    WORKING(FSOUND_SetPaused, 8, bool(int channel, bool paused)) \
    FAILING(FSOUND_SetLoopMode, 8) \
    WORKING(FSOUND_IsPlaying, 4, bool(int channel)) \
    FAILING(FSOUND_GetFrequency, 4) \
    FAILING(FSOUND_GetVolume, 4) \
    FAILING(FSOUND_GetPan, 4) \
    FAILING(FSOUND_GetSurround, 4) \
    FAILING(FSOUND_GetMute, 4) \
    FAILING(FSOUND_GetPriority, 4) \
    FAILING(FSOUND_GetReserved, 4) \
    WORKING(FSOUND_GetPaused, 4, bool(int channel)) \
    FAILING(FSOUND_GetLoopMode, 4) \
    FAILING(FSOUND_GetCurrentPosition, 4) \
    FAILING(FSOUND_SetCurrentPosition, 8) \
    FAILING(FSOUND_GetCurrentSample, 4) \
    FAILING(FSOUND_GetCurrentLevels, 12) \
    FAILING(FSOUND_FX_Enable, 8) \
    FAILING(FSOUND_FX_SetChorus, 32) \
    FAILING(FSOUND_FX_SetCompressor, 28) \
    FAILING(FSOUND_FX_SetDistortion, 24) \
    FAILING(FSOUND_FX_SetEcho, 24) \
    FAILING(FSOUND_FX_SetFlanger, 32) \
    FAILING(FSOUND_FX_SetGargle, 12) \
    FAILING(FSOUND_FX_SetI3DL2Reverb, 52) \
    FAILING(FSOUND_FX_SetParamEQ, 16) \
    FAILING(FSOUND_FX_SetWavesReverb, 20) \
    WORKING(FSOUND_Update, 0, void()) \
    FAILING(FSOUND_3D_SetAttributes, 12) \
    FAILING(FSOUND_3D_GetAttributes, 12) \
    FAILING(FSOUND_3D_Listener_SetCurrent, 8) \
    FAILING(FSOUND_3D_Listener_SetAttributes, 32) \
    FAILING(FSOUND_3D_Listener_GetAttributes, 32) \
    FAILING(FSOUND_3D_SetDopplerFactor, 4) \
    FAILING(FSOUND_3D_SetDistanceFactor, 4) \
    FAILING(FSOUND_3D_SetRolloffFactor, 4) \
    WORKING(FSOUND_Stream_Open, 16, TSoundHandle(const char* fileName, unsigned mode, int offset, int length)) \
    FAILING(FSOUND_Stream_Create, 20) \
    WORKING(FSOUND_Stream_Close, 4, bool(TSoundHandle stream)) \
    WORKING(FSOUND_Stream_Play, 8, int(int channel, TSoundHandle stream)) \
    FAILING(FSOUND_Stream_PlayEx, 16) \
    WORKING(FSOUND_Stream_Stop, 4, bool(TSoundHandle stream)) \
    FAILING(FSOUND_Stream_GetSample, 4) \
    FAILING(FSOUND_Stream_CreateDSP, 16) \
    FAILING(FSOUND_Stream_SetBufferSize, 4) \
    FAILING(FSOUND_Stream_SetPosition, 8) \
    FAILING(FSOUND_Stream_GetPosition, 4) \
    WORKING(FSOUND_Stream_SetTime, 8, bool(TSoundHandle stream, int milliseconds)) \
    WORKING(FSOUND_Stream_GetTime, 4, int(TSoundHandle stream)) \
    FAILING(FSOUND_Stream_GetLength, 4) \
    WORKING(FSOUND_Stream_GetLengthMs, 4, int(TSoundHandle stream)) \
    WORKING(FSOUND_Stream_SetMode, 8, bool(TSoundHandle stream, unsigned mode)) \
    FAILING(FSOUND_Stream_GetMode, 4) \
    FAILING(FSOUND_Stream_SetLoopPoints, 12) \
    FAILING(FSOUND_Stream_GetOpenState, 4) \
    FAILING(FSOUND_Stream_SetSubStream, 8) \
    FAILING(FSOUND_Stream_GetNumSubStreams, 4) \
    FAILING(FSOUND_Stream_SetSubStreamSentence, 12) \
    FAILING(FSOUND_CD_Play, 8) \
    FAILING(FSOUND_CD_SetPlayMode, 8) \
    FAILING(FSOUND_CD_Stop, 4) \
    FAILING(FSOUND_CD_SetPaused, 8) \
    FAILING(FSOUND_CD_SetVolume, 8) \
    FAILING(FSOUND_CD_SetTrackTime, 8) \
    FAILING(FSOUND_CD_Eject, 4) \
    FAILING(FSOUND_CD_GetPaused, 4) \
    FAILING(FSOUND_CD_GetTrack, 4) \
    FAILING(FSOUND_CD_GetNumTracks, 4) \
    FAILING(FSOUND_CD_GetVolume, 4) \
    FAILING(FSOUND_CD_GetTrackLength, 8) \
    FAILING(FSOUND_CD_GetTrackTime, 4) \
    WORKING(FSOUND_DSP_Create, 12, TSoundHandle(TDSPCallback callback, int priority, void* userData)) \
    WORKING(FSOUND_DSP_Free, 4, void(TSoundHandle unit)) \
    FAILING(FSOUND_DSP_SetPriority, 8) \
    FAILING(FSOUND_DSP_GetPriority, 4) \
    WORKING(FSOUND_DSP_SetActive, 8, void(TSoundHandle unit, bool active)) \
    FAILING(FSOUND_DSP_GetActive, 4) \
    FAILING(FSOUND_DSP_GetClearUnit, 0) \
    FAILING(FSOUND_DSP_GetSFXUnit, 0) \
    FAILING(FSOUND_DSP_GetMusicUnit, 0) \
    FAILING(FSOUND_DSP_GetClipAndCopyUnit, 0) \
    FAILING(FSOUND_DSP_GetFFTUnit, 0) \
    FAILING(FSOUND_DSP_MixBuffers, 28) \
    FAILING(FSOUND_DSP_ClearMixBuffer, 0) \
    WORKING(FSOUND_DSP_GetBufferLength, 0, int()) \
    FAILING(FSOUND_DSP_GetBufferLengthTotal, 0) \
    FAILING(FSOUND_DSP_GetSpectrum, 0) \
    FAILING(FSOUND_Reverb_SetProperties, 4) \
    FAILING(FSOUND_Reverb_GetProperties, 4) \
    FAILING(FSOUND_Reverb_SetChannelProperties, 8) \
    FAILING(FSOUND_Reverb_GetChannelProperties, 8) \
    FAILING(FSOUND_Record_SetDriver, 4) \
    FAILING(FSOUND_Record_GetNumDrivers, 0) \
    FAILING(FSOUND_Record_GetDriverName, 4) \
    FAILING(FSOUND_Record_GetDriver, 0) \
    FAILING(FSOUND_Record_StartSample, 8) \
    FAILING(FSOUND_Record_Stop, 0) \
    FAILING(FSOUND_Record_GetPosition, 0) \
    FAILING(FSOUND_File_SetCallbacks, 20) \
    WORKING(FMUSIC_LoadSong, 4, TSoundHandle(const char* fileName)) \
    FAILING(FMUSIC_LoadSongEx, 24) \
    WORKING(FMUSIC_FreeSong, 4, bool(TSoundHandle song)) \
    WORKING(FMUSIC_PlaySong, 4, bool(TSoundHandle song)) \
    WORKING(FMUSIC_StopSong, 4, bool(TSoundHandle song)) \
    WORKING(FMUSIC_StopAllSongs, 0, void()) \
    FAILING(FMUSIC_SetZxxCallback, 8) \
    FAILING(FMUSIC_SetRowCallback, 12) \
    FAILING(FMUSIC_SetOrderCallback, 12) \
    FAILING(FMUSIC_SetInstCallback, 12) \
    FAILING(FMUSIC_SetSample, 12) \
    FAILING(FMUSIC_SetUserData, 8) \
    FAILING(FMUSIC_OptimizeChannels, 12) \
    FAILING(FMUSIC_SetReverb, 4) \
    FAILING(FMUSIC_SetLooping, 8) \
    FAILING(FMUSIC_SetOrder, 8) \
    WORKING(FMUSIC_SetPaused, 8, bool(TSoundHandle song, bool paused)) \
    WORKING(FMUSIC_SetMasterVolume, 8, bool(TSoundHandle song, int volume)) \
    FAILING(FMUSIC_SetMasterSpeed, 8) \
    FAILING(FMUSIC_SetPanSeperation, 8) \
    FAILING(FMUSIC_GetName, 4) \
    FAILING(FMUSIC_GetType, 4) \
    FAILING(FMUSIC_GetNumOrders, 4) \
    FAILING(FMUSIC_GetNumPatterns, 4) \
    FAILING(FMUSIC_GetNumInstruments, 4) \
    FAILING(FMUSIC_GetNumSamples, 4) \
    FAILING(FMUSIC_GetNumChannels, 4) \
    FAILING(FMUSIC_GetSample, 8) \
    FAILING(FMUSIC_GetPatternLength, 8) \
    FAILING(FMUSIC_IsFinished, 4) \
    WORKING(FMUSIC_IsPlaying, 4, bool(TSoundHandle song)) \
    FAILING(FMUSIC_GetMasterVolume, 4) \
    FAILING(FMUSIC_GetGlobalVolume, 4) \
    FAILING(FMUSIC_GetOrder, 4) \
    FAILING(FMUSIC_GetPattern, 4) \
    FAILING(FMUSIC_GetSpeed, 4) \
    FAILING(FMUSIC_GetBPM, 4) \
    FAILING(FMUSIC_GetRow, 4) \
    WORKING(FMUSIC_GetPaused, 4, bool(TSoundHandle song)) \
    WORKING(FMUSIC_GetTime, 4, int(TSoundHandle song)) \
    FAILING(FMUSIC_GetRealChannel, 8) \
    FAILING(FMUSIC_GetUserData, 4)
// clang-format on
