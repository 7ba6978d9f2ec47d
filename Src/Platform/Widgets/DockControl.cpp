/*
 * Moves controls between dock sites, floating windows and their owner, and keeps the parent
 * widget, the site's list of clients and its dock manager in step. ManualDock(), ManualFloat() and
 * DropOn() ask the present site before a control leaves it, while Dock() and Float() do the work
 * unasked. A move to another site runs through Dock(), which leaves the old site, changes the
 * parent and then enters the new one. Whether a control is shown depends on two flags: m_visible,
 * which Visible() reports, and m_concealed, which does not count as being hidden.
 */
#include "Platform/Widgets/DockControl.h"

#include "Platform/Widgets/DockDragger.h"
#include "Platform/Widgets/DockForm.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScreen>

#include <algorithm>
#include <utility>

namespace Lumora {

namespace {

// Stored layouts say which site lies in which, and everything about widgets recurses over that.
constexpr int MaxSiteNesting = 32;

TAlign NearestSide(const TRect& rect, TPoint point)
{
    // Pairs compare by distance first and by alignment second, so a tie goes to the lower TAlign:
    // 10 from both the left and the top gives alTop. A point outside has a negative distance,
    // which wins.
    const std::pair<int, TAlign> distances[] = {{point.X - rect.Left, alLeft},
                                                {point.Y - rect.Top, alTop},
                                                {rect.Right - point.X, alRight},
                                                {rect.Bottom - point.Y, alBottom}};
    return std::ranges::min(distances).second;
}

QRect OntoScreen(const TRect& bounds)
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QSize size =
        QSize(bounds.Width(), bounds.Height()).boundedTo(primary->virtualSize()).expandedTo(TDockForm::MinimumSize);
    // The window is moved by its top edge, so that is what must be within reach.
    const TRect topEdge = Bounds(bounds.Left, bounds.Top, size.width(), 1);
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (!topEdge.Intersected(ToRect(screen->geometry())).IsEmpty())
            return {ToQPoint(bounds.TopLeft()), size};
    }
    // With an area from 0 to 1920 and a window 400 wide, a left edge at 3000 becomes 1520. The
    // outer max comes last, so a window larger than the area keeps its top left corner within it.
    const TRect area = ToRect(primary->availableGeometry());
    return {QPoint(std::max(area.Left, std::min(bounds.Left, area.Right - size.width())),
                   std::max(area.Top, std::min(bounds.Top, area.Bottom - size.height()))),
            size};
}

int NestingBelow(const QObject& site)
{
    // Follows direct children only, which is where Dock() puts clients. A control without any
    // gives 0.
    int nesting = 0;
    for (const QObject* child : site.children()) {
        if (Is<TDockControl>(child))
            nesting = std::max(nesting, NestingBelow(*child) + 1);
    }
    return nesting;
}

}  // namespace

TDockControl::TDockControl(QWidget* owner) : QWidget(owner), m_owner(owner) {}

TDockControl::~TDockControl()
{
    CatchAndReport([this] { LeaveSite(); });
    // The clients are child widgets that the QWidget destructor deletes later, when m_clients is
    // gone; with a null host they no longer try to leave this site.
    for (TDockControl* client : m_clients)
        client->m_host = nullptr;
}

void TDockControl::SetOwner(QWidget* owner)
{
    m_owner = owner;
    if (!parentWidget())
        MoveTo(owner);
}

void TDockControl::setVisible(bool visible)
{
    // Qt hides a widget whose parent changes, which is not the same as being closed.
    if (m_changingParent) {
        QWidget::setVisible(visible);
        return;
    }
    // The wish is stored even for a concealed client, which then counts as visible but appears
    // only once Conceal() lifts the concealment.
    const bool changed = std::exchange(m_visible, visible) != visible;
    QWidget::setVisible(visible && !m_concealed);
    if (!changed)
        return;
    CatchAndReport([this] {
        if (m_host)
            m_host->DockClientVisibilityChanged(*this);
        VisibleChanged();
    });
}

TRect TDockControl::ClientToScreen(const TRect& rect) const
{
    const QPoint origin = mapToGlobal(QPoint());
    return rect.Moved(origin.x(), origin.y());
}

void TDockControl::SetFocus()
{
    const auto takesFocus = [this](const QWidget* widget) {
        return widget && isAncestorOf(widget) && widget->isEnabled() && widget->isVisibleTo(this)
               && (widget->focusPolicy() & Qt::TabFocus);
    };
    // The last focused widget may since have been disabled or hidden, hence the same test as for
    // the others. Visibility is judged relative to this control, so the choice also works while
    // the control itself is not shown.
    QWidget* target = focusWidget();
    if (!takesFocus(target)) {
        const auto widgets = findChildren<QWidget*>();
        const auto first = std::ranges::find_if(widgets, takesFocus);
        target = focusProxy() || first == widgets.end() ? this : *first;
    }
    target->setFocus();
}

void TDockControl::Activate()
{
    activateWindow();
    SetFocus();
}

void TDockControl::Reveal()
{
    // Works outwards: the host brings this client forward, then is itself revealed in its own
    // host, up to the outermost site.
    if (m_host) {
        m_host->RevealClient(*this);
        m_host->Reveal();
    }
}

bool TDockControl::Floating() const
{
    return Is<TDockForm>(m_host);
}

bool TDockControl::ManualDock(TDockControl* site, TDockControl* dropControl, TAlign side)
{
    if (site)
        return DropOn(*site, {.Control = this, .DropOnControl = dropControl, .DropAlign = side});
    // The new window's content keeps the control's place on the screen, and the margins turn that
    // into the bounds of the window. A control that floats already stays as it is.
    const QRect content(mapToGlobal(QPoint()), UndockSize.isValid() ? UndockSize : size());
    return Floating() || ManualFloat(ToRect(content + TDockForm::Margins));
}

bool TDockControl::DropOn(TDockControl& site, const TDockDrag& drag)
{
    if (!FitsInto(site) || !MayLeaveFor(&site))
        return false;
    // The site may override DockDrop(), so true means that the drop was handed over, not that the
    // control is now a client.
    site.DockDrop(drag);
    return true;
}

bool TDockControl::ManualFloat(const TRect& screenBounds)
{
    if (!MayLeaveFor(nullptr))
        return false;
    Float(screenBounds);
    return true;
}

void TDockControl::Dock(TDockControl* site, TDockControl* dropControl, TAlign side)
{
    if (site && !FitsInto(*site))
        return;
    // Must be read before leaving, while the control still has the size that it had in its window.
    if (Floating())
        UndockSize = size();
    LeaveSite();
    MoveTo(site ? site : Owner());
    if (site) {
        // Host and list are set before the manager and the site hear of the client, so both find
        // it already docked. The concealment from MoveTo() is lifted only after the manager has
        // inserted it.
        m_host = site;
        site->m_clients.push_back(this);
        if (site->m_dockManager)
            site->m_dockManager->InsertControl(*this, side, dropControl);
        Conceal(*this, false);
        site->DoAddDockClient(*this);
    }
    DoEndDock();
}

void TDockControl::Float(const TRect& screenBounds)
{
    TDockControl* form = Floating() ? m_host : CreateFloatingDockSite();
    form->setGeometry(OntoScreen(screenBounds));
    if (form != m_host)
        Dock(form, nullptr, alClient);
}

void TDockControl::ReplaceDockedControl(TDockControl& control, TDockControl* newSite, TAlign side)
{
    // Guarded, because the docking below may delete the widget that has the focus.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    if (TDockControl* site = control.m_host) {
        // Leaving may rearrange the very site in which the place is about to be marked.
        LeaveSite();
        IDockManager* manager = site->DockManager();
        if (manager)
            manager->SetReplacingControl(&control);
        // Inserted while the other control is still docked and marked, so that its place still
        // exists. If that control is in no site, this block is skipped and only the docking into
        // newSite happens.
        Dock(site, nullptr, alNone);
        if (manager)
            manager->SetReplacingControl(nullptr);
    }
    control.Dock(newSite, nullptr, side);
    // A widget loses the focus when it moves to another parent.
    if (focus && focus->isVisible())
        focus->setFocus();
}

void TDockControl::BeginDrag(QPoint screenPoint)
{
    TDockDragger::Start(*this, screenPoint);
}

int TDockControl::VisibleDockClientCount() const
{
    return int(std::ranges::count_if(m_clients, &TDockControl::Visible));
}

TDockControl* TDockControl::ClientAt(TPoint point) const
{
    // Searches from the last docked to the first. It asks isHidden() rather than Visible(), which
    // would also accept a concealed client.
    const auto found = std::find_if(m_clients.rbegin(), m_clients.rend(), [point](const TDockControl* client) {
        return !client->isHidden() && client->BoundsRect().Contains(point);
    });
    return found == m_clients.rend() ? nullptr : *found;
}

TDockControl* TDockControl::FindDockableControl(const QString& name) const
{
    return dynamic_cast<TDockControl*>(findChild<QWidget*>(name, Qt::FindDirectChildrenOnly));
}

bool TDockControl::CanDock(const TDockControl& control) const
{
    return DockSite && control.FitsInto(*this);
}

bool TDockControl::DockOver(TDockDrag& drag)
{
    // An override can fill in DockRect before calling this, and its choice then stands. Otherwise
    // DragPos must be set, since value() throws without it. The side is found in the site's
    // coordinates, but DockRect is in those of the screen.
    if (drag.DockRect.IsEmpty()) {
        const TPoint point = ScreenToClient(drag.DragPos.value());
        const TRect area = drag.DropOnControl ? drag.DropOnControl->BoundsRect() : ToRect(rect());
        drag.DropAlign = NearestSide(area, point);
        drag.DockRect = m_dockManager ? m_dockManager->PositionDockRect(drag.DropOnControl, drag.DropAlign)
                                      : ClientToScreen(ToRect(rect()));
    }
    return !OnDockOver || OnDockOver(drag);
}

void TDockControl::DockDrop(const TDockDrag& drag)
{
    drag.Control->Dock(this, drag.DropOnControl, drag.DropAlign);
}

bool TDockControl::DoUnDock(TDockControl*, TDockControl&)
{
    return true;
}

void TDockControl::DoAddDockClient(TDockControl&)
{
    RealignClients(false);
}

void TDockControl::DoRemoveDockClient(TDockControl&)
{
    RealignClients(false);
}

void TDockControl::DockClientVisibilityChanged(TDockControl& client)
{
    if (m_dockManager)
        m_dockManager->ControlVisibilityChanged(client, client.Visible());
    RealignClients(false);
}

void TDockControl::RevealClient(TDockControl&) {}

TDockControl* TDockControl::CreateFloatingDockSite()
{
    return new TDockForm(Owner());
}

void TDockControl::RealignClients(bool force)
{
    // UseDockManager affects only the layout here; the manager is told of clients that come and go
    // even while the flag is off.
    if (m_dockManager && UseDockManager) {
        m_dockManager->ResetBounds(force);
        return;
    }
    for (TDockControl* client : m_clients)
        client->setGeometry(contentsRect());
}

void TDockControl::Conceal(TDockControl& client, bool concealed)
{
    // Calls the function of QWidget directly, so that m_visible stays untouched and the host is
    // not told of a change.
    client.m_concealed = concealed;
    client.QWidget::setVisible(client.m_visible && !concealed);
}

void TDockControl::LeaveSite()
{
    // The host is cleared first, so a second call does nothing. The parent widget remains the site
    // until MoveTo() changes it.
    TDockControl* site = std::exchange(m_host, nullptr);
    if (!site)
        return;
    Conceal(*this, true);
    std::erase(site->m_clients, this);
    if (site->m_dockManager)
        site->m_dockManager->RemoveControl(*this);
    site->DoRemoveDockClient(*this);
}

void TDockControl::resizeEvent(QResizeEvent*)
{
    CatchAndReport([this] { RealignClients(false); });
}

void TDockControl::mousePressEvent(QMouseEvent* event)
{
    // A press that a child has passed on was not meant for this control.
    if (DragMode == dmAutomatic && event->button() == Qt::LeftButton && !childAt(event->position().toPoint()))
        BeginDrag(event->globalPosition().toPoint());
    else
        event->ignore();
}

bool TDockControl::MayLeaveFor(TDockControl* target)
{
    return !m_host || m_host->DoUnDock(target, *this);
}

bool TDockControl::FitsInto(const TDockControl& site) const
{
    // Adds the levels inside the control to those around it: one with a single level of clients,
    // dropped on a site in a floating window, gives 1 + 2 = 3. Meeting the control itself on the
    // way out means that the site lies inside it, and docking would close a loop.
    int nesting = NestingBelow(*this);
    for (const QWidget* outer = &site; outer; outer = outer->parentWidget()) {
        if (outer == this || (Is<TDockControl>(outer) && ++nesting > MaxSiteNesting))
            return false;
    }
    return true;
}

void TDockControl::MoveTo(QWidget* parent)
{
    Conceal(*this, true);
    const QScopedValueRollback changing(m_changingParent, true);
    setParent(parent);
    // Hidden explicitly, since Qt would otherwise show a child together with its new parent.
    QWidget::setVisible(false);
}

}  // namespace Lumora
