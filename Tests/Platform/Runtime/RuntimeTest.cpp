/*
 * Tests the basic services that the rest of the program builds on: classes found by name, number
 * conversion, text encoding and formatting, random numbers, parallel loops and built-in resources.
 * The tests do not depend on each other. Where one changes state that the whole process shares,
 * such as the registered classes or the random seed, it undoes the change or sets the state anew
 * before relying on it.
 */
#include "Platform/Runtime/Class.h"
#include "Platform/Runtime/Numbers.h"
#include "Platform/Runtime/Parallel.h"
#include "Platform/Runtime/Random.h"
#include "Platform/Runtime/Resources.h"
#include "Platform/Runtime/Text.h"
#include "Tests/Support/Testing.h"

namespace Lumora::Testing {
namespace {

class IRound : public virtual IInterface {};

// Stays abstract on purpose of the tests, since a class that cannot be created must give no object
// when asked for by name.
class TShape : public TObject {
    LUMORA_CLASS(TShape, TObject)
public:
    virtual int Corners() const = 0;
};

class TCircle : public TShape, public IRound {
    LUMORA_CLASS(TCircle, TShape)
public:
    int Corners() const override { return 0; }
};

class TStranger : public TObject {
    LUMORA_CLASS(TStranger, TObject)
};

TEST(Classes, StoredNamesOnlyMakeTheExpectedKind)
{
    const TClassList classes{TShape::Class(), TCircle::Class(), TStranger::Class()};
    std::ranges::for_each(classes, RegisterClass);

    EXPECT_EQ(CreateByName<TShape>(u"tCIRCLE")->ClassName(), "TCircle");
    // The class is registered, but it is not a TShape, so its name is treated like an unknown one.
    EXPECT_EQ(CreateByName<TShape>(u"TStranger"), nullptr);
    EXPECT_EQ(CreateByName<TShape>(u"TShape"), nullptr);
    EXPECT_THROW(FindClass(u"TStranger", TShape::Class()), EClassNotFound);
    EXPECT_THROW(TStranger::Class()->Create<TShape>(), EInvalidCast);
    // Asks a virtual method through the class alone, with no object at hand.
    EXPECT_EQ(TCircle::Class()->Call(&TShape::Corners), 0);
    EXPECT_TRUE(TCircle::Class()->Supports<IRound>());
    EXPECT_FALSE(TStranger::Class()->Supports<IRound>());

    std::ranges::for_each(classes, UnregisterClass);
    EXPECT_EQ(GetClass(u"TCircle", TShape::Class()), nullptr);
}

TEST(Classes, GuardedPointerEmptiesWithItsTarget)
{
    auto circle = std::make_unique<TCircle>();
    const TGuardedPtr<TShape> guarded = circle.get();
    EXPECT_EQ(guarded, circle.get());
    // The guarded pointer does not own the circle, so this destroys it.
    circle.reset();
    EXPECT_EQ(guarded.get(), nullptr);
}

TEST(Numbers, ConversionsAreDefinedForEveryInput)
{
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. NaN gives 0, and whatever
    // lies outside the range of int stops at its nearer end.
    const struct {
        double Value;
        int Rounded;
        int Truncated;
    } cases[] = {{2.5, 2, 2},
                 {3.5, 4, 3},
                 {-2.5, -2, -2},
                 {-2.7, -3, -2},
                 {NAN, 0, 0},
                 {1e300, MaxInt, MaxInt},
                 {-INFINITY, MinInt, MinInt},
                 {2147483647.6, MaxInt, MaxInt}};
    for (const auto& [value, rounded, truncated] : cases) {
        EXPECT_EQ(Round(value), rounded) << value;
        EXPECT_EQ(Trunc(value), truncated) << value;
    }
    EXPECT_EQ(Div(-7, 2), -3);
    // The true result, 2147483648, is one more than an int holds, and the plain C++ division would
    // be undefined.
    EXPECT_EQ(Div(MinInt, -1), MaxInt);
    EXPECT_THROW(Div(1, 0), EZeroDivide);
}

TEST(Numbers, ExtendedKeepsEveryBit)
{
    using Limits = std::numeric_limits<Extended>;
    EXPECT_THAT(EncodeExtended(-2.5), testing::ElementsAre(0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0));
    // 1 + 2^-63 needs the lowest bit of the 64-bit mantissa, and 2^-16400 is below the smallest
    // normal value, so a detour through double would lose both.
    for (const Extended value : {0.0L, 1.0L + 0x1p-63L, Extended(1e-300), -Limits::infinity(), 0x1p-16400L})
        EXPECT_EQ(DecodeExtended(EncodeExtended(value)), value);
    // NaN is unequal even to itself, so it cannot be in the loop above.
    EXPECT_TRUE(std::isnan(DecodeExtended(EncodeExtended(Limits::quiet_NaN()))));
}

TEST(Text, StoredFormIsWindows1252WhenItFits)
{
    // U+0080 has no place in Windows-1252, where byte 80 is the euro sign, so it is stored as
    // UTF-8 behind a mark. "ï»¿" would fit, but its bytes would be the mark itself and be read
    // back wrongly, so it takes the longer form too. A text that begins with U+FEFF keeps it, as
    // only the first mark is removed.
    const std::pair<QString, const char*> cases[] = {
        {"", ""},
        {"Größe €", "4772F6DF652080"},
        {QString(QChar(0x81)), "81"},
        {QString(QChar(0x80)), "EFBBBF C280"},
        {"Łódź", "EFBBBF C581 C3B3 64 C5BA"},
        {"ï»¿", "EFBBBF C3AF C2BB C2BF"},
        {QString(QChar(0xFEFF)) + "a", "EFBBBF EFBBBF 61"},
    };
    for (const auto& [text, bytes] : cases) {
        EXPECT_EQ(EncodeText(text), Hex(bytes));
        EXPECT_EQ(DecodeText(Hex(bytes)), text);
    }
    EXPECT_EQ(FromUtf8OrWindows1252(Hex("EFBBBF C3A4")), "ä");
    // A lone E4 is not valid UTF-8 and is therefore read as Windows-1252.
    EXPECT_EQ(FromUtf8OrWindows1252(Hex("E4")), "ä");
}

TEST(Text, LinesAndPlaceholders)
{
    // A carriage return with a line feed is one break, and a break at the very end starts no
    // further line.
    EXPECT_EQ(SplitLines(u"\r\na\rb\n\nc\r\n"), QStringList({"", "a", "b", "", "c"}));
    EXPECT_EQ(JoinLines({"a", ""}), "a\r\n\r\n");
    // The inserted "%d" is not expanded again. A precision pads with zeros behind the sign, so -5
    // becomes -005.
    EXPECT_EQ(Format("%s|%2d|%.3d|%x|%.1f%%", "%d", 6, -5, 255, 1.26), "%d| 6|-005|FF|1,3%");
    EXPECT_THROW(Format("%d", "text"), EConvertError);
    EXPECT_THROW(Format("%s %", "text"), EConvertError);
}

TEST(Random, CoversItsRangeAndFollowsTheSeed)
{
    SetRandSeed(7);
    std::array<int, 5> hits{};
    // at() throws should a number of 5 or more, or a negative one, ever come out.
    for (int i = 0; i < 5000; ++i)
        ++hits.at(Random(5));
    // 1000 hits are expected for each value, so 850 leaves ample room for chance.
    EXPECT_THAT(hits, testing::Each(testing::Gt(850)));

    SetRandSeed(7);
    const double first = Random();
    SetRandSeed(7);
    EXPECT_EQ(Random(), first);
    EXPECT_EQ(Random(0), 0);
}

TEST(Parallel, VisitsEveryItemOnceAndPassesErrorsOn)
{
    std::vector<int> visits(1001);
    ParallelFor(1001, 10, [&](int begin, int end) {
        // Each range belongs to one call, so plain ints do. The end is reached by adding to the
        // first address, because visits[1001] does not exist.
        std::for_each(&visits[begin], &visits[begin] + (end - begin), [](int& n) { ++n; });
    });
    EXPECT_THAT(visits, testing::Each(1));
    // Only item 99 is out of range, so one failure among many pieces has to reach the caller.
    EXPECT_THROW(ParallelFor(100, 1, [](int begin, int) { CheckIndex(begin, 99); }), EListError);
}

TEST(Resources, AreFoundInAnyCase)
{
    EXPECT_TRUE(LoadResource("ttextslideshowobjectbig").startsWith("\x89PNG"));
    EXPECT_TRUE(LoadResource("nothing").isEmpty());
}

}  // namespace
}  // namespace Lumora::Testing
