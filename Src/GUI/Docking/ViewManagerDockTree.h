#pragma once

#include "GUI/Docking/ZoneTree.h"

#include <QPointer>
#include <QWidget>

class QHelpEvent;

namespace Lumora {

class TDockControl;

/// A zone tree on the screen: it paints the caption bars of a dock site, and answers the mouse on them and on the
/// splitters.
class TViewManagerDockTree : public QObject, private IZoneSite, public TZoneTree {
public:
    /// The dock controls that are children of the site already are docked side by side.
    explicit TViewManagerDockTree(TDockControl& site);

    virtual void PaintSite(QPainter& painter);
    virtual void PaintDockFrame(QPainter& painter, const TDockControl& control, const TRect& bar);

    /// @name Dragging a splitter; the zones change when it is let go
    /// @{
    TDockZone* SizingZone() const { return m_sizingZone; }
    void SplitterMouseDown(TDockZone& zone, TPoint point);
    void SplitterMouseMove(TPoint point);
    void SplitterMouseUp();
    /// @}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TRect SiteRect() const override;
    TRect SiteToScreen(const TRect& rect) const override;
    void InvalidateSite() override;
    QStringList HiddenClientNames() const override;
    IDockClient* FindControl(const QString& name) const override;
    void DockControl(IDockClient& control, bool hide) override;

    /// These tell whether the event is used up.
    bool WindowProc(QEvent& event);
    bool MouseDown(const QMouseEvent& event);
    bool MouseUp(const QMouseEvent& event);
    bool ShowHint(const QHelpEvent& event);
    void UpdateCursor(TPoint point);
    void DrawSizeSplitter();

    TDockControl& m_control;
    TGuardedPtr<TDockZone> m_sizingZone;
    int m_splitterPos = 0;
    QPointer<QWidget> m_splitterLine;
    /// The control whose close button is being pressed.
    TGuardedPtr<TDockControl> m_closing;
};

}  // namespace Lumora
