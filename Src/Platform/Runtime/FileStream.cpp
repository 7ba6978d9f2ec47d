/*
 * Reads and writes regular files through one buffer window, using positioned system calls so that
 * the stream position lives only in the object. Read and Write work in the window and flush it
 * before moving it; WriteAt records a failure that Commit later reports. In replace mode the data
 * goes to a new file in the target's folder, first nameless where possible. Commit syncs that
 * file, names it and renames it over the target, while destruction without Commit discards it.
 */
#include "Platform/Runtime/FileStream.h"

#include <QFile>
#include <QRandomGenerator>

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Lumora {

namespace {

constexpr Int64 BufferSize = 1 << 16;

QByteArray FolderOf(const QByteArray& name)
{
    // The closing slash stays so that a name can be appended: "a/b" gives "a/", and "b" gives
    // "./".
    return name.contains('/') ? name.left(name.lastIndexOf('/') + 1) : QByteArray("./");
}

/// Saving through a link replaces the file it leads to, not the link. The name is not tidied up: where a folder is a
/// link too, only the system knows what ".." means.
QByteArray FollowLinks(QByteArray name)
{
    constexpr int MaxHops = 40;
    std::array<char, PATH_MAX> buffer;
    for (int hops = 0; hops < MaxHops && !name.contains('\0'); ++hops) {
        // readlink fails on anything but a link, which ends the walk. A relative target counts
        // from the link's own folder: "/a/link" leading to "b/c" becomes "/a/b/c". The hop limit
        // ends a circle of links.
        const ssize_t length = readlink(name.constData(), buffer.data(), buffer.size());
        if (length <= 0)
            break;
        const QByteArray target(buffer.data(), length);
        name = target.startsWith('/') ? target : FolderOf(name) + target;
    }
    return name;
}

QByteArray UnusedNameBeside(const QByteArray& target)
{
    // The same folder keeps the later rename within one file system. Nothing here checks that the
    // name is free; the callers' O_EXCL and linkat fail if it is taken.
    return FolderOf(target) + ".lumora-" + QByteArray::number(QRandomGenerator::system()->generate64(), 36);
}

QByteArray DescriptorPath(int file)
{
    return "/proc/self/fd/" + QByteArray::number(file);
}

void SyncFolder(const QByteArray& folder)
{
    // Syncing the folder makes the rename itself last through a crash. Failure is ignored, since
    // the new file is already in place.
    if (const int file = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); file >= 0) {
        fsync(file);
        close(file);
    }
}

}  // namespace

EFOpenError::EFOpenError(const QString& fileName, const QString& reason)
    : EStreamError(QString("Die Datei \"%1\" kann nicht geöffnet werden: %2").arg(fileName, reason))
{
}

EFCreateError::EFCreateError(const QString& fileName, const QString& reason)
    : EStreamError(QString("Die Datei \"%1\" kann nicht erstellt werden: %2").arg(fileName, reason))
{
}

TFileStream::TFileStream(const QString& fileName, TFileMode mode)
    : TFileStream(QFile::encodeName(fileName), fileName, mode)
{
}

TFileStream::TFileStream(const QByteArray& nativeName, TFileMode mode)
    : TFileStream(nativeName, QFile::decodeName(nativeName), mode)
{
}

TFileStream::TFileStream(const QByteArray& nativeName, const QString& fileName, TFileMode mode)
    : m_mode(mode), m_target(mode == fmReplace ? FollowLinks(nativeName) : nativeName), m_buffer(BufferSize)
{
    // A zero byte would cut the name short in the system call and open another file, so such a
    // name is reported as not found.
    if (m_target.isEmpty() || m_target.contains('\0'))
        errno = ENOENT;
    else if (mode == fmReplace)
        OpenReplacement();
    else if (mode == fmCreateNew)
        m_file = open(m_target.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    else
        m_file = open(m_target.constData(), (mode == fmOpenRead ? O_RDONLY : O_RDWR) | O_NONBLOCK | O_CLOEXEC);

    struct stat status {};
    // O_NONBLOCK lets the open of a pipe return at once, so that this check can refuse it. The
    // size is read only here; afterwards Write keeps it up to date.
    if (m_file >= 0 && fstat(m_file, &status) == 0 && S_ISREG(status.st_mode)) {
        m_size = status.st_size;
        return;
    }
    const QString reason = m_file < 0 ? qt_error_string(errno) : "keine reguläre Datei";
    // The destructor does not run when a constructor throws, so the descriptor and any temporary
    // name are given up here, after errno has been read.
    Release();
    if (mode == fmReplace || mode == fmCreateNew)
        throw EFCreateError(fileName, reason);
    throw EFOpenError(fileName, reason);
}

TFileStream::~TFileStream()
{
    // Errors are swallowed because a destructor must not throw; a writer that needs to know calls
    // Commit first. An uncommitted replacement is not even flushed.
    if (m_mode != fmReplace)
        Succeeds([this] { FlushBuffer(); });
    Release();
}

void TFileStream::OpenReplacement()
{
    struct stat old {};
    const bool exists = stat(m_target.constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        errno = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
        return;
    }
    // Renaming needs no right to the file itself, but a write-protected file is meant to stay.
    if (exists && faccessat(AT_FDCWD, m_target.constData(), W_OK, AT_EACCESS) != 0)
        return;

    // A nameless file leaves nothing behind when the program is killed. Not every file system has them.
    const mode_t permissions = exists ? 0600 : 0666;
    // The replacement of an existing file stays at 0600 until the ownership change has been tried;
    // a new file gets 0666 less the umask.
    m_file = open(FolderOf(m_target).constData(), O_RDWR | O_TMPFILE | O_CLOEXEC, permissions);
    // NameReplacement reaches the nameless file through /proc, so without that path a named file
    // is used from the start.
    if (m_file < 0 || access(DescriptorPath(m_file).constData(), F_OK) != 0) {
        Release();
        const QByteArray name = UnusedNameBeside(m_target);
        m_file = open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
        if (m_file < 0)
            return;
        m_temporaryName = name;
    }
    if (exists) {
        // Only root may give a file away; anybody may keep a group they belong to.
        if (fchown(m_file, old.st_uid, old.st_gid) != 0)
            std::ignore = fchown(m_file, uid_t(-1), old.st_gid);
        fchmod(m_file, old.st_mode & 0777);
    }
}

void TFileStream::NameReplacement()
{
    if (!m_temporaryName.isEmpty())
        return;
    const QByteArray name = UnusedNameBeside(m_target);
    // The path under /proc is itself a link, hence AT_SYMLINK_FOLLOW. linkat cannot overwrite an
    // existing name, so the file gets a temporary one and Commit renames it.
    if (linkat(AT_FDCWD, DescriptorPath(m_file).constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) != 0)
        throw EWriteError();
    m_temporaryName = name;
}

void TFileStream::CopyAttributes(const TFileStream& source)
{
    // Flushing comes first because a later write would set the modification time anew.
    FlushBuffer();
    struct stat status {};
    if (fstat(source.m_file, &status) != 0)
        throw EReadError();
    const timespec times[] = {status.st_atim, status.st_mtim};
    fchmod(m_file, status.st_mode & 0777);
    futimens(m_file, times);
}

void TFileStream::Commit()
{
    FlushBuffer();
    if (m_failed || m_file < 0)
        throw EWriteError();
    if (m_mode != fmReplace)
        return;

    m_failed = true;  // a failed sync cannot be made up for by a second try
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (fsync(m_file) != 0)
        throw EWriteError();
    NameReplacement();
    if (rename(m_temporaryName.constData(), m_target.constData()) != 0)
        throw EWriteError();
    // After the rename the temporary name is no longer ours, so Release must not unlink it.
    m_temporaryName.clear();
    SyncFolder(FolderOf(m_target));
    Release();
}

void TFileStream::Release() noexcept
{
    if (m_file >= 0)
        close(std::exchange(m_file, -1));
    if (!m_temporaryName.isEmpty())
        unlink(std::exchange(m_temporaryName, {}).constData());
}

Int64 TFileStream::Read(void* buffer, Int64 count)
{
    count = std::min(count, Remaining());
    if (count <= 0)
        return 0;
    // Only a request that lies wholly in the window is served from memory. With 100 bytes loaded
    // from 0, reading 4 at 40 is a copy, but 10 at 95 would end at 105, so the window is reloaded
    // from 95.
    if (m_position < m_bufferStart || m_position + count > m_bufferStart + m_bufferLength) {
        FlushBuffer();
        if (count >= BufferSize) {
            count = ReadAt(m_position, static_cast<char*>(buffer), count);
            m_position += count;
            return count;
        }
        // Emptied before the read, so that if ReadAt throws, old bytes are not taken for those at
        // the new position.
        m_bufferLength = 0;
        m_bufferStart = m_position;
        m_bufferLength = ReadAt(m_position, m_buffer.data(), std::min(BufferSize, Remaining()));
        count = std::min(count, m_bufferLength);
    }
    std::memcpy(buffer, m_buffer.data() + (m_position - m_bufferStart), count);
    m_position += count;
    return count;
}

Int64 TFileStream::Write(const void* buffer, Int64 count)
{
    if (count <= 0 || m_mode == fmOpenRead || m_file < 0)
        return 0;
    Int64 offset = m_position - m_bufferStart;
    // A write may overlap the window or continue it, but not leave a gap or pass its capacity.
    // With 100 bytes from 0, writing 4 at 40 patches them and the length stays 100.
    if (offset < 0 || offset > m_bufferLength || offset + count > BufferSize) {
        FlushBuffer();
        m_bufferStart = m_position;
        m_bufferLength = offset = 0;
    }
    // Such a write has always passed the flush above, so the window is empty and holds no outdated
    // copy.
    if (count > BufferSize) {
        WriteAt(m_position, static_cast<const char*>(buffer), count);
    } else {
        std::memcpy(m_buffer.data() + offset, buffer, count);
        m_bufferLength = std::max(m_bufferLength, offset + count);
        m_dirty = true;
    }
    m_position += count;
    m_size = std::max(m_size, m_position);
    return count;
}

void TFileStream::FlushBuffer()
{
    // The flag is cleared first, so a failed block is not written again; m_failed keeps the
    // failure for Commit. The bytes stay readable in the window.
    if (std::exchange(m_dirty, false))
        WriteAt(m_bufferStart, m_buffer.data(), m_bufferLength);
}

void TFileStream::WriteAt(Int64 position, const char* data, Int64 count)
{
    for (Int64 done = 0; done < count;) {
        const ssize_t written = pwrite(m_file, data + done, count - done, position + done);
        if (written > 0) {
            done += written;
        } else if (written == 0 || errno != EINTR) {
            m_failed = true;
            throw EWriteError();
        }
    }
}

Int64 TFileStream::ReadAt(Int64 position, char* data, Int64 count) const
{
    // Short reads and interrupted calls are continued, so a result below count means the end of
    // the file.
    Int64 done = 0;
    while (done < count) {
        const ssize_t got = pread(m_file, data + done, count - done, position + done);
        if (got == 0)
            break;
        if (got > 0)
            done += got;
        else if (errno != EINTR)
            throw EReadError();
    }
    return done;
}

QByteArray ReadFileBytes(const QString& fileName)
{
    return TFileStream(fileName, fmOpenRead).ReadToEnd();
}

void WriteFileBytes(const QString& fileName, QByteArrayView bytes)
{
    TFileStream file(fileName, fmReplace);
    // If this throws, the stream is destroyed without Commit and the old file remains.
    file.WriteBytes(bytes);
    file.Commit();
}

}  // namespace Lumora
