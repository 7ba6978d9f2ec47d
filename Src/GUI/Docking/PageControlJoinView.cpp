#include "GUI/Docking/PageControlJoinView.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "GUI/Docking/ViewManager.h"
#include "Platform/Widgets/MessageBoxes.h"

namespace Lumora {

TPageControlJoinView::TPageControlJoinView(QWidget* owner) : TSubView(owner), PageControl(new TDockPageControl(this))
{
    PageControl->setGeometry(rect());
    PageControl->OnChange = [this](TObject*) { PageControlChange(); };
}

TPageControlJoinView::~TPageControlJoinView()
{
    CatchAndReport([this] { FreeViews(); });
}

TView* TPageControlJoinView::GetView(int index) const
{
    if (index >= 0 && index < GetViewCount()) {
        if (const TDockControl* client = PageControl->DockClients()[index]; !Is<TView>(client))
            ShowMessage(client->ClassName());
    }
    return Inherited::GetView(index);
}

void TPageControlJoinView::SetDontDeleteSelf(bool value)
{
    Inherited::SetDontDeleteSelf(value);
    PageControl->SuppressDissolve = value;
}

void TPageControlJoinView::SetAllowDocking(bool allow)
{
    Inherited::SetAllowDocking(allow);
    PageControl->SetAllowDocking(allow);
}

bool TPageControlJoinView::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    return Inherited::SaveToQBFStream(stream) && Succeeds([&] { stream.WriteInteger(PageControl->ActivePageIndex()); });
}

bool TPageControlJoinView::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    return Inherited::LoadFromQBFStream(stream) && Succeeds([&] { ActivePageToRestore = stream.ReadInteger(); });
}

void TPageControlJoinView::DoAfterLoad()
{
    PageControl->SetActivePageIndex(ActivePageToRestore);
    PageControlChange();
}

bool TPageControlJoinView::DockOver(TDockDrag& drag)
{
    const bool ownTab = drag.Control->HostDockSite() == PageControl;
    if (Inherited::DockOver(drag) && !(ownTab && drag.DropAlign == alClient))
        return true;
    drag.DockRect = {};
    return false;
}

void TPageControlJoinView::DockDrop(const TDockDrag& drag)
{
    const TAlign side = DropSide(drag);
    if (side == alClient)
        drag.Control->ManualDock(PageControl, nullptr, alClient);
    else if (ViewManager)
        drag.Control->ManualDock(ViewManager, this, side);
}

void TPageControlJoinView::resizeEvent(QResizeEvent* event)
{
    PageControl->setGeometry(rect());
    Inherited::resizeEvent(event);
}

void TPageControlJoinView::PageControlChange()
{
    if (auto* view = dynamic_cast<TView*>(PageControl->ActivePage()))
        view->SetFocus();
}

}  // namespace Lumora
