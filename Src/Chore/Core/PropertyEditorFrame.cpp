#include "Chore/Core/PropertyEditorFrame.h"

namespace Lumora {

namespace {

constexpr QSize DesignedSize(310, 121);

}  // namespace

TPropertyEditorFrame::TPropertyEditorFrame(QWidget* parent) : QWidget(parent)
{
    resize(DesignedSize);
}

void TPropertyEditorFrame::InitPropertyEditorFrame(TObject*) {}

void TPropertyEditorFrame::SetProperties(TProperties* properties)
{
    Properties = properties;
    UpdateGUI();
}

void TPropertyEditorFrame::Changed()
{
    if (OnChange)
        OnChange(this);
}

}  // namespace Lumora
