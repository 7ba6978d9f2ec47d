/*
 * Computes a piece of music and a chime as sums of decaying tones and writes them as mono wave
 * files of 16 bits. MakeSounds sizes a buffer of zeros, Pluck adds tones to it, and SaveWave turns
 * the sum into a file. Tones may overlap freely, because the level is limited only on saving.
 */
#include "Chore/Core/QBFStream.h"
#include "Media.h"

#include <numbers>

namespace SampleShow {

namespace {

constexpr int Rate = 22050;

using TSamples = std::vector<double>;

/// Adds a plucked tone; the note counts semitones from the A at 440 Hz.
void Pluck(TSamples& samples, double start, int note, double loudness, double decay)
{
    const double pitch = 2 * std::numbers::pi * 440 * std::exp2(note / 12.0);
    const auto first = std::size_t(start * Rate);
    for (std::size_t i = first; i < std::min(samples.size(), first + std::size_t(7 * decay * Rate)); ++i) {
        const double t = double(i - first) / Rate;
        const double fade = std::exp(-t / decay);
        samples[i] +=
            loudness * std::min(t / 0.008, 1.0) * fade * std::sin(pitch * t + 1.1 * fade * std::sin(pitch * t));
    }
}

void SaveWave(const TSamples& samples, const QString& fileName)
{
    using namespace Lumora;
    const int size = int(2 * samples.size());
    TQBFStream wave(std::make_unique<TFileStream>(fileName, fmReplace), ssSimpleStream);
    wave.WriteData("RIFF", 4);
    // The length of what follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for
    // the data header, then the samples.
    wave.WriteInteger(36 + size);
    wave.WriteData("WAVEfmt ", 8);
    // The length of the format; PCM and one channel; the rate; bytes a second; two bytes of 16 bits a sample.
    for (const int field : {16, 1 | 1 << 16, Rate, 2 * Rate, 2 | 16 << 16})
        wave.WriteInteger(field);
    wave.WriteData("data", 4);
    wave.WriteInteger(size);
    // tanh keeps the sum between -1 and 1, so the value stays within 32000 either way and fits 16
    // bits however many tones overlap.
    for (const double sample : samples)
        wave.WriteWord(Word(Round(32000 * std::tanh(sample))));
    wave.Close();
}

}  // namespace

void MakeSounds(const QString& folder)
{
    constexpr double Beat = 0.4;
    constexpr int Bars = 16;
    constexpr int Chords[][4] = {{-7, 0, 5, 9}, {-12, -5, 4, 7}, {-10, -3, 2, 5}, {-14, -7, 2, 9}};
    constexpr int Figure[] = {0, 1, 2, 3, 2, 1, 3, 2};
    // 16 bars of 8 beats take 51.2 seconds; 3 more let the last tones fade. Pluck stops at the end
    // of the buffer.
    TSamples music(std::size_t((Bars * 8 * Beat + 3) * Rate));
    for (int bar = 0; bar < Bars; ++bar) {
        const auto& chord = Chords[bar % 4];
        Pluck(music, bar * 8 * Beat, chord[0] - 12, 0.22, 1.4);
        for (int beat = 0; beat < 8; ++beat)
            Pluck(music, (bar * 8 + beat) * Beat, chord[Figure[beat]], beat % 4 == 0 ? 0.16 : 0.11, 0.6);
    }
    SaveWave(music, folder + "Musik.wav");

    TSamples chime(5 * Rate / 2);
    for (double start = 0; const int note : {12, 17, 21, 24})
        Pluck(chime, start += 0.12, note, 0.14, 0.3);
    SaveWave(chime, folder + "Glocke.wav");
}

}  // namespace SampleShow
