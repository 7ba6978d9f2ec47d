#pragma once

#include "Chore/Core/CustomPaintBox.h"
#include "Platform/Graphics/Canvas.h"

#include <QPixmap>

#include <optional>

namespace Lumora {

/// A control that is painted by its OnPaint handler, on Canvas().
class TWinPaintBox : public TCustomPaintBox {
    LUMORA_CLASS(TWinPaintBox, TCustomPaintBox)
public:
    /// Paints through a bitmap of its own. Qt keeps the window from flickering either way.
    bool DoubleBuffered = false;
    TNotifyEvent OnPaint;

    explicit TWinPaintBox(QWidget* parent = nullptr);

    /// Whether that bitmap is kept from one paint to the next.
    bool KeepDoubleBuffer() const { return m_keepDoubleBuffer; }
    void SetKeepDoubleBuffer(bool keep);

    /// Asks for a repaint of the part that lies in the client area.
    void InvalidateRect(const TRect& rect);

    /// A canvas of the client size to prepare a picture on. It lives until each call is matched by a release, or
    /// until a resize.
    virtual TCanvas& GetMemCanvas();
    /// Shows that part of the memory canvas. False when none is held.
    virtual bool ReleaseMemCanvas(const TRect& rect);
    virtual bool ReleaseMemCanvas();

protected:
    /// Fires OnPaint.
    void Paint() override;
    void Resize() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintOn(QPaintDevice& device, const QRect& area);
    void DropMemCanvas();

    bool m_keepDoubleBuffer = true;
    QPixmap m_doubleBuffer;
    QImage m_memBitmap;
    std::optional<TCanvas> m_memCanvas;
    int m_memCanvasCount = 0;
    /// What the paint under way copies from the memory bitmap.
    QRect m_releasedArea;
};

}  // namespace Lumora
