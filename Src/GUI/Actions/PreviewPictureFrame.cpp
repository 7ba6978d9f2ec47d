/*
 * Shows a picture that can be zoomed, dragged and scrolled. The picture is decoded once into
 * m_pixels; painting then scales that image, while the size comes from the picture itself, which
 * must therefore stay alive. Changes of zoom by button or wheel end in SetZoom(), which resizes
 * the paint box through InitZoom() and updates the actions. Scroll box events are routed to the
 * private methods by the constructor.
 */
#include "GUI/Actions/PreviewPictureFrame.h"

#include "GUI/Controls/ScrollerWinPaintBox.h"
#include "Platform/Codecs/Picture.h"
#include "Platform/Graphics/Bitmap.h"
#include "Platform/Graphics/Bitmap32.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Text.h"

#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolBar>

#include <algorithm>

namespace Lumora {

namespace {

constexpr int ToolBarHeight = 26;
constexpr int IconSize = 16;
/// A notch zooms only when it comes more than this many milliseconds after the first of its series.
constexpr int WheelDelay = 50;

constexpr TResourceString _sZoomIn{"Vergrößern"};
constexpr TResourceString _sZoomOut{"Verkleinern"};
constexpr TResourceString _sZoomToOriginal{"Originalgröße"};
constexpr TResourceString _sCloseWindow{"Fenster schließen"};

/// A magnifying glass with the strokes in it, which are measured from its centre.
QIcon Magnifier(const QWidget& widget, const QList<QLineF>& strokes)
{
    // Drawn at 64 by 64 pixels while the coordinates stay those of a 16 pixel icon.
    constexpr int Oversampling = 4;
    QPixmap image(IconSize * Oversampling, IconSize * Oversampling);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(Oversampling, Oversampling);
    painter.translate(6.5, 6.5);
    painter.setPen(QPen(widget.palette().buttonText(), 1.3, Qt::SolidLine, Qt::RoundCap));
    painter.drawEllipse(QPointF(), 5.5, 5.5);
    // Starts just outside the circle, about 5.7 from the centre against a radius of 5.5, and ends
    // within the icon.
    painter.drawLine(QLineF(4, 4, 8.5, 8.5));
    painter.drawLines(strokes);
    // The painter must let go of the image before an icon is made from it.
    painter.end();
    return image;
}

QImage Decoded(const TPicture* picture)
{
    // The empty image is what tells PaintPicture() that there is nothing to draw.
    if (!picture || !picture->Graphic())
        return {};
    const TBitmap bitmap = picture->Graphic()->ToBitmap();
    return bitmap.Masked(bitmap.Transparent ? bitmap.TransparentColor() : clNone).Image();
}

}  // namespace

// The tool bar must be initialised before the actions, which are added to it in the order they
// appear there.
TPreviewPictureFrame::TPreviewPictureFrame(QWidget* parent)
    : QWidget(parent), ScrollBox(new TScrollerWinPaintBox(this)), ToolBar(new QToolBar(this)),
      ZoomInAction(ToolBar->addAction(Magnifier(*this, {{-2.5, 0, 2.5, 0}, {0, -2.5, 0, 2.5}}), _sZoomIn)),
      ZoomOutAction(ToolBar->addAction(Magnifier(*this, {{-2.5, 0, 2.5, 0}}), _sZoomOut)),
      ZoomToOriginalAction(
          ToolBar->addAction(Magnifier(*this, {{-1.3, -1.5, 0.3, -2.8}, {0.3, -2.8, 0.3, 2.8}}), _sZoomToOriginal))
{
    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    (new QVBoxLayout(panel))->addWidget(ScrollBox);
    panel->layout()->setContentsMargins({});
    ToolBar->setIconSize({IconSize, IconSize});
    ToolBar->setFixedHeight(ToolBarHeight);
    ToolBar->layout()->setContentsMargins({});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(panel, 1);
    layout->addWidget(ToolBar);

    // Qt does not support exceptions that leave a slot, so the work runs inside CatchAndReport().
    connect(ZoomInAction, &QAction::triggered, this, [this] { CatchAndReport([this] { StepZoom(1); }); });
    connect(ZoomOutAction, &QAction::triggered, this, [this] { CatchAndReport([this] { StepZoom(-1); }); });
    connect(ZoomToOriginalAction, &QAction::triggered, this, [this] { CatchAndReport([this] { SetZoom(1); }); });

    // Moves are wanted without a pressed button too, for the cursor.
    ScrollBox->setMouseTracking(true);
    ScrollBox->OnPaint = [this](TObject*) { PaintPicture(); };
    ScrollBox->OnResize = [this](TObject*) { InitZoom(); };
    ScrollBox->OnMouseDown = [this](QMouseEvent& event) { MouseDown(event); };
    ScrollBox->OnMouseMove = [this](QMouseEvent& event) { MouseMove(event); };
    ScrollBox->OnMouseWheel = [this](QWheelEvent& event) {
        TurnWheel(event.angleDelta().y());
        return false;
    };
    // The zoom does not change here; the call sets the enabled state of the actions.
    SetZoom(m_zoom);
}

void TPreviewPictureFrame::SetPicture(const TPicture* picture)
{
    TakePicture(picture);
    InitPicture();
    PictureChanged();
}

void TPreviewPictureFrame::UpdatePicture(const TPicture* picture)
{
    // Unlike SetPicture(), this keeps the scroll position and the size of the paint box, since
    // SetZoom() with the same zoom skips InitZoom().
    TakePicture(picture);
    PictureChanged();
}

void TPreviewPictureFrame::TakePicture(const TPicture* picture)
{
    // Decoded first: if that throws, the former picture and its pixels both remain.
    m_pixels = Decoded(picture);
    m_picture = picture;
}

void TPreviewPictureFrame::PictureChanged()
{
    SetZoom(m_zoom);
    ScrollBox->update();
    if (OnPictureChanged)
        OnPictureChanged(this);
}

void TPreviewPictureFrame::SetZoom(double zoom)
{
    // The new zoom is stored before InitZoom(), which reads it through ZoomedSize(). What follows
    // runs even for an unchanged zoom, because the picture may have changed.
    if (std::exchange(m_zoom, zoom) != zoom)
        InitZoom();
    ZoomInAction->setEnabled(m_picture && zoom < MaxZoom);
    ZoomOutAction->setEnabled(m_picture && zoom > MinZoom);
    ZoomToOriginalAction->setEnabled(m_picture && zoom != 1);
    if (OnZoomChanged)
        OnZoomChanged(this);
}

void TPreviewPictureFrame::StepZoom(int direction)
{
    // Needs an exact match. A zoom that is not one of the steps gives the index past the end, and
    // stepping then does nothing, as it does beyond either end of the list.
    const auto index = std::ranges::find(ZoomSteps, m_zoom) - ZoomSteps.begin();
    if (index < std::ssize(ZoomSteps) && index + direction >= 0 && index + direction < std::ssize(ZoomSteps))
        SetZoom(ZoomSteps[index + direction]);
}

QSize TPreviewPictureFrame::ZoomedSize() const
{
    // Fractions are dropped: 101 pixels at half size give 50.
    return m_picture ? QSize(Trunc(m_picture->Width() * m_zoom), Trunc(m_picture->Height() * m_zoom)) : QSize(0, 0);
}

void TPreviewPictureFrame::InitZoom()
{
    const QSize size = ZoomedSize();
    ScrollBox->SetPaintBoxSize(size.width(), size.height());
    if (m_picture) {
        // The larger of the two, so a small picture leaves the whole client area to be painted and
        // a large one can be scrolled.
        ScrollBox->SetClientWidth(std::max(ScrollBox->ClientWidth(), size.width()));
        ScrollBox->SetClientHeight(std::max(ScrollBox->ClientHeight(), size.height()));
    }
    ScrollBox->update();
}

void TPreviewPictureFrame::InitPicture()
{
    ScrollBox->SetScrollBarPosition(0, 0);
    InitZoom();
}

void TPreviewPictureFrame::PaintPicture()
{
    QPainter& canvas = ScrollBox->Canvas();
    canvas.fillRect(ToQRect(ScrollBox->GetCanvasClipRect()), ToQColor(m_picture ? clBtnFace : ScrollBox->Color));
    if (m_pixels.isNull())
        return;
    const TRect area = ScrollBox->GetPaintBoxClientRect();
    const QSize size = ZoomedSize();
    const TRect target = Bounds(area.Left, area.Top, size.width(), size.height());
    // Centres a picture smaller than the area: 200 in 300 pixels starts at 50. A larger one would
    // give a negative offset, and 0 keeps its top left corner reachable.
    canvas.drawImage(ToQRect(target.Moved(std::max(area.Width() - target.Width(), 0) / 2,
                                          std::max(area.Height() - target.Height(), 0) / 2)),
                     m_pixels);
}

void TPreviewPictureFrame::MouseDown(const QMouseEvent& event)
{
    // The starting point for the first move of a drag.
    m_lastPointer = event.pos();
    ScrollBox->setFocus();
}

void TPreviewPictureFrame::MouseMove(const QMouseEvent& event)
{
    ScrollBox->setCursor(m_picture ? Qt::SizeAllCursor : Qt::ArrowCursor);
    if (!m_picture || !event.buttons().testFlag(Qt::LeftButton))
        return;
    // Only the way since the last event counts. Moving 10 pixels to the right adds 10 to the
    // scroll position, or takes off 10 when inverted, which makes the picture follow the pointer.
    const QPoint way = event.pos() - std::exchange(m_lastPointer, event.pos());
    ScrollBox->SetScrollBarPosition(ScrollBox->HorzScrollBar->GetPosition() + (ScrollXInvert ? -way.x() : way.x()),
                                    ScrollBox->VertScrollBar->GetPosition() + (ScrollYInvert ? -way.y() : way.y()));
}

void TPreviewPictureFrame::TurnWheel(int angle)
{
    constexpr int Notch = QWheelEvent::DefaultDeltasPerStep;
    // Fine wheels send parts of a notch, which add up here. 50 and then 80 make one notch of 120
    // and leave 10; the remainder keeps its sign when turning the other way.
    m_wheelAngle += angle;
    const int notches = m_wheelAngle / Notch;
    m_wheelAngle %= Notch;
    if (notches == 0)
        return;
    // The first notch only starts the clock. With notches at 0, 30 and 60 milliseconds, the one at
    // 30 is dropped and the one at 60 zooms a single step and ends the series.
    if (!m_lastWheelTicks) {
        m_lastWheelTicks = GetTickCount();
    } else if (GetTickCount() - *m_lastWheelTicks > WheelDelay) {
        // Going through the action respects the limits, as a disabled one does not trigger.
        m_lastWheelTicks.reset();
        (notches < 0 ? ZoomInAction : ZoomOutAction)->trigger();
    }
}

TPreviewWindowPictureFrame::TPreviewWindowPictureFrame(QWidget* parent)
    : TPreviewPictureFrame(parent),
      ExitAction(ToolBar->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), _sCloseWindow))
{
    // Sets the button apart from the zoom actions. Closing is left to whoever connects to
    // ExitAction.
    ToolBar->insertSeparator(ExitAction);
}

}  // namespace Lumora
