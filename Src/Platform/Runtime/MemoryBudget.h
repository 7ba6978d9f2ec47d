#pragma once

#include "Platform/Runtime/Numbers.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace Lumora {

/// Bytes that work on several threads may hold at once. A share that does not fit waits for others to be given back;
/// one larger than the whole budget waits until nobody holds any, and then runs alone. Those that wait are given their
/// shares in the order they asked, so that none waits behind later ones that happen to be smaller.
class TMemoryBudget {
public:
    /// Part of the budget, given back when it goes.
    class TShare {
    public:
        TShare() = default;
        TShare(TShare&& other) noexcept
            : m_budget(std::exchange(other.m_budget, nullptr)), m_bytes(std::exchange(other.m_bytes, 0))
        {
        }
        TShare& operator=(TShare other) noexcept
        {
            std::swap(m_budget, other.m_budget);
            std::swap(m_bytes, other.m_bytes);
            return *this;
        }
        ~TShare();

        Int64 Bytes() const { return m_bytes; }

    private:
        friend class TMemoryBudget;
        TShare(TMemoryBudget& budget, Int64 bytes) : m_budget(&budget), m_bytes(bytes) {}

        TMemoryBudget* m_budget = nullptr;
        Int64 m_bytes = 0;
    };

    explicit TMemoryBudget(Int64 limit) : m_limit(limit) {}
    TMemoryBudget(const TMemoryBudget&) = delete;
    TMemoryBudget& operator=(const TMemoryBudget&) = delete;

    Int64 Limit() const { return m_limit; }
    Int64 InUse() const;
    /// How many callers wait for a share. One that was given its share and has not woken yet no longer counts.
    int Waiting() const;

    /// Waits until the bytes fit and all that asked before have been given theirs. A caller that holds a share already
    /// must not wait for another: take it instead.
    TShare Acquire(Int64 bytes);
    /// At once, over the limit if need be, and so also holds back those that wait.
    TShare Take(Int64 bytes);

private:
    /// A caller that waits, on its own stack.
    struct TRequest {
        Int64 Bytes;
        bool Granted = false;
    };

    bool Fits(Int64 bytes) const { return m_inUse == 0 || m_inUse + bytes <= m_limit; }
    /// Gives the first in the queue their shares while they fit; says whether it gave any.
    bool GrantInOrder();
    void Release(Int64 bytes);

    const Int64 m_limit;
    mutable std::mutex m_lock;
    std::condition_variable m_granted;
    Int64 m_inUse = 0;
    std::deque<TRequest*> m_queue;
};

/// Gives what the C library holds of freed memory back to the system, from the pools of all threads. Takes a while
/// when much is held: for when a run of work is over.
void ReturnFreedMemory();

}  // namespace Lumora

namespace Lumora::FullSizeDecodes {

/// The budget that the full-size decodes of all workers share: an eighth of the memory, and no more than two photos
/// of 24 megapixels.
TMemoryBudget& Budget();
/// The size of that budget for so many bytes of memory; a size that could not be read is not above zero.
Int64 BudgetFor(Int64 memory);

/// While it lives, full-size decodes on this thread count against a budget and hold their shares until it ends; so it
/// spans the life of the full-size pixels. Within another scope on the same thread it counts as a part of that one.
///
/// Only the first share of a scope waits: a thread that holds a part of the budget never waits for more. The main
/// thread never waits at all: a decode there is due now, and waiting would only stall what is on the screen for the
/// sake of pictures still to come. Its share still holds back the workers.
class TScope {
public:
    explicit TScope(TMemoryBudget& budget = Budget());
    ~TScope();
    TScope(const TScope&) = delete;
    TScope& operator=(const TScope&) = delete;

private:
    friend void Reserve(Int64 bytes);

    TMemoryBudget& m_budget;
    std::vector<TMemoryBudget::TShare> m_shares;
    TScope* m_outer;
};

/// For a decoder, before it allocates the pixels of a picture at its full size. Counts nothing outside a scope, nor
/// for a size of nothing.
void Reserve(Int64 bytes);

}  // namespace Lumora::FullSizeDecodes
