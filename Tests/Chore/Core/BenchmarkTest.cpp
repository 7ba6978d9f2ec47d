/*
 * Checks the stop watch and the table of measured durations against a fake clock, which makes the
 * expected times exact.
 */
#include "Chore/Core/Benchmark.h"

#include "Platform/Runtime/FileStream.h"
#include "Tests/Support/Testing.h"

namespace Lumora::Testing {
namespace {

TEST(StopWatch, StopsContinuesAndIsSet)
{
    TFakeClock clock;
    clock.Advance(0xFFFF'FFFF - 1'000'100);  // the ticks wrap on the way
    TStopWatch watch;
    watch.Start(500);
    clock.Advance(200);
    EXPECT_EQ(watch.Stop(), 700);
    // Time that passes while the watch is stopped must not count: 700 and the next 100 make 800.
    clock.Advance(5000);
    watch.Continue();
    clock.Advance(100);
    EXPECT_EQ(watch.Time(), 800);
    watch.Stop();
    watch.SetTime(40);
    clock.Advance(100);
    EXPECT_EQ(watch.Time(), 40);
}

TEST(Benchmark, EstimatesFromTheNearestTwoMeasurements)
{
    TFakeClock clock;
    TBenchmark table;
    const auto measure = [&](int key, int duration, bool success = true) {
        table.Measure("OpenSound", TIntegerBenchmarkValue::CreateWithValue(key), [&] {
            clock.Advance(duration);
            return success;
        });
    };
    const auto estimate = [&](int key) {
        return table.GetDuration("opensound", TIntegerBenchmarkValue::CreateWithValue(key), -7);
    };

    measure(3000, 999);
    measure(3000, 300);
    // A failed run must not be stored. That leaves one measurement, too few to estimate 2000 from,
    // so the default -7 comes back.
    measure(2000, 1, false);
    EXPECT_EQ(estimate(3000), 300);
    EXPECT_EQ(estimate(2000), -7);
    measure(1000, 100);
    measure(4000, 100);
    // On the line through 1000 and 3000, key 500 gets 100 - 500 * 0.1 = 50. On the line through
    // 3000 and 4000, key 9000 would get -900, which is raised to 0.
    for (const auto& [key, duration] : {std::pair{500, 50}, {2000, 200}, {3500, 200}, {9000, 0}, {MinInt, 0}})
        EXPECT_EQ(estimate(key), duration) << key;

    const TTempFolder folder;
    ASSERT_TRUE(table.SaveToFile(folder.Path("a")));
    EXPECT_EQ(ReadFileBytes(folder.Path("a")), "--> OPENSOUND\r\n1000: 100 ms\r\n3000: 300 ms\r\n4000: 100 ms\r\n");
    EXPECT_FALSE(table.SaveToFile(folder.Path("missing/a")));
    // Five bytes and a file that does not exist give 4, so the missing one counts as -1.
    EXPECT_EQ(TFilesSizeBenchmarkValue::CreateWithValue({folder.Write("b", "12345"), folder.Path("c")}).Value, 4);
}

}  // namespace
}  // namespace Lumora::Testing
