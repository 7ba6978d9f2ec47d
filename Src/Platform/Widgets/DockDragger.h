#pragma once

#include "Platform/Widgets/DockControl.h"

#include <QPointer>

class QKeyEvent;

namespace Lumora {

/// Follows the pointer from the press on a control to its drop, and shows where the control would go. Ctrl keeps it
/// from docking, Esc ends the drag, and a drop that the site refuses changes nothing.
class TDockDragger final : public QObject {
public:
    /// How far the pointer moves before a press becomes a drag.
    static constexpr int Threshold = 10;

    /// The dragger deletes itself when the drag is over.
    static void Start(TDockControl& control, QPoint screenPoint);
    ~TDockDragger() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TDockDragger(TDockControl& control, QPoint screenPoint);

    bool Handle(QEvent& event);
    void HandleKey(const QKeyEvent& event);
    void MoveTo(QPoint screenPoint, bool mayDock);
    TDockControl* SiteAt(QPoint screenPoint) const;
    QWidget* WindowAt(QPoint screenPoint) const;
    void SetSite(TDockControl* site);
    void ShowPreview();
    void Drop();
    void End();

    TDockControl& m_control;
    QPoint m_start;
    /// The window it floats in, or would float in, when the drag starts.
    QRect m_startBounds;
    bool m_dragging = false;
    TDockDrag m_drag;
    TGuardedPtr<TDockControl> m_site;
    std::unique_ptr<QWidget> m_outline;
    QPointer<QWidget> m_shade;
};

}  // namespace Lumora
