#pragma once

#include "Platform/Runtime/Exception.h"
#include "Platform/Runtime/Numbers.h"

#include <QByteArray>

namespace Lumora {

class EStreamError : public Exception {
public:
    using Exception::Exception;
};

class EReadError : public EStreamError {
public:
    EReadError();
};

class EWriteError : public EStreamError {
public:
    EWriteError();
};

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

/// A sequence of bytes with a position. The position may lie beyond the end: reading there gives nothing, and
/// writing fills the gap with zeros.
class TStream {
public:
    TStream() = default;
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;
    virtual ~TStream();

    /// Both return the number of bytes transferred.
    virtual Int64 Read(void* buffer, Int64 count) = 0;
    virtual Int64 Write(const void* buffer, Int64 count) = 0;
    virtual Int64 Size() const = 0;

    Int64 Position() const { return m_position; }
    /// Throws EStreamError for a position before the start.
    void SetPosition(Int64 position);
    Int64 Seek(Int64 offset, TSeekOrigin origin);
    /// The bytes from the position to the end.
    Int64 Remaining() const { return std::max<Int64>(Size() - m_position, 0); }

    /// Exactly count bytes, or EReadError.
    void ReadBuffer(void* buffer, Int64 count);
    /// As ReadBuffer; the count is checked before anything is allocated for it.
    QByteArray ReadBytes(Int64 count);
    QByteArray ReadToEnd() { return ReadBytes(Remaining()); }

    /// Exactly count bytes, or EWriteError.
    void WriteBuffer(const void* buffer, Int64 count);
    void WriteBytes(QByteArrayView bytes) { WriteBuffer(bytes.data(), bytes.size()); }
    /// Writes the next count bytes of the source.
    void CopyFrom(TStream& source, Int64 count);

protected:
    Int64 m_position = 0;
};

class TMemoryStream final : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(QByteArray data) : m_data(std::move(data)) {}

    Int64 Read(void* buffer, Int64 count) override;
    Int64 Write(const void* buffer, Int64 count) override;
    Int64 Size() const override { return m_data.size(); }

    const QByteArray& Data() const { return m_data; }
    /// Replaces the content and returns to the start.
    void SetData(QByteArray data);
    void Clear() { SetData({}); }

private:
    QByteArray m_data;
};

}  // namespace Lumora
