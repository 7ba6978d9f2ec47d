/*
 * Tests a budget of bytes that decodes on several threads share, and the scopes through which a
 * thread reserves from it. Shares are first taken on the test's own thread, then a worker asks for
 * more, and the test watches whether it waits or gets through. No test relies on sleeping:
 * progress is read from Waiting() and from atomic flags, with yields in between. Most budgets are
 * 100 bytes, so the sums can be done in one's head.
 */
#include "Platform/Runtime/MemoryBudget.h"

#include "Platform/Runtime/Exception.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace Lumora {

namespace {

using namespace FullSizeDecodes;

/// Runs the work on a thread of its own and says whether it had to wait for the budget before it was through. One
/// that is left waiting is let go by giving the shares back that it waits for.
struct TWaitOutcome {
    bool Waited = false;
    bool Through = false;
};

// The budget must have no other waiter, since a single one is taken to be this work. The held
// shares are given back in every case, so afterwards only what the work itself kept is in use.
TWaitOutcome RunWaitingFor(TMemoryBudget& budget, std::vector<TMemoryBudget::TShare>& held,
                           const std::function<void()>& work)
{
    std::atomic<bool> through = false;
    std::jthread thread([&] {
        work();
        through = true;
    });
    while (!through && budget.Waiting() == 0)
        std::this_thread::yield();
    // Has to be read before the shares are given back, which would let the work through.
    TWaitOutcome outcome{.Waited = !through};
    held.clear();
    thread.join();
    outcome.Through = through;
    return outcome;
}

TEST(MemoryBudget, AShareWaitsUntilItFitsAndOneLargerThanAllRunsAlone)
{
    struct TCase {
        const char* Name;
        std::vector<Int64> Held;
        Int64 Asked;
        bool Waits;
    };
    // In numbers: 40 + 20 + 40 is exactly 100 and goes ahead, 40 + 40 + 40 is 120 and waits. 300
    // can never fit, so it is let in when nothing else is in use, but waits for as little as 10.
    // While it runs, even 1 has to wait. Zero bytes add nothing and pass at a full budget.
    const TCase cases[] = {
        {"fits beside what is held", {40}, 40, false},
        {"fits exactly", {40, 20}, 40, false},
        {"does not fit beside what is held", {40, 40}, 40, true},
        {"larger than the budget, nothing held", {}, 300, false},
        {"larger than the budget, a little held", {10}, 300, true},
        {"the smallest while one larger than the budget runs", {300}, 1, true},
        {"nothing at all", {100}, 0, false},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TMemoryBudget budget(100);
        std::vector<TMemoryBudget::TShare> held;
        for (const Int64 bytes : test.Held)
            held.push_back(budget.Take(bytes));
        // Lives outside the worker, so that the share is still held when InUse() is checked, and
        // is declared after the budget, so that it goes first.
        std::optional<TMemoryBudget::TShare> share;
        const TWaitOutcome outcome = RunWaitingFor(budget, held, [&] { share = budget.Acquire(test.Asked); });
        EXPECT_EQ(outcome.Waited, test.Waits);
        EXPECT_TRUE(outcome.Through);
        EXPECT_EQ(budget.InUse(), test.Asked);
        share.reset();
        EXPECT_EQ(budget.InUse(), 0);
    }
}

TEST(MemoryBudget, GivesSharesInTheOrderAsked)
{
    // Each ask starts once the one before it waits or is through, so the order of asking is known. After each
    // release, the test waits until as many are through as no longer wait, which says nothing of the order.
    struct TStep {
        bool OfAsked;  // else of those held at the start
        int Index;
        std::vector<bool> Granted;  // of the asks, ever since they were asked
    };
    struct TCase {
        const char* Name;
        std::vector<Int64> Held;
        std::vector<Int64> Asked;
        std::vector<bool> Waits;
        std::vector<TStep> Steps;
    };
    // The first case in numbers: 60 are held, 80 does not fit and waits, and 40 would fit but
    // queues behind it. Giving back 30 leaves 30 + 80 = 110, still too much. Giving back the other
    // 30 lets the 80 in, but 80 + 40 = 120 keeps the second waiting until the 80 is returned. In
    // the third case, releasing 100 admits two asks of 40, as a third would make 120.
    const TCase cases[] = {
        {"a share that would fit waits behind one asked before that does not",
         {30, 30},
         {80, 40},
         {true, true},
         {{false, 0, {false, false}}, {false, 1, {true, false}}, {true, 0, {true, true}}}},
        {"one larger than the budget is not starved by a stream of small ones",
         {10},
         {300, 10, 10},
         {true, true, true},
         {{false, 0, {true, false, false}}, {true, 0, {true, true, true}}}},
        {"those that fit in turn are given at once, the rest wait on",
         {100},
         {40, 40, 40},
         {true, true, true},
         {{false, 0, {true, true, false}}, {true, 1, {true, true, true}}}},
        {"a share that fits when nobody waits is given at once", {20}, {40, 40}, {false, false}, {}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TMemoryBudget budget(100);
        // Optional, so that one share can be given back while the indices of the others stay as
        // they are.
        std::vector<std::optional<TMemoryBudget::TShare>> held;
        for (const Int64 bytes : test.Held)
            held.emplace_back(budget.Take(bytes));
        const size_t count = test.Asked.size();
        // The threads hold references to these two vectors, which must therefore keep their size
        // while any thread runs.
        std::vector<std::optional<TMemoryBudget::TShare>> shares(count);
        std::vector<std::atomic<bool>> through(count);
        std::vector<std::jthread> threads;
        const auto throughCount = [&] {
            return size_t(std::count_if(through.begin(), through.end(), [](const auto& one) { return one.load(); }));
        };
        for (size_t i = 0; i < count; ++i) {
            // The ask has arrived once it is through or this count has changed. Only then does the
            // next thread start.
            const int waitingBefore = budget.Waiting();
            threads.emplace_back([&, i] {
                shares[i] = budget.Acquire(test.Asked[i]);
                // Set after the share is stored, so whoever sees the flag may read the share.
                through[i] = true;
            });
            while (!through[i] && budget.Waiting() == waitingBefore)
                std::this_thread::yield();
            EXPECT_EQ(!through[i], test.Waits[i]) << "ask " << i;
        }
        for (const TStep& step : test.Steps) {
            (step.OfAsked ? shares : held)[step.Index].reset();
            while (throughCount() < count - size_t(budget.Waiting()))
                std::this_thread::yield();
            std::vector<bool> granted;
            for (const auto& one : through)
                granted.push_back(one);
            EXPECT_EQ(granted, step.Granted) << "after giving back " << (step.OfAsked ? "ask " : "held ") << step.Index;
            Int64 inUse = 0;
            for (const auto& share : held)
                inUse += share ? share->Bytes() : 0;
            // A share is looked at only behind its flag, because until then its thread may still
            // be writing it.
            for (size_t i = 0; i < count; ++i)
                inUse += through[i] && shares[i] ? shares[i]->Bytes() : 0;
            EXPECT_EQ(budget.InUse(), inUse);
        }
        // Lets every thread through, whatever the order it is given its share in.
        held.clear();
        // One round of returns is not enough: a share given back may admit the next waiter, whose
        // share must then be returned too, until the queue is empty.
        while (throughCount() < count) {
            for (size_t i = 0; i < count; ++i) {
                if (through[i])
                    shares[i].reset();
            }
            std::this_thread::yield();
        }
        // Joins the threads before the shares that they write to are cleared.
        threads.clear();
        shares.clear();
        EXPECT_EQ(budget.InUse(), 0);
        EXPECT_EQ(budget.Waiting(), 0);
    }
}

TEST(MemoryBudget, LimitsHowManyDecodeAtOnceOnManyThreads)
{
    TMemoryBudget budget(100);
    std::atomic<int> decoding = 0;
    std::atomic<int> most = 0;
    {
        std::vector<std::jthread> threads;
        for (int i = 0; i < 8; ++i) {
            threads.emplace_back([&] {
                for (int round = 0; round < 20; ++round) {
                    const TScope scope(budget);
                    // Three decodes take 90 of the 100 and a fourth would need 120, which is where
                    // the limit of 3 below comes from.
                    Reserve(30);
                    const int now = ++decoding;
                    most = std::max(most.load(), now);
                    // Stretches the time that the share is held, so that the threads really meet.
                    for (int spin = 0; spin < 100; ++spin)
                        std::this_thread::yield();
                    // Counted down while the scope still holds the share, so a decode that has
                    // given its share back is never counted.
                    --decoding;
                }
            });
        }
    }
    EXPECT_LE(most.load(), 3);
    EXPECT_GE(most.load(), 1);
    EXPECT_EQ(budget.InUse(), 0);
}

TEST(MemoryBudget, AScopeHoldsWhatItsDecodesReserveUntilItEndsAlsoWhenOneThrows)
{
    TMemoryBudget budget(100);
    Reserve(50);
    EXPECT_EQ(budget.InUse(), 0) << "outside a scope nothing counts";
    // The inner scope gives back only its own 20 and leaves the outer 30. Those are returned while
    // the exception unwinds the outer scope.
    EXPECT_THROW(
        {
            const TScope scope(budget);
            Reserve(30);
            {
                const TScope inner(budget);
                Reserve(20);
                EXPECT_EQ(budget.InUse(), 50);
            }
            EXPECT_EQ(budget.InUse(), 30);
            throw Exception("broken picture");
        },
        Exception);
    EXPECT_EQ(budget.InUse(), 0);
}

TEST(MemoryBudget, AThreadThatHoldsAShareOrDrawsNeverWaits)
{
    TMemoryBudget budget(100);
    std::vector<TMemoryBudget::TShare> held;
    held.push_back(budget.Take(50));
    // The worker's second picture would wait for the first, which it holds itself.
    const TWaitOutcome worker = RunWaitingFor(budget, held, [&] {
        const TScope scope(budget);
        Reserve(40);
        const TScope inner(budget);
        // 50 + 40 = 90 fits, and this makes 130. Since the thread already holds a share, it goes
        // over the budget instead of waiting for itself.
        Reserve(40);
    });
    EXPECT_FALSE(worker.Waited);

    held.push_back(budget.Take(100));
    {
        // This is the application's thread, the one that draws.
        const TScope scope(budget);
        // With 100 taken, a worker would have to wait here. The drawing thread goes on at once,
        // and its 40 still count on top.
        Reserve(40);
        EXPECT_EQ(budget.InUse(), 140);
    }
    EXPECT_EQ(budget.InUse(), 100);
}

TEST(MemoryBudget, ADecodeThatFindsNoSizeNeitherWaitsNorCountsAsHoldingAShare)
{
    struct TCase {
        const char* Name;
        Int64 Held;
        std::function<void(TMemoryBudget&)> Work;
        bool Waits;
    };
    const TCase cases[] = {
        {"nothing while others hold more than all", 150,
         [](TMemoryBudget& budget) {
             const TScope scope(budget);
             Reserve(0);
         },
         false},
        {"a picture after one that failed for want of a size", 90,
         [](TMemoryBudget& budget) {
             const TScope scope(budget);
             // The zero reservation leaves the thread without a share. If it counted as holding
             // one, the next 40 would pass without waiting, although 90 + 40 is more than 100.
             Succeeds([] {
                 Reserve(0);
                 throw Exception("no size");
             });
             Reserve(40);
         },
         true},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TMemoryBudget budget(100);
        std::vector<TMemoryBudget::TShare> held;
        held.push_back(budget.Take(test.Held));
        EXPECT_EQ(RunWaitingFor(budget, held, [&] { test.Work(budget); }).Waited, test.Waits);
    }
}

TEST(MemoryBudget, TheSharedBudgetIsAnEighthOfTheMemoryAndAtMostTwoLargePhotos)
{
    constexpr Int64 MiB = Int64(1) << 20;
    const std::pair<Int64, Int64> cases[] = {
        {1024 * MiB, 128 * MiB}, {2048 * MiB, 256 * MiB}, {64 * 1024 * MiB, 256 * MiB},
        {0, 256 * MiB},  // not to be read
        {-1, 256 * MiB},
    };
    // An eighth of 1024 MiB is 128 and of 2048 MiB is 256. From there on the cap of 256 MiB holds,
    // and it also stands in when the memory size is zero or negative.
    for (const auto& [memory, budget] : cases)
        EXPECT_EQ(BudgetFor(memory), budget) << memory;
}

}  // namespace

}  // namespace Lumora
