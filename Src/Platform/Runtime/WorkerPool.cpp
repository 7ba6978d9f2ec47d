#include "Platform/Runtime/WorkerPool.h"

#include "Platform/Runtime/Exception.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>

#include <sys/resource.h>
#include <unistd.h>

namespace Lumora {

namespace {

/// How many nice levels the workers lie below the thread that starts them: they give way to the thread that draws
/// whenever both want a core, also when the whole program runs under nice.
constexpr int WorkerNiceness = 5;
constexpr int LowestPriority = 19;

}  // namespace

struct TWorkerJob::TJob {
    enum TStage { Queued, Running, Over };

    std::function<void()> Work;
    TStage Stage = Queued;
};

struct TWorkerJob::TPool {
    std::mutex Lock;
    std::condition_variable WorkArrived;
    std::condition_variable WorkOver;
    std::deque<std::shared_ptr<TJob>> Queue;
    int Running = 0;
    bool Stopping = false;

    /// Runs the job, which the caller has taken out of the queue, and marks it over. The lock is held on entry and
    /// on return.
    void Run(std::unique_lock<std::mutex>& locked, const std::shared_ptr<TJob>& job)
    {
        job->Stage = TJob::Running;
        ++Running;
        std::function<void()> work = std::move(job->Work);
        locked.unlock();
        // A work that breaks its promise not to throw must not take the thread down.
        Succeeds(work);
        // Whatever the work holds goes before anybody hears that it is over.
        work = nullptr;
        locked.lock();
        --Running;
        job->Stage = TJob::Over;
        WorkOver.notify_all();
    }

    /// Removes a job that is still queued; returns whether it was.
    bool Unqueue(const std::shared_ptr<TJob>& job)
    {
        if (job->Stage != TJob::Queued)
            return false;
        std::erase(Queue, job);
        return true;
    }
};

TWorkerJob::TWorkerJob(std::shared_ptr<TPool> pool, std::shared_ptr<TJob> job)
    : m_pool(std::move(pool)), m_job(std::move(job))
{
}

TWorkerJob& TWorkerJob::operator=(TWorkerJob&& other) noexcept
{
    if (this != &other) {
        Cancel();
        m_pool = std::move(other.m_pool);
        m_job = std::move(other.m_job);
    }
    return *this;
}

bool TWorkerJob::Finished() const
{
    if (!m_job)
        return true;
    const std::scoped_lock locked(m_pool->Lock);
    return m_job->Stage == TJob::Over;
}

void TWorkerJob::Wait()
{
    if (!m_job)
        return;
    std::unique_lock locked(m_pool->Lock);
    if (m_pool->Unqueue(m_job))
        m_pool->Run(locked, m_job);
    m_pool->WorkOver.wait(locked, [&] { return m_job->Stage == TJob::Over; });
}

void TWorkerJob::Cancel()
{
    if (!m_job)
        return;
    {
        std::unique_lock locked(m_pool->Lock);
        if (m_pool->Unqueue(m_job)) {
            m_job->Stage = TJob::Over;
            // Its captures go now, not with the last handle.
            const std::function<void()> dropped = std::move(m_job->Work);
            locked.unlock();
        } else {
            m_pool->WorkOver.wait(locked, [&] { return m_job->Stage == TJob::Over; });
        }
    }
    m_job.reset();
    m_pool.reset();
}

TWorkerPool::TWorkerPool(int threads, TWorkerPriority priority)
    : m_pool(std::make_shared<TWorkerJob::TPool>()), m_priority(priority)
{
    for (int i = 0; i < std::max(threads, 1); ++i)
        m_threads.emplace_back([this] { WorkerLoop(); });
}

TWorkerPool::~TWorkerPool()
{
    Join();
}

void TWorkerPool::Join()
{
    Stop();
    // The threads stay listed, so that ThreadCount on another thread meanwhile reads what it did before.
    for (std::jthread& thread : m_threads) {
        if (thread.joinable())
            thread.join();
    }
}

void TWorkerPool::Stop()
{
    {
        const std::scoped_lock locked(m_pool->Lock);
        m_pool->Stopping = true;
        // Still marked as queued, each job is run by the first Wait of its handle.
        m_pool->Queue.clear();
    }
    m_pool->WorkArrived.notify_all();
}

int TWorkerPool::Backlog() const
{
    const std::scoped_lock locked(m_pool->Lock);
    return int(m_pool->Queue.size()) + m_pool->Running;
}

int TWorkerPool::DefaultThreadCount()
{
    return std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, 4);
}

TWorkerJob TWorkerPool::Submit(std::function<void()> work)
{
    auto job = std::make_shared<TWorkerJob::TJob>();
    job->Work = std::move(work);
    {
        const std::scoped_lock locked(m_pool->Lock);
        if (!m_pool->Stopping)
            m_pool->Queue.push_back(job);
    }
    m_pool->WorkArrived.notify_one();
    return {m_pool, std::move(job)};
}

void TWorkerPool::WorkerLoop()
{
    // Per thread on Linux; a thread begins with the value of the one that started it, and so do the threads that a
    // worker starts.
    if (m_priority == wpBelowStarter) {
        const int niceness = getpriority(PRIO_PROCESS, gettid());
        setpriority(PRIO_PROCESS, gettid(), std::min(niceness + WorkerNiceness, LowestPriority));
    }
    std::unique_lock locked(m_pool->Lock);
    for (;;) {
        m_pool->WorkArrived.wait(locked, [&] { return m_pool->Stopping || !m_pool->Queue.empty(); });
        if (m_pool->Stopping)
            return;
        const std::shared_ptr<TWorkerJob::TJob> job = std::move(m_pool->Queue.front());
        m_pool->Queue.pop_front();
        m_pool->Run(locked, job);
    }
}

}  // namespace Lumora
