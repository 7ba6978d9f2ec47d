#include "Platform/Codecs/VideoFrame.h"

#include "Platform/Graphics/PixelMemory.h"
#include "Platform/Runtime/SharedObject.h"
#include "Platform/Runtime/Stream.h"

#include <array>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace Lumora {

namespace {

/// Real containers only: a play list that poses as a video would open other files.
constexpr const char* Containers = "asf,avi,flv,m4v,matroska,mov,mpeg,mpegts,mpegvideo";
constexpr int BufferSize = 64 << 10;
/// A video that has given no frame by then is taken to have none.
constexpr int MaxPackets = 10'000;
/// The converter writes whole vectors, also beyond the end of a row.
constexpr int RowPadding = 64;

/// The functions in use, from the library versions that we were compiled against. Linking them would slow down every
/// start of the program.
class TFFmpeg {
    // Declared first, as the functions below are initialised from them.
    static TSharedObject Load(const char* name, int version)
    {
        return TSharedObject(QString("lib%1.so.%2").arg(name).arg(version), TSharedObject::Resident);
    }

    TSharedObject m_avutil = Load("avutil", LIBAVUTIL_VERSION_MAJOR);
    TSharedObject m_avcodec = Load("avcodec", LIBAVCODEC_VERSION_MAJOR);
    TSharedObject m_avformat = Load("avformat", LIBAVFORMAT_VERSION_MAJOR);
    TSharedObject m_swscale = Load("swscale", LIBSWSCALE_VERSION_MAJOR);
    bool m_complete = true;

    template <typename Function>
    Function* Bind(const TSharedObject& library, const char* name)
    {
        Function* function = library.Resolve<Function>(name);
        m_complete &= function != nullptr;
        return function;
    }

public:
    /// Null when something is missing.
    static const TFFmpeg* Instance()
    {
        static const TFFmpeg ffmpeg;
        return ffmpeg.m_complete ? &ffmpeg : nullptr;
    }

#define LUMORA_BIND(library, name) decltype(::name)* const name = Bind<decltype(::name)>(m_##library, #name)
    LUMORA_BIND(avutil, av_frame_alloc);
    LUMORA_BIND(avutil, av_frame_free);
    LUMORA_BIND(avutil, av_freep);
    LUMORA_BIND(avutil, av_log_set_level);
    LUMORA_BIND(avutil, av_malloc);
    LUMORA_BIND(avutil, av_strdup);
    LUMORA_BIND(avcodec, av_packet_alloc);
    LUMORA_BIND(avcodec, av_packet_free);
    LUMORA_BIND(avcodec, av_packet_unref);
    LUMORA_BIND(avcodec, avcodec_alloc_context3);
    LUMORA_BIND(avcodec, avcodec_free_context);
    LUMORA_BIND(avcodec, avcodec_open2);
    LUMORA_BIND(avcodec, avcodec_parameters_to_context);
    LUMORA_BIND(avcodec, avcodec_receive_frame);
    LUMORA_BIND(avcodec, avcodec_send_packet);
    LUMORA_BIND(avformat, av_find_best_stream);
    LUMORA_BIND(avformat, av_read_frame);
    LUMORA_BIND(avformat, avformat_alloc_context);
    LUMORA_BIND(avformat, avformat_close_input);
    LUMORA_BIND(avformat, avformat_find_stream_info);
    LUMORA_BIND(avformat, avformat_open_input);
    LUMORA_BIND(avformat, avio_alloc_context);
    LUMORA_BIND(avformat, avio_context_free);
    LUMORA_BIND(swscale, sws_freeContext);
    LUMORA_BIND(swscale, sws_getCoefficients);
    LUMORA_BIND(swscale, sws_getContext);
    LUMORA_BIND(swscale, sws_isSupportedInput);
    LUMORA_BIND(swscale, sws_scale);
    LUMORA_BIND(swscale, sws_setColorspaceDetails);
#undef LUMORA_BIND
};

int ReadFromStream(void* stream, std::uint8_t* buffer, int size)
{
    Int64 count = 0;
    Succeeds([&] { count = static_cast<TStream*>(stream)->Read(buffer, size); });
    return count > 0 ? int(count) : AVERROR_EOF;
}

Int64 SeekInStream(void* opaque, Int64 offset, int whence)
{
    auto& stream = *static_cast<TStream*>(opaque);
    if (whence & AVSEEK_SIZE)
        return stream.Size();
    whence &= ~AVSEEK_FORCE;
    const TSeekOrigin origin = whence == SEEK_END ? soEnd : whence == SEEK_CUR ? soCurrent : soBeginning;
    return Succeeds([&] { stream.Seek(offset, origin); }) ? stream.Position() : -1;
}

class TVideoReader {
public:
    explicit TVideoReader(const TFFmpeg& ffmpeg) : m_ffmpeg(ffmpeg) {}
    TVideoReader(const TVideoReader&) = delete;
    TVideoReader& operator=(const TVideoReader&) = delete;

    ~TVideoReader()
    {
        m_ffmpeg.av_frame_free(&m_frame);
        m_ffmpeg.av_packet_free(&m_packet);
        m_ffmpeg.avcodec_free_context(&m_decoder);
        m_ffmpeg.avformat_close_input(&m_container);
        if (m_input)
            m_ffmpeg.av_freep(&m_input->buffer);
        m_ffmpeg.avio_context_free(&m_input);
    }

    bool OpenContainer(TStream& file)
    {
        auto* buffer = static_cast<unsigned char*>(m_ffmpeg.av_malloc(BufferSize));
        m_input = m_ffmpeg.avio_alloc_context(buffer, BufferSize, 0, &file, ReadFromStream, nullptr, SeekInStream);
        m_container = m_ffmpeg.avformat_alloc_context();
        if (!buffer || !m_input || !m_container)
            return false;
        m_container->pb = m_input;
        m_container->format_whitelist = m_ffmpeg.av_strdup(Containers);
        m_container->protocol_whitelist = m_ffmpeg.av_strdup("none");
        return m_ffmpeg.avformat_open_input(&m_container, "", nullptr, nullptr) >= 0
               && m_ffmpeg.avformat_find_stream_info(m_container, nullptr) >= 0;
    }

    bool OpenDecoder()
    {
        const AVCodec* codec = nullptr;
        m_track = m_ffmpeg.av_find_best_stream(m_container, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
        m_decoder = m_track < 0 ? nullptr : m_ffmpeg.avcodec_alloc_context3(codec);
        if (!m_decoder)
            return false;
        m_decoder->max_pixels = MaxImagePixels;
        return m_ffmpeg.avcodec_parameters_to_context(m_decoder, m_container->streams[m_track]->codecpar) >= 0
               && m_ffmpeg.avcodec_open2(m_decoder, codec, nullptr) >= 0;
    }

    bool DecodeFrame()
    {
        if (!m_packet || !m_frame)
            return false;
        for (int i = 0; i < MaxPackets && m_ffmpeg.av_read_frame(m_container, m_packet) >= 0; ++i) {
            const bool decoded = m_packet->stream_index == m_track && Feed(m_packet);
            m_ffmpeg.av_packet_unref(m_packet);
            if (decoded)
                return true;
        }
        return Feed(nullptr);  // a decoder may hold frames back until it is told of the end
    }

    QImage Picture() const
    {
        const int width = m_frame->width;
        const int height = m_frame->height;
        const auto format = AVPixelFormat(m_frame->format);
        QImage padded = AllocateImage((width / RowPadding + 2) * RowPadding, height, QImage::Format_RGB32);
        if (padded.isNull() || !m_ffmpeg.sws_isSupportedInput(format))
            return {};
        SwsContext* converter = m_ffmpeg.sws_getContext(width, height, format, width, height, AV_PIX_FMT_RGB32,
                                                        SWS_BICUBIC | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr);
        if (!converter)
            return {};
        constexpr int Unchanged = 1 << 16;
        const int* matrix = m_ffmpeg.sws_getCoefficients(m_frame->colorspace);
        m_ffmpeg.sws_setColorspaceDetails(converter, matrix, m_frame->color_range == AVCOL_RANGE_JPEG, matrix, true, 0,
                                          Unchanged, Unchanged);
        const std::array<std::uint8_t*, 4> planes{padded.bits()};
        const std::array<int, 4> strides{int(padded.bytesPerLine())};
        const int rows =
            m_ffmpeg.sws_scale(converter, m_frame->data, m_frame->linesize, 0, height, planes.data(), strides.data());
        m_ffmpeg.sws_freeContext(converter);
        if (rows != height)
            return {};
        // Some videos have an alpha channel, which converting drops.
        padded.reinterpretAsFormat(QImage::Format_ARGB32);
        return padded.copy(0, 0, width, height).convertToFormat(QImage::Format_RGB32);
    }

private:
    bool Feed(const AVPacket* packet)
    {
        m_ffmpeg.avcodec_send_packet(m_decoder, packet);
        return m_ffmpeg.avcodec_receive_frame(m_decoder, m_frame) >= 0;
    }

    const TFFmpeg& m_ffmpeg;
    AVIOContext* m_input = nullptr;
    AVFormatContext* m_container = nullptr;
    AVCodecContext* m_decoder = nullptr;
    AVPacket* m_packet = m_ffmpeg.av_packet_alloc();
    AVFrame* m_frame = m_ffmpeg.av_frame_alloc();
    int m_track = -1;
};

}  // namespace

QImage DecodeFirstVideoFrame(TStream& file)
{
    const TFFmpeg* ffmpeg = TFFmpeg::Instance();
    if (!ffmpeg)
        return {};
    ffmpeg->av_log_set_level(AV_LOG_QUIET);
    TVideoReader reader(*ffmpeg);
    return reader.OpenContainer(file) && reader.OpenDecoder() && reader.DecodeFrame() ? reader.Picture() : QImage();
}

}  // namespace Lumora
