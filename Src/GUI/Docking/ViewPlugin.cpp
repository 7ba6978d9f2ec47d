#include "GUI/Docking/ViewPlugin.h"

#include "Chore/Core/SlideShowConsts.h"
#include "GUI/Docking/View.h"

namespace Lumora {

TView* TViewPlugin::CreateView(QWidget* owner) const
{
    if (!ViewClass())
        return nullptr;
    std::unique_ptr<TView> view = ViewClass()->Create<TView>();
    view->SetOwner(owner);
    return view.release();
}

QString TViewPlugin::Caption() const
{
    return ViewClass() ? ViewClass()->Call(&TView::Caption) : QString();
}

QString TViewPlugin::Copyright() const
{
    return SlideShowConsts::_sCopyright;
}

}  // namespace Lumora
