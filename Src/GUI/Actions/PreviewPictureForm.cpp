/*
 * Shows a picture in a modal window fitted to it. TPicturePreviewDialog creates the form on the
 * stack, hands it the picture and runs it until it is closed. The form sizes itself first and then
 * passes the picture to its frame, which does the drawing and zooming.
 */
#include "GUI/Actions/PreviewPictureForm.h"

#include "Platform/Codecs/Picture.h"
#include "Platform/Runtime/Text.h"

#include <QApplication>
#include <QBoxLayout>
#include <QScreen>
#include <QToolBar>
#include <QWindow>

namespace Lumora {

namespace {

/// A window has no decoration before it is shown, so its parent's has to tell how much room that takes.
QMargins ExpectedDecoration(const QWidget& form)
{
    // Without a parent the form is asked itself; having no native window yet, it gives no margins.
    const QWindow* window = (form.parentWidget() ? form.parentWidget()->window() : &form)->windowHandle();
    return window ? window->frameMargins() : QMargins();
}

}  // namespace

TPreviewPictureForm::TPreviewPictureForm(QWidget* parent)
    : QDialog(parent), PreviewWindowPictureFrame(new TPreviewWindowPictureFrame(this))
{
    setWindowTitle(TResourceString("Vorschau"));
    (new QVBoxLayout(this))->addWidget(PreviewWindowPictureFrame);
    layout()->setContentsMargins({});
    resize(282, 215);
    connect(PreviewWindowPictureFrame->ExitAction, &QAction::triggered, this, &QWidget::close);
}

void TPreviewPictureForm::SetPicture(const TPicture* picture)
{
    if (picture) {
        const QToolBar& toolBar = *PreviewWindowPictureFrame->ToolBar;
        constexpr int Borders = 2 * TPreviewPictureFrame::Border;
        // setGeometry() places the inside of a window, so the decoration has to come off the work
        // area first.
        const QRect room = screen()->availableGeometry() - ExpectedDecoration(*this);
        // Never narrower than the tool bar wants to be. Width and height are limited separately,
        // so a wide, low picture loses only width.
        const QSize size = QSize(std::max(picture->Width() + Borders, toolBar.sizeHint().width()),
                                 picture->Height() + Borders + toolBar.height())
                               .boundedTo(room.size());
        setGeometry(room.x() + (room.width() - size.width()) / 2, room.y() + (room.height() - size.height()) / 2,
                    size.width(), size.height());
    }
    PreviewWindowPictureFrame->SetPicture(picture);
}

bool TPicturePreviewDialog::Execute() const
{
    return m_picture && Succeeds([&] {
               TPreviewPictureForm form(QApplication::activeWindow());
               form.SetPicture(m_picture);
               form.exec();
           });
}

}  // namespace Lumora
