#include "Platform/Sound/Decoder.h"

#include "Platform/Sound/InputFile.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace Lumora::SoundLibrary {

namespace {

constexpr int InputBufferSize = 32 * 1024;
/// None of them can refer to another file.
constexpr const char* Containers = "aiff,asf,mp3,ogg,wav";
/// Below it, the format was recognised by a few bytes that any file may hold.
constexpr int LeastProbeScore = 5;
/// How far the packets' time stamps may run ahead of their added durations, which some containers round down (ASF
/// to the millisecond), before they are taken for damage.
constexpr double TimeStampLeeway = 1.125;

}  // namespace

TDecoder::TDecoder(const TInputFile& file) : m_file(file)
{
    OpenContainer();
    OpenCodec();
}

int TDecoder::ReadInput(void* decoder, std::uint8_t* buffer, int size)
{
    auto& self = *static_cast<TDecoder*>(decoder);
    const int count = int(self.m_file.ReadAt(self.m_position, buffer, size));
    self.m_position += count;
    return count > 0 ? count : AVERROR_EOF;
}

std::int64_t TDecoder::SeekInput(void* decoder, std::int64_t offset, int whence)
{
    auto& self = *static_cast<TDecoder*>(decoder);
    if (whence & AVSEEK_SIZE)
        return self.m_file.Size();
    if ((whence & ~AVSEEK_FORCE) != SEEK_SET || offset < 0)
        return AVERROR(EINVAL);
    return self.m_position = offset;
}

void TDecoder::OpenContainer()
{
    auto* buffer = static_cast<std::uint8_t*>(AV().av_malloc(InputBufferSize));
    Require(buffer, "out of memory");
    m_input = Own(AV().avio_alloc_context(buffer, InputBufferSize, 0, this, ReadInput, nullptr, SeekInput));

    AVFormatContext* container = Own(AV().avformat_alloc_context()).release();  // a failed opening frees it
    container->pb = m_input.get();
    AV().av_opt_set(container, "format_whitelist", Containers, 0);
    AV().av_opt_set(container, "protocol_whitelist", "none", 0);
    Require(AV().avformat_open_input(&container, "", nullptr, nullptr) == 0, "not a sound file");
    m_container.reset(container);
    Require(container->probe_score >= LeastProbeScore, "hardly a sound file");

    // Or looking at the tracks would decode cover pictures and video.
    for (AVStream* track : std::span(container->streams, container->nb_streams)) {
        if (track->codecpar->codec_type != AVMEDIA_TYPE_AUDIO) {
            track->discard = AVDISCARD_ALL;
            track->codecpar->codec_type = AVMEDIA_TYPE_DATA;
            track->codecpar->codec_id = AV_CODEC_ID_NONE;
        }
    }
    Require(AV().avformat_find_stream_info(container, nullptr) >= 0, "unreadable tracks");
}

void TDecoder::OpenCodec()
{
    const AVCodec* codec = nullptr;
    const int index = AV().av_find_best_stream(m_container.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    Require(index >= 0, "no sound track");
    m_track = m_container->streams[index];
    Require(m_track->time_base.num > 0 && m_track->time_base.den > 0, "no time base");
    m_codec = Own(AV().avcodec_alloc_context3(codec));
    m_codec->pkt_timebase = m_track->time_base;
    Require(AV().avcodec_parameters_to_context(m_codec.get(), m_track->codecpar) >= 0
                && AV().avcodec_open2(m_codec.get(), codec, nullptr) == 0,
            "unusable codec");
}

bool TDecoder::NextPacket()
{
    do {
        AV().av_packet_unref(m_packet.get());
        if (AV().av_read_frame(m_container.get(), m_packet.get()) < 0)
            return false;
    } while (m_packet->stream_index != m_track->index);
    if (m_firstPacketPosition < 0)
        m_firstPacketPosition = m_packet->pos;
    return true;
}

const AVFrame* TDecoder::NextFrame()
{
    while (AV().avcodec_receive_frame(m_codec.get(), m_frame.get()) != 0) {
        if (m_inputEnded)
            return nullptr;
        m_inputEnded = !NextPacket();
        AV().avcodec_send_packet(m_codec.get(), m_inputEnded ? nullptr : m_packet.get());
    }
    return m_frame.get();
}

std::optional<double> TDecoder::TimeOf(const AVFrame& frame) const
{
    if (frame.best_effort_timestamp == AV_NOPTS_VALUE)
        return std::nullopt;
    return Seconds(frame.best_effort_timestamp);
}

bool TDecoder::Seek(double time)
{
    if (AV().av_seek_frame(m_container.get(), m_track->index, std::llround(time / Seconds(1)), AVSEEK_FLAG_BACKWARD)
        < 0)
        return false;
    AV().avcodec_flush_buffers(m_codec.get());
    m_inputEnded = false;
    return true;
}

double TDecoder::LeadIn() const
{
    // An MP3 file counts the encoder's lead-in, in its header and in its packets alike, which is not played.
    const bool leadIn = m_codec->codec_id == AV_CODEC_ID_MP3 && m_track->start_time > 0;
    return leadIn ? Seconds(m_track->start_time) : 0;
}

std::optional<double> TDecoder::StatedLength() const
{
    if (m_track->duration <= 0 || m_container->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE)
        return std::nullopt;
    return Seconds(m_track->duration) - LeadIn();
}

std::optional<double> TDecoder::UncompressedLength() const
{
    // The plain sample formats are numbered before the first adaptive one.
    const int bits = AV().av_get_exact_bits_per_sample(m_codec->codec_id);
    const double bytesPerSecond = double(bits) / 8 * m_codec->ch_layout.nb_channels * m_codec->sample_rate;
    if (bits <= 0 || m_codec->codec_id >= AV_CODEC_ID_ADPCM_IMA_QT || bytesPerSecond <= 0 || m_firstPacketPosition < 0)
        return std::nullopt;
    return double(m_file.Size() - m_firstPacketPosition) / bytesPerSecond;
}

double TDecoder::CountLength(const std::stop_token& stop)
{
    double summed = 0;
    std::optional<std::pair<double, double>> spanned;
    const auto add = [&](std::optional<double> start, double duration) {
        summed += duration;
        if (start) {
            const auto [first, end] = spanned.value_or(std::pair(*start, *start));
            spanned = std::pair(std::min(first, *start), std::max(end, *start + duration));
        }
    };
    // The last packet ends where the file says that its sound ends, which damage can put anywhere: it counts for no
    // longer than the longest packet before it.
    double longest = 0;
    std::optional<std::pair<std::optional<double>, double>> last;
    while (!stop.stop_requested() && NextPacket()) {
        if (last) {
            add(last->first, last->second);
            longest = std::max(longest, last->second);
        }
        const bool timed = m_packet->pts != AV_NOPTS_VALUE;
        last = std::pair(timed ? std::optional(Seconds(m_packet->pts)) : std::nullopt, Seconds(m_packet->duration));
    }
    if (last)
        add(last->first, longest > 0 ? std::min(last->second, longest) : last->second);
    const double span = spanned ? spanned->second - spanned->first : 0;
    return std::max((span > summed && span <= summed * TimeStampLeeway ? span : summed) - LeadIn(), 0.0);
}

}  // namespace Lumora::SoundLibrary
