#pragma once

#include "Platform/Runtime/Class.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Lumora {

class TQBFStream;

/// The overview of a sound file: for each slice of time its highest peak, from -128 to 127.
class TSoundWaveData : public TObject {
    LUMORA_CLASS(TSoundWaveData, TObject)
public:
    /// The milliseconds that the slices divide evenly.
    int Duration = 0;

    /// The number of slices. A stored record may claim more than it has samples for.
    int Count() const { return m_count; }
    std::span<const std::int8_t> Samples() const { return m_samples; }
    /// 0 where there is no sample.
    std::int8_t GetSamples(int index) const;
    void SetSamples(int index, std::int8_t value);
    /// Replaces the samples by silent ones.
    virtual bool CreateSamples(int count);
    virtual void FreeSamples();

    /// False for MIDI files.
    static bool CanLoadSamplesFromFile(const QString& fileName);
    /// Computes the overview of the first duration milliseconds, or for -1 of the whole file. It uses an engine of
    /// its own, so it may run on any thread and while a show plays.
    virtual bool LoadSamplesFromFile(const QString& fileName, int duration = -1);

    virtual bool SaveToStream(TQBFStream& stream) const;
    virtual bool LoadFromStream(TQBFStream& stream);
    virtual std::unique_ptr<TSoundWaveData> Clone() const;
    /// A source without samples leaves Duration as it is.
    virtual void Assign(const TSoundWaveData& source);

private:
    bool ComputeSamples(const QString& fileName, int duration);

    std::vector<std::int8_t> m_samples;
    int m_count = 0;
};

}  // namespace Lumora
