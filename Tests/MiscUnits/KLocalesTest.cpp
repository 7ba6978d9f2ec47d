#include "MiscUnits/KLocales.h"

#include "Tests/Support/Testing.h"

#include <QTreeWidget>

namespace Lumora::Testing {
namespace {

using namespace KLocales;

TEST(KLocales, NamesAndLookups)
{
    EXPECT_EQ(LocaleEngName(0x0C07), "German (Austria)");
    EXPECT_EQ(CtryLangStringByLocale(0x0407) + ' ' + AbbrByLocale(0x0407) + ' ' + AbbrByLocale(7), "DE de DEU DE");
    EXPECT_EQ(LocaleByAbbr("dea"), 0x0C07u);
    EXPECT_EQ(LocaleByEnglishName("fre"), 0x040Cu);
    EXPECT_EQ(LocaleByCtryLangString("de DE"), 7u);
    EXPECT_THROW(LocaleEngName(0x7C07), ELocalesError);
    EXPECT_TRUE(IsMiddleEast(0x040D) && !IsMiddleEast(0x041E));
}

TEST(KLocales, BareLanguagesAnswerAsTheirFirstLocale)
{
    EXPECT_EQ(GetPrimaryLangID(0x0C07), 7u);
    EXPECT_EQ(LocaleEngName(0x0407) + '|' + LocaleEngName(7) + '|' + GetLocaleSLanguage(7),
              "German (Germany)|German|German");
    EXPECT_EQ(LocaleEngName(0x0414), "Norwegian (Bokmal)");
    EXPECT_EQ(LocaleInfo(0x0C07, LOCALE_SENGLANGUAGE), "German");
    EXPECT_THROW(LocaleInfo(0x0407, 0x7777), ELocalesError);
    EXPECT_EQ(GetCodePageByLocale(0x0419), 1251);
    EXPECT_TRUE(IsMiddleEast(0x0401) && IsMiddleEast(0x3801) && !IsMiddleEast(0x0407));
    EXPECT_EQ(GetKLByLocale(0x0407), 0x0407u);
}

TEST(KLocales, OnlyLanguagesWithSeveralLocalesGetAnEntryOfTheirOwn)
{
    const auto count = [](TLocaleListOpt option, Cardinal language) {
        return std::ranges::count(GetLocaleList(option), language, [](auto& e) { return GetPrimaryLangID(e.Locale); });
    };
    EXPECT_EQ(GetLocaleList(lloSub).size(), 135u);
    EXPECT_EQ(count(lloPrimary, 7), 1);
    EXPECT_EQ(count(lloBoth, 7), 6);
    EXPECT_EQ(count(lloBoth, 0x15), 1);
    const auto both = GetLocaleList(lloBoth);
    const auto german = std::ranges::find(both, 7u, &TLocaleListEntry::Locale);
    ASSERT_NE(german, both.end());
    EXPECT_EQ(german->Name, "German");
    EXPECT_EQ(std::next(german)->Locale, 0x0407u);
    const auto primary = GetLocaleList(lloPrimary);
    EXPECT_EQ(std::ranges::find(primary, 0x0402u, &TLocaleListEntry::Locale)->Name, "Bulgarian");
    EXPECT_EQ(std::ranges::find(primary, 7u, &TLocaleListEntry::Locale)->Name, "German");

    QTreeWidget tree;
    GetLocaleTree(tree);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), "Afrikaans");
    EXPECT_EQ(tree.topLevelItem(0)->data(0, Qt::UserRole), 0x0436u);
    EXPECT_EQ(tree.findItems("German", Qt::MatchExactly).at(0)->childCount(), 5);
    EXPECT_EQ(tree.findItems("German", Qt::MatchExactly).at(0)->data(0, Qt::UserRole), 7u);
    const QList<QTreeWidgetItem*> single = tree.findItems("Bulgarian", Qt::MatchExactly);
    ASSERT_EQ(single.size(), 1);
    EXPECT_EQ(single.at(0)->childCount(), 0);
    EXPECT_EQ(single.at(0)->data(0, Qt::UserRole), 0x0402u);
}

TEST(KLocales, CodePagesAndSortKeys)
{
    EXPECT_EQ(StrToWideByLocale("\xA3\xF3\x64\x9F", 0x0415), "Łódź");
    EXPECT_EQ(WideToStrByCodePage(u"aЖ", 1250) + WideToStrByCodePage(u"€Ж", 4711), "a?\x80?");
    EXPECT_EQ(ConvertWideStrByCodePage(u"Æ", 1252, 1251), "Ж");
    EXPECT_EQ(GetCharSetByLocale(0x0419), 204);

    EXPECT_EQ(GetSortKey("B\xC4R", 0x0407), GetSortKey("b\xE4r", 0x0407));
    EXPECT_LT(GetSortKey("\xE4\x62", 0x0407), GetSortKey("ac", 0x0407));
    EXPECT_GT(GetSortKey("\xE4\x62", 0x041D), GetSortKey("z", 0x041D));
}

TEST(KLocales, StringTable)
{
    char16_t buffer[4];
    EXPECT_EQ(Win9x_LoadStringW("Sample", 17, nullptr, 0), 5);
    EXPECT_EQ(Win9x_LoadStringW("Sample", -17, buffer, 4), 3);
    EXPECT_EQ(QString::fromUtf16(buffer), "Grü");
    EXPECT_EQ(Win9x_LoadStringW("Sample", 1, buffer, 4), 0);
    buffer[0] = u'x';
    EXPECT_EQ(Win9x_LoadStringW("Sample", 17, buffer, 1), 0);
    EXPECT_EQ(buffer[0], u'\0');
}

}  // namespace
}  // namespace Lumora::Testing
