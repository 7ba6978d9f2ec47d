/*
 * Loads the FFmpeg functions at run time and gives their objects owners. Callers reach a function
 * through AV(), wrap a fresh allocation with Own, and leave its release to TAVDeleter, which goes
 * back through AV() for the matching function.
 */
#pragma once

#include "Platform/Sound/Backend.h"

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace Lumora::SoundLibrary {

/// The format library brings the codecs, the resampler and the utilities with it.
struct TFFmpeg : TBackend {
    // The name carries the major version of the headers this was compiled with, so that structures
    // such as AVFrame have the layout the code expects. With a major version of 61 it is
    // libavformat.so.61.
    TFFmpeg() : TBackend("libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR)) { av_log_set_level(AV_LOG_QUIET); }

    LUMORA_IMPORT(av_channel_layout_default);
    LUMORA_IMPORT(av_find_best_stream);
    LUMORA_IMPORT(av_frame_alloc);
    LUMORA_IMPORT(av_frame_free);
    LUMORA_IMPORT(av_get_exact_bits_per_sample);
    LUMORA_IMPORT(av_freep);
    LUMORA_IMPORT(av_log_set_level);
    LUMORA_IMPORT(av_malloc);
    LUMORA_IMPORT(av_opt_set);
    LUMORA_IMPORT(av_packet_alloc);
    LUMORA_IMPORT(av_packet_free);
    LUMORA_IMPORT(av_packet_unref);
    LUMORA_IMPORT(av_read_frame);
    LUMORA_IMPORT(av_seek_frame);
    LUMORA_IMPORT(avcodec_alloc_context3);
    LUMORA_IMPORT(avcodec_flush_buffers);
    LUMORA_IMPORT(avcodec_free_context);
    LUMORA_IMPORT(avcodec_open2);
    LUMORA_IMPORT(avcodec_parameters_to_context);
    LUMORA_IMPORT(avcodec_receive_frame);
    LUMORA_IMPORT(avcodec_send_packet);
    LUMORA_IMPORT(avformat_alloc_context);
    LUMORA_IMPORT(avformat_close_input);
    LUMORA_IMPORT(avformat_find_stream_info);
    LUMORA_IMPORT(avformat_open_input);
    LUMORA_IMPORT(avio_alloc_context);
    LUMORA_IMPORT(avio_context_free);
    LUMORA_IMPORT(swr_alloc_set_opts2);
    LUMORA_IMPORT(swr_convert);
    LUMORA_IMPORT(swr_free);
    LUMORA_IMPORT(swr_get_out_samples);
    LUMORA_IMPORT(swr_init);
    LUMORA_IMPORT(swr_set_matrix);
};

inline const TFFmpeg& AV()
{
    return Loaded<TFFmpeg>();
}

// The pointer's type picks the overload. These functions take the address of a pointer and set it
// to null, which here only clears the parameter.
struct TAVDeleter {
    void operator()(AVCodecContext* codec) const { AV().avcodec_free_context(&codec); }
    void operator()(AVFormatContext* format) const { AV().avformat_close_input(&format); }
    void operator()(AVFrame* frame) const { AV().av_frame_free(&frame); }
    void operator()(AVPacket* packet) const { AV().av_packet_free(&packet); }
    void operator()(SwrContext* resampler) const { AV().swr_free(&resampler); }

    void operator()(AVIOContext* input) const
    {
        // Freeing the context does not free its buffer, so the buffer goes first, while the
        // context can still name it. It is taken from the context because the library may have
        // replaced the one passed in at the start.
        AV().av_freep(&input->buffer);
        AV().avio_context_free(&input);
    }
};

template <typename T>
using TAVPointer = std::unique_ptr<T, TAVDeleter>;

/// Takes over what an allocating function returned.
template <typename T>
TAVPointer<T> Own(T* allocated)
{
    // Throws on null, so the returned pointer is never empty.
    Require(allocated, "out of memory");
    return TAVPointer<T>(allocated);
}

}  // namespace Lumora::SoundLibrary
