/*
 * Provides the base for option frames and the dialog that shows one above its buttons. The dialog
 * has a fixed size, which ShowFrame derives from the frame. ShowFrame belongs before exec, because
 * Qt keeps a child hidden that is added to a visible parent.
 */
#include "Media/PicFormatOptions.h"

#include "Platform/Runtime/Text.h"

#include <QBoxLayout>
#include <QPushButton>

namespace Lumora {

namespace {

constexpr TResourceString _sOk{"OK"};
constexpr TResourceString _sCancel{"Abbrechen"};

constexpr int ButtonPanelHeight = 41;
constexpr int ButtonWidth = 99;
constexpr int ButtonGap = 10;
constexpr int FrameMargin = 1;

}  // namespace

TPicFormatOptionsFrame::TPicFormatOptionsFrame(QWidget* parent) : QWidget(parent)
{
    resize(318, 238);
}

void TPicFormatOptionsFrame::Change()
{
    // A frame without a handler may still call Change.
    if (OnChange)
        OnChange(this);
}

TPicFormatOptionsDialog::TPicFormatOptionsDialog(QWidget* parent)
    : QDialog(parent), MainPanel(new QWidget), OkBtn(new QPushButton(_sOk)), CancelBtn(new QPushButton(_sCancel))
{
    auto* buttonPanel = new QWidget;
    buttonPanel->setFixedHeight(ButtonPanelHeight);
    auto* buttons = new QHBoxLayout(buttonPanel);
    buttons->setContentsMargins({});
    buttons->setSpacing(ButtonGap);
    buttons->setAlignment(Qt::AlignCenter);
    for (QPushButton* button : {OkBtn, CancelBtn}) {
        button->setFixedWidth(ButtonWidth);
        buttons->addWidget(button);
    }
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(MainPanel);
    column->addWidget(buttonPanel);
    OkBtn->setDefault(true);
    setFixedSize(425, 369);
}

void TPicFormatOptionsDialog::SetMainPanelSize(int width, int height)
{
    // A frame of 250 by 178 gives a dialog of 252 by 221: one pixel on each side, plus 41 below
    // for the buttons.
    setFixedSize(width + 2 * FrameMargin, height + 2 * FrameMargin + ButtonPanelHeight);
}

void TPicFormatOptionsDialog::ShowFrame(std::unique_ptr<TPicFormatOptionsFrame> frame)
{
    // The user's font may need more room than the frame was drawn with.
    const QSize size = frame->size().expandedTo(frame->sizeHint());
    SetMainPanelSize(size.width(), size.height());
    frame->setGeometry({QPoint(FrameMargin, FrameMargin), size});
    // From here MainPanel owns the frame and deletes it along with the dialog; until then the
    // unique_ptr frees it if a step throws.
    frame.release()->setParent(MainPanel);
}

}  // namespace Lumora
