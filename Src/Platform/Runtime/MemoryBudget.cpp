#include "Platform/Runtime/MemoryBudget.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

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
    return m_waiting;
}

TMemoryBudget::TShare TMemoryBudget::Acquire(Int64 bytes)
{
    bytes = std::max<Int64>(bytes, 0);
    std::unique_lock locked(m_lock);
    ++m_waiting;
    m_released.wait(locked, [&] { return m_inUse == 0 || m_inUse + bytes <= m_limit; });
    --m_waiting;
    m_inUse += bytes;
    return {*this, bytes};
}

TMemoryBudget::TShare TMemoryBudget::Take(Int64 bytes)
{
    bytes = std::max<Int64>(bytes, 0);
    const std::scoped_lock locked(m_lock);
    m_inUse += bytes;
    return {*this, bytes};
}

void TMemoryBudget::Release(Int64 bytes)
{
    {
        const std::scoped_lock locked(m_lock);
        m_inUse -= bytes;
    }
    m_released.notify_all();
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
