#include "Chore/Core/WinPaintBox32.h"

#include <QPaintEvent>
#include <QScopedValueRollback>

namespace Lumora {

namespace {

constexpr QSize DefaultSize(192, 192);

}  // namespace

TWinPaintBox32::TWinPaintBox32(QWidget* parent) : TCustomPaintBox(parent)
{
    resize(DefaultSize);
}

TBitmap32& TWinPaintBox32::Buffer()
{
    // Qt holds back the resize events of a hidden widget.
    ResizeBuffer();
    return m_buffer;
}

void TWinPaintBox32::ResizeBuffer()
{
    const int width = std::max(0, Width());
    const int height = std::max(0, Height());
    if (m_buffer.Width() == width && m_buffer.Height() == height)
        return;
    m_buffer.SetSize(width, height);
    m_buffer.Clear(clBlack32);
    InvalidateBuffer();
}

void TWinPaintBox32::FixBufferSize(QSize size)
{
    m_fixedSize = size.expandedTo({1, 1});
    ResizeBuffer();
    update();
}

TRect TWinPaintBox32::GetClientRect() const
{
    return m_fixedSize ? TRect{0, 0, m_fixedSize->width(), m_fixedSize->height()} : Inherited::GetClientRect();
}

void TWinPaintBox32::InvalidateBuffer(const TRect& rect)
{
    m_invalidBufferRect = m_invalidBufferRect.United(rect);
    m_bufferValid = false;
}

void TWinPaintBox32::InvalidateBuffer()
{
    m_invalidBufferRect = GetClientRect();
    m_bufferValid = false;
}

void TWinPaintBox32::InvalidateScreen(const TRect& rect)
{
    update(WidgetArea(rect));
}

void TWinPaintBox32::InvalidateScreen()
{
    InvalidateScreen(GetClientRect());
}

void TWinPaintBox32::Invalidate(bool screen, bool buffer)
{
    if (buffer)
        InvalidateBuffer();
    if (screen)
        InvalidateScreen();
}

void TWinPaintBox32::ValidateBuffer()
{
    m_bufferValid = true;
    m_invalidBufferRect = {};
}

void TWinPaintBox32::InvalidateScreenAndBuffer(const TRect& rect)
{
    InvalidateBuffer(rect);
    InvalidateScreen(rect);
}

void TWinPaintBox32::Flush(const TRect& rect)
{
    const QScopedValueRollback flushing(m_flushing, true);
    repaint(WidgetArea(rect));
}

void TWinPaintBox32::Paint()
{
    ResizeBuffer();
    if (!m_bufferValid && !m_flushing) {
        m_buffer.ResetClipRect();
        DoPaintBuffer();
    }
    const QRect area = ToQRect(GetCanvasClipRect().Intersected(m_buffer.BoundsRect()));
    if (!area.isEmpty())
        Canvas().drawImage(area.topLeft(), m_buffer.OpaqueView(), area);
    DoPaintGDIOverlay();
}

void TWinPaintBox32::DoPaintBuffer()
{
    if (OnPaintBuffer)
        OnPaintBuffer(this);
    m_bufferValid = true;
}

void TWinPaintBox32::DoPaintGDIOverlay()
{
    if (OnGDIOverlay)
        OnGDIOverlay(this);
}

void TWinPaintBox32::Resize()
{
    ResizeBuffer();
    Inherited::Resize();
}

void TWinPaintBox32::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setTransform(BufferToWidget());
    const QRect area = BufferToWidget().inverted().mapRect(QRectF(event->rect())).toAlignedRect();
    WithCanvas(painter, ToRect(area), [this] { Paint(); });
}

QTransform TWinPaintBox32::BufferToWidget() const
{
    if (!m_fixedSize)
        return {};
    // A fractional screen scale leaves the widget a pixel or so off; that is no reason to resample every frame.
    const qreal ratio = devicePixelRatio();
    const auto scale = [ratio](int widget, int buffer) {
        return std::abs(widget * ratio - buffer) < ratio ? 1 / ratio : qreal(widget) / buffer;
    };
    return QTransform::fromScale(scale(width(), m_fixedSize->width()), scale(height(), m_fixedSize->height()));
}

QRect TWinPaintBox32::WidgetArea(const TRect& rect) const
{
    return BufferToWidget().mapRect(QRectF(ToQRect(rect.Intersected(GetClientRect())))).toAlignedRect();
}

}  // namespace Lumora
