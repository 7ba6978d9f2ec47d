/*
 * Checks the helpers that arrange, freeze, fill and recolour controls, and the spin edit with its
 * own rules for reporting a change. Most tests build a small form with Child, call one helper and
 * look at the controls afterwards. Handlers connected through ConnectChange or OnChange log what
 * they hear, so a test can tell a silent change made by code from one the user would make. Keys
 * and focus changes are sent directly to the controls.
 */
#include "MiscUnits/ControlTools.h"

#include "MiscUnits/ActionBandTools.h"
#include "MiscUnits/GR32_Tools.h"
#include "MiscUnits/GUITools.h"
#include "MiscUnits/SystemTools.h"
#include "MiscUnits/TarvoSpinEdit.h"
#include "Platform/Widgets/ImageList.h"
#include "Tests/Support/MessageBoxes.h"
#include "Tests/Support/Testing.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace Lumora::Testing {
namespace {

using namespace Tools;

// The parent owns the new control. Each one starts at x = 8, which the expected positions below
// build on.
template <typename Control = QWidget>
Control* Child(QWidget* parent, const char* name, int width = 10)
{
    auto* control = new Control(parent);
    control->setObjectName(name);
    control->setGeometry(8, 0, width, 10);
    return control;
}

TEST(ControlTools, AlignColumns)
{
    QWidget form;
    QWidget* narrow = Child(&form, "", 40);
    QWidget* wide = Child(&form, "", 60);
    QWidget* anchored = Child(&form, "", 200);
    SetAnchors(anchored, {akLeft, akRight});
    // The first column takes the width of its widest control, 60. The second starts at 8 + 60 + 4
    // = 72, where -1 stands for the default gap of 4. The control anchored on both sides keeps its
    // right edge at 208 and shrinks to 136.
    HorzAlignControlsMultiLine({{narrow, wide}, {anchored}}, -1);
    EXPECT_EQ(narrow->geometry(), QRect(8, 0, 60, 10));
    EXPECT_EQ(anchored->geometry(), QRect(72, 0, 136, 10));

    // The 100 is measured at twice the resolution of the form and so counts as 50, which puts the
    // second column at 8 + 50 = 58 without a gap. The 30 cuts the other control down from 60.
    TControlAlignInfoArrayArray columns{{ControlAlignInfo(narrow, 100, 0, {}, 2 * form.logicalDpiX(), true)},
                                        {ControlAlignInfo(wide, 0, 30, {}, 0, false)}};
    narrow->resize(1, 10);
    HorzAlignControlsEx(columns, 0);
    EXPECT_EQ(wide->geometry(), QRect(58, 0, 30, 10));
}

TEST(ControlTools, UnfreezeRestoresEveryControlsOwnState)
{
    QWidget form;
    QWidget* disabled = Child(&form, "Disabled");
    QWidget* inDisabled = Child(disabled, "InDisabled");
    QWidget* belowUnnamed = Child(Child(&form, ""), "BelowUnnamed");
    QWidget* excluded = Child<QLineEdit>(&form, "Excluded");
    QWidget* doomed = Child(&form, "Doomed");
    disabled->setEnabled(false);

    // The class to leave out is found whatever its case.
    const TFreezeInfo info = FreezeComponent(&form, {"qlineedit"});
    EXPECT_FALSE(belowUnnamed->isEnabled());
    // isEnabledTo leaves the disabled parent out of account, so this looks at the control's own
    // state.
    EXPECT_FALSE(inDisabled->isEnabledTo(disabled));
    EXPECT_TRUE(excluded->isEnabled());
    // A control may vanish while the form is frozen; unfreezing has to cope with its entry in the
    // saved state.
    delete doomed;
    UnFreezeComponent(&form, info);
    EXPECT_TRUE(belowUnnamed->isEnabled());
    EXPECT_FALSE(disabled->isEnabled());
    EXPECT_TRUE(inDisabled->isEnabledTo(disabled));
}

TEST(ControlTools, ADisabledControlCanBeEnabledByItself)
{
    QWidget form;
    auto* panel = Child(&form, "");
    auto* edit = Child<TTarvoSpinEdit>(&form, "");
    // Qt keeps a control that was disabled by itself disabled when its parent is enabled again.
    // The line edit inside the spin edit must therefore not be disabled on its own, or enabling
    // the spin edit would not reach it.
    DisableAll(&form);
    form.setEnabled(true);
    edit->setEnabled(true);
    EXPECT_FALSE(panel->isEnabled());
    EXPECT_TRUE(edit->findChild<QLineEdit*>()->isEnabled());
}

TEST(ControlTools, FindTheLastPageOfAName)
{
    QTabWidget pages;
    pages.setObjectName("Pages");
    for (const char* name : {"A", "A", "B"})
        pages.addTab(Child(&pages, name), {});
    EXPECT_EQ(FindPage(&pages, "A"), pages.widget(1));
    EXPECT_THAT([&] { FindPage(&pages, "a"); },
                testing::ThrowsMessage<Exception>(testing::StrEq(R"(Tabsheet "a" gibt es in "Pages" nicht)")));
}

TEST(ControlTools, SetValuesSilently)
{
    QWidget form;
    auto* first = Child<QRadioButton>(&form, "");
    auto* second = Child<QRadioButton>(&form, "");
    auto* memo = Child<QPlainTextEdit>(&form, "");
    first->setChecked(true);
    int changes = 0;
    const auto count = [&] { ++changes; };
    ConnectChange(first, &QRadioButton::toggled, &form, count);
    ConnectChange(memo, &QPlainTextEdit::textChanged, &form, count);

    SetRadioButton(second, true);
    EXPECT_FALSE(first->isChecked());
    // Qt refuses to uncheck the checked button of an exclusive group with setChecked alone, so the
    // helper has to get round that.
    SetRadioButton(second, false);
    EXPECT_FALSE(second->isChecked());
    // QPlainTextEdit's own plain text would turn the hard space into a normal one and the line end
    // into a single \n; both must come back as they went in.
    GUITools::SetMemoText(memo, "a\u00A0b\r\nc");
    EXPECT_EQ(GUITools::GetMemoText(memo), "a\u00A0b\r\nc");
    EXPECT_EQ(changes, 0);
    first->click();
    EXPECT_EQ(changes, 1);
}

TEST(ControlTools, OnlyTheChangeEventIsHeldOff)
{
    QWidget form;
    auto* edit = Child<QLineEdit>(&form, "");
    auto* area = Child<QScrollArea>(&form, "", 100);
    area->resize(100, 100);
    area->setWidget(new QWidget);
    area->widget()->resize(100, 1000);
    form.show();
    ASSERT_GT(area->verticalScrollBar()->maximum(), 50);
    auto* group = new QButtonGroup(&form);
    group->setExclusive(false);
    auto* grouped = Child<QCheckBox>(&form, "");
    group->addButton(grouped, 7);
    auto* combo = Child<QComboBox>(&form, "");
    combo->addItems({"a", "b"});

    QStringList changes;
    const auto count = [&](const char* what) { return [&changes, what] { changes << what; }; };
    ConnectChange(edit, &QLineEdit::textChanged, &form, count("edit"));
    ConnectChange(area->verticalScrollBar(), &QScrollBar::valueChanged, &form, count("bar"));
    ConnectChange(grouped, &QCheckBox::toggled, &form, count("box"));
    ConnectChange(group, &QButtonGroup::idToggled, &form, [&](int id, bool) { changes << QString::number(id); });
    ConnectChange(combo, &QComboBox::currentIndexChanged, &form, count("combo"));
    const QSignalSpy caret(edit, &QLineEdit::cursorPositionChanged);

    // Blocking all signals of a control would be too much: the scroll area has to hear its bar to
    // move the content, and the spy has to see the caret move. Only the handlers from
    // ConnectChange stay quiet, for the check box also the one at its button group.
    SetEdit(edit, "Bergsee");
    GUITools::SetScrollBarPos(area->verticalScrollBar(), 50);
    SetCheckBox(grouped, true);
    SetComboBoxIndex(combo, 1);
    EXPECT_EQ(changes, QStringList());
    EXPECT_EQ(caret.size(), 1);
    EXPECT_EQ(area->widget()->y(), -50) << "the area follows its bar";

    // The handlers are held off only during the helper's call, so plain Qt setters reach them
    // again.
    edit->setText("See");
    grouped->setChecked(false);
    EXPECT_EQ(changes, QStringList({"edit", "box", "7"}));
}

TEST(ControlTools, DropWaitingInput)
{
    QWidget form;
    QLineEdit edit(&form);
    const auto post = [&](const char* text) {
        QApplication::postEvent(&edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, {}, text));
    };
    post("a");
    // Input waiting for a child goes when the window is named, so "a" is lost before "b" is
    // posted.
    KillMouseKeyBoardMessages(&form);
    post("b");
    KillMouseKeyBoardMessages(&edit);  // the window's own input goes as well as that of the controls in it
    post("c");
    ProcessComponentMessages(&form);
    EXPECT_EQ(edit.text(), "c");
}

TEST(GUITools, PanelsFramesAndGroupBoxesShowTheirParentsBackground)
{
    QWidget form;
    auto* panel = Child<QFrame>(&form, "");
    auto* frame = Child(panel, "");
    auto* box = Child<QGroupBox>(frame, "");
    auto* label = Child<QLabel>(box, "");
    auto* bare = Child(box, "");
    for (QWidget* control : std::initializer_list<QWidget*>{&form, panel, frame, box, label, bare})
        control->setAutoFillBackground(true);
    Child(frame, "");  // a plain widget with controls in it is a frame

    // The class has to match closely: a QLabel is also a QFrame by inheritance, yet it keeps its
    // background, as does a plain widget without children.
    GUITools::ChangeParentBackground(&form, true);
    EXPECT_FALSE(panel->autoFillBackground());
    EXPECT_FALSE(frame->autoFillBackground());
    EXPECT_FALSE(box->autoFillBackground());
    EXPECT_TRUE(label->autoFillBackground());
    EXPECT_TRUE(bare->autoFillBackground());
    GUITools::ChangeParentBackground(&form, false);
    EXPECT_TRUE(box->autoFillBackground());
}

TEST(GUITools, DisabledImageListHoldsAGreyEntryForEachPicture)
{
    TImageList source(1, 1);
    source.Add(TBitmap32(1, 1, clRed32));
    source.Add(TBitmap32(1, 1, clBlue32));
    TImageList dest(1, 1);
    for (int i = 0; i < 3; ++i)
        dest.Add(TBitmap32(1, 1, clLime32));

    // The three entries already in the list must be replaced, not added to.
    GUITools::CreateDisabledImageList(source, dest, clWhite);
    ASSERT_EQ(dest.Count(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(dest.Image(i).Pixel(0, 0), GR32_Tools::CreateDisabledBitmap(source, i, clWhite32)->Pixel(0, 0));
    EXPECT_NE(dest.Image(0).Pixel(0, 0), dest.Image(1).Pixel(0, 0));
}

TEST(ActionBandTools, DetachTheActionsOfACategory)
{
    QMenu bar;
    QMenu* menu = bar.addMenu("Ansicht");
    QAction* view = menu->addAction("Katalog");
    QAction* other = menu->addAction("Andere");
    view->setProperty(ActionBandTools::CategoryProperty, "Views");
    // The category is compared without regard to case. Its action gives way to another one with
    // the same text at the same place, while the action without a category stays.
    ActionBandTools::ReInitActionBandActions(&bar, "VIEWS");
    EXPECT_THAT(menu->actions(), testing::ElementsAre(testing::Ne(view), other));
    EXPECT_EQ(menu->actions().front()->text(), "Katalog");
}

class SpinEdit : public testing::Test {
protected:
    SpinEdit()
    {
        m_edit.Decimals = 2;
        m_edit.SetRange(0.1, 100);
        // Set last, so that nothing the lines above do to the text gets into the log.
        m_edit.OnChange = [this](TObject*) { m_changes << m_edit.text(); };
    }

    void Type(const char* text)
    {
        m_edit.selectAll();
        QTest::keyClicks(&m_edit, text);
    }

    void Enter() { QTest::keyClick(&m_edit, Qt::Key_Return); }

    void Leave()
    {
        // Sent directly, so the edit needs neither a visible window nor the real focus.
        QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&m_edit, &event);
    }

    TTarvoSpinEdit m_edit;
    QStringList m_changes;
};

TEST_F(SpinEdit, ReportsARealChangeOnce)
{
    Enter();
    // The x is refused and typing alone reports nothing. Enter reports 2,5, and leaving afterwards
    // has nothing new to say. The up key adds 1, and a point is taken as the decimal comma.
    Type("2x,50");
    EXPECT_TRUE(m_changes.isEmpty());
    Enter();
    Leave();
    QTest::keyClick(&m_edit, Qt::Key_Up);
    Type("7.25");
    Leave();
    GUITools::SetJvSpinEdit(&m_edit, 41.234);
    Leave();
    // Neither the value set by code nor its cut from 41,23 to 20 is reported, and a lone minus
    // sign falls back to 20 on leaving.
    GUITools::SetJvSpinEditMaxValue(&m_edit, 20);
    Type("-");
    Leave();
    EXPECT_EQ(m_changes, (QStringList{"2,5", "3,5", "7,25"}));
    EXPECT_EQ(m_edit.text(), "20");
    // Rounded to two decimals this is zero, which must not show as -0.
    GUITools::SetJvSpinEdit(&m_edit, -0.001);
    EXPECT_EQ(m_edit.text(), "0");
}

TEST_F(SpinEdit, RefusesOnEnterAndClampsOnLeaving)
{
    const TMessageBoxRecorder boxes;
    Type("500");
    // Enter shows the message and takes nothing over; leaving can't refuse, so it brings 500 down
    // to the maximum.
    Enter();
    EXPECT_EQ(boxes.Texts(), QStringList{"Der Wert muss zwischen 0,1 und 100 liegen."});
    EXPECT_TRUE(m_changes.isEmpty());
    Leave();
    EXPECT_EQ(m_changes, QStringList{"100"});
}

TEST_F(SpinEdit, CanTakeOverBeforeEveryKey)
{
    m_edit.ChangeModes = {ocmChange};
    // Each key first reports the value that stands before it: the 2 reports 1, the 3 reports 12,
    // and 123 itself is still waiting.
    Type("123");
    EXPECT_EQ(m_changes, (QStringList{"1", "12"}));
}

}  // namespace
}  // namespace Lumora::Testing
