#pragma once

#include "Chore/Sound/SlideShowSoundSystem.h"
#include "Tests/Support/Testing.h"

#include <functional>
#include <vector>

namespace Lumora::Testing {

inline constexpr int SoundRate = 44100;
/// The peak of the tones below: half of full scale.
inline constexpr int ToneLevel = 16384;

/// A mono WAV file whose samples are given by their time in seconds.
QByteArray WaveFile(int milliseconds, const std::function<int(double seconds)>& sample, int rate = SoundRate);
QByteArray ToneFile(int milliseconds, double pitch = 440, int rate = SoundRate);
/// A tracker module that holds a square wave of 259 Hz on the left for 1920 ms.
QByteArray ModFile();
/// A flute that plays 440 Hz for 2000 ms.
QByteArray MidiFile();
/// Has the ffmpeg program turn a file into the format that the target's extension names. Returns the target.
QString Encode(const QString& source, const QString& target, const QStringList& options = {});

/// The left side of a stretch of mixed sound.
struct TRecording {
    std::vector<int> Samples;

    /// In milliseconds.
    TRecording Part(int from, int to) const;
    int Peak() const;
    /// The peak of a sine wave of the same power.
    int Level() const;
    /// The strongest frequency between 200 and 1000 Hz.
    int Pitch() const;
    /// @name When it is first and last louder than the threshold, in milliseconds; -1 when it never is
    /// @{
    int Onset(int threshold = ToneLevel / 4) const;
    int End(int threshold = ToneLevel / 4) const;
    /// @}
};

/// While it lives, the program's sound system mixes only when it is told to, and can be listened to.
class TSoundStudio {
public:
    TSoundStudio();
    ~TSoundStudio();

    /// Mixes whole blocks, at least that long.
    TRecording Record(int milliseconds);
};

}  // namespace Lumora::Testing
