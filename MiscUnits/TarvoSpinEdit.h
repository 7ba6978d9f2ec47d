#pragma once

#include "Platform/Runtime/Class.h"
#include "Platform/Runtime/Numbers.h"
#include "Platform/Runtime/Set.h"

#include <QAbstractSpinBox>

namespace Lumora {

/// When a typed number is taken over: on Enter, before every key, on leaving. Leaving always does, set or not.
enum TOnChangeMode : Byte { ocmReturn, ocmChange, ocmLooseFocus };
using TOnChangeModes = TSet<TOnChangeMode>;

/// A number field that takes over what was typed only at certain moments, and reports only real changes. Enter on a
/// number out of range tells the user the limits; leaving the field brings the number within them.
class TTarvoSpinEdit : public QAbstractSpinBox, public TObject {
    LUMORA_CLASS(TTarvoSpinEdit, TObject)
public:
    TOnChangeModes ChangeModes{ocmReturn, ocmLooseFocus};
    TNotifyEvent OnChange;
    /// Otherwise Enter, too, silently brings the number within the limits.
    bool ReportsRange = true;
    /// What the arrows add.
    Extended Increment = 1;
    /// The most decimals; 0 for whole numbers. To be set before the value.
    int Decimals = 0;
    /// @name Whether a limit counts; setting a limit switches it on
    /// @{
    bool CheckMinValue = false;
    bool CheckMaxValue = false;
    /// @}

    explicit TTarvoSpinEdit(QWidget* parent = nullptr);

    /// The number that the text shows; the last one taken over while it shows none.
    Extended Value() const;
    virtual void SetValue(Extended value);

    /// @name The limits; setting one brings the value within it
    /// @{
    Extended MinValue() const { return m_minValue; }
    Extended MaxValue() const { return m_maxValue; }
    void SetMinValue(Extended value);
    void SetMaxValue(Extended value);
    void SetRange(Extended minValue, Extended maxValue);
    /// @}
    /// The nearest number within the limits.
    Extended CheckValue(Extended value) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    QValidator::State validate(QString& input, int& position) const override;
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString ToText(Extended value) const;
    bool InRange() const;
    void ApplyLimits();
    void TakeOver(bool changed);
    void ReportRange();

    Extended m_minValue = 0;
    Extended m_maxValue = 0;
    Extended m_lastValue = 0;
    bool m_reporting = false;
};

}  // namespace Lumora
