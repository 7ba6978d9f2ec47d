/*
 * Shows a text effect's duration in seconds and writes each edit straight back to the effect in
 * milliseconds. UpdateFrame carries the value from the effect to the control, and the control's
 * OnChange carries it back through DurationEditChange. Without an effect both directions do
 * nothing.
 */
#include "Objects/Text/VectorTextEffectPropertyFrame.h"

#include "MiscUnits/GUITools.h"
#include "MiscUnits/TarvoSpinEdit.h"
#include "Objects/Text/VectorTextEffect.h"

#include <QBoxLayout>
#include <QLabel>

namespace Lumora {

namespace {

constexpr TResourceString _sDuration{"Dauer"};
constexpr TResourceString _sSeconds{"s"};
// A double, so that 1500 milliseconds become 1.5 seconds; an integer division would show 1.
constexpr double MillisecondsPerSecond = 1000;

}  // namespace

TVectorTexteffectPropertyFrame::TVectorTexteffectPropertyFrame(QWidget* parent)
    : QWidget(parent), DurationEdit(new TTarvoSpinEdit(this))
{
    DurationEdit->Decimals = 2;
    DurationEdit->SetRange(0.01L, 9999);
    DurationEdit->SetValue(1);
    DurationEdit->OnChange = [this](TObject*) { DurationEditChange(); };

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(_sDuration, this));
    row->addWidget(DurationEdit);
    row->addWidget(new QLabel(_sSeconds, this));
    row->addStretch();
    auto* rows = new QVBoxLayout(this);
    rows->addLayout(row);
    rows->addStretch();
    resize(219, 240);
}

void TVectorTexteffectPropertyFrame::UpdateFrame()
{
    if (Effect)
        GUITools::SetJvSpinEdit(DurationEdit, Effect->Duration / MillisecondsPerSecond);
}

void TVectorTexteffectPropertyFrame::DurationEditChange()
{
    if (Effect)
        Effect->Duration = Round(DurationEdit->Value() * MillisecondsPerSecond);
}

}  // namespace Lumora
