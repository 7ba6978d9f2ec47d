/*
 * Gives a dockable tool window its behaviour: where a drop on it lands, how it floats, which of
 * its extents adapt and when it is closed. During a drag, DockOver turns the pointer position into
 * a side and a preview rectangle; DockDrop then docks the newcomer beside this view or lets
 * JoinAsTabs wrap both in a tab container. Tabs of one container answer with the container's size
 * modes. Hiding or undocking a view does not free it on the spot: a request is posted to
 * ViewManager, so the object outlives the call that closed it.
 */
#include "GUI/Docking/View.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "GUI/Docking/DockPageControl.h"
#include "GUI/Docking/FloatingViewForm.h"
#include "GUI/Docking/PageControlJoinView.h"
#include "GUI/Docking/ViewManager.h"
#include "Platform/Runtime/Text.h"

#include <QApplication>
#include <QMenu>

#include <utility>

namespace Lumora {

namespace {

constexpr TResourceString _sDocking{"Docking"};
constexpr TResourceString _sResizeWidth{"Breite automatisch anpassen"};
constexpr TResourceString _sResizeHeight{"Höhe automatisch anpassen"};

constexpr QSize DefaultSize(288, 208);
// Upper limit for a size read from a stream, 16383 for each extent.
constexpr QSize MaxStoredSize(0x3FFF, 0x3FFF);

// Climbs the parent chain until it meets a view; a null widget, and so the end of the chain, gives
// false.
bool LiesInView(const QWidget* widget)
{
    return widget && (Is<TView>(widget) || LiesInView(widget->parentWidget()));
}

}  // namespace

TView::TView(QWidget* owner)
    : TDockControl(owner), ViewActionListPopupMenu(new QMenu(this)),
      ResizeWidthAction(new QAction(_sResizeWidth, this)), ResizeHeightAction(new QAction(_sResizeHeight, this))
{
    resize(DefaultSize);
    UndockSize = DefaultSize;
    DragMode = dmAutomatic;
    // Keeps the resize cursors of the splitters and window borders around it from being inherited.
    setCursor(Qt::ArrowCursor);

    QMenu* docking = ViewActionListPopupMenu->addMenu(_sDocking);
    InitSizeModeAction(*docking, *ResizeWidthAction, vsmWidth);
    InitSizeModeAction(*docking, *ResizeHeightAction, vsmHeight);
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this,
                           [this](QWidget*, QWidget* focus) { CatchAndReport([&] { FocusChanged(focus); }); });
}

TView::~TView()
{
    // Qt would drop this connection only in the QObject destructor. Leaving the site can move the
    // focus, and FocusChanged must not run on a view that is already being taken apart.
    disconnect(m_focusWatch);
    // Each step is caught on its own: an exception that left the destructor would end the program,
    // and a failed LeaveSite must not keep the view in the manager's list.
    CatchAndReport([this] { LeaveSite(); });
    if (ViewManager)
        CatchAndReport([this] { ViewManager->Views.Remove(this); });
}

void TView::SetAllowDocking(bool allow)
{
    m_allowDocking = allow;
    DragMode = allow ? dmAutomatic : dmManual;
    if (auto* form = dynamic_cast<TFloatingViewForm*>(HostDockSite()))
        form->AllowDocking = allow;
}

TViewSizeModes TView::GetSizeModes() const
{
    const TView* container = TabContainer();
    return container ? container->GetSizeModes() : m_sizeModes;
}

void TView::SetSizeModes(TViewSizeModes modes)
{
    // The difference holds the modes that were on and now are not: going from width and height to
    // height alone gives width.
    const TViewSizeModes switchedOff = std::exchange(m_sizeModes, modes) - modes;
    if (TView* container = TabContainer()) {
        // The container passes the change on to its own site. The loop then copies the modes into
        // each tab, so a view that later leaves the tabs still has them.
        container->SetSizeModes(modes);
        for (TDockControl* tab : HostDockSite()->DockClients()) {
            if (auto* view = dynamic_cast<TView*>(tab))
                view->m_sizeModes = modes;
        }
    } else if (auto* tree = dynamic_cast<TZoneTree*>(HostDockSite() ? HostDockSite()->DockManager() : nullptr)) {
        tree->KeepExtents(*this, switchedOff);
        tree->UpdateProportions();
    }
}

bool TView::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    return Succeeds([&] {
        stream.WriteBool(Visible());
        stream.WriteBool(Floating());
        // A floating view stores the bounds of its window, since its own are relative to that
        // window.
        stream.WriteTRect(Floating() ? HostDockSite()->BoundsRect() : BoundsRect());
        stream.WriteBool(m_allowDocking);
        stream.WriteByte(m_sizeModes.Bits());
    });
}

// Reads the fields in the order in which SaveToQBFStream wrote them. The docking flag is set
// directly, without SetAllowDocking and its effect on a floating form.
bool TView::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    return Succeeds([&] {
        if (const bool visible = stream.ReadBool(); visible != Visible())
            setVisible(visible);
        const bool floating = stream.ReadBool();
        const TRect bounds = stream.ReadTRect();
        if (floating) {
            Float(bounds);
        } else {
            // Forces a stored size into range: a width of -5 becomes 0, and one of 20000 becomes
            // 16383.
            UndockSize = QSize(bounds.Width(), bounds.Height()).expandedTo({0, 0}).boundedTo(MaxStoredSize);
            resize(UndockSize);
        }
        m_allowDocking = stream.ReadBool();
        m_sizeModes = TViewSizeModes::FromBits(stream.ReadByte()) & AllViewSizeModes;
    });
}

TView::TDockingRect TView::ComputeDockingRect(TPoint point) const
{
    const TRect client = ToRect(rect());
    if (!client.Contains(point))
        return {};
    // At 288 by 208 a fifth is 57 by 41, so the centre runs from (57, 41) to (228, 164). Left and
    // right are tested first and therefore own the corners: (30, 10) means left, while (100, 10)
    // means top.
    const TRect centre{width() / 5, height() / 5, width() / 5 * 4, height() / 5 * 4};
    const TAlign align = point.X < centre.Left      ? alLeft
                         : point.X >= centre.Right  ? alRight
                         : point.Y < centre.Top     ? alTop
                         : point.Y >= centre.Bottom ? alBottom
                                                    : alClient;
    return {align, ClientToScreen(align == alClient ? centre : HalfAtSide(client, align))};
}

TAlign TView::DropSide(const TDockDrag& drag) const
{
    return drag.DragPos ? ComputeDockingRect(ScreenToClient(*drag.DragPos)).Align : drag.DropAlign;
}

void TView::Dock(TDockControl* site, TDockControl* dropControl, TAlign side)
{
    Inherited::Dock(site, dropControl, side);
    // Docking to no site closes the view. The request is posted because the caller may still be
    // using the object.
    if (!site && ViewManager)
        ViewManager->PostDestroyView(*this);
}

bool TView::DockOver(TDockDrag& drag)
{
    // A drag without a position throws here, so callers must set DragPos first.
    const auto [align, rect] = ComputeDockingRect(ScreenToClient(drag.DragPos.value()));
    // A floating view takes a drop only on its centre, a docked one on its sides too. Controls
    // outside any view are refused, as are those already docked in this one.
    const bool accept = m_allowDocking && LiesInView(drag.Control) && drag.Control->HostDockSite() != this
                        && (Floating() ? align == alClient : align != alNone);
    drag.DropAlign = align;
    drag.DockRect = accept ? rect : TRect();
    return accept && Inherited::DockOver(drag);
}

void TView::DoEnter()
{
    if (OnEnter)
        OnEnter(this);
}

void TView::DoExit()
{
    if (OnExit)
        OnExit(this);
}

void TView::DockDrop(const TDockDrag& drag)
{
    if (drag.DropOnControl) {
        Inherited::DockDrop(drag);
        return;
    }
    auto* dropped = dynamic_cast<TView*>(drag.Control);
    if (!dropped || dropped == this)
        return;
    // Posted, so the manager lays out its clients after the drop below has finished.
    if (ViewManager)
        ViewManager->PostUpdateClients();

    const TAlign side = drag.DropAlign == alClient ? alClient : DropSide(drag);
    // Inside tabs or another container the newcomer goes into the same site, next to this view, so
    // no second container is nested there.
    if (Is<TDockPageControl>(HostDockSite()) || Is<TSubView>(HostDockSite()))
        dropped->ManualDock(HostDockSite(), this, side);
    else if (side == alClient && ViewManager)
        JoinAsTabs(*dropped);
}

bool TView::DoUnDock(TDockControl*, TDockControl&)
{
    return m_allowDocking;
}

void TView::DoRemoveDockClient(TDockControl& client)
{
    // Tested before the base class runs, while the leaving client still counts: 1 means that it is
    // the last.
    if (DockClientCount() == 1)
        UseDockManager = false;
    Inherited::DoRemoveDockClient(client);
}

void TView::DoEndDock()
{
    // A view is a dock site of its own only while it floats; once docked, drops are left to its
    // host.
    DockSite = Floating();
    if (auto* form = dynamic_cast<TFloatingViewForm*>(HostDockSite()))
        form->AllowDocking = m_allowDocking;
}

void TView::VisibleChanged()
{
    if (!Visible() && ViewManager)
        ViewManager->PostDestroyView(*this);
}

TDockControl* TView::CreateFloatingDockSite()
{
    return new TFloatingViewForm(Owner());
}

void TView::InitSizeModeAction(QMenu& menu, QAction& action, TViewSizeMode mode)
{
    action.setCheckable(true);
    action.setChecked(m_sizeModes.Contains(mode));
    addAction(&action);
    menu.addAction(&action);
    // The modes can change through the container or another tab, so the check mark is refreshed
    // each time the menu opens.
    connect(ViewActionListPopupMenu, &QMenu::aboutToShow, this,
            [this, &action, mode] { action.setChecked(GetSizeModes().Contains(mode)); });
    // Qt emits triggered only when the action is activated, not on setChecked, so the refresh
    // above does not write the modes back.
    connect(&action, &QAction::triggered, this, [this, mode](bool checked) {
        TViewSizeModes modes = GetSizeModes();
        modes.Set(mode, checked);
        CatchAndReport([&] { SetSizeModes(modes); });
    });
}

void TView::FocusChanged(const QWidget* focus)
{
    // Switching to another program and back neither leaves nor enters.
    if (!focus)
        return;
    const bool inside = isAncestorOf(focus);
    // Only a change of state fires an event: moving the focus between two controls inside the view
    // stays silent.
    if (std::exchange(m_entered, inside) != inside)
        inside ? DoEnter() : DoExit();
}

void TView::JoinAsTabs(TView& other)
{
    auto* container = new TPageControlJoinView(ViewManager);
    container->setObjectName(UniqueViewName());
    // Listing the container sets its ViewManager, on which its later docking and closing depend.
    ViewManager->Views.Add(container);
    // The container is about to take over this view's place, so a view without a site first needs
    // the container docked in the manager.
    if (!HostDockSite())
        container->Dock(ViewManager, nullptr, alNone);
    container->UndockSize = UndockSize;
    container->ReplaceDockedControl(*this, container->PageControl, alClient);
    other.ManualDock(container->PageControl, nullptr, alClient);
    container->PageControl->DissolveIfSpent();
}

TView* TView::TabContainer() const
{
    const auto* tabs = dynamic_cast<TDockPageControl*>(HostDockSite());
    return tabs ? tabs->GetView() : nullptr;
}

QString JoinViewCaptions(const std::vector<TDockControl*>& controls)
{
    QStringList captions;
    for (const TDockControl* control : controls) {
        // Controls that are not views are skipped and leave no empty entry between the commas.
        if (const auto* view = dynamic_cast<const TView*>(control))
            captions << view->Caption_();
    }
    return captions.join(", ");
}

}  // namespace Lumora
