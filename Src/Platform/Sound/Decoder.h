#pragma once

#include "Platform/Sound/FFmpeg.h"

#include <optional>
#include <stop_token>

namespace Lumora::SoundLibrary {

class TInputFile;

/// The sound track of a file as the codec delivers it. It reads that file and nothing else, whatever the content
/// refers to. Times are the file's own time stamps in seconds.
class TDecoder {
public:
    /// The file must outlive the decoder. Throws ESoundError.
    explicit TDecoder(const TInputFile& file);

    /// Null at the end; valid until the next call. Damaged packets are passed over.
    const AVFrame* NextFrame();
    std::optional<double> TimeOf(const AVFrame& frame) const;
    /// Goes to that time or before it, if the file allows.
    bool Seek(double time);

    /// What the file says of its length; nothing when that would be a guess.
    std::optional<double> StatedLength() const;
    /// For uncompressed sound, what the bytes from the first packet to the file's end hold.
    std::optional<double> UncompressedLength() const;
    /// How far the packets that are left reach, without decoding them; what it has counted when it is stopped.
    double CountLength(const std::stop_token& stop);

private:
    static int ReadInput(void* decoder, std::uint8_t* buffer, int size);
    static std::int64_t SeekInput(void* decoder, std::int64_t offset, int whence);

    void OpenContainer();
    void OpenCodec();
    bool NextPacket();
    double LeadIn() const;
    double Seconds(std::int64_t ticks) const { return double(ticks) * av_q2d(m_track->time_base); }

    const TInputFile& m_file;
    std::int64_t m_position = 0;
    TAVPointer<AVIOContext> m_input;
    TAVPointer<AVFormatContext> m_container;
    TAVPointer<AVCodecContext> m_codec;
    TAVPointer<AVPacket> m_packet = Own(AV().av_packet_alloc());
    TAVPointer<AVFrame> m_frame = Own(AV().av_frame_alloc());
    AVStream* m_track = nullptr;
    std::int64_t m_firstPacketPosition = -1;
    bool m_inputEnded = false;
};

}  // namespace Lumora::SoundLibrary
