#pragma once

#include "Platform/Runtime/Class.h"
#include "Platform/Widgets/DockManager.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace Lumora {

class TDockControl;

enum TDragMode { dmManual, dmAutomatic };

/// A control on its way to a dock site, dragged by the user or sent by the program.
struct TDockDrag {
    TDockControl* Control = nullptr;
    /// The client of the site that it is to go beside.
    TDockControl* DropOnControl = nullptr;
    TAlign DropAlign = alNone;
    /// The pointer on the screen; nothing when the program docks.
    std::optional<TPoint> DragPos;
    /// The preview on the screen; empty for none.
    TRect DockRect;
};

/// A widget that can dock into another, and take others in as a dock site. A client is a child widget of its site.
class TDockControl : public QWidget, public TObject, public IDockClient {
    LUMORA_CLASS(TDockControl, TObject)
public:
    /// Whether a drag can end here.
    bool DockSite = false;
    /// Without a dock manager in use, every client fills the site.
    bool UseDockManager = true;
    /// With dmAutomatic the user can drag the control.
    TDragMode DragMode = dmManual;
    /// The size it takes when it begins to float.
    QSize UndockSize;
    /// May refuse a drag that the site would accept.
    std::function<bool(TDockDrag& drag)> OnDockOver;

    explicit TDockControl(QWidget* owner = nullptr);
    ~TDockControl() override;

    /// The parent of its floating window, and its own while it is in no site. At first the parent it was made with.
    QWidget* Owner() const { return m_owner; }
    void SetOwner(QWidget* owner);

    QString Name() const override { return objectName(); }
    /// False only after being hidden; not for lying behind another tab or in a hidden window.
    bool Visible() const override { return m_visible; }
    void setVisible(bool visible) override;
    TViewSizeModes GetSizeModes() const override { return {}; }
    TRect BoundsRect() const override { return ToRect(geometry()); }
    void SetBoundsRect(const TRect& bounds) override { setGeometry(ToQRect(bounds)); }
    TRect ClientToScreen(const TRect& rect) const;
    TPoint ScreenToClient(TPoint point) const { return ToPoint(mapFromGlobal(ToQPoint(point))); }

    /// Gives the focus to the widget inside that had it last, or else to the first that takes it.
    void SetFocus();
    /// Also makes its window the active one.
    void Activate();
    /// Brings its tab and its floating window to the front.
    virtual void Reveal();

    /// @name As a client
    /// @{
    TDockControl* HostDockSite() const { return m_host; }
    bool Floating() const;

    /// Drops the control on the site, which decides what comes of it; with no site it floats. False when its
    /// present site does not let it go, or the new one lies inside it.
    bool ManualDock(TDockControl* site, TDockControl* dropControl = nullptr, TAlign side = alNone);
    /// The same for the end of a drag.
    bool DropOn(TDockControl& site, const TDockDrag& drag);
    /// The bounds are those of the window. False when its present site does not let it go.
    bool ManualFloat(const TRect& screenBounds);

    /// Makes it a client of the site without asking anybody. In no site it is not shown.
    virtual void Dock(TDockControl* site, TDockControl* dropControl, TAlign side);
    /// Floats it without asking anybody. A window that would lie on no screen is moved onto one.
    void Float(const TRect& screenBounds);
    /// Takes the control's place, and docks the control into newSite.
    void ReplaceDockedControl(TDockControl& control, TDockControl* newSite, TAlign side);
    /// Starts a drag as soon as the pointer, whose left button is down, has moved far enough from there.
    void BeginDrag(QPoint screenPoint);
    /// @}

    /// @name As a site
    /// @{

    /// In the order of their docking.
    const std::vector<TDockControl*>& DockClients() const { return m_clients; }
    int DockClientCount() const { return int(m_clients.size()); }
    int VisibleDockClientCount() const;
    IDockManager* DockManager() const { return m_dockManager.get(); }
    /// The topmost visible client at the point, null when there is none.
    TDockControl* ClientAt(TPoint point) const;
    /// The control that a stored layout means by the name, null when there is none.
    virtual TDockControl* FindDockableControl(const QString& name) const;

    /// Whether a drag of the control concerns this site at all; if not, the site around it is asked.
    virtual bool CanDock(const TDockControl& control) const;
    /// Whether the drag may end at its position. Fills in where it would dock, and the preview.
    virtual bool DockOver(TDockDrag& drag);
    /// The drag has moved on, or is about to end.
    virtual void DockLeave() {}
    /// @}

protected:
    /// Handles a drop; the base docks the control as the drag says.
    virtual void DockDrop(const TDockDrag& drag);
    /// Whether the client may leave for the target, which is null for floating.
    virtual bool DoUnDock(TDockControl* newTarget, TDockControl& client);
    virtual void DoAddDockClient(TDockControl& client);
    /// The client has left the list, and may be half destroyed.
    virtual void DoRemoveDockClient(TDockControl& client);
    virtual void DockClientVisibilityChanged(TDockControl& client);
    virtual void RevealClient(TDockControl& client);
    /// After every change of its own site.
    virtual void DoEndDock() {}
    virtual void VisibleChanged() {}
    /// The window that it floats in; the owner is to be its parent.
    virtual TDockControl* CreateFloatingDockSite();

    void SetDockManager(std::unique_ptr<IDockManager> manager) { m_dockManager = std::move(manager); }
    void RealignClients(bool force);
    /// Keeps a client from being shown although it counts as visible.
    static void Conceal(TDockControl& client, bool concealed);
    void LeaveSite();

    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool MayLeaveFor(TDockControl* target);
    bool FitsInto(const TDockControl& site) const;
    void MoveTo(QWidget* parent);

    QPointer<QWidget> m_owner;
    TDockControl* m_host = nullptr;
    std::vector<TDockControl*> m_clients;
    std::unique_ptr<IDockManager> m_dockManager;
    bool m_visible = true;
    bool m_concealed = false;
    bool m_changingParent = false;
};

}  // namespace Lumora
