#include "Benchmarks/Figure.h"
#include "Chore/Sound/SlideShowSoundSystem.h"
#include "Chore/Sound/SoundWaveData.h"

#include <QDir>
#include <QProcess>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace Lumora::Benchmarks {

namespace {

/// Three minutes of stereo noise, made on first use.
QString SongFile()
{
    const QString name = QDir::temp().filePath("song.mp3");
    if (!QFile::exists(name)) {
        QProcess::execute("ffmpeg", {"-nostdin", "-v", "error", "-f", "lavfi", "-i", "anoisesrc=d=180:c=pink:r=44100",
                                     "-ac", "2", "-b:a", "192k", "-compression_level", "9", name});
    }
    return name;
}

void Overview(benchmark::State& state)
{
    const QString name = SongFile();
    for (auto _ : state) {
        if (!TSoundWaveData().LoadSamplesFromFile(name))
            state.SkipWithError("no overview");
    }
}

/// Its length is what the packets reach, which it learns by reading them.
void Opening(benchmark::State& state)
{
    const QString name = SongFile();
    TSoundSystem engine;
    if (!engine.Init(true, SlideShowSoundSystem::HomeDir + SoundLibraryName))
        return state.SkipWithError("no sound library");
    for (auto _ : state) {
        TSlideShowSound sound(&engine.FMOD);
        if (!sound.InitSound(name) || sound.GetLength() <= 0)
            state.SkipWithError("no sound");
    }
}

void ReadingThePackets(benchmark::State& state)
{
    const QByteArray name = QFile::encodeName(SongFile());
    av_log_set_level(AV_LOG_QUIET);
    AVPacket* packet = av_packet_alloc();
    for (auto _ : state) {
        AVFormatContext* file = nullptr;
        if (avformat_open_input(&file, name, nullptr, nullptr) != 0 || avformat_find_stream_info(file, nullptr) < 0)
            state.SkipWithError("no file");
        for (; file && av_read_frame(file, packet) >= 0; av_packet_unref(packet))
            benchmark::DoNotOptimize(packet->duration);
        avformat_close_input(&file);
    }
    av_packet_free(&packet);
}

void Decode(AVFormatContext* file)
{
    const AVCodecParameters* parameters = file->streams[0]->codecpar;
    AVCodecContext* codec = avcodec_alloc_context3(avcodec_find_decoder(parameters->codec_id));
    avcodec_parameters_to_context(codec, parameters);
    avcodec_open2(codec, nullptr, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    for (; av_read_frame(file, packet) >= 0; av_packet_unref(packet)) {
        avcodec_send_packet(codec, packet);
        while (avcodec_receive_frame(codec, frame) == 0)
            benchmark::DoNotOptimize(frame->data[0]);
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
}

void DecodingAlone(benchmark::State& state)
{
    const QByteArray name = QFile::encodeName(SongFile());
    av_log_set_level(AV_LOG_QUIET);
    for (auto _ : state) {
        AVFormatContext* file = nullptr;
        if (avformat_open_input(&file, name, nullptr, nullptr) == 0)
            Decode(file);
        else
            state.SkipWithError("no file");
        avformat_close_input(&file);
    }
}

// Asked for its length at once, a sound that is opened to play waits for the packets to be read after its own opening,
// which the rival does not do: it reads the packets alone. So ours takes the rival's time and that of an opening, which
// runs from a third to about three quarters of it.
const bool added =
    AddFigures({{"wave overview of a 3-minute MP3", Overview, 1.5, "FFmpeg decoding it", DecodingAlone},
                {"opening a 3-minute MP3 to play it", Opening, 2.0, "FFmpeg reading its packets", ReadingThePackets}});

}  // namespace

}  // namespace Lumora::Benchmarks
