#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Runtime/Class.h"

#include <QWidget>

#include <functional>

namespace Lumora {

/// What the two paint boxes share: an opaque control whose background is never erased, with its input as events.
/// A descendant that overrides one of Qt's handlers calls the inherited one to have the event fired.
class TCustomPaintBox : public QWidget, public TObject {
    LUMORA_CLASS(TCustomPaintBox, TObject)
public:
    /// For whoever paints the background.
    TColor Color = clBtnFace;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnResize;
    std::function<void(QMouseEvent&)> OnMouseDown;
    std::function<void(QMouseEvent&)> OnMouseMove;
    std::function<void(QMouseEvent&)> OnMouseUp;
    std::function<void(QKeyEvent&)> OnKeyDown;
    std::function<void(QKeyEvent&)> OnKeyUp;
    std::function<void(QChar)> OnKeyPress;
    /// These answer whether they handled the turn. The last two hear only of those that the first did not.
    std::function<bool(QWheelEvent&)> OnMouseWheel;
    std::function<bool(QWheelEvent&)> OnMouseWheelUp;
    std::function<bool(QWheelEvent&)> OnMouseWheelDown;

    /// The area that is painted; its top left corner is (0, 0).
    virtual TRect GetClientRect() const { return {0, 0, width(), height()}; }
    TRect ClientRect() const { return GetClientRect(); }
    int ClientWidth() const { return GetClientRect().Width(); }
    int ClientHeight() const { return GetClientRect().Height(); }

    /// Where Paint() and the handlers that it calls draw. Throws at any other time.
    QPainter& Canvas() const;
    /// The area being painted; outside a paint, the client rectangle.
    TRect GetCanvasClipRect() const;

protected:
    explicit TCustomPaintBox(QWidget* parent);

    virtual void Paint() = 0;
    /// Fires OnResize.
    virtual void Resize();

    bool Painting() const { return m_canvas != nullptr; }
    /// Runs work with the painter as Canvas() and the area as its clip rectangle.
    void WithCanvas(QPainter& painter, const TRect& area, const std::function<void()>& work);

    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QPainter* m_canvas = nullptr;
    TRect m_paintArea;
    bool m_clicking = false;
};

}  // namespace Lumora
