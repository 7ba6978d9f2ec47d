/*
 * Opens a regular file by name and reads it at explicit positions, so that reads share no file
 * offset.
 */
#include "Platform/Sound/InputFile.h"

#include "Platform/Sound/Backend.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Lumora::SoundLibrary {

TInputFile::TInputFile(const char* fileName)
    : m_file(fileName ? open(fileName, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY) : -1)
{
    Require(m_file >= 0, "cannot open the file");
    struct stat status {};
    // Checks the open descriptor and not the name, which could meanwhile lead elsewhere.
    if (fstat(m_file, &status) != 0 || !S_ISREG(status.st_mode)) {
        // The destructor does not run when the constructor throws.
        close(m_file);
        throw ESoundError("not a regular file");
    }
    m_size = status.st_size;
}

TInputFile::~TInputFile()
{
    close(m_file);
}

std::size_t TInputFile::ReadAt(std::int64_t position, void* buffer, std::size_t count) const
{
    ssize_t result = 0;
    do
        result = pread(m_file, buffer, count, position);
    while (result < 0 && errno == EINTR);
    return std::max<ssize_t>(result, 0);
}

std::string TInputFile::Head(std::int64_t count) const
{
    std::string bytes(std::min(count, m_size), '\0');
    bytes.resize(ReadAt(0, bytes.data(), bytes.size()));
    return bytes;
}

bool TInputFile::IsMidi() const
{
    // Twelve bytes cover "RIFF", a four-byte size and the form type "RMID".
    const std::string head = Head(12);
    return head.starts_with("MThd") || (head.starts_with("RIFF") && head.ends_with("RMID"));
}

}  // namespace Lumora::SoundLibrary
