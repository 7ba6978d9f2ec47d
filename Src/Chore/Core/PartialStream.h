#pragma once

#include "Platform/Runtime/Stream.h"

namespace Lumora {

/// A window onto a part of another stream, which must outlive it. Transfers leave the parent's position as it was.
class TPartialStream final : public TStream {
public:
    /// Whether writing may go beyond the window's end.
    bool CanGrow = false;

    /// With clampOffset, a window that would start beyond the parent's end starts at it.
    TPartialStream(TStream& parent, Int64 offset, Int64 size, bool clampOffset);

    Int64 Read(void* buffer, Int64 count) override;
    Int64 Write(const void* buffer, Int64 count) override;
    Int64 Size() const override { return m_size; }

    /// Where the window starts in the parent.
    Int64 Offset() const { return m_offset; }
    /// Limited to what the parent holds.
    void SetStreamLength(Int64 length);

private:
    template <typename Transfer>
    Int64 InParent(Transfer transfer);

    TStream& m_parent;
    Int64 m_offset;
    Int64 m_size = 0;
};

}  // namespace Lumora
