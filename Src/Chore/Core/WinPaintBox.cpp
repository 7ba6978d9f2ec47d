#include "Chore/Core/WinPaintBox.h"

#include <QPaintEvent>

namespace Lumora {

namespace {

constexpr QSize DefaultSize(105, 105);

}  // namespace

TWinPaintBox::TWinPaintBox(QWidget* parent) : TCustomPaintBox(parent)
{
    resize(DefaultSize);
}

void TWinPaintBox::SetKeepDoubleBuffer(bool keep)
{
    m_keepDoubleBuffer = keep;
    if (keep && !Painting())
        m_doubleBuffer = {};
}

void TWinPaintBox::InvalidateRect(const TRect& rect)
{
    update(ToQRect(rect.Intersected(ToRect(this->rect()))));
}

TCanvas& TWinPaintBox::GetMemCanvas()
{
    if (!m_memCanvas) {
        m_memBitmap = QImage(ClientWidth(), ClientHeight(), QImage::Format_RGB32);
        m_memBitmap.fill(Qt::white);
        m_memCanvas.emplace(m_memBitmap);
    }
    ++m_memCanvasCount;
    return *m_memCanvas;
}

bool TWinPaintBox::ReleaseMemCanvas(const TRect& rect)
{
    if (!m_memCanvas)
        return false;
    const QRect area = ToQRect(rect.Intersected(ToRect(m_memBitmap.rect())));
    if (!area.isEmpty() && Painting()) {
        Canvas().drawImage(area.topLeft(), m_memBitmap, area);
    } else if (!area.isEmpty()) {
        m_releasedArea = area;
        repaint(area);
        m_releasedArea = {};
    }
    if (--m_memCanvasCount <= 0)
        DropMemCanvas();
    return true;
}

bool TWinPaintBox::ReleaseMemCanvas()
{
    return ReleaseMemCanvas(ToRect(m_memBitmap.rect()));
}

void TWinPaintBox::DropMemCanvas()
{
    m_memCanvas.reset();
    m_memBitmap = {};
    m_memCanvasCount = 0;
}

void TWinPaintBox::Paint()
{
    if (OnPaint)
        OnPaint(this);
    if (Painting())
        Canvas().resetTransform();
}

void TWinPaintBox::Resize()
{
    m_doubleBuffer = {};
    DropMemCanvas();
    Inherited::Resize();
}

void TWinPaintBox::paintEvent(QPaintEvent* event)
{
    if (!DoubleBuffered) {
        PaintOn(*this, event->rect());
        return;
    }
    if (m_doubleBuffer.isNull()) {
        m_doubleBuffer = QPixmap(size() * devicePixelRatio());
        m_doubleBuffer.setDevicePixelRatio(devicePixelRatio());
        m_doubleBuffer.fill(ToQColor(Color));
    }
    PaintOn(m_doubleBuffer, event->rect());
    QPainter(this).drawPixmap(0, 0, m_doubleBuffer);
    if (!m_keepDoubleBuffer)
        m_doubleBuffer = {};
}

void TWinPaintBox::PaintOn(QPaintDevice& device, const QRect& area)
{
    QPainter painter(&device);
    painter.setFont(font());
    painter.setClipRect(area);
    // Qt joins a repaint with the updates that are still pending.
    if (!m_releasedArea.contains(area))
        WithCanvas(painter, ToRect(area), [this] { Paint(); });
    if (!m_releasedArea.isEmpty())
        painter.drawImage(m_releasedArea.topLeft(), m_memBitmap, m_releasedArea);
}

}  // namespace Lumora
