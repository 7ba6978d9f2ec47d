#include "Platform/Runtime/MemoryBudget.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

#include <malloc.h>
#include <unistd.h>

namespace Lumora {

TMemoryBudget::TShare::~TShare()
{
    if (m_budget)
        m_budget->Release(m_bytes);
}

Int64 TMemoryBudget::InUse() const
{
    const std::scoped_lock locked(m_lock);
    return m_inUse;
}

int TMemoryBudget::Waiting() const
{
    const std::scoped_lock locked(m_lock);
    return int(m_queue.size());
}

TMemoryBudget::TShare TMemoryBudget::Acquire(Int64 bytes)
{
    bytes = std::max<Int64>(bytes, 0);
    std::unique_lock locked(m_lock);
    if (m_queue.empty() && Fits(bytes)) {
        m_inUse += bytes;
        return {*this, bytes};
    }
    // The one that gives a share back hands it on, so nobody who comes later slips in before those that wait.
    TRequest request{.Bytes = bytes};
    m_queue.push_back(&request);
    m_granted.wait(locked, [&] { return request.Granted; });
    return {*this, bytes};
}

TMemoryBudget::TShare TMemoryBudget::Take(Int64 bytes)
{
    bytes = std::max<Int64>(bytes, 0);
    const std::scoped_lock locked(m_lock);
    m_inUse += bytes;
    return {*this, bytes};
}

bool TMemoryBudget::GrantInOrder()
{
    bool granted = false;
    while (!m_queue.empty() && Fits(m_queue.front()->Bytes)) {
        TRequest& first = *m_queue.front();
        m_queue.pop_front();
        m_inUse += first.Bytes;
        first.Granted = true;
        granted = true;
    }
    return granted;
}

void TMemoryBudget::Release(Int64 bytes)
{
    bool granted = false;
    {
        const std::scoped_lock locked(m_lock);
        m_inUse -= bytes;
        granted = GrantInOrder();
    }
    if (granted)
        m_granted.notify_all();
}

void ReturnFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace Lumora

namespace Lumora::FullSizeDecodes {

namespace {

constexpr Int64 MostBytes = Int64(256) << 20;

thread_local constinit TScope* InnerScope = nullptr;

bool OnMainThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

}  // namespace

TMemoryBudget& Budget()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    static TMemoryBudget budget(BudgetFor(pages > 0 && pageSize > 0 ? Int64(pages) * pageSize : 0));
    return budget;
}

Int64 BudgetFor(Int64 memory)
{
    // Without a size, a budget of nothing would let only one decode run at a time.
    return memory > 0 ? std::min(memory / 8, MostBytes) : MostBytes;
}

TScope::TScope(TMemoryBudget& budget) : m_budget(budget), m_outer(std::exchange(InnerScope, this)) {}

TScope::~TScope()
{
    InnerScope = m_outer;
}

void Reserve(Int64 bytes)
{
    // A decode that found no size allocates nothing; a share of nothing would still count as one that is held.
    TScope* scope = InnerScope;
    if (!scope || bytes <= 0)
        return;
    bool holds = false;
    for (const TScope* outer = scope; outer && !holds; outer = outer->m_outer)
        holds = !outer->m_shares.empty();
    TMemoryBudget& budget = scope->m_budget;
    scope->m_shares.push_back(holds || OnMainThread() ? budget.Take(bytes) : budget.Acquire(bytes));
}

}  // namespace Lumora::FullSizeDecodes
