#include "GUI/Docking/SubView.h"

#include "GUI/Docking/FloatingViewForm.h"
#include "GUI/Docking/ViewManager.h"

namespace Lumora {

TView* TSubView::GetView(int index) const
{
    if (index >= GetViewCount())
        return nullptr;
    CheckIndex(index, GetViewCount());
    auto* view = dynamic_cast<TView*>(GetDockSiteControl()->DockClients()[index]);
    Assert(view, "Falscher DockClient");
    return view;
}

void TSubView::FloatClients()
{
    SetDontDeleteSelf(true);
    for (int i = GetViewCount() - 1; i >= 0; --i) {
        TView* view = GetView(i);
        view->Float(view->ClientToScreen(ToRect(view->rect())));
    }
    SetDontDeleteSelf(false);
}

void TSubView::FreeViews()
{
    SetDontDeleteSelf(true);
    const std::vector<TDockControl*>& clients = GetDockSiteControl()->DockClients();
    while (!clients.empty())
        FreeView(*clients.back());
}

TJoinView::TJoinView(QWidget* owner) : TSubView(owner)
{
    SetDockManager(std::make_unique<TViewManagerDockTree>(*this));
}

TJoinView::~TJoinView()
{
    CatchAndReport([this] { FreeViews(); });
}

void TJoinView::SetAllowDocking(bool allow)
{
    Inherited::SetAllowDocking(allow);
    static_cast<TZoneTree*>(DockManager())->SetAllowDocking(allow);
}

TDockControl* TJoinView::FindDockableControl(const QString& name) const
{
    return ViewManager ? ViewManager->FindDockableControl(name) : Inherited::FindDockableControl(name);
}

void TJoinView::DoAddDockClient(TDockControl&)
{
    UseDockManager = true;
    RealignClients(true);
    TFloatingViewForm::UpdateCaptionAround(*this);
}

void TJoinView::DoRemoveDockClient(TDockControl& client)
{
    Inherited::DoRemoveDockClient(client);
    TFloatingViewForm::UpdateCaptionAround(*this);
}

}  // namespace Lumora
