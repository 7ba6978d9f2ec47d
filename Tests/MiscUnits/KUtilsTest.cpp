#include "MiscUnits/KUtils.h"

#include "Platform/Runtime/Registry.h"
#include "Tests/Support/Testing.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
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

TEST(KUtils, ErasingFreesTheObjectBeforeTellingOfIt)
{
    struct TNoted : TObject {
        explicit TNoted(QString& heard) : Heard(heard) {}
        ~TNoted() override { Heard += "f"; }
        QString& Heard;
    };
    QString heard;
    TKObjectList list;
    list.Add(std::make_unique<TNoted>(heard));
    list.Add(std::make_unique<TNoted>(heard));
    list.OnChange = [&](TObject*) { heard += "c"; };
    list.OnListEmpty = [&](TObject*) { heard += "e"; };
    list.Erase(0);
    EXPECT_EQ(heard, "fc");
    EXPECT_EQ(list.Count(), 1);
    list.FreeAll();
    EXPECT_EQ(heard, "fcf");
    EXPECT_EQ(list.Count(), 1);
    list.Erase(0);
    EXPECT_EQ(heard, "fcfce");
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
    EXPECT_EQ(KUtils::RoundToM(amount(-15), 10), amount(0));
    EXPECT_EQ(KUtils::RoundToL(amount(-15.5), 5), amount(-15));
    EXPECT_EQ(KUtils::CRound(amount(-0.125)), amount(-0.12));
}

TEST(KUtils, FontStylesTakeTheLowFourBits)
{
    EXPECT_EQ(KUtils::IntToFontStyle(0x1F), TFontStyles({fsBold, fsItalic, fsUnderline, fsStrikeOut}));
    EXPECT_EQ(KUtils::IntToFontStyle(2), TFontStyles{fsItalic});
    EXPECT_EQ(KUtils::FontStyleToInt({fsBold, fsUnderline}), 5);
    EXPECT_EQ(KUtils::FontStyleToInt({fsStrikeOut}), 8);
}

TEST(KUtils, QuestionsAskYesOrNo)
{
    std::vector<TMessageBox> shown;
    const TMessageBoxHandler previous = SetMessageBoxHandler([&](const TMessageBox& box) {
        shown.push_back(box);
        return mrNo;
    });
    EXPECT_EQ(KUtils::Ask("Sure?"), mrNo);
    EXPECT_EQ(KUtils::AskNo("<b>Really?</b>"), mrNo);
    SetMessageBoxHandler(previous);
    ASSERT_EQ(shown.size(), 2u);
    for (const TMessageBox& box : shown) {
        EXPECT_EQ(box.Type, mtConfirmation);
        EXPECT_EQ(box.Buttons, mbYesNo);
        EXPECT_TRUE(box.Title.isEmpty());
    }
    EXPECT_EQ(shown[0].Text, "Sure?");
    EXPECT_FALSE(shown[0].DefaultNo);
    EXPECT_EQ(shown[1].Text, "<b>Really?</b>");
    EXPECT_TRUE(shown[1].DefaultNo);
}

TEST(KUtils, CommaText)
{
    const QString lines = "a\r\n\r\nb \"c\"\r\n";
    EXPECT_EQ(KUtils::StringToComma(lines), R"(a,,"b ""c""",)");
    EXPECT_EQ(KUtils::CommaToString(KUtils::StringToComma(lines)), lines);
    EXPECT_EQ(KUtils::CommaToString(" a b , \"c"), "ab\r\nc");
    EXPECT_EQ(KUtils::CommaToString("a,,b,"), "a\r\n\r\nb\r\n");
    EXPECT_EQ(KUtils::StringToComma("a\rb c\n,"), R"(a,"b c",",")");
    EXPECT_EQ(KUtils::StringToComma(""), "");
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

TEST(KUtils, ABadStoredPositionKeepsTheFieldsReadBeforeIt)
{
    TRegistry registry;
    registry.OpenKey(R"(Software\A)", true);
    registry.WriteString("Pos", "7,8,x,9");
    QWidget parent;
    QWidget control(&parent);
    control.setGeometry(1, 2, 30, 40);
    EXPECT_THROW(KUtils::LoadControlPosReg(control, R"(Software\A)", "Pos"), EConvertError);
    EXPECT_EQ(control.geometry(), QRect(7, 8, 30, 40));
    KUtils::LoadControlPosReg(control, R"(Software\A)", "Missing");
    EXPECT_EQ(control.geometry(), QRect(7, 8, 30, 40));
}

TEST(KUtils, InfoWindowFitsItsText)
{
    EXPECT_FALSE(KUtils::InfoIsShowing());
    KUtils::UpdateInfo("Working");
    ASSERT_TRUE(KUtils::InfoIsShowing());
    const auto window = [] { return qobject_cast<QLabel*>(QApplication::topLevelWidgets().value(0)); };
    const auto widthFor = [&](const QString& text) { return window()->fontMetrics().horizontalAdvance(text) + 10; };
    ASSERT_EQ(QApplication::topLevelWidgets().size(), 1);
    EXPECT_EQ(window()->size(), QSize(widthFor("Working"), 50));
    KUtils::ShowInfo("<b>Still working on it</b>");
    ASSERT_EQ(QApplication::topLevelWidgets().size(), 1);
    EXPECT_EQ(window()->text(), "<b>Still working on it</b>");
    EXPECT_EQ(window()->width(), widthFor("<b>Still working on it</b>"));
    EXPECT_TRUE(window()->windowFlags() & Qt::WindowStaysOnTopHint);
    KUtils::HideInfo();
    EXPECT_FALSE(KUtils::InfoIsShowing());
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

TEST(KUtils, InfoWindowStaysAtTheCentreOfTheScreenWhenItsTextChanges)
{
    KUtils::ShowInfo("Working on the pictures");
    const QWidget* window = QApplication::topLevelWidgets().value(0);
    ASSERT_NE(window, nullptr);
    const QPoint centre = window->screen()->geometry().center();
    EXPECT_EQ(window->geometry().center(), centre);
    for (const char* text : {"Fast fertig", "Working on the pictures, one after the other", "W", ""}) {
        KUtils::UpdateInfo(text);
        EXPECT_EQ(window->geometry().center(), centre) << text;
    }
    KUtils::HideInfo();
}

TEST(KUtils, InfoWindowIsPaintedAtOnceAndNothingElseRuns)
{
    /// Counts the paints of windows and the events sent to itself.
    class TWatch : public QObject {
    public:
        int Paints = 0;
        int Events = 0;

        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && qobject_cast<QLabel*>(watched))
                ++Paints;
            return false;
        }

    protected:
        void customEvent(QEvent*) override { ++Events; }
    } watch;
    qApp->installEventFilter(&watch);
    bool timerRan = false;
    QTimer::singleShot(0, &watch, [&] { timerRan = true; });
    QCoreApplication::postEvent(&watch, new QEvent(QEvent::User));

    KUtils::ShowInfo("Working");
    EXPECT_GE(watch.Paints, 1);
    EXPECT_FALSE(timerRan);
    EXPECT_EQ(watch.Events, 0);
    QApplication::processEvents();
    EXPECT_TRUE(timerRan);
    EXPECT_EQ(watch.Events, 1);
    KUtils::HideInfo();
}

TEST(KUtils, RandomItemIsNeverTheExcludedOne)
{
    int a = 0, b = 0;
    EXPECT_EQ(KUtils::GetRandomItem(std::array<void*, 3>{&a, &b, &a}, &a), &b);
    EXPECT_EQ(KUtils::GetRandomItem(std::array<void*, 1>{&a}, &a), nullptr);
}

}  // namespace
}  // namespace Lumora::Testing
