#pragma once

#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace Lumora {

class TWorkerPool;

/// One piece of work handed to a worker pool, held by whoever wants its outcome. The work keeps its own copies of
/// what it needs; letting go of the handle takes back work that no worker has begun and waits for work that runs,
/// so that nothing the work was given outlives its owner. Belongs to one thread at a time.
class TWorkerJob {
public:
    /// Stands for no work.
    TWorkerJob() = default;
    TWorkerJob(TWorkerJob&& other) noexcept = default;
    TWorkerJob& operator=(TWorkerJob&& other) noexcept;
    ~TWorkerJob() { Cancel(); }

    explicit operator bool() const { return m_job != nullptr; }
    /// Whether the work is over, having run or been taken back. Never blocks.
    bool Finished() const;
    /// Runs the work on this thread when no worker has begun it, else waits until it is over.
    void Wait();
    /// Takes the work back when it has not begun, else waits until it is over. The handle then stands for none.
    void Cancel();

private:
    friend class TWorkerPool;
    struct TPool;
    struct TJob;

    TWorkerJob(std::shared_ptr<TPool> pool, std::shared_ptr<TJob> job);

    std::shared_ptr<TPool> m_pool;
    std::shared_ptr<TJob> m_job;
};

/// Where the workers' priority stands beside that of the thread that starts them.
enum TWorkerPriority { wpBelowStarter, wpAsStarter };

/// A few threads that run work in the order it came, as a rule below the priority of the thread that draws.
class TWorkerPool {
public:
    /// At least one thread.
    explicit TWorkerPool(int threads, TWorkerPriority priority = wpBelowStarter);
    /// Stops, and waits for the work that runs.
    ~TWorkerPool();

    TWorkerPool(const TWorkerPool&) = delete;
    TWorkerPool& operator=(const TWorkerPool&) = delete;

    int ThreadCount() const { return int(m_threads.size()); }
    /// How many jobs wait or run.
    int Backlog() const;
    /// The work must not throw; it runs once, on a worker or on the thread that waits for it first.
    TWorkerJob Submit(std::function<void()> work);
    /// The workers begin nothing more. Work that none has begun, and work submitted from now on, stays with its
    /// handle, whose Wait then runs it.
    void Stop();
    /// Stops, and waits until the work that runs is over and the threads have ended. Whoever still holds the pool
    /// may go on submitting: the work then stays with its handle, as after Stop. Not on one of its own threads.
    void Join();

    /// A few, leaving a core to the thread that draws.
    static int DefaultThreadCount();

private:
    void WorkerLoop();

    std::shared_ptr<TWorkerJob::TPool> m_pool;
    TWorkerPriority m_priority;
    std::vector<std::jthread> m_threads;
};

}  // namespace Lumora
