#include "Platform/Sound/Decoder.h"
#include "Platform/Sound/InputFile.h"
#include "Platform/Sound/Source.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

namespace Lumora::SoundLibrary {

namespace {

/// A file that claims another rate would have its samples multiplied, or filtered, without measure.
constexpr int LowestFileRate = 1000;
constexpr int HighestFileRate = 768000;
/// Mixing more slowly than this is for looking at a sound, not for listening to it.
constexpr int LowestListeningRate = 8000;
/// Codecs need this many seconds before a position to be in tune there.
constexpr double SeekRunUp = 0.25;
/// How far a stated length may lie beyond the measured one: containers round, and codecs play in frames.
constexpr double LengthLeeway = 0.1;

/// Brings decoded frames to 16-bit stereo at the mixer's rate.
class TConverter {
public:
    TConverter(const AVFrame& model, int rate)
        : m_format(model.format), m_rate(model.sample_rate), m_channels(model.ch_layout.nb_channels), m_mixRate(rate)
    {
        Require(m_rate >= LowestFileRate && m_rate <= HighestFileRate, "unusable rate");
        AVChannelLayout from = model.ch_layout;
        if (from.order != AV_CHANNEL_ORDER_NATIVE || m_channels <= 2)
            AV().av_channel_layout_default(&from, m_channels);
        AVChannelLayout stereo{};
        AV().av_channel_layout_default(&stereo, 2);
        SwrContext* resampler = nullptr;
        AV().swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, Picks() ? m_rate : rate, &from,
                                 AVSampleFormat(m_format), m_rate, 0, nullptr);
        m_resampler = Own(resampler);

        if (m_channels == 1) {
            constexpr double fullLevelOnBothSides[] = {1, 1};
            AV().swr_set_matrix(resampler, fullLevelOnBothSides, 1);
        }
        Require(AV().swr_init(resampler) >= 0, "unusable sample format");
    }

    bool Fits(const AVFrame& frame) const
    {
        return frame.format == m_format && frame.sample_rate == m_rate && frame.ch_layout.nb_channels == m_channels;
    }

    /// Without a frame, it gives what the filter still holds.
    void Convert(const AVFrame* frame, std::vector<TFrame>& result)
    {
        const int count = frame ? frame->nb_samples : 0;
        result.resize(std::max(AV().swr_get_out_samples(m_resampler.get(), count), 1));
        auto* out = reinterpret_cast<std::uint8_t*>(result.data());
        auto* in = frame ? const_cast<const std::uint8_t**>(frame->extended_data) : nullptr;
        result.resize(std::max(AV().swr_convert(m_resampler.get(), &out, int(result.size()), in, count), 0));
        if (Picks())
            Pick(result);
    }

private:
    /// For looking at a sound, picking samples keeps the level of the treble, which a filter would take away.
    bool Picks() const { return m_mixRate < LowestListeningRate && m_mixRate < m_rate; }

    void Pick(std::vector<TFrame>& frames)
    {
        const std::int64_t end = std::ssize(frames) * m_mixRate;
        std::size_t kept = 0;
        for (; m_nextPick < end; m_nextPick += m_rate)
            frames[kept++] = frames[m_nextPick / m_mixRate];
        m_nextPick -= end;
        frames.resize(kept);
    }

    int m_format;
    int m_rate;
    int m_channels;
    int m_mixRate;
    std::int64_t m_nextPick = 0;  // an index into the next frames, times the mix rate
    TAVPointer<SwrContext> m_resampler;
};

class TStreamSource final : public TSource {
public:
    TStreamSource(const char* fileName, int rate) : m_file(fileName), m_rate(rate)
    {
        Require(!m_file.IsMidi(), "a song");
        Restart();
        m_stated = m_decoder->StatedLength();
        if (const std::optional<double> held = m_decoder->UncompressedLength()) {
            m_length = Believed(*held);
            return;
        }
        // Reading the packets of a long file takes a while, which whoever opens it, to play it later, need not wait
        // for.
        m_counting = std::jthread([this](const std::stop_token& stop) {
            try {
                m_counted = TDecoder(m_file).CountLength(stop);
            } catch (const std::exception&) {
                m_counted = 0;
            }
            m_countedAll = true;
        });
    }

    int Length() const override
    {
        const std::scoped_lock lock(m_lengthLock);
        return TakeLength();
    }

    std::optional<int> KnownLength() const override
    {
        const std::scoped_lock lock(m_lengthLock);
        return m_length || m_countedAll ? std::optional(TakeLength()) : std::nullopt;
    }

    std::size_t Read(std::span<TFrame> frames) override
    {
        while (m_next >= std::ssize(m_converted)) {
            m_next -= std::ssize(m_converted);
            const AVFrame* frame = m_decoder->NextFrame();
            Convert(frame);
            if (!frame && m_converted.empty())
                return 0;
        }
        const auto count = std::min<std::int64_t>(std::ssize(frames), std::ssize(m_converted) - m_next);
        std::copy_n(m_converted.begin() + m_next, count, frames.begin());
        m_next += count;
        return count;
    }

    void Seek(std::int64_t frame) override
    {
        const double time = double(frame) / m_rate;
        if (time <= SeekRunUp || !Jump(time)) {
            Restart();
            m_next = frame;
        }
    }

private:
    /// A stated length that the data does not reach would be played, and drawn, as silence. Packets that tell no
    /// time at all leave it standing.
    int Believed(double measured) const
    {
        const double length =
            m_stated && (*m_stated <= measured + LengthLeeway || measured <= 0) ? *m_stated : measured;
        return int(std::clamp<double>(std::round(length * 1000), 0, INT_MAX));
    }

    /// Under m_lengthLock.
    int TakeLength() const
    {
        if (!m_length) {
            m_counting.join();
            m_length = Believed(m_counted);
        }
        return *m_length;
    }

    /// Only a new decoder is sure to give the very first samples again.
    void Restart()
    {
        m_decoder = std::make_unique<TDecoder>(m_file);
        const AVFrame* first = m_decoder->NextFrame();
        Require(first, "no sound");
        m_origin = m_decoder->TimeOf(*first).value_or(0);
        ContinueWith(*first, 0);
    }

    bool Jump(double time)
    {
        const double target = m_origin + time;
        const AVFrame* frame = m_decoder->Seek(target - SeekRunUp) ? m_decoder->NextFrame() : nullptr;
        const std::optional<double> reached = frame ? m_decoder->TimeOf(*frame) : std::nullopt;
        if (!reached || *reached > target || *reached < m_origin - SeekRunUp)
            return false;
        ContinueWith(*frame, std::llround((target - *reached) * m_rate));
        return true;
    }

    void ContinueWith(const AVFrame& frame, std::int64_t skipped)
    {
        m_converter.reset();
        Convert(&frame);
        m_next = skipped;
    }

    void Convert(const AVFrame* frame)
    {
        if (frame && !(m_converter && m_converter->Fits(*frame)))
            m_converter = std::make_unique<TConverter>(*frame, m_rate);
        Require(m_converter != nullptr, "no sound");
        m_converter->Convert(frame, m_converted);
    }

    TInputFile m_file;
    int m_rate;
    std::optional<double> m_stated;
    mutable std::mutex m_lengthLock;
    mutable std::optional<int> m_length;
    double m_counted = 0;  // by m_counting, in seconds
    std::atomic<bool> m_countedAll = false;
    double m_origin = 0;  // the time stamp of the first sample
    std::unique_ptr<TDecoder> m_decoder;
    std::unique_ptr<TConverter> m_converter;
    std::vector<TFrame> m_converted;
    std::int64_t m_next = 0;          // in m_converted, or after a seek that far beyond it
    mutable std::jthread m_counting;  // last, so that it has stopped before what it reads is gone
};

}  // namespace

std::unique_ptr<TSource> OpenStream(const char* fileName, int rate)
{
    return std::make_unique<TStreamSource>(fileName, rate);
}

}  // namespace Lumora::SoundLibrary
