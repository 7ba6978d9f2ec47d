#include "MiscUnits/KStringConversions.h"
#include "MiscUnits/KStringLists.h"
#include "Platform/Runtime/Random.h"
#include "Tests/Support/Testing.h"

namespace Lumora::Testing {
namespace {

using namespace KStrings;

/// A text in a block of exactly its size, so that the address sanitizer sees any read beyond it.
class TExactText {
public:
    explicit TExactText(string_view text) : m_bytes(new char[text.size()]), m_size(text.size())
    {
        std::ranges::copy(text, m_bytes.get());
    }

    operator string_view() const { return {m_bytes.get(), m_size}; }

private:
    std::unique_ptr<char[]> m_bytes;
    std::size_t m_size;
};

TEST(KStrings, NoRoutineReadsOutsideItsText)
{
    SetSeparatorList(",");
    const char* const texts[] = {"",   "\\",   "a\\", "\\x", "\\x4", "\\18", "\"",  "\"\\", "\"a\\\"", "'",
                                 "''", "'a''", "a b", " ,",  "[",    "[a]",  "a=b", "*",    "?*"};
    for (const char* const text : texts) {
        const TExactText s(text);
        const int size = int(string_view(s).size());
        for (const char* const other : texts) {
            const TExactText o(other);
            for (int position = -2; position <= size + 2; ++position) {
                for (int n = -1; n <= 3; ++n) {
                    for (const int found :
                         {XPos(o, s, position, n), BXPos(o, s, position, n), CXPos(o, s, position, n), PosNum(o, s, n)})
                        ASSERT_TRUE(found == 0 || (found >= 1 && found + int(string_view(o).size()) <= size + 1));
                }
                int index = position;
                SkipSymbols(s, index, o);
                ASSERT_TRUE(index == position || (index > position && index <= size + 1));
            }
            FitToTemplate(s, o, false);
            ContainsAsWholeWord(s, o);
            EndsBy(o, s);
            EqualToSymbols(s, o, " ");
            XReplaceStr(s, o, "x", false);
            GetBeforeSep(o, s);
            GetAfterSep(o, s);
            GetNameAndValueSep(o, s);
            XConcPath(s, o, "\\");
        }
        for (int position = -2; position <= size + 2; ++position) {
            int index = position;
            GetCExtraSymbol(s, index);
            ASSERT_TRUE(index == position || (index > position && index <= size + 1)) << text << position;
            index = position;
            XUnquotedCString(s, index);
            ASSERT_TRUE(index == position || (index > position && index <= size + 1)) << text << position;
            for (const int count : {-1, 0, 1, size, size + 1}) {
                ASSERT_EQ(Padl(s, count, '.').size(), std::size_t(std::max(count, 0)));
                ASSERT_EQ(Padr(s, count, '.').size(), std::size_t(std::max(count, 0)));
            }
        }
        string rest(s);
        while (!rest.empty() && !GetToken(rest).empty()) {
        }
        UnquotedString(s, '\'');
        UnquotedString(s, '"');
        UnquotedCString(s);
        OnlyFileName(s);
        KExtractFileExt(s);
        Trim(s);
        SafeStrToInt(s);
        ZStrToInt(s);
        ZStrToFloat(s);
        ComposeText(s, ',', '"');
    }
    SetSeparatorList("");
}

TEST(KStrings, CharacterClassesLookAtTheCodeOnly)
{
    const auto members = [](bool (*test)(char)) {
        string found;
        for (int code = 0; code < 256; ++code) {
            if (test(char(code)))
                found += char(code);
        }
        return found;
    };
    EXPECT_EQ(members(IsAlpha), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_`abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(members(IsSpace), "\t\n\r ");
    EXPECT_EQ(members(IsHexDigit), "0123456789ABCDEFabcdef");
    EXPECT_EQ(members(IsOctDigit), "01234567");
    EXPECT_EQ(members(IsSeparator), "");

    EXPECT_TRUE(IsNumber("007") && !IsNumber("") && !IsNumber("-5"));
    EXPECT_TRUE(IsIdentifier("9abc") && IsIdentifier("") && !IsIdentifier("a b") && !IsIdentifier("a\xE4"));
    EXPECT_TRUE(IsPositive("YES") && IsPositive("true") && !IsPositive("2") && !IsPositive("off"));
    EXPECT_TRUE(AlphaExists("1\xE9") && !AlphaExists("1 @[`{~"));
    EXPECT_TRUE(StrInList("ABC", {"x", "abc"}) && !StrInList("ab", {"abc"}));
}

TEST(KStrings, TokensWithoutSeparators)
{
    string text = "  abc, def";
    EXPECT_EQ(GetToken(text), "abc,");
    EXPECT_EQ(text, " def");
    SetSeparatorList(",");
    text = "  abc, def";
    EXPECT_EQ(GetToken(text), "abc");
    EXPECT_EQ(text, ", def");
    text = "   ";
    EXPECT_EQ(GetToken(text), "");
    EXPECT_EQ(text, "");
    SetSeparatorList("");
}

TEST(KStrings, TokensAndBuilding)
{
    string text = "  abc,; def ";
    SetSeparatorList(",;");
    for (const char* token : {"abc", ",;", "def", ""})
        EXPECT_EQ(GetToken(text), token);
    EXPECT_EQ(text, "");
    SetSeparatorList("");

    EXPECT_EQ(Padr("abc", 5, '.') + Padl("abc", 5, '0') + Padl("abc", 2, '0') + Padl("abc", MinInt, '0'),
              "abc..00abcab");
    EXPECT_EQ(CapitalizeFirst("\xE4 \x8A\xDFX"), "\xC4 \x9A\xDFx");
    char buffer[8] = "a";
    EXPECT_STREQ(StrPCat(buffer, "b"), "ab ");
    EXPECT_FALSE(AlphaExistsW(u"1\u0131"));
}

TEST(KStrings, SearchingAndMatching)
{
    EXPECT_EQ(XPos("aa", "aaaa", 1, 2), 2);
    EXPECT_EQ(XPos("a", "aa", MaxInt, 1), 0);
    EXPECT_EQ(BXPos("ab", "abab", -1, 2), 1);
    EXPECT_EQ(BXPos("ab", "abab", 2, 1), 1);
    EXPECT_EQ(BXPos("ab", "abab", -2, 1), 0);
    EXPECT_EQ(CPos("\xC4", "b\xE4r"), 2);
    EXPECT_EQ(ReplaceStr("aaaaa", "aa", "b"), "bba");
    EXPECT_EQ(XReplaceStr("Hallo X hallo", "hallo", "x", false), "x X x");
    EXPECT_EQ(GetBeforeSep(":=", " a := b ") + GetAfterSep(":=", " a := b ") + GetAfterSep("=", " c"), "ab c");
    EXPECT_TRUE(ContainsAsWholeWord("start art", "art"));
    EXPECT_FALSE(ContainsAsWholeWord("start arts", "art"));
    EXPECT_TRUE(EndsBy(".JPG", "bild.jpg"));
    for (const char* pattern : {"*?", "a**", "??", "*"})
        EXPECT_TRUE(FitToTemplate("ab", pattern, true)) << pattern;
    for (const char* pattern : {"A*", "???", "*.*", ""})
        EXPECT_FALSE(FitToTemplate("ab", pattern, true)) << pattern;
}

TEST(KStrings, Numbers)
{
    const std::pair<const char*, int> lenient[] = {{"42abc", 42}, {" -7 ", -7}, {"-7x", 0}, {"$1F", 31}, {"", 0}};
    for (const auto& [text, value] : lenient)
        EXPECT_EQ(SafeStrToInt(text), value) << text;
    EXPECT_THROW(SafeStrToInt("2147483648x"), EConvertError);
    EXPECT_THROW(XStrToInt("12 "), EConvertError);
    EXPECT_EQ(HexToInt("1FFFFFFFf"), -1);
    EXPECT_THAT([] { HexToInt("1g"); }, testing::ThrowsMessage<EKStringsError>(testing::StrEq("g is not a hex digit")));
    EXPECT_EQ(XStrToFloat("-1.5e1", 0), -15);
    EXPECT_EQ(ZStrToFloat("1,5"), 1.5);
    EXPECT_FALSE(IsRealNum("1.5") || IsRealNum("inf"));
    EXPECT_EQ(XFloatToStr(0.1L) + ' ' + XFloatToStr(1e20L), "0.1 1E20");
    EXPECT_TRUE(XStrToBool("False"));
}

TEST(KStrings, Quoting)
{
    EXPECT_EQ(QuotedString("it's\r\nb\t", '\''), "'it''s'#13#10'b'#9");
    EXPECT_EQ(QuotedString("\tb\"", '"') + QuotedString("", '\''), R"(""#9"b"""'')");
    EXPECT_EQ(UnquotedString("'it''s'#13#10'b'", '\''), "it's");
    EXPECT_EQ(UnquotedString("'a''", '\'') + UnquotedString("'a'''", '\''), "aa'");
    EXPECT_EQ(QuotedCString("\t\1Ag"), R"("\t\x01\x41g")");
    EXPECT_EQ(UnquotedCString(R"("\x41\101\8\q" rest)"), string("AA\08q", 5));
    for (int round = 0; round < 300; ++round) {
        string text(Random(8), ' ');
        std::ranges::generate(text, [] { return char(Random(Random(2) == 0 ? 256 : 72)); });
        ASSERT_EQ(UnquotedCString(QuotedCString(text)), text);
    }
    for (int index : {MinInt, 0, 2, MaxInt})
        EXPECT_EQ(XUnquotedCString("\"", index), "\"");
}

TEST(KStrings, Paths)
{
    EXPECT_EQ(OnlyFileName(R"(C:\B.alt\Urlaub.2004.jpg)"), R"(C:\B.alt\Urlaub)");
    EXPECT_EQ(KExtractFileExt("B.alt/x.tar.gz"), ".tar.gz");
    EXPECT_EQ(ConcPath(R"(a\)", "/b") + ' ' + ConcPath("a", "b") + ' ' + FixPath("a/"), R"(a\b a/b a/)");
    EXPECT_EQ(XConcPath("a:", "b", "::"), "a:::b");
}

TEST(KStrings, ListsAndSections)
{
    EXPECT_EQ(ComposeCommaText(R"(a, "b,c" ,,)"), TStrings({"a", "b,c", "", ""}));
    EXPECT_EQ(DelimitedText({"a", "it's"}, ',', '\''), "'a','it''s'");

    TStrings lines{"abc", "def", "ghi"};
    DeleteFromStrings(lines, 0, 2, 2, 2);
    InsertToStrings(lines, 0, 99, "!");
    EXPECT_EQ(lines, TStrings{"ahi!"});
    EXPECT_THROW(DeleteFromStrings(lines, 0, 1, 1, 1), EListError);

    const TStrings settings{" [A]", "x=1", " ", "y=2", "[B]", "z=3"};
    EXPECT_EQ(ReadSLSectionValues(settings, "a").Values, TStrings({"x=1", "y=2"}));
    EXPECT_EQ(XReadSLSectionValues(5, settings, "a").LastLine, 3);
    EXPECT_EQ(ReadSLSectionValues(settings, "c").LastLine, 5);
    ReadSLSections(settings, lines);
    EXPECT_EQ(lines, TStrings({"ahi!", "A", "B"}));

    const TNameAndValue assignment = GetNameAndValueSep(":=", " a := b");
    EXPECT_EQ(assignment.Name + '|' + assignment.Value, " a | b");
    const TNameAndValue none = GetNameAndValue("a:b");
    EXPECT_TRUE(none.Name.empty() && none.Value.empty());
}

}  // namespace
}  // namespace Lumora::Testing
