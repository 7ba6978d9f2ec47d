#include "Chore/Core/PartialStream.h"

#include <QScopeGuard>

namespace Lumora {

TPartialStream::TPartialStream(TStream& parent, Int64 offset, Int64 size, bool clampOffset)
    : m_parent(parent), m_offset(std::clamp<Int64>(offset, 0, clampOffset ? parent.Size() : INT64_MAX))
{
    SetStreamLength(size);
}

void TPartialStream::SetStreamLength(Int64 length)
{
    m_size = std::max<Int64>(std::min(length, m_parent.Size() - m_offset), 0);
}

template <typename Transfer>
Int64 TPartialStream::InParent(Transfer transfer)
{
    const auto restore = qScopeGuard([this, position = m_parent.Position()] { m_parent.SetPosition(position); });
    m_parent.SetPosition(m_offset);
    m_parent.Seek(m_position, soCurrent);
    const Int64 count = transfer();
    m_position += count;
    return count;
}

Int64 TPartialStream::Read(void* buffer, Int64 count)
{
    count = std::min(count, Remaining());
    return count > 0 ? InParent([&] { return m_parent.Read(buffer, count); }) : 0;
}

Int64 TPartialStream::Write(const void* buffer, Int64 count)
{
    if (!CanGrow)
        count = std::min(count, Remaining());
    if (count <= 0)
        return 0;
    count = InParent([&] { return m_parent.Write(buffer, count); });
    m_size = std::max(m_size, m_position);
    return count;
}

}  // namespace Lumora
