/*
 * Makes small sound files and measures what the sound system mixes. The builders put WAV, tracker
 * and MIDI bytes together by hand, and Encode has ffmpeg convert a file. TSoundStudio holds the
 * sound system open while Record drives the mixer and gathers samples into a TRecording, whose
 * methods measure loudness, pitch and timing.
 */
#include "Tests/Support/Sounds.h"

#include <QDataStream>
#include <QProcess>

#include <complex>
#include <numbers>

namespace Lumora::Testing {

using namespace SlideShowSoundSystem;

namespace {

constexpr double Turn = 2 * std::numbers::pi;

int Milliseconds(std::ptrdiff_t frames)
{
    return int(frames * 1000 / SoundRate);
}

}  // namespace

QByteArray WaveFile(int milliseconds, const std::function<int(double)>& sample, int rate)
{
    // The product needs 64 bits: 60000 ms at 44100 Hz is 2646000000, more than an int holds.
    const int frames = int(Int64(milliseconds) * rate / 1000);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size leaves out the first 8 of the 44 header bytes, so 36 are added to the 2 bytes
    // of each frame.
    out << 36 + 2 * frames;
    out.writeRawData("WAVEfmt ", 8);
    out << 16 << qint16(1) << qint16(1) << rate << 2 * rate << qint16(2) << qint16(16);
    out.writeRawData("data", 4);
    out << 2 * frames;
    for (int i = 0; i < frames; ++i)
        out << qint16(sample(double(i) / rate));
    return bytes;
}

QByteArray ToneFile(int milliseconds, double pitch, int rate)
{
    return WaveFile(
        milliseconds, [&](double time) { return Round(ToneLevel * std::sin(Turn * pitch * time)); }, rate);
}

QByteArray ModFile()
{
    QByteArray header(1080, 0);
    header.replace(42, 8, Hex("0010 00 40 0000 0010"));  // the first sample: 16 words, full volume, looped
    header[950] = 1;                                     // one pattern in the order
    QByteArray pattern(1024, 0);
    pattern.replace(0, 4, Hex("01AC 1000"));        // middle C
    // A row has four channels of 4 bytes, so byte 15 * 16 starts the sixteenth row.
    pattern.replace(15 * 16, 4, Hex("0000 0D00"));  // the pattern ends after 16 rows of 120 ms
    return header + "M.K." + pattern + QByteArray(16, 100) + QByteArray(16, -100);
}

QByteArray MidiFile()
{
    // The delay 8300 means 3 * 128 = 384 ticks. At 0x60 = 96 ticks a quarter and the default 500
    // ms a quarter, the note lasts 2000 ms.
    return "MThd" + Hex("00000006 0000 0001 0060") + "MTrk" + Hex("00000010 00C049 0090457F 8300804500 00FF2F00");
}

QString Encode(const QString& source, const QString& target, const QStringList& options)
{
    // The options stand after the input, so they apply to the target. With -nostdin ffmpeg cannot
    // ask about overwriting, so an existing target makes it fail unless the options allow it.
    EXPECT_EQ(QProcess::execute("ffmpeg", QStringList{"-nostdin", "-v", "error", "-i", source} << options << target),
              0);
    return target;
}

TRecording TRecording::Part(int from, int to) const
{
    // Times beyond the end are cut to it: Part(500, 5000) of 1000 ms holds the last 500 ms.
    // Neither time may be negative, nor may from exceed to.
    const auto at = [this](Int64 time) {
        return Samples.begin() + std::min(time * SoundRate / 1000, std::ssize(Samples));
    };
    return {{at(from), at(to)}};
}

int TRecording::Peak() const
{
    int peak = 0;
    for (const int sample : Samples)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

int TRecording::Level() const
{
    double energy = 0;
    for (const double sample : Samples)
        energy += sample * sample;
    // A sine's mean square is half its squared peak, so doubling it before the root gives the peak
    // back. There must be at least one sample.
    return Round(std::sqrt(2 * energy / double(Samples.size())));
}

int TRecording::Pitch() const
{
    // A tenth of a second tells pitches 5 Hz apart, and every eighth sample is plenty below 1000 Hz.
    constexpr int stride = 8;
    const int count = std::min(int(Samples.size()), SoundRate / 10);
    // Each candidate is scored by how strongly the samples correlate with a wave of that pitch.
    // Pairs compare by strength, then by pitch, so silence yields 1000 and a caller should check
    // the level too.
    std::pair<double, int> strongest;
    for (int pitch = 200; pitch <= 1000; pitch += 5) {
        std::complex<double> sum;
        for (int i = 0; i < count; i += stride)
            sum += double(Samples[i]) * std::polar(1.0, Turn * pitch * i / SoundRate);
        strongest = std::max(strongest, {std::abs(sum), pitch});
    }
    return strongest.second;
}

int TRecording::Onset(int threshold) const
{
    const auto loud = std::ranges::find_if(Samples, [&](int sample) { return std::abs(sample) > threshold; });
    return loud == Samples.end() ? -1 : Milliseconds(loud - Samples.begin());
}

int TRecording::End(int threshold) const
{
    // The end is the onset of the reversed samples taken from the length: 300 quiet ms at the
    // close of 1000 ms give 700.
    const int quiet = TRecording{{Samples.rbegin(), Samples.rend()}}.Onset(threshold);
    return quiet < 0 ? -1 : Milliseconds(std::ssize(Samples)) - quiet;
}

TSoundStudio::TSoundStudio()
{
    InitSoundSystem(false, true, true, SoundRate);
    EXPECT_TRUE(SoundSystem->GetInitialized());
}

TSoundStudio::~TSoundStudio()
{
    DeInitSoundSystem(true);
}

TRecording TSoundStudio::Record(int milliseconds)
{
    TRecording recording;
    // Blocks hold interleaved 16-bit stereo, so index 2 * i is the left side. Returning the block
    // unchanged leaves the mix as it was.
    const auto listen = [](void*, void* block, int frames, void* samples) {
        for (int i = 0; i < frames; ++i)
            static_cast<std::vector<int>*>(samples)->push_back(static_cast<const std::int16_t*>(block)[2 * i]);
        return block;
    };
    TFMOD& library = SoundSystem->FMOD;
    const TSoundHandle unit = library.FSOUND_DSP_Create(listen, 0, &recording.Samples);
    library.FSOUND_DSP_SetActive(unit, true);
    for (const int end = SoundSystem->Time + milliseconds; SoundSystem->Time < end;)
        SoundSystem->UpdateNonRealtime();
    // The unit holds a pointer to recording.Samples, so it must be freed before the function
    // returns.
    library.FSOUND_DSP_Free(unit);
    return recording;
}

}  // namespace Lumora::Testing
