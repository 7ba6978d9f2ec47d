#include "Tests/Fuzz/HeldMemory.h"

#include "Platform/Graphics/PixelMemory.h"

#include <cstring>

#include <gtest/gtest.h>

namespace Lumora::Testing {
namespace {

constexpr Int64 Size = 64 << 20;
/// What the process may take besides, for the test's own bookkeeping.
constexpr Int64 Besides = 16 << 20;

/// What the measure sees of a block that a work holds, each after a larger one has come and gone: the process's peak is
/// at that one, and the measure is of the work's own.
TEST(HeldMemory, SeesWhatEachWorkHolds)
{
    struct TCase {
        const char* Work;
        Int64 Size;
        bool Mapped;
        bool Written;
    };
    const TCase cases[] = {
        {"holds nothing", 0, false, false},
        {"maps a block and writes it", Size, true, true},
        {"allocates a block and writes it", Size, false, true},
        {"allocates a block and leaves it as it is", Size, false, false},
    };
    for (const TCase& c : cases) {
        {
            const std::shared_ptr<Byte[]> larger = AllocateBytes(4 * Size);
            std::memset(larger.get(), 1, 4 * Size);
        }
        const THeldMemory memory;
        THeld held;
        if (c.Mapped) {
            const std::shared_ptr<Byte[]> block = AllocateBytes(c.Size);
            std::memset(block.get(), 1, c.Size);
            held = memory.Peak();
        } else {
            const std::unique_ptr<Byte[]> block(new Byte[std::size_t(c.Size)]);
            if (c.Written)
                std::memset(block.get(), 1, c.Size);
            held = memory.Peak();
        }
        const bool seen = c.Written || (!c.Mapped && THeldMemory::CountsAllocations());
        EXPECT_GE(held.Bytes(), seen ? c.Size : 0) << c.Work;
        EXPECT_LT(held.Bytes(), (seen ? c.Size : 0) + Besides) << c.Work;
    }
}

}  // namespace
}  // namespace Lumora::Testing
