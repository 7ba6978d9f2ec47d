/*
 * Computes, keeps and stores the peak overview of a sound. ComputeSamples() plays the file through
 * a sound engine of its own, and a callback in that engine's mixer hands each block to
 * TPeakCollector, which writes straight into m_samples. The order of setup matters: unit, sound,
 * duration, samples, collector, and only then activation and start. Saving and loading use two
 * sub-chunks, one for the numbers and one for the peaks, so m_count and the size of m_samples can
 * differ after loading.
 */
#include "Chore/Sound/SoundWaveData.h"

#include "Chore/Core/QBFStream.h"
#include "Chore/Sound/SlideShowSoundSystem.h"
#include "Platform/Runtime/Files.h"

#include <QScopeGuard>

namespace Lumora {

namespace {

constexpr int OverviewMixRate = 4000;
constexpr int OverviewUnitPriority = 300;
constexpr int SlicesPerSecond = 100;
constexpr int FewestSlices = 1000;
/// Durations come from files; a longer one is taken for damage.
constexpr int LongestOverview = 100 * 60 * 60 * 1000;

/// Turns the mixer's blocks into one peak per slice, wherever the blocks begin and end.
class TPeakCollector {
public:
    TPeakCollector() = default;
    TPeakCollector(std::span<std::int8_t> slices, Int64 frames) : m_slices(slices), m_frames(frames) {}

    // True at once for a default collector, which has no slices, so Add() then ignores whatever it
    // is given.
    bool Done() const { return m_slice == m_slices.size(); }

    static void* Callback(void*, void* block, int frames, void* collector)
    {
        static_cast<TPeakCollector*>(collector)->Add(static_cast<const std::int16_t*>(block), frames);
        // The block goes back unchanged; the unit only listens.
        return block;
    }

private:
    void Add(const std::int16_t* stereo, Int64 frames)
    {
        while (frames > 0 && !Done()) {
            const Int64 count = std::ssize(m_slices);
            // Rounded up, so 10 frames in 4 slices end at 3, 5, 8 and 10. The last slice thus ends
            // exactly at m_frames, and with at least as many frames as slices none is empty.
            const Int64 sliceEnd = (Int64(m_slice + 1) * m_frames + count - 1) / count;
            const Int64 taken = std::min(frames, sliceEnd - m_position);
            for (const int value : std::span(stereo, 2 * taken)) {
                m_lowest = std::min(m_lowest, value);
                m_highest = std::max(m_highest, value);
            }
            // Keeps the sign of the larger swing; when both are equal the positive one wins.
            const int peak = -m_lowest > m_highest ? m_lowest : m_highest;
            // Written after every block, so a slice that the sound leaves unfinished still has its
            // peak so far. -32768 gives -128, but 32767 would round to 128 and is held at 127.
            m_slices[m_slice] = std::int8_t(std::min(Round(peak / 256.0), 127));

            stereo += 2 * taken;
            frames -= taken;
            m_position += taken;
            if (m_position == sliceEnd) {
                ++m_slice;
                m_lowest = m_highest = 0;
            }
        }
    }

    std::span<std::int8_t> m_slices;
    Int64 m_frames = 0;
    Int64 m_position = 0;
    std::size_t m_slice = 0;
    int m_lowest = 0;
    int m_highest = 0;
};

}  // namespace

std::int8_t TSoundWaveData::GetSamples(int index) const
{
    return index >= 0 && index < std::ssize(m_samples) ? m_samples[index] : std::int8_t(0);
}

void TSoundWaveData::SetSamples(int index, std::int8_t value)
{
    // Unlike GetSamples(), which answers 0 outside the range, writing checks the index. Both go by
    // the samples present, not by m_count.
    CheckIndex(index, std::ssize(m_samples));
    m_samples[index] = value;
}

bool TSoundWaveData::CreateSamples(int count)
{
    m_count = std::max(count, 0);
    m_samples.assign(m_count, 0);
    return true;
}

void TSoundWaveData::FreeSamples()
{
    // Assigning a new vector also gives up the storage, which clear() would keep. Duration stays.
    m_samples = std::vector<std::int8_t>();
    m_count = 0;
}

bool TSoundWaveData::CanLoadSamplesFromFile(const QString& fileName)
{
    // Decided by the extension alone; the file is not opened.
    const QString extension = ExtractFileExt(fileName);
    return !SameText(extension, u".mid") && !SameText(extension, u".rmi");
}

bool TSoundWaveData::LoadSamplesFromFile(const QString& fileName, int duration)
{
    const std::scoped_lock lock(SlideShowSoundSystem::SoundSystemLock);
    return Succeeds([&] { return CanLoadSamplesFromFile(fileName) && ComputeSamples(fileName, duration); });
}

bool TSoundWaveData::ComputeSamples(const QString& fileName, int duration)
{
    TSoundSystem engine;
    engine.Properties().MixRate = OverviewMixRate;
    if (!engine.Init(true, SlideShowSoundSystem::HomeDir + "Data/" + SoundLibraryName))
        return false;
    TFMOD& library = engine.FMOD;
    // The unit learns where to put the peaks only once they are wanted; until then it is inactive.
    TPeakCollector collector;
    const TSoundHandle unit = library.FSOUND_DSP_Create(TPeakCollector::Callback, OverviewUnitPriority, &collector);
    if (!unit)
        return false;
    // Locals go in reverse order, so the unit is freed while the collector it points to and the
    // engine still exist.
    const auto freeUnit = qScopeGuard([&] { library.FSOUND_DSP_Free(unit); });

    // Declared after the unit, so that the sound is closed first.
    TSlideShowSound sound(&library);
    if (!sound.InitSound(fileName))
        return false;
    const int length = sound.GetLength();
    // An unknown, negative length is refused below if the whole file was asked for; an explicit
    // duration is then used as it stands.
    Duration = duration == -1 ? length : duration;
    if (Duration < 0 || Duration > LongestOverview)
        return false;
    // What is asked for beyond the sound, as by an older document that stored the length its file claimed, would
    // be silence.
    if (length >= 0)
        Duration = std::min(Duration, length);

    // Needs 64 bits: the longest duration times the mix rate is 1.44 million million before the
    // division.
    const Int64 frames = Int64(Duration) * OverviewMixRate / 1000;
    // Three minutes give 18000 slices of 40 frames. Five seconds would give 500 and are raised to
    // 1000 of 20 frames; a tenth of a second has only 400 frames and so gets 400 slices.
    const int slices = std::max(FewestSlices, Round(double(Duration) * SlicesPerSecond / 1000));
    CreateSamples(int(std::min<Int64>(frames, slices)));
    // The unit keeps the collector's address, so assigning in place is enough. The collector
    // refers to the storage of m_samples, which must not be resized until the sound has finished.
    collector = TPeakCollector(m_samples, frames);

    // Active before the start, so that the first frames are not missed.
    library.FSOUND_DSP_SetActive(unit, true);
    sound.StartSound();
    // The slices behind a sound that ends early are silent already.
    while (!collector.Done() && sound.Playing())
        library.FSOUND_Update();
    return true;
}

bool TSoundWaveData::SaveToStream(TQBFStream& stream) const
{
    return Succeeds([&] {
        stream.WriteSubChunk([&] {
            stream.WriteInteger(Duration);
            stream.WriteInteger(m_count);
        });
        stream.WriteSubChunk([&] { stream.WriteData(m_samples.data(), std::ssize(m_samples)); });
    });
}

bool TSoundWaveData::LoadFromStream(TQBFStream& stream)
{
    return Succeeds([&] {
        stream.ReadSubChunk([&] {
            Duration = stream.ReadInteger();
            m_count = stream.ReadInteger();
        });
        const int size = stream.BeginReadSubChunk();
        // Leaves the sub-chunk even if reading fails. The inner Succeeds() is needed because an
        // exception must not escape from a guard's destructor.
        const auto leave = qScopeGuard([&] { Succeeds([&] { stream.SkipSubChunk(); }); });
        const QByteArray bytes = stream.Stream().ReadBytes(size);
        m_samples.assign(bytes.begin(), bytes.end());
    });
}

std::unique_ptr<TSoundWaveData> TSoundWaveData::Clone() const
{
    auto copy = ClassType()->Create<TSoundWaveData>();
    copy->Assign(*this);
    return copy;
}

void TSoundWaveData::Assign(const TSoundWaveData& source)
{
    // Judged by the samples, so a source that merely claims a count leaves this one with a count
    // of 0.
    if (source.m_samples.empty())
        return FreeSamples();
    m_samples = source.m_samples;
    m_count = source.m_count;
    Duration = source.Duration;
}

}  // namespace Lumora
