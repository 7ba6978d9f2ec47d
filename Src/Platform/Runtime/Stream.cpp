/*
 * Builds the checked stream operations on the virtual Read, Write and Size, and implements reading
 * and writing over a byte array. The exact variants turn a short transfer into an exception. A
 * derived class must advance the shared position itself in Read and Write.
 */
#include "Platform/Runtime/Stream.h"

#include <cstring>

namespace Lumora {

EReadError::EReadError() : EStreamError("Stream-Lesefehler") {}

EWriteError::EWriteError() : EStreamError("Stream-Schreibfehler") {}

TStream::~TStream() = default;

void TStream::SetPosition(Int64 position)
{
    if (position < 0)
        throw EStreamError("Ungültige Stream-Position");
    m_position = position;
}

Int64 TStream::Seek(Int64 offset, TSeekOrigin origin)
{
    const Int64 base = origin == soBeginning ? 0 : origin == soCurrent ? m_position : Size();
    Int64 position = 0;
    // An overflowing sum becomes -1, which SetPosition refuses, so the old position stays.
    SetPosition(__builtin_add_overflow(base, offset, &position) ? -1 : position);
    return m_position;
}

void TStream::ReadBuffer(void* buffer, Int64 count)
{
    if (count != 0 && Read(buffer, count) != count)
        throw EReadError();
}

QByteArray TStream::ReadBytes(Int64 count)
{
    if (count < 0 || count > Remaining())
        throw EReadError();
    QByteArray bytes(count, Qt::Uninitialized);
    ReadBuffer(bytes.data(), count);
    return bytes;
}

void TStream::WriteBuffer(const void* buffer, Int64 count)
{
    if (count != 0 && Write(buffer, count) != count)
        throw EWriteError();
}

void TStream::CopyFrom(TStream& source, Int64 count)
{
    constexpr Int64 BlockSize = 1 << 18;
    // The buffer stays at 256 KiB at most, however large the count. For 600000 bytes the blocks
    // are 262144, 262144 and 75712. When the source runs short, the blocks before that are already
    // written.
    for (; count > 0; count -= BlockSize)
        WriteBytes(source.ReadBytes(std::min(count, BlockSize)));
}

Int64 TMemoryStream::Read(void* buffer, Int64 count)
{
    count = std::min(count, Remaining());
    if (count <= 0)
        return 0;
    std::memcpy(buffer, m_data.constData() + m_position, count);
    m_position += count;
    return count;
}

Int64 TMemoryStream::Write(const void* buffer, Int64 count)
{
    if (count <= 0)
        return 0;
    if (m_position > Size())
        m_data.append(m_position - Size(), '\0');
    // With 10 bytes stored, the position at 8 and 5 bytes to write, 2 are overwritten and 3
    // appended.
    const Int64 overwritten = std::min(count, Remaining());
    if (overwritten > 0)
        std::memcpy(m_data.data() + m_position, buffer, overwritten);
    m_data.append(static_cast<const char*>(buffer) + overwritten, count - overwritten);
    m_position += count;
    return count;
}

void TMemoryStream::SetData(QByteArray data)
{
    m_data = std::move(data);
    m_position = 0;
}

}  // namespace Lumora
