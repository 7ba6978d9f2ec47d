#include "Platform/Codecs/VideoFrame.h"

#include "Platform/Graphics/PixelMemory.h"
#include "Platform/Runtime/MemoryBudget.h"
#include "Platform/Runtime/SharedObject.h"
#include "Platform/Runtime/Stream.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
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
    LUMORA_BIND(avutil, av_dict_free);
    LUMORA_BIND(avutil, av_dict_set);
    LUMORA_BIND(avutil, av_frame_alloc);
    LUMORA_BIND(avutil, av_frame_free);
    LUMORA_BIND(avutil, av_freep);
    LUMORA_BIND(avutil, av_image_get_buffer_size);
    LUMORA_BIND(avutil, av_log_set_level);
    LUMORA_BIND(avutil, av_malloc);
    LUMORA_BIND(avutil, av_pix_fmt_desc_get);
    LUMORA_BIND(avutil, av_strdup);
    LUMORA_BIND(avcodec, av_packet_alloc);
    LUMORA_BIND(avcodec, av_packet_free);
    LUMORA_BIND(avcodec, av_packet_unref);
    LUMORA_BIND(avcodec, avcodec_alloc_context3);
    LUMORA_BIND(avcodec, avcodec_default_get_buffer2);
    LUMORA_BIND(avcodec, avcodec_default_get_format);
    LUMORA_BIND(avcodec, avcodec_descriptor_get);
    LUMORA_BIND(avcodec, avcodec_find_decoder);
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

/// The decoders that decode a whole picture even when they are asked to skip every one. AV1's is not among them: it
/// allocates outside the picture allocator and tells no format to its caller, so only finding the streams tells it.
bool DecodesWhenSkipping(AVCodecID codec)
{
    constexpr std::array Codecs{AV_CODEC_ID_JPEG2000, AV_CODEC_ID_MPEG2VIDEO, AV_CODEC_ID_MPEG4, AV_CODEC_ID_VP9};
    return std::ranges::find(Codecs, codec) != Codecs.end();
}

/// Rounds up to a multiple of a power of two.
constexpr Int64 Align(Int64 value, Int64 unit)
{
    return (value + unit - 1) & ~(unit - 1);
}

constexpr int CeilShift(int value, int shift)
{
    return -(-value >> shift);
}

/// The least size in the proportions of the full one that has no fewer pixels on either side than the needed one.
QSize ScaledSize(QSize full, QSize needed)
{
    const Int64 width = full.width();
    const Int64 height = full.height();
    const Int64 neededWidth = std::clamp<Int64>(needed.width(), 1, width);
    const Int64 neededHeight = std::clamp<Int64>(needed.height(), 1, height);
    if (neededWidth * height >= neededHeight * width)
        return {int(neededWidth), int(std::min(height, (neededWidth * height + width - 1) / width))};
    return {int(std::min(width, (neededHeight * width + height - 1) / height)), int(neededHeight)};
}

/// Pixels in a row of the converter's result.
Int64 RowStride(int width)
{
    return (width / RowPadding + 2) * RowPadding;
}

/// The rows that the converter wrote with room behind each, closed up and opaque, as an image that keeps the block.
QImage CloseUpRows(std::shared_ptr<Byte[]> block, QSize size)
{
    const qsizetype rowBytes = qsizetype(size.width()) * qsizetype(sizeof(TColor32));
    const qsizetype stride = qsizetype(RowStride(size.width())) * qsizetype(sizeof(TColor32));
    for (int y = 0; y < size.height(); ++y) {
        Byte* row = block.get() + y * rowBytes;
        std::memmove(row, block.get() + y * stride, std::size_t(rowBytes));
        // Some videos have an alpha channel, which the frame does not show.
        for (TColor32& pixel : std::span(reinterpret_cast<TColor32*>(row), std::size_t(size.width())))
            pixel |= clBlack32;
    }
    using TOwner = std::shared_ptr<Byte[]>;
    auto owner = std::make_unique<TOwner>(std::move(block));
    const auto release = [](void* owned) { std::default_delete<TOwner>()(static_cast<TOwner*>(owned)); };
    QImage image(owner->get(), size.width(), size.height(), rowBytes, QImage::Format_RGB32, release, owner.get());
    if (image.isNull())
        throw EImageTooLarge(size.width(), size.height());
    std::ignore = owner.release();  // the image has it now
    return image;
}

class TVideoReader {
public:
    TVideoReader(const TFFmpeg& ffmpeg, const TNeededSize& neededSize) : m_ffmpeg(ffmpeg), m_neededSize(neededSize) {}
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
        if (m_ffmpeg.avformat_open_input(&m_container, "", nullptr, nullptr) < 0)
            return false;
        // Some decoders would give a picture at its full size to tell its format, before anything is counted. The
        // decoder that reads the frame learns the format before it allocates.
        std::vector<AVDictionary*> options(m_container->nb_streams, nullptr);
        bool blocking = false;
        QByteArray opened;
        for (std::size_t i = 0; i < options.size(); ++i) {
            const AVCodecParameters& stream = *m_container->streams[i]->codecpar;
            if (stream.codec_type != AVMEDIA_TYPE_VIDEO)
                continue;
            m_ffmpeg.av_dict_set(&options[i], "skip_frame", "all", 0);
            if (DecodesWhenSkipping(stream.codec_id) && stream.width > 0 && stream.height > 0)
                blocking = true;
            else if (const AVCodec* decoder = m_ffmpeg.avcodec_find_decoder(stream.codec_id))
                opened += QByteArray(opened.isEmpty() ? "" : ",") + decoder->name;
        }
        // Those options reach only the streams that the container tells at its start. One that appears only as the
        // packets are read, as in a program stream, would have its first picture decoded at its full size; there the
        // streams are found without decoders.
        if (m_container->ctx_flags & AVFMTCTX_NOHEADER)
            m_container->codec_whitelist = m_ffmpeg.av_strdup("none");
        // Some decoders decode a picture all the same. Where the container tells the frames' size they are not opened,
        // and the decoder that reads the frame learns the rest; only the decoders of the other videos open.
        else if (blocking)
            m_container->codec_whitelist = m_ffmpeg.av_strdup(opened.isEmpty() ? "none" : opened.constData());
        const bool found =
            m_ffmpeg.avformat_find_stream_info(m_container, options.empty() ? nullptr : options.data()) >= 0;
        for (AVDictionary*& entries : options)
            m_ffmpeg.av_dict_free(&entries);
        return found;
    }

    bool OpenDecoder()
    {
        const AVCodec* codec = nullptr;
        m_track = m_ffmpeg.av_find_best_stream(m_container, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
        m_decoder = m_track < 0 ? nullptr : m_ffmpeg.avcodec_alloc_context3(codec);
        if (!m_decoder)
            return false;
        const AVCodecParameters& stream = *m_container->streams[m_track]->codecpar;
        if (m_ffmpeg.avcodec_parameters_to_context(m_decoder, &stream) < 0)
            return false;
        const AVCodecDescriptor* descriptor = m_ffmpeg.avcodec_descriptor_get(codec->id);
        m_predicted = !descriptor || (descriptor->props & AV_CODEC_PROP_INTRA_ONLY) == 0;
        m_fileSize = QSize(stream.width, stream.height);
        if (!m_fileSize.isEmpty())
            m_decoder->lowres = LowResolution(codec->max_lowres);
        m_decoder->max_pixels = MaxImagePixels;
        m_decoder->opaque = this;
        m_decoder->get_format = ChooseFormat;
        m_decoder->get_buffer2 = AllocatePicture;
        // Where the stream tells its pictures' format, a decode that would hold too much is refused before it begins.
        const bool told = stream.format >= 0 && !m_fileSize.isEmpty();
        if (told
            && !Count(AVPixelFormat(stream.format), CeilShift(stream.width, m_decoder->lowres),
                      CeilShift(stream.height, m_decoder->lowres)))
            return false;
        return m_ffmpeg.avcodec_open2(m_decoder, codec, nullptr) >= 0;
    }

    bool DecodeFrame()
    {
        if (!m_packet || !m_frame)
            return false;
        for (int i = 0; i < MaxPackets && !Refused() && m_ffmpeg.av_read_frame(m_container, m_packet) >= 0; ++i) {
            const bool decoded = m_packet->stream_index == m_track && Feed(m_packet);
            m_ffmpeg.av_packet_unref(m_packet);
            if (decoded)
                return true;
        }
        return !Refused() && Feed(nullptr);  // a decoder may hold frames back until it is told of the end
    }

    TReducedImage Picture()
    {
        const QSize full = FullSize();
        const QSize size = TargetSize(full);
        // What the decoder keeps for other pictures goes before the result is allocated; the frame keeps its own.
        m_ffmpeg.avcodec_free_context(&m_decoder);
        return {Scaled(size), full};
    }

    /// After a decode that failed.
    void ThrowIfRefused() const
    {
        if (Refused())
            throw EImageTooLarge(m_refused.width(), m_refused.height());
    }

private:
    static TVideoReader& Of(const AVCodecContext* decoder) { return *static_cast<TVideoReader*>(decoder->opaque); }

    /// The decoder tells its pictures' format and size before it allocates for them.
    static AVPixelFormat ChooseFormat(AVCodecContext* decoder, const AVPixelFormat* formats)
    {
        TVideoReader& reader = Of(decoder);
        const AVPixelFormat format = reader.m_ffmpeg.avcodec_default_get_format(decoder, formats);
        const int width = std::max(decoder->width, CeilShift(decoder->coded_width, decoder->lowres));
        const int height = std::max(decoder->height, CeilShift(decoder->coded_height, decoder->lowres));
        return format == AV_PIX_FMT_NONE || reader.Count(format, width, height) ? format : AV_PIX_FMT_NONE;
    }

    /// Also for the decoders that choose no format, and for a stream that grows.
    static int AllocatePicture(AVCodecContext* decoder, AVFrame* frame, int flags)
    {
        TVideoReader& reader = Of(decoder);
        if (!reader.Count(AVPixelFormat(frame->format), frame->width, frame->height))
            return AVERROR(ENOMEM);
        return reader.m_ffmpeg.avcodec_default_get_buffer2(decoder, frame, flags);
    }

    bool Refused() const { return m_refused.isValid(); }

    /// The frame's size in the file.
    QSize FullSize() const
    {
        if (m_decoder && m_decoder->lowres > 0)
            return m_fileSize;
        if (m_frame && m_frame->width > 0)
            return {m_frame->width, m_frame->height};
        return m_decoder ? QSize(m_decoder->width, m_decoder->height) : QSize();
    }

    /// The size of the result, for a frame of the full size.
    QSize TargetSize(QSize full)
    {
        if (!m_neededSize || full.isEmpty())
            return full;
        if (full != m_targetFor) {
            m_target = ScaledSize(full, m_neededSize(full));
            m_targetFor = full;
        }
        return m_target;
    }

    /// A picture that is not predicted from others is decoded at a half, a quarter or an eighth of its size where the
    /// codec can and the result needs no more.
    int LowResolution(int codecMost)
    {
        if (m_predicted || !m_neededSize)
            return 0;
        const QSize target = TargetSize(m_fileSize);
        int shift = 0;
        while (shift < codecMost && CeilShift(m_fileSize.width(), shift + 1) >= target.width()
               && CeilShift(m_fileSize.height(), shift + 1) >= target.height())
            ++shift;
        return shift;
    }

    /// What the decode holds at most for pictures of this format and size, padded as the decoder pads them.
    Int64 HeldBytes(AVPixelFormat format, int width, int height)
    {
        constexpr Int64 MostBytesPerPixel = 8;
        constexpr int MostHeldBack = 16;
        const Int64 pixels = Int64(width) * height;
        Int64 picture =
            m_ffmpeg.av_image_get_buffer_size(format, int(Align(width, 64)), int(Align(height, 32)) + 2, 64);
        if (picture < 0)
            picture = (pixels + Align(width, 64) * 34) * MostBytesPerPixel;
        // A picture predicted from others keeps its motion vectors and block types, and the decoder's tables for a
        // picture are about as large again.
        const Int64 predictions = m_predicted ? pixels / 2 : 0;
        // Those that the decoder holds back to give them in their order, and the one that it gives.
        const Int64 pictures = 1 + std::clamp(m_decoder->has_b_frames, 0, MostHeldBack);
        const Int64 decoding = pictures * (picture + predictions) + predictions + Coefficients(format, width, height)
                               + Tiles(format, width, height);
        // The decoder goes before the frame is converted, and only the given picture stays.
        const QSize target = TargetSize(FullSize());
        const Int64 converting = picture + RowStride(target.width()) * target.height() * Int64(sizeof(TColor32));
        return std::max(decoding, converting);
    }

    /// A progressive JPEG keeps the coefficients of all its blocks until its last scan: two bytes for each sample of
    /// the picture at its full size, also where it is decoded at a part of that, and a count for each block.
    Int64 Coefficients(AVPixelFormat format, int width, int height) const
    {
        if (m_predicted || m_decoder->profile != FF_PROFILE_MJPEG_HUFFMAN_PROGRESSIVE_DCT)
            return 0;
        // A side of a JPEG has 16 bits; its blocks make up whole units of up to 32 pixels.
        const int fullWidth = int(Align(std::min(Int64(width) << m_decoder->lowres, Int64(0xFFFF)), 32));
        const int fullHeight = int(Align(std::min(Int64(height) << m_decoder->lowres, Int64(0xFFFF)), 32));
        Int64 samples = m_ffmpeg.av_image_get_buffer_size(format, fullWidth, fullHeight, 1);
        if (samples < 0)
            samples = Int64(fullWidth) * fullHeight * 4;  // four components at most
        return samples * 2 + samples / 64;
    }

    /// JPEG 2000 keeps every sample of its tiles as a 32-bit number or float until the picture is put together, at the
    /// size that it is decoded at, and the structures of its code blocks for the picture at its full size, also where
    /// it is decoded at a part of that: about a byte for each pixel.
    Int64 Tiles(AVPixelFormat format, int width, int height) const
    {
        if (m_decoder->codec_id != AV_CODEC_ID_JPEG2000)
            return 0;
        const Int64 blocks = (Int64(width) << m_decoder->lowres) * (Int64(height) << m_decoder->lowres);
        const AVPixFmtDescriptor* descriptor = m_ffmpeg.av_pix_fmt_desc_get(format);
        if (!descriptor)
            return blocks + Int64(width) * height * 4 * 4;  // four components at most
        Int64 samples = 0;
        for (int component = 0; component < descriptor->nb_components; ++component) {
            const bool chroma = (component == 1 || component == 2) && !(descriptor->flags & AV_PIX_FMT_FLAG_RGB);
            samples += Int64(chroma ? CeilShift(width, descriptor->log2_chroma_w) : width)
                       * (chroma ? CeilShift(height, descriptor->log2_chroma_h) : height);
        }
        return blocks + samples * 4;
    }

    /// Whether the decode may hold what pictures of this format and size need; it is counted against the budget
    /// before the decoder allocates it.
    bool Count(AVPixelFormat format, int width, int height) noexcept
    {
        return Succeeds([&] {
            const Int64 bytes = HeldBytes(format, width, height);
            if (bytes <= m_counted)
                return true;
            if (bytes > MaxDecodeBytes) {
                const QSize full = FullSize();
                m_refused = full.isEmpty() ? QSize(width, height) : full;
                return false;
            }
            FullSizeDecodes::Reserve(bytes - m_counted);
            m_counted = bytes;
            return true;
        });
    }

    QImage Scaled(QSize size) const
    {
        const int width = m_frame->width;
        const int height = m_frame->height;
        const auto format = AVPixelFormat(m_frame->format);
        if (size.isEmpty() || !m_ffmpeg.sws_isSupportedInput(format))
            return {};
        const std::unique_ptr<SwsContext, decltype(&::sws_freeContext)> converter(
            m_ffmpeg.sws_getContext(width, height, format, size.width(), size.height(), AV_PIX_FMT_RGB32,
                                    SWS_BICUBIC | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr),
            m_ffmpeg.sws_freeContext);
        if (!converter)
            return {};
        constexpr int Unchanged = 1 << 16;
        const int* matrix = m_ffmpeg.sws_getCoefficients(m_frame->colorspace);
        m_ffmpeg.sws_setColorspaceDetails(converter.get(), matrix, m_frame->color_range == AVCOL_RANGE_JPEG, matrix,
                                          true, 0, Unchanged, Unchanged);
        const Int64 stride = RowStride(size.width()) * Int64(sizeof(TColor32));
        std::shared_ptr<Byte[]> pixels = AllocateBytes(stride * size.height());
        const std::array<std::uint8_t*, 4> planes{pixels.get()};
        const std::array<int, 4> strides{int(stride)};
        const int rows = m_ffmpeg.sws_scale(converter.get(), m_frame->data, m_frame->linesize, 0, height, planes.data(),
                                            strides.data());
        if (rows != size.height())
            return {};
        return CloseUpRows(std::move(pixels), size);
    }

    bool Feed(const AVPacket* packet)
    {
        m_ffmpeg.avcodec_send_packet(m_decoder, packet);
        return m_ffmpeg.avcodec_receive_frame(m_decoder, m_frame) >= 0;
    }

    const TFFmpeg& m_ffmpeg;
    const TNeededSize& m_neededSize;
    AVIOContext* m_input = nullptr;
    AVFormatContext* m_container = nullptr;
    AVCodecContext* m_decoder = nullptr;
    AVPacket* m_packet = m_ffmpeg.av_packet_alloc();
    AVFrame* m_frame = m_ffmpeg.av_frame_alloc();
    int m_track = -1;
    /// Whether the codec predicts pictures from others.
    bool m_predicted = true;
    /// As the stream tells it; empty where it does not.
    QSize m_fileSize;
    QSize m_targetFor;
    QSize m_target;
    Int64 m_counted = 0;
    /// The size of a frame that the decode was refused for.
    QSize m_refused;
};

}  // namespace

TReducedImage DecodeFirstVideoFrame(TStream& file, const TNeededSize& neededSize)
{
    const TFFmpeg* ffmpeg = TFFmpeg::Instance();
    if (!ffmpeg)
        return {};
    ffmpeg->av_log_set_level(AV_LOG_QUIET);
    TVideoReader reader(*ffmpeg, neededSize);
    if (reader.OpenContainer(file) && reader.OpenDecoder() && reader.DecodeFrame())
        return reader.Picture();
    reader.ThrowIfRefused();
    return {};
}

}  // namespace Lumora
