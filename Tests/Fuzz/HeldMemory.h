#pragma once

#include "Platform/Runtime/Numbers.h"

#include <algorithm>

namespace Lumora::Testing {

/// How much a piece of work held at most, beyond what the process held when it began.
struct THeld {
    /// The peak of the resident memory: pages that were written, whether mapped or allocated.
    Int64 Resident = 0;
    /// The peak of what was allocated, written or not, where the sanitizer's allocator tells of it; else nothing.
    /// Memory that is mapped directly is not in it.
    Int64 Allocated = 0;

    /// Neither peak alone sees everything: a file whose data is short leaves most of what was allocated for it
    /// unwritten, and mapped pixels are allocated where the allocator does not see them.
    Int64 Bytes() const { return std::max(Resident, Allocated); }
};

/// Measures what the work of this thread holds from its construction on. The process's peak is one for all threads,
/// so others should allocate little meanwhile; one measure at a time.
class THeldMemory {
public:
    THeldMemory();

    /// So far.
    THeld Peak() const;

    /// Whether THeld::Allocated is measured in this build.
    static bool CountsAllocations();

private:
    Int64 m_resident = 0;
    Int64 m_residentPeak = 0;
    Int64 m_allocated = 0;
};

}  // namespace Lumora::Testing
