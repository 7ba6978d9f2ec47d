#pragma once

#include "Platform/Runtime/Stream.h"

#include <vector>

namespace Lumora {

class EFOpenError : public EStreamError {
public:
    EFOpenError(const QString& fileName, const QString& reason);
};

class EFCreateError : public EStreamError {
public:
    EFCreateError(const QString& fileName, const QString& reason);
};

enum TFileMode {
    fmOpenRead,
    fmOpenReadWrite,
    /// Writes beside the target, which changes only when Commit() succeeds. Without it the new data is dropped.
    fmReplace,
    /// Creates a file that only the user can read, and fails when the name is taken. For temporary files.
    fmCreateNew
};

/// A buffered stream on a regular file. Devices and pipes are refused, so that no name can make a reader wait.
class TFileStream final : public TStream {
public:
    /// Throws EFOpenError or EFCreateError.
    TFileStream(const QString& fileName, TFileMode mode);
    /// The name as the system spells it, which need not be UTF-8.
    TFileStream(const QByteArray& nativeName, TFileMode mode);
    ~TFileStream() override;

    Int64 Read(void* buffer, Int64 count) override;
    Int64 Write(const void* buffer, Int64 count) override;
    Int64 Size() const override { return m_size; }

    /// Takes over the other file's permissions and time stamp, as far as the file system keeps them. To be called
    /// after the last write.
    void CopyAttributes(const TFileStream& source);

    /// Ends writing: hands everything to the system and, for fmReplace, puts the file in the target's place.
    /// Throws EWriteError when this or any earlier write failed. A writer calls it before it reports success.
    void Commit();

private:
    /// The text name is for messages.
    TFileStream(const QByteArray& nativeName, const QString& fileName, TFileMode mode);
    void OpenReplacement();
    void NameReplacement();
    void FlushBuffer();
    void WriteAt(Int64 position, const char* data, Int64 count);
    Int64 ReadAt(Int64 position, char* data, Int64 count) const;
    void Release() noexcept;

    TFileMode m_mode;
    int m_file = -1;
    Int64 m_size = 0;
    bool m_failed = false;
    QByteArray m_target;
    QByteArray m_temporaryName;  // empty while the replacement has no name

    // A window on the file. It stays across seeks, since writers keep going back to patch lengths.
    std::vector<char> m_buffer;
    Int64 m_bufferStart = 0;
    Int64 m_bufferLength = 0;
    bool m_dirty = false;
};

/// The whole content of a file. Throws as TFileStream does.
QByteArray ReadFileBytes(const QString& fileName);
/// Replaces a file's content, or throws and leaves it as it was.
void WriteFileBytes(const QString& fileName, QByteArrayView bytes);

}  // namespace Lumora
