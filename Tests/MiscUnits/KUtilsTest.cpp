#include "MiscUnits/KUtils.h"

#include "Platform/Runtime/Registry.h"
#include "Tests/Support/Testing.h"

#include <QWidget>

namespace Lumora::Testing {
namespace {

TEST(KUtils, StackHoldsTwenty)
{
    TKIntStack stack;
    EXPECT_THROW(stack.Pop(), EKUtilsError);
    for (int i = 1; i <= 20; ++i)
        stack.Push(i);
    EXPECT_THROW(stack.Push(21), EKUtilsError);
    EXPECT_EQ(stack.GetValue(19), 1);
    EXPECT_EQ(stack.Pop(), 20);
}

TEST(KUtils, ListTellsOfChangesUpToItsEnd)
{
    QString heard;
    {
        TKObjectList list;
        list.OnChange = [&](TObject*) { heard += "c"; };
        list.OnListEmpty = [&](TObject*) { heard += "e"; };
        list.Add(std::make_unique<TObject>());
        EXPECT_NE(list.Delete(0), nullptr);
        list.Add(std::make_unique<TObject>());
        list.FreeAll();
        EXPECT_EQ(list.GetItem(0), nullptr);
    }
    EXPECT_EQ(heard, "ccecce");
}

TEST(KUtils, RoundingAmounts)
{
    const auto amount = Currency::FromFloat;
    EXPECT_EQ(KUtils::RoundTo(amount(12.5), 5), amount(10));
    EXPECT_EQ(KUtils::RoundTo(amount(17.5), 5), amount(20));
    EXPECT_EQ(KUtils::RoundToL(amount(-15), 10), amount(-10));
    EXPECT_EQ(KUtils::RoundToM(amount(20), 10), amount(30));
    EXPECT_EQ(KUtils::CRound(amount(0.125)), amount(0.12));
    EXPECT_EQ(KUtils::CRound(amount(0.135)), amount(0.14));
}

TEST(KUtils, CommaText)
{
    const QString lines = "a\r\n\r\nb \"c\"\r\n";
    EXPECT_EQ(KUtils::StringToComma(lines), R"(a,,"b ""c""",)");
    EXPECT_EQ(KUtils::CommaToString(KUtils::StringToComma(lines)), lines);
    EXPECT_EQ(KUtils::CommaToString(" a b , \"c"), "ab\r\nc");
}

TEST(KUtils, ControlPositionsLiveUntilTheirKeyIsDeleted)
{
    QWidget parent;
    QWidget control(&parent);
    control.setGeometry(1, 2, 30, 40);
    KUtils::SaveControlPosReg(control, R"(Software\A\B)", "Pos");
    KUtils::DelRegKey("\\");
    control.setGeometry(0, 0, 5, 5);
    KUtils::LoadControlPosReg(control, R"(Software\A\B)", "Pos");
    EXPECT_EQ(control.geometry(), QRect(1, 2, 30, 40));

    KUtils::DelRegKey(R"(software\a\)");
    EXPECT_FALSE(TRegistry().OpenKeyReadOnly(R"(Software\A)"));
    EXPECT_TRUE(TRegistry().OpenKeyReadOnly("Software"));
}

TEST(KUtils, RandomItemIsNeverTheExcludedOne)
{
    int a = 0, b = 0;
    EXPECT_EQ(KUtils::GetRandomItem(std::array<void*, 3>{&a, &b, &a}, &a), &b);
    EXPECT_EQ(KUtils::GetRandomItem(std::array<void*, 1>{&a}, &a), nullptr);
}

}  // namespace
}  // namespace Lumora::Testing
