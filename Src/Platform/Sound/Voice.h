#pragma once

#include "Platform/Sound/SoundApi.h"
#include "Platform/Sound/Source.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Lumora::SoundLibrary {

/// A frame of the mix, before it is clipped.
struct TMixFrame {
    float Left = 0;
    float Right = 0;
};

/// An open file and how it is being played. In real time a thread of its own decodes ahead; otherwise MixInto()
/// decodes what it needs. Every function may be called from any thread, and none of them waits for the decoder; the
/// length may wait until the file has been read through once.
class TVoice {
public:
    TVoice(std::unique_ptr<TSource> source, int rate, bool realTime);
    ~TVoice();

    /// From where it stands; from the start when it is playing or has played to its end.
    void Play();
    /// Returns to the start.
    void Stop();
    /// True while it is paused too.
    bool Playing() const;
    /// Only a voice that plays can be paused.
    void SetPaused(bool paused);
    bool Paused() const;
    void SetVolume(int volume);

    /// @name In milliseconds
    /// @{
    int Length() const { return m_source->Length(); }
    int Time() const;
    void SetTime(int time);
    /// @}

    /// Adds its next frames to the block.
    void MixInto(std::span<TMixFrame> block);

private:
    using TLock = std::unique_lock<std::mutex>;

    void MoveTo(std::int64_t frame);
    bool WantsFrames() const;
    void Decode(TLock& lock);
    void DecodeAhead();

    const std::unique_ptr<TSource> m_source;
    const int m_rate;
    const bool m_realTime;
    std::vector<TFrame> m_decoded;  // like the source, only the decoder's

    mutable std::mutex m_mutex;  // guards all that follows
    std::vector<TFrame> m_ring;
    std::size_t m_first = 0;
    std::size_t m_buffered = 0;
    std::int64_t m_position = 0;  // of the frame at m_first
    std::optional<std::int64_t> m_pendingSeek;
    bool m_sourceEnded = false;
    bool m_playing = false;
    bool m_paused = false;
    bool m_closing = false;
    std::chrono::steady_clock::time_point m_audibleFrom;
    float m_targetGain = 1;
    std::optional<float> m_gain;  // none before the first frame is heard

    std::condition_variable m_wake;
    std::thread m_decoder;
};

}  // namespace Lumora::SoundLibrary
