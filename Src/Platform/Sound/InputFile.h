#pragma once

#include <cstdint>
#include <string>

namespace Lumora::SoundLibrary {

/// A regular file open for reading. Devices and pipes are refused, so that no name can make a reader wait.
class TInputFile {
public:
    /// Throws ESoundError.
    explicit TInputFile(const char* fileName);
    TInputFile(const TInputFile&) = delete;
    TInputFile& operator=(const TInputFile&) = delete;
    ~TInputFile();

    std::int64_t Size() const { return m_size; }
    /// Returns the number of bytes read, 0 at the end and after an error.
    std::size_t ReadAt(std::int64_t position, void* buffer, std::size_t count) const;
    /// The first bytes, or all of a shorter file.
    std::string Head(std::int64_t count) const;
    /// Whether it is a MIDI file, plain or in a RIFF wrapper.
    bool IsMidi() const;

private:
    int m_file;
    std::int64_t m_size = 0;
};

}  // namespace Lumora::SoundLibrary
