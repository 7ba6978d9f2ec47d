#include "MiscUnits/ControlTools.h"

#include "Platform/Runtime/Class.h"
#include "Platform/Runtime/Text.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include <ranges>

namespace Lumora::Tools {

constinit int DefaultHorzControlSpacing = 4;
constinit int DefaultSourceDPI = 96;

namespace {

constexpr const char* AnchorsProperty = "Anchors";

enum TMouseKey { mkLeftButton = 0x01, mkRightButton = 0x02, mkShift = 0x04, mkControl = 0x08, mkMiddleButton = 0x10 };

int ColumnWidth(TControlAlignInfoArray& column, int left)
{
    int width = 0;
    for (TControlAlignInfo& info : column) {
        if (info.Scale) {
            const Extended factor = Quotient(info.Control->logicalDpiX(), info.SourceDPI);
            info.MinWidth = Round(factor * info.MinWidth);
            info.MaxWidth = Round(factor * info.MaxWidth);
        }
        width = std::max({width, info.Control->width(), info.MinWidth});
        if (info.MaxWidth != 0)
            width = std::min(width, info.MaxWidth);
        if (info.Anchors.Contains(akRight))
            width = info.Control->x() + info.Control->width() - left;
    }
    return width;
}

/// One of the widgets that Qt builds a control from; it follows its control.
bool IsQtPart(const QWidget* control)
{
    return control->objectName().startsWith("qt_");
}

QString ClassNameOf(const QWidget* control)
{
    const auto* object = dynamic_cast<const TObject*>(control);
    return object ? object->ClassName() : control->metaObject()->className();
}

}  // namespace

TAnchors GetAnchors(const QWidget* control)
{
    const QVariant bits = control->property(AnchorsProperty);
    return bits.isValid() ? TAnchors::FromBits(Byte(bits.toInt())) : TAnchors{akLeft, akTop};
}

void SetAnchors(QWidget* control, TAnchors anchors)
{
    control->setProperty(AnchorsProperty, int(anchors.Bits()));
}

TControlAlignInfo ControlAlignInfo(QWidget* control, int minWidth, int maxWidth, TAnchors anchors, int sourceDPI,
                                   bool scale)
{
    return {control, minWidth, maxWidth, anchors, sourceDPI != 0 ? sourceDPI : DefaultSourceDPI, scale};
}

TControlArray ControlArray(std::initializer_list<QWidget*> controls)
{
    return controls;
}

void HorzAlignControls(const TControlArray& controls, int spacing)
{
    TControlArrayArray columns;
    for (QWidget* control : controls)
        columns.push_back({control});
    HorzAlignControlsMultiLine(columns, spacing);
}

void HorzAlignControlsMultiLine(const TControlArrayArray& columns, int spacing)
{
    TControlAlignInfoArrayArray infos;
    for (const TControlArray& column : columns) {
        infos.emplace_back();
        for (QWidget* control : column)
            infos.back().push_back(ControlAlignInfo(control, 0, 0, GetAnchors(control), 0, true));
    }
    HorzAlignControlsEx(infos, spacing);
}

void HorzAlignControlsEx(TControlAlignInfoArrayArray& columns, int spacing)
{
    if (columns.size() < 2 || columns.front().empty())
        return;
    int left = columns.front().front().Control->x();
    for (TControlAlignInfoArray& column : columns) {
        const int width = ColumnWidth(column, left);
        for (const TControlAlignInfo& info : column)
            info.Control->setGeometry(left, info.Control->y(), width, info.Control->height());
        left += width + (spacing == -1 ? DefaultHorzControlSpacing : spacing);
    }
}

TFreezeInfo FreezeComponent(QObject* component, const QStringList& exclude)
{
    TFreezeInfo info{component};
    if (!component)
        return info;
    QList<QWidget*> controls = component->findChildren<QWidget*>();
    if (auto* root = qobject_cast<QWidget*>(component))
        controls.prepend(root);
    for (QWidget* control : std::as_const(controls)) {
        if (control->objectName().isEmpty() || IsQtPart(control) || control->testAttribute(Qt::WA_ForceDisabled)
            || exclude.contains(ClassNameOf(control), Qt::CaseInsensitive))
            continue;
        info.Controls.emplace_back(control);
        control->setEnabled(false);
    }
    return info;
}

void UnFreezeComponent(const QObject* component, const TFreezeInfo& freezeInfo)
{
    if (!component || component != freezeInfo.Component)
        return;
    for (const QPointer<QWidget>& control : freezeInfo.Controls | std::views::reverse) {
        if (control)
            control->setEnabled(true);
    }
}

void ChangeEnabled(QWidget* control, bool enabled)
{
    for (QWidget* child : control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow())
            ChangeEnabled(child, enabled);
    }
    if (!IsQtPart(control))
        Succeeds([&] { control->setEnabled(enabled); });
}

void DisableAll(QWidget* control)
{
    ChangeEnabled(control, false);
}

void EnableAll(QWidget* control)
{
    ChangeEnabled(control, true);
}

namespace {

/// The controls whose change event is held off, once for every silence that holds it.
constinit std::vector<const QObject*> SilencedControls;

/// The button, its group, and the buttons that may go up when it goes down.
std::vector<const QObject*> ButtonAndPartners(QAbstractButton* button)
{
    std::vector<const QObject*> affected{button};
    if (QButtonGroup* group = button->group()) {
        affected.push_back(group);
        affected.push_back(group->checkedButton());
    } else if (const QWidget* parent = button->autoExclusive() ? button->parentWidget() : nullptr) {
        for (QAbstractButton* sibling : parent->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
            affected.push_back(sibling);
    }
    return affected;
}

}  // namespace

bool ChangeSilenced(const QObject* control)
{
    return std::ranges::find(SilencedControls, control) != SilencedControls.end();
}

TChangeSilence::TChangeSilence(std::vector<const QObject*> controls) : m_controls(std::move(controls))
{
    std::erase(m_controls, nullptr);
    SilencedControls.insert(SilencedControls.end(), m_controls.begin(), m_controls.end());
}

TChangeSilence::~TChangeSilence()
{
    for (const QObject* control : m_controls)
        SilencedControls.erase(std::ranges::find(SilencedControls, control));
}

void SetTrackBarPos(QAbstractSlider* trackBar, int position)
{
    const TChangeSilence silence({trackBar});
    trackBar->setValue(position);
}

void SetEdit(QLineEdit* edit, const QString& text)
{
    const TChangeSilence silence({edit});
    edit->setText(text);
}

void SetRadioButton(QAbstractButton* radioButton, bool checked)
{
    if (checked) {
        SetCheckBox(radioButton, true);
        return;
    }
    // Qt does not let the chosen one of an exclusive set go up by itself.
    QButtonGroup* group = radioButton->group();
    const bool exclusive = group ? group->exclusive() : radioButton->autoExclusive();
    const auto setExclusive = [&](bool on) { group ? group->setExclusive(on) : radioButton->setAutoExclusive(on); };
    setExclusive(false);
    SetCheckBox(radioButton, false);
    setExclusive(exclusive);
}

void SetCheckBox(QAbstractButton* checkBox, bool checked)
{
    const TChangeSilence silence(ButtonAndPartners(checkBox));
    checkBox->setChecked(checked);
}

void SetComboBoxIndex(QComboBox* comboBox, int index)
{
    const TChangeSilence silence({comboBox});
    comboBox->setCurrentIndex(index);
}

QWidget* FindPage(const QTabWidget* pageControl, const QString& name)
{
    for (int i = pageControl->count() - 1; i >= 0; --i) {
        if (pageControl->widget(i)->objectName() == name)
            return pageControl->widget(i);
    }
    throw Exception(Format(R"(Tabsheet "%s" gibt es in "%s" nicht)", name, pageControl->objectName()));
}

QWidget* FindOwnerForm(QObject* component)
{
    while (component && !component->isWidgetType())
        component = component->parent();
    return component ? static_cast<QWidget*>(component)->window() : nullptr;
}

TShiftState KeysToShiftState(int keys)
{
    TShiftState state{QApplication::keyboardModifiers() & Qt::AltModifier};
    state.Modifiers.setFlag(Qt::ShiftModifier, keys & mkShift);
    state.Modifiers.setFlag(Qt::ControlModifier, keys & mkControl);
    state.Buttons.setFlag(Qt::LeftButton, keys & mkLeftButton);
    state.Buttons.setFlag(Qt::RightButton, keys & mkRightButton);
    state.Buttons.setFlag(Qt::MiddleButton, keys & mkMiddleButton);
    return state;
}

}  // namespace Lumora::Tools
