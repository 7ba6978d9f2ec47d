/*
 * Checks the text, formatting, number and system helpers against literal results, several of them
 * in tables of input and expected output. The inputs include empty texts, trailing separators,
 * values at the ends of the 32-bit range and stored values of another type than the one asked for.
 */
#include "MiscUnits/TextTools.h"

#include "MiscUnits/FormatTools.h"
#include "MiscUnits/NumberTools.h"
#include "MiscUnits/SystemTools.h"
#include "Tests/Support/Testing.h"

#include <QDateTime>

namespace Lumora::Testing {
namespace {

using namespace Tools;

TEST(TextTools, CountAndTakeParts)
{
    // A separator at the end opens one more, empty part, so "a\r\n" counts as 2, yet a separator
    // alone counts as 1.
    const std::pair<const char*, int> counts[] = {{"", 0}, {"a", 1}, {"a\r\nb", 2}, {"a\r\n", 2}, {"\r\n", 1}};
    for (const auto& [text, count] : counts)
        EXPECT_EQ(CountStrNr(text), count) << text;
    EXPECT_EQ(CountStrNrDiv("a", ""), 1);
    EXPECT_EQ(GetStrNr("a\r\nb", -1) + GetStrNr("a\r\nb", 1) + GetStrNr("a\r\nb", 2), "ab");
    EXPECT_EQ(GetStrNrDiv("a::::c", "::", 2), "c");
}

TEST(TextTools, Convert)
{
    // Taking the inner "ab" out of "xaabby" leaves "xaby", which holds a new one, so the removal
    // has to go on until none is left.
    EXPECT_EQ(KillSubStr("xaabby", "ab"), "xy");
    EXPECT_EQ(KillBeginEndSpaces("  \ta b "), "\ta b");
    EXPECT_EQ(KillQuotes("\"") + KillQuotes(R"(""a")"), "\"a");
    EXPECT_EQ(Rot13AndNumbers("Amz-2004 ä"), "Nzm-7559 ä");
    EXPECT_EQ(OEM("aäßÉ€"), Hex("61 84 E1 90 3F"));
    // Nine digits are more than 32 bits hold; the low eight, ffffffff, remain and read as -1.
    EXPECT_EQ(HexToInt("1ffffffff"), -1);
    EXPECT_THAT([] { HexToInt("1g"); }, testing::ThrowsMessage<EConvertError>(testing::HasSubstr("Kann 1G nicht")));
    EXPECT_TRUE(CompareGUID(StringToGUID("82715B8F-3BE1-4E73-A42E-000000000213"),
                            QUuid("{82715B8F-3BE1-4E73-A42E-000000000213}")));
}

TEST(FormatTools, WriteDurationsAndNumbers)
{
    const QDateTime start = QDate(2004, 5, 6).startOfDay();
    // Times are cut, not rounded: 3,659,999 ms are 3659 whole seconds, and since FormatLength has
    // no hours, they read 60:59. 0xFFFFFFFF must be taken as unsigned to give 1193 hours.
    const std::pair<QString, const char*> cases[] = {
        {FormatLengthLong(0, true), "0 Sekunden"},
        {FormatLengthLong(500, false), "0 Sekunden"},
        {FormatLengthLong(500, true), "500 Millisekunden"},
        {FormatLengthLong(1500, true), "1 Sekunden"},
        {FormatLengthLong(86'461'000, false), "1 Tage 0 Stunden 1 Minuten 1 Sekunden"},
        {FormatLength(65'000), "1:05"},
        {FormatLength(3'659'999), "60:59"},
        {TickCountToStr(3'723'004), "01:02:03:004"},
        {TickCountToStr(0xFFFFFFFF), "1193:02:47:295"},
        {SubTime(start.addDays(2).addMSecs(1005), start), "00:00:01.005"},
        {ZahlPunkt(-123'456), "-123.456"},
        {CompZahlPunkt(5'000'000'000), "5.000.000.000"},
        {GetLocalCharacter(LOCALE_SMONTHNAME1 + 2), "März"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(text, expected);
}

TEST(NumberTools, DoNotOverflow)
{
    EXPECT_EQ((TIntegerList{MaxInt, MaxInt - 2}.Average()), MaxInt - 1);
    EXPECT_EQ((TIntegerList{-1, -2}.Average()), -1);
    // A comparison by subtraction would wrap around here and put MinInt after 1.
    EXPECT_LT(IntegerSortProc(MinInt, 1), 0);
    EXPECT_EQ(RoundUp(2.0000001), 3);
    EXPECT_EQ(RoundUp(-2.5), -2);
    EXPECT_THROW(TIntegerList().Insert(1, 0), EListError);
}

TEST(SystemTools, ReadStoredValuesOfTheRightTypeOnly)
{
    TRegistry registry;
    registry.OpenKey("Tools", true);
    registry.WriteInteger("Number", 0);
    // The explicit length keeps the zero character inside the stored text; reading it back stops
    // there and gives "5".
    registry.WriteString("Text", QString::fromLatin1("5\0x", 3));
    EXPECT_FALSE(RegReadBool(HKEY_CURRENT_USER, "\\Tools", "Number", true));
    EXPECT_EQ(RegReadInteger(HKEY_CURRENT_USER, "Tools", "Text", 7), 7);
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, "Tools", "Text", "default"), "5");
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, "Missing", "Text", "default"), "default");
}

TEST(SystemTools, TouchExactlyCountWords)
{
    std::array words{1, 2, 3, 4, 5};
    // The source comes first: the 4 in words[3] goes to words[0].
    MoveMem32(&words[3], &words[0], 1);
    ZeroMem32(&words[2], 2);
    EXPECT_THAT(words, testing::ElementsAre(4, 2, 0, 0, 5));
}

}  // namespace
}  // namespace Lumora::Testing
