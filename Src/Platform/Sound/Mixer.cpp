/*
 * Mixes the open sounds into blocks of 16-bit stereo frames and passes each block through the
 * active units. In real time the output's thread calls Mix; otherwise Update does so on the
 * caller's thread. The caller alone changes the sounds and units, and holds m_mutex while doing
 * so, because mixing walks through both. Lookups on the caller's side therefore need no lock.
 */
#include "Platform/Sound/Mixer.h"

#include "Platform/Sound/Backend.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Lumora::SoundLibrary {

namespace {

constexpr int LowestRate = 4000;
constexpr int HighestRate = 192000;
constexpr int ShortestBlockTime = 20;
constexpr int LongestBlockTime = 250;

// They outlast a mixer, so that a number from before FSOUND_Close means nothing to the next one.
constinit TSoundHandle LastHandle = 0;
constinit int LastChannel = 0;

std::int16_t Clipped(float sum)
{
    // Adds half a step away from zero, and the cast then cuts off the fraction: 1.6 becomes 2.1
    // and then 2, -1.6 becomes -2. Clamping comes before the cast, so a sum of 40000 gives 32767.
    return std::int16_t(std::clamp<float>(sum + std::copysign(0.5f, sum), INT16_MIN, INT16_MAX));
}

}  // namespace

TMixer::TMixer(int output, int rate, int channelCount, int blockTime)
    : m_rate(rate), m_channelCount(channelCount), m_realTime(output != FSOUND_OUTPUT_NOSOUND_NONREALTIME)
{
    Require(rate >= LowestRate && rate <= HighestRate && channelCount > 0, "unusable settings");
    // At a rate of 44100 and 20 ms this makes 882 frames. It must precede the opening of the
    // output, which asks for BlockFrames and may call Mix at once.
    m_sums.resize(rate * std::clamp(blockTime, ShortestBlockTime, LongestBlockTime) / 1000);
    const auto open = output == FSOUND_OUTPUT_NOSOUND ? OpenSilentOutput : OpenDevice;
    if (m_realTime)
        m_output = open(rate, BlockFrames(), std::bind_front(&TMixer::Mix, this));
    else
        m_updateBlock.resize(m_sums.size());
}

void TMixer::Update()
{
    if (!m_realTime)
        Mix(m_updateBlock);
}

TSoundHandle TMixer::Open(TSoundKind kind, const char* fileName)
{
    // The file is opened before the lock is taken, so a slow one does not hold up the mixing.
    auto source = kind == TSoundKind::Stream ? OpenStream(fileName, m_rate) : OpenSong(fileName, m_rate);
    auto voice = std::make_unique<TVoice>(std::move(source), m_rate, m_realTime);
    const std::scoped_lock lock(m_mutex);
    m_sounds.emplace(++LastHandle, TSound{kind, std::move(voice)});
    return LastHandle;
}

bool TMixer::Close(TSoundKind kind, TSoundHandle handle)
{
    if (!Find(kind, handle))
        return false;
    std::unique_lock lock(m_mutex);
    const auto closed = m_sounds.extract(handle);
    lock.unlock();  // the mixing must not wait while the voice waits for its decoder
    return true;
}

TVoice* TMixer::Find(TSoundKind kind, TSoundHandle handle) const
{
    const auto found = m_sounds.find(handle);
    return found != m_sounds.end() && found->second.Kind == kind ? found->second.Voice.get() : nullptr;
}

void TMixer::StopAll(TSoundKind kind) const
{
    for (const auto& [handle, sound] : m_sounds) {
        if (sound.Kind == kind)
            sound.Voice->Stop();
    }
}

int TMixer::PlayStream(TSoundHandle stream)
{
    const auto takesChannel = [&](const auto& entry) {
        // The stream itself is left out, so it can be started again when all channels are taken.
        return entry.first != stream && entry.second.Kind == TSoundKind::Stream && entry.second.Voice->Playing();
    };
    TVoice* voice = Find(TSoundKind::Stream, stream);
    if (!voice || std::ranges::count_if(m_sounds, takesChannel) >= m_channelCount)
        return NoSoundChannel;
    voice->Play();
    voice->SetVolume(FullSoundVolume);
    // Runs from 1 to INT_MAX and then starts at 1 again, without overflow. The new number replaces
    // the stream's old one, which FindChannel then no longer finds.
    LastChannel = LastChannel % INT_MAX + 1;
    return m_sounds.at(stream).Channel = LastChannel;
}

TVoice* TMixer::FindChannel(int channel) const
{
    for (const auto& [handle, sound] : m_sounds) {
        // Sounds that were never given a channel hold NoSoundChannel, so that number must not
        // match.
        if (channel != NoSoundChannel && sound.Channel == channel && sound.Voice->Playing())
            return sound.Voice.get();
    }
    return nullptr;
}

TSoundHandle TMixer::CreateUnit(TDSPCallback callback, int priority, void* userData)
{
    Require(callback, "no callback");
    const std::scoped_lock lock(m_mutex);
    // Inserts behind units of equal priority, so those run in the order of their creation.
    m_units.insert(std::ranges::upper_bound(m_units, priority, {}, &TUnit::Priority),
                   {++LastHandle, callback, priority, userData});
    return LastHandle;
}

void TMixer::SetUnitActive(TSoundHandle unit, bool active)
{
    const std::scoped_lock lock(m_mutex);
    if (const auto found = std::ranges::find(m_units, unit, &TUnit::Handle); found != m_units.end())
        found->Active = active;
}

void TMixer::FreeUnit(TSoundHandle unit)
{
    const std::scoped_lock lock(m_mutex);
    std::erase_if(m_units, [&](const TUnit& candidate) { return candidate.Handle == unit; });
}

void TMixer::Mix(std::span<TFrame> frames)
{
    const std::scoped_lock lock(m_mutex);
    // A request may be longer than m_sums: 2000 frames with sums for 882 are mixed as 882, 882 and
    // 236.
    for (std::size_t done = 0; done < frames.size(); done += m_sums.size())
        MixBlock(frames.subspan(done, std::min(m_sums.size(), frames.size() - done)));
}

void TMixer::MixBlock(std::span<TFrame> block)
{
    const std::span sums = std::span(m_sums).first(block.size());
    std::ranges::fill(sums, TMixFrame{});
    for (const auto& [handle, sound] : m_sounds)
        sound.Voice->MixInto(sums);
    std::ranges::transform(sums, block.begin(), [](TMixFrame sum) {
        return TFrame{Clipped(sum.Left), Clipped(sum.Right)};
    });

    // Each unit gets the block and whatever the unit before it returned. Callbacks run with
    // m_mutex held, so they must not create, switch or free units.
    void* handedOn = block.data();
    for (const TUnit& unit : m_units) {
        if (unit.Active)
            handedOn = unit.Callback(block.data(), handedOn, int(block.size()), unit.UserData);
    }
    // A null result leaves the block as it is. Any other buffer must hold as many frames as the
    // block, since all are copied.
    if (handedOn && handedOn != block.data())
        std::copy_n(static_cast<const TFrame*>(handedOn), block.size(), block.begin());
}

}  // namespace Lumora::SoundLibrary
