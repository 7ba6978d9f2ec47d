/*
 * Pins down how curves over time interpolate between keys, order and find them, limit their values
 * and are stored in a stream, for whole numbers as well as 2D points. ZigZag builds curves from a
 * string of key kinds, and Load reads a curve from bytes.
 */
#include "Chore/Core/QBFStream.h"
#include "Chore/Core/Vector2D.h"
#include "Tests/Support/Testing.h"

namespace Lumora::Testing {
namespace {

/// Keys a second apart with the values 0, 100, 0, 100, ...; "s" is a smooth one and "e" a corner.
std::unique_ptr<TTimeToIntegerValue> ZigZag(std::string_view kinds)
{
    auto curve = std::make_unique<TTimeToIntegerValue>();
    for (int i = 0; const char kind : kinds) {
        curve->AddKey(i * 1000, i % 2 * 100, kind == 'e' ? tvtEdge : tvtSmooth);
        ++i;
    }
    return curve;
}

bool Load(TTimeToValue& curve, const QByteArray& bytes)
{
    TQBFStream stream(std::make_unique<TMemoryStream>(bytes), ssSimpleStreamReadOnly);
    return curve.LoadFromQBFStream(stream);
}

TEST(Curve, ShapeFollowsTheKindsOfTheKeys)
{
    const struct {
        const char* Kinds;
        int Time;
        int Value;
    } cases[] = {{"", 5, 0},         {"ss", -5, 0},      {"ss", 250, 25},   {"ss", 5000, 100},  {"ssss", 1000, 100},
                 {"ssss", 500, 75},  {"eess", 500, 50},  {"sess", 500, 75}, {"ssss", 1250, 84}, {"sees", 1250, 75},
                 {"sses", 1250, 94}, {"sess", 1250, 56}, {"see", 1500, 75}, {"eee", 1500, 50}};
    // A straight line would give 50 for "ssss" at 500; the parabola through the first three keys
    // gives 100 - 100 * 0.5 * 0.5 = 75. At 1250, two smooth ends give 84, one smooth end gives 94
    // or 56, and two corners give the straight 75.
    for (const auto& c : cases)
        EXPECT_EQ(ZigZag(c.Kinds)->GetValue(c.Time), c.Value) << c.Kinds << " at " << c.Time;
}

TEST(Curve, ClampsOnlyWithLimitAndDifferentBounds)
{
    TTimeToIntegerValue curve;
    curve.AddKey(0, 300);
    // The bounds are still equal here, which means that there is no limit.
    EXPECT_EQ(curve.GetValue(0), 300);
    curve.MaxValue = 255;
    EXPECT_EQ(curve.GetValue(0), 255);
    curve.Limit = false;
    EXPECT_EQ(curve.GetValue(0), 300);
    // The copy takes over the maximum but not the switched-off Limit, so it clamps again.
    EXPECT_EQ(curve.Clone<TTimeToIntegerValue>()->GetValue(0), 255);
}

TEST(Curve, FindsKeys)
{
    TTimeToIntegerValue curve;
    for (const int time : {1000, 2000, 1000})
        curve.AddKey(time, time);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    // The keys now stand at 0, 1000, 1000 and 2000. An exact time finds the first of its equals, a
    // time between keys the last one before it.
    EXPECT_EQ(curve.GetIndex(1000), 1);
    EXPECT_EQ(curve.GetIndex(1500), 2);
    TTimeIndexInfo info{};
    EXPECT_EQ(curve.GetIndex(3000, info), -1);
    EXPECT_EQ(info, tiiAfterLastValue);
    EXPECT_EQ(curve.GetValueObject(-1), nullptr);
    EXPECT_EQ(curve.Distance(1600), 400);
    EXPECT_EQ(curve.GetValue(1500), 500);  // the two keys at one time drop out

    EXPECT_EQ(curve.AddKey(MinInt, MaxInt), 0);
    // The outer times lie further apart than an int can hold, so the order must not rest on int
    // subtraction.
    EXPECT_EQ(curve.AddKey(MaxInt, MinInt), 5);
    EXPECT_EQ(curve.LastTime(), MaxInt);
}

TEST(Curve, StoredForm)
{
    const QByteArray name = Hex("11000000") + "TTimeIntegerValue";
    // Little-endian: the number of keys, the class name once after its length of 17, then each
    // key's time, kind byte and value. E8030000 is 1000 and 64000000 is 100.
    const QByteArray bytes = Hex("02000000") + name + Hex("00000000 00 00000000 E8030000 01 64000000");
    TMemoryStream memory;
    TQBFStream stream(memory, ssSimpleStream);
    ASSERT_TRUE(ZigZag("se")->SaveToQBFStream(stream));
    EXPECT_EQ(memory.Data(), bytes);

    TTimeToIntegerValue curve;
    ASSERT_TRUE(Load(curve, bytes));
    EXPECT_EQ(curve.GetValue(250), 25);
    EXPECT_FALSE(Load(curve, bytes.chopped(1)));
    // Loading adds to the keys already there, and a failed load keeps those it completed: 2 + 1.
    EXPECT_EQ(curve.Count(), 3);

    TTimeToValue anyKeys;
    EXPECT_FALSE(Load(anyKeys, bytes));  // the keys must be of the curve's own class, not merely derived from it
    TTimeToVector2DValue path;
    // A 2D key is four bytes longer than a number key. The eight bytes added make up for that in
    // both keys, so the refusal is due to the class name and not to a short stream.
    EXPECT_FALSE(Load(path, bytes + Hex("00000000 00000000")));
    EXPECT_FALSE(Load(path, Hex("FFFFFF7F") + name));
    EXPECT_TRUE(Load(path, Hex("01000000 12000000") + "TTimeVector2DValue" + Hex("05000000 00 06000000 07000000")));
    EXPECT_EQ(path.GetValue(5), (TVector2D{6, 7}));
}

TEST(Path, BendsAtSmoothKeysOnly)
{
    TTimeToVector2DValue path;
    for (const int time : {0, 1000, 2000})
        path.AddKey(time, {time, 0});
    // The keys lie on one straight line, so smoothing changes the pace and not the route: 70
    // behind at 500, 70 ahead at 1500.
    EXPECT_EQ(path.GetValue(500).X, 430);
    EXPECT_EQ(path.GetValue(1500).X, 1570);
    EXPECT_EQ(path.GetValue(3000).X, 2000);
    path.Key(1).ValueType = tvtEdge;
    EXPECT_EQ(path.GetValue(500).X, 500);
    EXPECT_EQ(Vector2DMulS({3, 4}, 0.5), (TVector2D{2, 2}));
}

TEST(Path, ClampsAndScales)
{
    TTimeToVector2DValue path;
    path.AddKey(0, {1'250'000, -5});
    path.AddKey(10, {500'000, 499'999});
    EXPECT_EQ(path.GetValue(0), (TVector2D{1'000'000, 0}));
    // GetItem scales the key as stored, 1'250'000 * 800 / 1'000'000 = 1000, without the clamping
    // of GetValue. Fractions are cut off below: 299.9994 becomes 299.
    EXPECT_EQ(path.GetItem(0, 800, 600), (TVector2D{1000, 0}));
    EXPECT_EQ(path.GetValue(10, 800, 600), (TVector2D{400, 299}));
}

}  // namespace
}  // namespace Lumora::Testing
