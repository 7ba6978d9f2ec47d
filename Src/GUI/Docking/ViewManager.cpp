/*
 * Runs the site in which views are docked: it lists them, decides where a dragged control may
 * land, and frees views that have been closed. DockOver asks AcceptsDrag for the target and
 * preview, and DockDrop carries out the result. Work that would disturb a docking operation in
 * progress is posted as a message and arrives later through customEvent and HandleMessage.
 * FreeView is the common end of a view, reached from those messages, from Dissolve and from the
 * clearing methods.
 */
#include "GUI/Docking/ViewManager.h"

#include "GUI/Docking/SubView.h"

#include <QCoreApplication>
#include <QResizeEvent>

#include <algorithm>
#include <ranges>

namespace Lumora {

namespace {

/// Knows when its view is gone, whose address a new view may have by then.
class TViewMessage final : public TWindowMessage {
public:
    const TGuardedPtr<TView> View;

    TViewMessage(Cardinal msg, TView& view) : TWindowMessage(msg, qintptr(&view)), View(&view) {}
};

template <typename Predicate>
TView* FindIn(const TViewList& views, Predicate matches)
{
    const auto found = std::ranges::find_if(views, matches);
    return found == views.end() ? nullptr : *found;
}

}  // namespace

TViewManager::TViewManager(QWidget* owner) : TDockControl(owner)
{
    DockSite = true;
    SetDockManager(std::make_unique<TViewManagerDockTree>(*this));
}

void TViewManager::SetAllowDocking(bool allow)
{
    m_allowDocking = allow;
    DockTree().SetAllowDocking(allow);
    for (TView* view : Views)
        view->SetAllowDocking(allow);
}

void TViewManager::SetAlign(TAlign align)
{
    // Captions lie on top except when the manager is aligned to the top or bottom.
    DockTree().CaptionsOnTop = align != alTop && align != alBottom;
    DockTree().UpdateAll();
}

TView* TViewManager::FindView(const QString& className, const QString& name) const
{
    return FindIn(Views,
                  [&](const TView* view) { return view->ClassType()->HasName(className) && view->Name() == name; });
}

TView* TViewManager::FindViewClass(const QString& className) const
{
    return FindIn(Views, [&](const TView* view) { return view->ClassType()->HasName(className); });
}

TView* TViewManager::FindViewClass(const TClass* viewClass) const
{
    return FindIn(Views, [&](const TView* view) { return view->InheritsFrom(viewClass); });
}

void TViewManager::FillViews(QWidget& control, bool recursive)
{
    // findChildren returns a list of its own, which stays intact if adding a view changes the
    // children. Views found are not searched further, and separate windows are skipped.
    for (QWidget* child : control.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* view = dynamic_cast<TView*>(child))
            Views.Add(view);
        else if (recursive && !child->isWindow())
            FillViews(*child, true);
    }
}

void TViewManager::ClearViews()
{
    // Freeing a container also frees the views in it, nested containers included, so later guarded
    // pointers in this snapshot may be null.
    for (const auto& container : Containers()) {
        if (container)
            FreeView(*container);
    }
    // Ends because FreeView takes each view off the list.
    while (Views.Count() > 0)
        FreeView(*Views.Last());
    DockTree().Clear();
}

void TViewManager::ClearOwnViews()
{
    const auto containers = Containers();
    for (const auto& container : containers | std::views::reverse) {
        if (container) {
            // FreeView would take the contents along, so the container's views are floated out
            // first and survive it.
            container->FloatClients();
            FreeView(*container);
        }
    }
}

void TViewManager::Clear()
{
    ClearViews();
    // Comes last, since freeing the views posts new requests.
    KillPendingMessages();
}

void TViewManager::UpdateClients()
{
    DockTree().Resize();
    // Works on a guarded copy, as a resize handler may free views or change the list.
    for (const auto& view : std::vector<TGuardedPtr<TView>>(Views.begin(), Views.end())) {
        if (view) {
            // Old and new size are equal: the event makes a view lay out its contents again
            // without changing its extents.
            QResizeEvent resized(view->size(), view->size());
            QCoreApplication::sendEvent(view, &resized);
        }
    }
}

void TViewManager::DoDeleteView(TView* view)
{
    if (OnDeleteView)
        OnDeleteView(this, view);
}

void TViewManager::DoDeletedView()
{
    if (OnDeletedView)
        OnDeletedView(this);
}

void TViewManager::PostDestroySubView(TSubView& container)
{
    QCoreApplication::postEvent(this, new TViewMessage(WM_DESTROYSUBVIEW, container));
}

void TViewManager::PostDestroyView(TView& view)
{
    QCoreApplication::postEvent(this, new TViewMessage(WM_DESTROYVIEW, view));
}

// Docking and undocking call this while the layout is still changing, so the update waits for the
// event loop; HandleMessage merges repeated requests.
void TViewManager::PostUpdateClients()
{
    PostMessage(this, WM_UPDATECLIENTS);
}

void TViewManager::KillPendingMessages()
{
    RemovePostedMessages(this, WM_DESTROYSUBVIEW, WM_UPDATECLIENTS);
}

TDockControl* TViewManager::FindDockableControl(const QString& name) const
{
    TView* listed = FindIn(Views, [&](const TView* view) { return view->Name() == name; });
    return listed ? listed : Inherited::FindDockableControl(name);
}

bool TViewManager::DockOver(TDockDrag& drag)
{
    // Reset on every move, because AcceptsDrag may have cleared it at the previous position.
    AllowUndock = true;
    if (m_allowDocking && AcceptsDrag(drag) && Inherited::DockOver(drag))
        return true;
    drag.DockRect = {};
    return false;
}

void TViewManager::DockDrop(const TDockDrag& drag)
{
    const auto* target = dynamic_cast<TView*>(drag.DropOnControl);
    const bool viewOnView = Is<TView>(drag.Control) && target && target != drag.Control;
    // For a view dropped on another view the side is worked out anew from the position; alNone
    // means that the drag's own DropAlign is used below.
    const TAlign side = viewOnView && drag.DragPos ? target->DropSide(drag) : alNone;
    // A drop on the centre docks into the target view itself, any other beside it in this site.
    if (side == alClient)
        drag.Control->ManualDock(drag.DropOnControl, nullptr, alClient);
    else
        drag.Control->Dock(this, drag.DropOnControl, side == alNone ? drag.DropAlign : side);
    PostUpdateClients();
}

bool TViewManager::DoUnDock(TDockControl*, TDockControl&)
{
    return m_allowDocking;
}

void TViewManager::DoAddDockClient(TDockControl&)
{
    PostUpdateClients();
}

void TViewManager::DoRemoveDockClient(TDockControl&)
{
    PostUpdateClients();
}

void TViewManager::DockClientVisibilityChanged(TDockControl& client)
{
    Inherited::DockClientVisibilityChanged(client);
    PostUpdateClients();
}

void TViewManager::customEvent(QEvent* event)
{
    // Qt does not support exceptions passing through its event loop, so they are caught and
    // reported here.
    if (const TWindowMessage* message = TWindowMessage::From(event))
        CatchAndReport([&] { HandleMessage(*message); });
}

bool TViewManager::AcceptsDrag(TDockDrag& drag)
{
    const TPoint point = ScreenToClient(drag.DragPos.value());
    const auto* target = dynamic_cast<TView*>(ClientAt(point));
    drag.DropOnControl = static_cast<TDockControl*>(DockTree().HitTest(point));
    if (!target || !Is<TView>(drag.Control)) {
        // A drag begins on the control's own caption bar; letting go there is a slip.
        return drag.DropOnControl != drag.Control;
    }

    const auto [align, rect] = target->ComputeDockingRect(target->ScreenToClient(*drag.DragPos));
    const auto* container = dynamic_cast<const TSubView*>(target);
    // A view dragged to the centre of the container that already holds it would end where it
    // began, so the drop is refused.
    if (align == alClient && container && container->GetDockSiteControl() == drag.Control->HostDockSite())
        AllowUndock = false;
    drag.DropAlign = align;
    if (target != drag.Control) {
        drag.DockRect = rect;
        return AllowUndock && align != alNone;
    }
    // It cannot lie beside itself, so it goes to that side of the whole site.
    drag.DockRect = DockTree().PositionDockRect(nullptr, align);
    // Over the view itself the centre is no move at all; only its sides count.
    return align != alClient && align != alNone;
}

void TViewManager::HandleMessage(const TWindowMessage& message)
{
    if (message.Msg == WM_UPDATECLIENTS) {
        // Five waiting requests lead to one update. They are removed before UpdateClients runs, so
        // a request posted during it is kept.
        RemovePostedMessages(this, WM_UPDATECLIENTS, WM_UPDATECLIENTS);
        UpdateClients();
        return;
    }

    const auto* guarded = dynamic_cast<const TViewMessage*>(&message);
    // The address is only compared with listed views, not followed, so a view that has been freed
    // or taken off the list is ignored.
    TView* view = FindIn(Views, [&](const TView* listed) { return qintptr(listed) == message.WParam; });
    if (!view || (guarded && !guarded->View))
        return;
    if (message.Msg == WM_DESTROYVIEW)
        FreeView(*view);
    else if (auto* container = dynamic_cast<TSubView*>(view); container && message.Msg == WM_DESTROYSUBVIEW)
        Dissolve(*container);
}

void TViewManager::Dissolve(TSubView& container)
{
    const int count = container.GetViewCount();
    if (count > 1) {
        // It stays, and so must be able to ask again.
        container.SetDontDeleteSelf(container.GetDontDeleteSelf());
        Assert(false, qUtf8Printable(Format("ViewCount <> 1 (%d)", count)));
    }
    // Without a place of its own the container has been closed, and takes its view along.
    if (count == 1 && container.HostDockSite() && container.Visible()) {
        // The container is freed below, so it must not ask for that itself when its last view
        // moves out.
        container.SetDontDeleteSelf(true);
        container.GetView(0)->ReplaceDockedControl(container, nullptr, alNone);
    }
    // Also reached by an empty container and by a closed one, whose remaining view is freed with
    // it.
    FreeView(container);
}

// A snapshot in list order, guarded because callers free containers while going through it.
std::vector<TGuardedPtr<TSubView>> TViewManager::Containers() const
{
    std::vector<TGuardedPtr<TSubView>> containers;
    for (TView* view : Views) {
        if (auto* container = dynamic_cast<TSubView*>(view))
            containers.emplace_back(container);
    }
    return containers;
}

void FreeView(TDockControl& control)
{
    // Takes ownership at once, so the control is deleted even if a step below throws.
    const std::unique_ptr<TDockControl> doomed(&control);
    if (auto* container = dynamic_cast<TSubView*>(&control))
        container->FreeViews();
    // Taken off the list while the object is still whole; in the destructor of TView the parts of
    // a descendant would be gone before the handlers saw it.
    if (auto* view = dynamic_cast<TView*>(&control); view && view->ViewManager)
        view->ViewManager->Views.Remove(view);
}

}  // namespace Lumora
