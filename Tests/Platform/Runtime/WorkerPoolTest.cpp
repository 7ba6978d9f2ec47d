/*
 * Tests a pool of worker threads through the handles that Submit() returns. A handle can be
 * polled, waited on, cancelled or simply let go, and waiting may run work that has not begun on
 * the waiting thread itself. Tests that need a worker to do the work therefore poll Finished()
 * first. A gate keeps a worker busy where work has to stay queued.
 */
#include "Platform/Runtime/WorkerPool.h"

#include "Tests/Support/Workers.h"

#include <atomic>
#include <future>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace Lumora {

namespace {

using Testing::TWorkerGate;

TEST(WorkerPool, RunsWorkAwayFromTheCallerAndSaysWhenItIsOver)
{
    TWorkerPool pool(2);
    std::atomic<std::thread::id> ranOn;
    TWorkerJob job = pool.Submit([&] { ranOn = std::this_thread::get_id(); });
    while (!job.Finished())
        std::this_thread::yield();
    job.Wait();
    EXPECT_NE(ranOn.load(), std::this_thread::get_id());
    EXPECT_EQ(pool.Backlog(), 0);
    // A handle without work counts as finished, so it can be asked without checking it first.
    EXPECT_TRUE(TWorkerJob().Finished());
}

TEST(WorkerPool, RunsWorkBelowThePriorityOfTheThreadThatStartedItOrAtItWhenAskedTo)
{
    // As when the whole program runs under nice: the workers must still give way to it, unless they are to keep up
    // with it.
    for (const TWorkerPriority priority : {wpBelowStarter, wpAsStarter}) {
        SCOPED_TRACE(int(priority));
        int starter = 0;
        std::atomic<int> worker = 0;
        std::thread([&] {
            // Done on a thread of its own, as Linux keeps this value per thread and lowering it
            // again usually needs privileges. A higher number means a lower priority.
            setpriority(PRIO_PROCESS, gettid(), getpriority(PRIO_PROCESS, gettid()) + 8);
            starter = getpriority(PRIO_PROCESS, gettid());
            TWorkerPool pool(1, priority);
            TWorkerJob job = pool.Submit([&] { worker = getpriority(PRIO_PROCESS, gettid()); });
            while (!job.Finished())
                std::this_thread::yield();
        }).join();
        if (priority == wpBelowStarter)
            EXPECT_GT(worker.load(), starter);
        else
            EXPECT_EQ(worker.load(), starter);
    }
}

TEST(WorkerPool, WorkThatNoWorkerHasBegunIsTakenBackOrRunByTheOneWhoWaits)
{
    TWorkerPool pool(1);
    TWorkerGate gate(pool);
    int cancelledRuns = 0;
    std::thread::id waitedOn;
    TWorkerJob cancelled = pool.Submit([&] { ++cancelledRuns; });
    TWorkerJob waited = pool.Submit([&] { waitedOn = std::this_thread::get_id(); });
    // The gate's own work counts as well, as it is still running.
    EXPECT_EQ(pool.Backlog(), 3);
    EXPECT_FALSE(waited.Finished());

    cancelled.Cancel();
    EXPECT_FALSE(cancelled);
    waited.Wait();
    // The only worker is held at the gate, so Wait() can return only because this thread did the
    // work.
    EXPECT_EQ(waitedOn, std::this_thread::get_id());
    EXPECT_EQ(pool.Backlog(), 1);

    gate.Open();
    TWorkerJob probe = pool.Submit([] {});
    probe.Wait();
    EXPECT_EQ(cancelledRuns, 0);
}

TEST(WorkerPool, LettingGoOfRunningWorkWaitsUntilItHasDroppedWhatItHeld)
{
    TWorkerPool pool(3);
    for (int round = 0; round < 50; ++round) {
        auto held = std::make_shared<int>(round);
        std::weak_ptr<int> watch = held;
        std::atomic<bool> began = false;
        {
            // The work owns the last reference, so the weak pointer expires only once the pool has
            // destroyed the work itself, and not merely finished running it.
            TWorkerJob job = pool.Submit([held = std::move(held), &began] {
                began = true;
                std::this_thread::sleep_for(std::chrono::microseconds(*held % 7 * 100));
            });
            // Even rounds let go of work that has surely begun. Odd rounds let go at once, when it
            // may still be queued.
            while (round % 2 == 0 && !began)
                std::this_thread::yield();
        }
        EXPECT_TRUE(watch.expired()) << round;
    }
    EXPECT_EQ(pool.Backlog(), 0);
}

TEST(WorkerPool, WorkLeftQueuedByAPoolThatStopsStaysWithItsHandle)
{
    std::optional<TWorkerPool> pool(std::in_place, 1);
    TWorkerGate gate(*pool);
    int runs = 0;
    TWorkerJob queued = pool->Submit([&] { ++runs; });
    // Stops while the gate still holds the only worker, so the queued work cannot have begun.
    pool->Stop();
    TWorkerJob late = pool->Submit([&] { ++runs; });
    // Has to come before the pool is destroyed, because its worker is still held at the gate.
    gate.Open();
    pool.reset();
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(queued.Finished());
    // The pool is gone, so the handle must keep the work alive and run it here. The same goes for
    // work submitted after Stop().
    queued.Wait();
    late.Wait();
    EXPECT_EQ(runs, 2);
}

}  // namespace

}  // namespace Lumora
