#include "Chore/Core/CustomPaintBox.h"

#include <QMouseEvent>

#include <utility>

namespace Lumora {

namespace {

template <typename Handler, typename Argument>
void Fire(const Handler& handler, Argument&& argument)
{
    if (handler)
        CatchAndReport([&] { handler(std::forward<Argument>(argument)); });
}

}  // namespace

TCustomPaintBox::TCustomPaintBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

QPainter& TCustomPaintBox::Canvas() const
{
    Assert(Painting(), "The canvas is there only while painting");
    return *m_canvas;
}

TRect TCustomPaintBox::GetCanvasClipRect() const
{
    return Painting() && !m_paintArea.IsEmpty() ? m_paintArea : GetClientRect();
}

void TCustomPaintBox::Resize()
{
    Fire(OnResize, this);
}

void TCustomPaintBox::WithCanvas(QPainter& painter, const TRect& area, const std::function<void()>& work)
{
    m_canvas = &painter;
    m_paintArea = area;
    CatchAndReport(work);
    m_canvas = nullptr;
}

void TCustomPaintBox::resizeEvent(QResizeEvent*)
{
    CatchAndReport([this] { Resize(); });
}

void TCustomPaintBox::enterEvent(QEnterEvent*)
{
    Fire(OnMouseEnter, this);
}

void TCustomPaintBox::leaveEvent(QEvent*)
{
    Fire(OnMouseLeave, this);
}

void TCustomPaintBox::mousePressEvent(QMouseEvent* event)
{
    m_clicking = event->button() == Qt::LeftButton;
    Fire(OnMouseDown, *event);
}

void TCustomPaintBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Fire(OnDblClick, this);
    mousePressEvent(event);
    m_clicking = false;
}

void TCustomPaintBox::mouseMoveEvent(QMouseEvent* event)
{
    Fire(OnMouseMove, *event);
}

void TCustomPaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && std::exchange(m_clicking, false) && rect().contains(event->pos()))
        Fire(OnClick, this);
    Fire(OnMouseUp, *event);
}

void TCustomPaintBox::wheelEvent(QWheelEvent* event)
{
    event->ignore();
    CatchAndReport([&] {
        const int turn = event->angleDelta().y();
        const auto& directed = turn > 0 ? OnMouseWheelUp : OnMouseWheelDown;
        event->setAccepted((OnMouseWheel && OnMouseWheel(*event)) || (turn != 0 && directed && directed(*event)));
    });
}

void TCustomPaintBox::keyPressEvent(QKeyEvent* event)
{
    // A handler accepts the keys that it wants to keep from the parent.
    event->ignore();
    Fire(OnKeyDown, *event);
    for (const QChar character : event->text())
        Fire(OnKeyPress, character);
}

void TCustomPaintBox::keyReleaseEvent(QKeyEvent* event)
{
    event->ignore();
    Fire(OnKeyUp, *event);
}

}  // namespace Lumora
