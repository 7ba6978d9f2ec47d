#include "GUI/Docking/FloatingViewForm.h"

#include "GUI/Docking/ViewManager.h"

namespace Lumora {

QString TFloatingViewForm::GetCaption() const
{
    return JoinViewCaptions(DockClients());
}

void TFloatingViewForm::UpdateCaption()
{
    setWindowTitle(GetCaption());
}

void TFloatingViewForm::UpdateCaptionAround(const QWidget& control)
{
    if (auto* form = dynamic_cast<TFloatingViewForm*>(control.window()))
        form->UpdateCaption();
}

void TFloatingViewForm::DoAddDockClient(TDockControl& client)
{
    UpdateCaption();
    Inherited::DoAddDockClient(client);
}

void TFloatingViewForm::DoRemoveDockClient(TDockControl& client)
{
    UpdateCaption();
    Inherited::DoRemoveDockClient(client);
}

void TFloatingViewForm::closeEvent(QCloseEvent* event)
{
    CatchAndReport([this] {
        while (!DockClients().empty())
            FreeView(*DockClients().back());
    });
    Inherited::closeEvent(event);
}

}  // namespace Lumora
