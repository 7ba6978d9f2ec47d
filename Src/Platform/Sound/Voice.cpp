#include "Platform/Sound/Voice.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace Lumora::SoundLibrary {

namespace {

using namespace std::chrono_literals;

constexpr std::size_t FramesPerDecoding = 1024;
constexpr int BufferedSeconds = 1;
/// Callers start a sound first and then give it its volume and position, so it waits that long before it is heard.
constexpr auto SettlingTime = 25ms;
/// The seconds that the gain takes across its whole range; a sudden step would click.
constexpr float GainRampTime = 0.01f;

}  // namespace

TVoice::TVoice(std::unique_ptr<TSource> source, int rate, bool realTime)
    : m_source(std::move(source)), m_rate(rate), m_realTime(realTime), m_decoded(FramesPerDecoding),
      m_ring(rate * BufferedSeconds + FramesPerDecoding)
{
}

TVoice::~TVoice()
{
    if (!m_decoder.joinable())
        return;
    {
        const TLock lock(m_mutex);
        m_closing = true;
    }
    m_wake.notify_one();
    m_decoder.join();
}

void TVoice::Play()
{
    const TLock lock(m_mutex);
    if (m_realTime && !m_decoder.joinable())
        m_decoder = std::thread(&TVoice::DecodeAhead, this);
    if (m_playing || (m_sourceEnded && m_buffered == 0))
        MoveTo(0);
    m_playing = true;
    m_paused = false;
    m_gain.reset();
    m_audibleFrom = std::chrono::steady_clock::now() + SettlingTime;
    m_wake.notify_one();
}

void TVoice::Stop()
{
    const TLock lock(m_mutex);
    m_playing = m_paused = false;
    MoveTo(0);
}

bool TVoice::Playing() const
{
    const TLock lock(m_mutex);
    return m_playing;
}

void TVoice::SetPaused(bool paused)
{
    const TLock lock(m_mutex);
    m_paused = paused && m_playing;
}

bool TVoice::Paused() const
{
    const TLock lock(m_mutex);
    return m_paused;
}

void TVoice::SetVolume(int volume)
{
    const TLock lock(m_mutex);
    m_targetGain = float(std::clamp(volume, 0, FullSoundVolume)) / FullSoundVolume;
}

int TVoice::Time() const
{
    const TLock lock(m_mutex);
    return int(std::min<std::int64_t>(m_position * 1000 / m_rate, INT_MAX));
}

void TVoice::SetTime(int time)
{
    // A length that is still being counted is not waited for: a position beyond the end ends the sound all the same.
    const int length = m_source->KnownLength().value_or(-1);
    const TLock lock(m_mutex);
    const std::int64_t reachable = std::clamp(time, 0, length > 0 ? length : INT_MAX);
    MoveTo((reachable * m_rate + 999) / 1000);  // rounded up, so that Time() gives the same back
}

void TVoice::MoveTo(std::int64_t frame)
{
    if (frame == m_position)
        return;
    m_pendingSeek = m_position = frame;
    m_buffered = 0;
    m_sourceEnded = false;
    m_wake.notify_one();
}

bool TVoice::WantsFrames() const
{
    return m_playing && !m_sourceEnded && m_buffered + FramesPerDecoding <= m_ring.size();
}

void TVoice::Decode(TLock& lock)
{
    const std::optional<std::int64_t> seek = std::exchange(m_pendingSeek, std::nullopt);
    std::size_t count = 0;
    lock.unlock();
    try {
        if (seek)
            m_source->Seek(*seek);
        count = m_source->Read(m_decoded);
    } catch (const std::exception&) {
        count = 0;  // a file that has become unreadable ends here
    }
    lock.lock();
    if (m_pendingSeek)  // these frames are no longer wanted
        return;

    const std::size_t end = (m_first + m_buffered) % m_ring.size();
    const std::size_t beforeWrap = std::min(count, m_ring.size() - end);
    std::copy_n(m_decoded.data(), beforeWrap, m_ring.data() + end);
    std::copy_n(m_decoded.data() + beforeWrap, count - beforeWrap, m_ring.data());
    m_buffered += count;
    m_sourceEnded = count == 0;
}

void TVoice::DecodeAhead()
{
    TLock lock(m_mutex);
    while (!m_closing) {
        if (WantsFrames())
            Decode(lock);
        else
            m_wake.wait(lock);
    }
}

void TVoice::MixInto(std::span<TMixFrame> block)
{
    TLock lock(m_mutex);
    if (!m_playing || m_paused || (m_realTime && std::chrono::steady_clock::now() < m_audibleFrom))
        return;
    while (!m_realTime && m_buffered <= block.size() && WantsFrames())
        Decode(lock);
    // When the decoder is behind, one gap is better than a stutter.
    if (m_buffered < std::min(block.size(), m_ring.size() / 2) && !m_sourceEnded)
        return;

    const std::size_t count = std::min(block.size(), m_buffered);
    const float step = 1 / (GainRampTime * float(m_rate));
    float gain = m_gain.value_or(m_targetGain);
    for (TMixFrame& sum : block.first(count)) {
        if (gain != m_targetGain)
            gain = std::clamp(m_targetGain, gain - step, gain + step);
        sum.Left += gain * float(m_ring[m_first].Left);
        sum.Right += gain * float(m_ring[m_first].Right);
        if (++m_first == m_ring.size())
            m_first = 0;
    }
    m_gain = gain;
    m_buffered -= count;
    m_position += std::int64_t(count);

    if (m_sourceEnded)
        m_playing = m_buffered > 0;
    else if (m_buffered < m_ring.size() / 2)
        m_wake.notify_one();
}

}  // namespace Lumora::SoundLibrary
