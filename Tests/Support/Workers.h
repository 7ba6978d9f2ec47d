#pragma once

#include "Platform/Graphics/PixelMemory.h"
#include "Platform/Runtime/MemoryBudget.h"
#include "Platform/Runtime/WorkerPool.h"

#include <deque>
#include <functional>
#include <future>
#include <thread>

namespace Lumora::Testing {

/// Keeps every worker of a pool busy until it is opened, so that what comes after waits in the queue.
class TWorkerGate {
public:
    explicit TWorkerGate(TWorkerPool& pool) : m_opened(m_open.get_future().share())
    {
        for (int i = 0; i < pool.ThreadCount(); ++i) {
            std::promise<void>& started = m_started.emplace_back();
            m_jobs.push_back(pool.Submit([&started, opened = m_opened] {
                started.set_value();
                opened.wait();
            }));
        }
        for (std::promise<void>& started : m_started)
            started.get_future().wait();
    }
    ~TWorkerGate() { Open(); }

    /// Waits until the workers are free.
    void Open()
    {
        if (!std::exchange(m_isOpen, true))
            m_open.set_value();
        m_jobs.clear();
    }

private:
    std::promise<void> m_open;
    std::shared_future<void> m_opened;
    std::deque<std::promise<void>> m_started;
    std::vector<TWorkerJob> m_jobs;
    bool m_isOpen = false;
};

/// Whether the decode, on a worker whose budget of full-size decodes is all held, refuses its picture as too large. A
/// decode that waited for its share instead would never end.
inline bool RefusedAsTooLargeWithoutWaiting(const std::function<void()>& decode)
{
    TMemoryBudget budget(100);
    const TMemoryBudget::TShare held = budget.Take(100);
    bool refused = false;
    std::jthread worker([&] {
        const FullSizeDecodes::TScope decoding(budget);
        try {
            decode();
        } catch (const EImageTooLarge&) {
            refused = true;
        } catch (...) {
        }
    });
    worker.join();
    return refused;
}

}  // namespace Lumora::Testing
