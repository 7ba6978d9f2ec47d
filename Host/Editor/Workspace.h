#pragma once

#include "GUI/Docking/ViewManager.h"

namespace Lumora {

/// The editor's views, at most one of each plug-in, and their arrangement.
class TWorkspace : public TViewManager {
public:
    /// A view has been made, and is not listed yet.
    std::function<void(TView& view)> OnViewCreated;

    explicit TWorkspace(QWidget* owner);

    /// Brings the view of that TViewPlugin class to the front. One that was closed comes back at the right.
    TView* ShowView(const TClass* viewPlugin);

    /// The user's own if there is one, or else the one that a new user sees.
    void LoadLayout(const TRegistry& settings);
    bool SaveLayout(TRegistry& settings) const;

private:
    void CreateFirstLayout();
    TView* CreateView(const QString& className);
    TView* AddView(const TClass* viewClass, TDockControl* site, TView* beside, TAlign side);
};

}  // namespace Lumora
