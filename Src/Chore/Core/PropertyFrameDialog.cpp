#include "Chore/Core/PropertyFrameDialog.h"

#include "Chore/Core/PropertyEditorFrame.h"
#include "Platform/Runtime/Text.h"

#include <QApplication>
#include <QBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>

namespace Lumora {

namespace {

constexpr int Margin = 7;
constexpr int ButtonWidth = 99;
constexpr int ButtonSpacing = 10;

}  // namespace

TPropertyFrameDialog::TPropertyFrameDialog(std::unique_ptr<TPropertyEditorFrame> frame, const QString& caption,
                                           QWidget* parent)
    : QDialog(parent), OkBtn(new QPushButton(TResourceString("OK"))),
      CancelBtn(new QPushButton(TResourceString("Abbrechen")))
{
    setWindowTitle(caption.isEmpty() ? TResourceString("Einstellungen").Text() : caption);
    frame->setMinimumSize(frame->size().expandedTo(frame->sizeHint()));

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(ButtonSpacing);
    buttons->addStretch();
    for (QPushButton* button : {OkBtn, CancelBtn}) {
        button->setMinimumWidth(ButtonWidth);
        buttons->addWidget(button);
    }
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(Margin, Margin, Margin, Margin);
    layout->setSpacing(2 * Margin);
    layout->addWidget(frame.release());
    layout->addLayout(buttons);

    OkBtn->setDefault(true);
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

bool TPropertyFrameDialog::Execute(std::unique_ptr<TPropertyEditorFrame> frame, const QString& caption,
                                   TProperties& properties)
{
    TPropertyEditorFrame& page = *frame;
    // The window it belongs to may be destroyed while it is open, and takes it along.
    const QPointer dialog = new TPropertyFrameDialog(std::move(frame), caption, QApplication::activeWindow());
    const auto release = qScopeGuard([&] { delete dialog; });
    page.SetProperties(&properties);
    return dialog->exec() == QDialog::Accepted;
}

}  // namespace Lumora
