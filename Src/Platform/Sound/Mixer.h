#pragma once

#include "Platform/Sound/Output.h"
#include "Platform/Sound/Voice.h"

#include <map>

namespace Lumora::SoundLibrary {

enum class TSoundKind { Stream, Song };

/// The library between FSOUND_Init and FSOUND_Close: the open sounds, the units that watch the mix, and the output.
/// Its caller uses it from one thread at a time; the output's thread is its own concern.
class TMixer {
public:
    /// Throws ESoundError for an unusable rate or channel count.
    TMixer(int output, int rate, int channelCount, int blockTime);

    int BlockFrames() const { return int(m_sums.size()); }
    /// Without real time, mixes the next block.
    void Update();

    /// Throws when the file cannot be opened as that kind.
    TSoundHandle Open(TSoundKind kind, const char* fileName);
    bool Close(TSoundKind kind, TSoundHandle handle);
    /// Null for a handle that is not open, or of the other kind.
    TVoice* Find(TSoundKind kind, TSoundHandle handle) const;
    void StopAll(TSoundKind kind) const;

    /// Starts a stream at full volume under a channel number that has not been used before. NoSoundChannel when
    /// too many are playing.
    int PlayStream(TSoundHandle stream);
    /// Null once the stream has stopped, ended, or been started again.
    TVoice* FindChannel(int channel) const;

    /// The unit starts inactive. Lower priorities run first.
    TSoundHandle CreateUnit(TDSPCallback callback, int priority, void* userData);
    void SetUnitActive(TSoundHandle unit, bool active);
    void FreeUnit(TSoundHandle unit);

private:
    struct TSound {
        TSoundKind Kind;
        std::unique_ptr<TVoice> Voice;
        int Channel = NoSoundChannel;
    };

    struct TUnit {
        TSoundHandle Handle;
        TDSPCallback Callback;
        int Priority;
        void* UserData;
        bool Active = false;
    };

    void Mix(std::span<TFrame> frames);
    void MixBlock(std::span<TFrame> block);

    const int m_rate;
    const int m_channelCount;
    const bool m_realTime;
    std::vector<TMixFrame> m_sums;
    std::vector<TFrame> m_updateBlock;

    std::mutex m_mutex;  // held for mixing, and for changing the two collections
    std::map<TSoundHandle, TSound> m_sounds;
    std::vector<TUnit> m_units;

    std::unique_ptr<TOutput> m_output;  // last, so that it stops first
};

}  // namespace Lumora::SoundLibrary
