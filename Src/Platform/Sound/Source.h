#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace Lumora::SoundLibrary {

/// One instant of sound.
struct TFrame {
    std::int16_t Left = 0;
    std::int16_t Right = 0;
};

/// A file decoded to the mixer's rate. One thread at a time reads and seeks; both may throw.
class TSource {
public:
    TSource() = default;
    TSource(const TSource&) = delete;
    TSource& operator=(const TSource&) = delete;
    virtual ~TSource() = default;

    /// In milliseconds, -1 when it is not known. It never changes; any thread may ask for it at any time, and may
    /// have to wait until the file has been read through once.
    virtual int Length() const { return -1; }
    /// The length if it can be told without waiting.
    virtual std::optional<int> KnownLength() const { return Length(); }
    /// Returns how many frames it has filled in, 0 at the end.
    virtual std::size_t Read(std::span<TFrame> frames) = 0;
    /// A song can only return to its start.
    virtual void Seek(std::int64_t frame) = 0;
};

/// @name Opening a local file; both throw when it is not of their kind
/// @{

/// Sampled sound: WAV, AIFF, OGG, MPEG audio, and the sound of an ASF file.
std::unique_ptr<TSource> OpenStream(const char* fileName, int rate);
/// A tracker module or MIDI file.
std::unique_ptr<TSource> OpenSong(const char* fileName, int rate);
/// @}

}  // namespace Lumora::SoundLibrary
