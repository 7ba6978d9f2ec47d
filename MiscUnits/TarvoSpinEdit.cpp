#include "MiscUnits/TarvoSpinEdit.h"

#include "Platform/Runtime/Text.h"
#include "Platform/Widgets/MessageBoxes.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>

namespace Lumora {

namespace {

constexpr TResourceString _sOutOfRange{"Der Wert muss zwischen %s und %s liegen."};
constexpr TResourceString _sBelowMinimum{"Der Wert muss mindestens %s sein."};
constexpr TResourceString _sAboveMaximum{"Der Wert darf höchstens %s sein."};

constexpr int LeastDigits = 4;

}  // namespace

TTarvoSpinEdit::TTarvoSpinEdit(QWidget* parent) : QAbstractSpinBox(parent)
{
    lineEdit()->setText(ToText(m_lastValue));
}

QString TTarvoSpinEdit::ToText(Extended value) const
{
    QString digits = QString::number(double(value), 'f', Decimals);
    while (digits.contains(u'.') && (digits.endsWith(u'0') || digits.endsWith(u'.')))
        digits.chop(1);
    return digits == u"-0" ? "0" : digits.replace(u'.', locale().decimalPoint());
}

Extended TTarvoSpinEdit::Value() const
{
    bool isNumber = false;
    const double typed = text().replace(locale().decimalPoint(), ".").toDouble(&isNumber);
    // Rounded as it will be shown.
    return isNumber ? QString::number(typed, 'f', Decimals).toDouble() : m_lastValue;
}

void TTarvoSpinEdit::SetValue(Extended value)
{
    const Extended shown = Value();
    lineEdit()->setText(ToText(value));
    update();
    TakeOver(Value() != shown);
}

void TTarvoSpinEdit::TakeOver(bool changed)
{
    changed |= Value() != m_lastValue;
    m_lastValue = Value();
    if (changed && OnChange)
        OnChange(this);
}

void TTarvoSpinEdit::SetMinValue(Extended value)
{
    m_minValue = value;
    CheckMinValue = true;
    ApplyLimits();
}

void TTarvoSpinEdit::SetMaxValue(Extended value)
{
    m_maxValue = value;
    CheckMaxValue = true;
    ApplyLimits();
}

void TTarvoSpinEdit::SetRange(Extended minValue, Extended maxValue)
{
    m_minValue = minValue;
    CheckMinValue = true;
    SetMaxValue(maxValue);
}

void TTarvoSpinEdit::ApplyLimits()
{
    updateGeometry();
    if (!InRange())
        SetValue(CheckValue(Value()));
}

Extended TTarvoSpinEdit::CheckValue(Extended value) const
{
    if (CheckMinValue)
        value = std::max(value, m_minValue);
    return CheckMaxValue ? std::min(value, m_maxValue) : value;
}

bool TTarvoSpinEdit::InRange() const
{
    // As texts, since a limit such as 0.1 has no exact binary value.
    return ToText(CheckValue(Value())) == ToText(Value());
}

void TTarvoSpinEdit::ReportRange()
{
    const QString message = !CheckMaxValue   ? Format(_sBelowMinimum, ToText(m_minValue))
                            : !CheckMinValue ? Format(_sAboveMaximum, ToText(m_maxValue))
                                             : Format(_sOutOfRange, ToText(m_minValue), ToText(m_maxValue));
    // The box takes the focus, which must not count as leaving the field.
    const QPointer alive(this);
    m_reporting = true;
    MessageDlg(message, mtError);
    if (alive)
        m_reporting = false;
}

QSize TTarvoSpinEdit::sizeHint() const
{
    const qsizetype digits =
        std::max<qsizetype>({ToText(m_minValue).size(), ToText(m_maxValue).size(), LeastDigits}) + Decimals;
    return QAbstractSpinBox::sizeHint() + QSize(fontMetrics().horizontalAdvance(QString(digits, u'0')), 0);
}

QValidator::State TTarvoSpinEdit::validate(QString& input, int&) const
{
    const QRegularExpression number(Decimals > 0 ? R"(^[-+]?[0-9]*\.?[0-9]*$)" : "^[-+]?[0-9]*$");
    const bool matches = number.match(QString(input).replace(locale().decimalPoint(), ".")).hasMatch();
    return matches ? QValidator::Acceptable : QValidator::Invalid;
}

void TTarvoSpinEdit::stepBy(int steps)
{
    CatchAndReport([&] { SetValue(CheckValue(Value() + steps * Increment)); });
}

QAbstractSpinBox::StepEnabled TTarvoSpinEdit::stepEnabled() const
{
    StepEnabled directions;
    directions.setFlag(StepDownEnabled, !CheckMinValue || Value() > m_minValue);
    directions.setFlag(StepUpEnabled, !CheckMaxValue || Value() < m_maxValue);
    return isReadOnly() ? StepNone : directions;
}

void TTarvoSpinEdit::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && ChangeModes.ContainsAny({ocmReturn, ocmChange})) {
        if (ReportsRange && !InRange()) {
            CatchAndReport([this] { ReportRange(); });
            return;
        }
        CatchAndReport([this] { SetValue(CheckValue(Value())); });
    } else if (ChangeModes.Contains(ocmChange) && !event->text().isEmpty() && InRange()) {
        CatchAndReport([this] { TakeOver(false); });
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void TTarvoSpinEdit::focusInEvent(QFocusEvent* event)
{
    if (event->reason() != Qt::PopupFocusReason && InRange())
        m_lastValue = Value();
    QAbstractSpinBox::focusInEvent(event);
}

void TTarvoSpinEdit::focusOutEvent(QFocusEvent* event)
{
    if (event->reason() != Qt::PopupFocusReason && !m_reporting)
        CatchAndReport([this] { SetValue(CheckValue(Value())); });
    QAbstractSpinBox::focusOutEvent(event);
}

}  // namespace Lumora
