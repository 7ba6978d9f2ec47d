#pragma once

#include "Platform/Runtime/WorkerPool.h"

#include <deque>
#include <future>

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

}  // namespace Lumora::Testing
