/*
 * Makes the editor's views, docks them and keeps their arrangement in the registry. A view is made
 * from its class name by the plug-in that offers it, and CreateView serves both the base class,
 * through OnNeedView, and AddView, which also lists and docks the view. LoadLayout takes the
 * stored arrangement and falls back on the first layout. ShowView reuses a view that is there
 * before it makes one.
 */
#include "Host/Editor/Workspace.h"

#include "Chore/Core/SlideShowGlobals.h"
#include "GUI/Docking/ViewPlugin.h"
#include "GUI/Views/CatalogView.h"
#include "GUI/Views/ExifView.h"
#include "GUI/Views/MemoViews.h"
#include "GUI/Views/SearchResultsView.h"
#include "GUI/Views/SlideShowTree.h"
#include "Host/Editor/ObjectTreeView.h"
#include "Host/Editor/PreviewView.h"

namespace Lumora {

namespace {

// Part of the stored settings: under another name, the layouts that users have saved would not be
// found.
constexpr auto LayoutValue = "Layout";

/// Null when no plug-in offers a view of that class.
const TViewPlugin* PluginFor(const QString& viewClassName)
{
    // Plug-ins without a view class are passed over, and the first match wins.
    for (const auto& entry : SlideShowGlobals::SlideShowPlugins->GetPlugins(TViewPlugin::Class())) {
        const auto* plugin = entry->GetPluginAs<TViewPlugin>();
        if (plugin->ViewClass() && plugin->ViewClass()->HasName(viewClassName))
            return plugin;
    }
    return nullptr;
}

/// Divides a container among its children.
void SetShares(TDockZone& container, const std::vector<double>& shares)
{
    // Shares go to the children in their order. There must be at least as many shares as children,
    // or at() throws.
    for (std::size_t i = 0; TDockZone * zone : container.Children())
        (container.Orientation == doVertical ? zone->ProportionalWidth : zone->ProportionalHeight) = shares.at(i++);
}

}  // namespace

TWorkspace::TWorkspace(QWidget* owner) : TViewManager(owner)
{
    OnNeedView = [this](TObject*, const QString& className, const QString&) { return CreateView(className); };
}

TView* TWorkspace::CreateView(const QString& className)
{
    const TViewPlugin* plugin = PluginFor(className);
    TView* view = plugin ? plugin->CreateView(this) : nullptr;
    if (view) {
        view->setObjectName(className);
        view->InitView();
        // Called for views of a loaded layout too, so whatever each view needs from the editor can
        // be set up in one place.
        OnViewCreated(*view);
    }
    return view;
}

TView* TWorkspace::AddView(const TClass* viewClass, TDockControl* site, TView* beside, TAlign side)
{
    TView* view = viewClass ? CreateView(viewClass->Name()) : nullptr;
    if (view) {
        Views.Add(view);
        view->ManualDock(site, beside, side);
    }
    // Its other columns would leave no room for the names.
    if (const auto* results = dynamic_cast<TSearchResultsView*>(view))
        results->Tree->SetColumnWidth(stcObject, TObjectTreeView::CaptionColumnWidth);
    return view;
}

TView* TWorkspace::ShowView(const TClass* viewPlugin)
{
    // The caller names the plug-in's class, while the views are found by their own class.
    const TClass* viewClass = viewPlugin->Call(&TViewPlugin::ViewClass);
    TView* view = viewClass ? FindViewClass(viewClass) : nullptr;
    if (!view)
        view = AddView(viewClass, this, nullptr, alRight);
    if (view)
        view->Reveal();
    return view;
}

void TWorkspace::CreateFirstLayout()
{
    // A load that failed halfway may have left views behind.
    ClearViews();
    AddView(TObjectTreeView::Class(), this, nullptr, alLeft);
    TView* catalog = AddView(TCatalogView::Class(), this, nullptr, alRight);
    TView* preview = AddView(TPreviewView::Class(), this, nullptr, alRight);
    AddView(TSearchResultsView::Class(), this, catalog, alBottom);
    TView* keywords = AddView(TIKeywordsView::Class(), this, preview, alBottom);
    // The text view is docked on the keywords view itself, the next one on the site that then
    // holds it, so that the three share one place.
    AddView(TITextView::Class(), keywords, nullptr, alClient);
    AddView(TIExifView::Class(), keywords->HostDockSite(), nullptr, alClient);
    keywords->Reveal();

    // Widths of the three columns: 1000 pixels would be split into 220, 450 and 330. The next two
    // lines divide the columns of the catalog and the preview, so the views must have been docked
    // in just this arrangement.
    SetShares(DockTree().RootZone(), {0.22, 0.45, 0.33});
    SetShares(*DockTree().FindControlZone(catalog)->Parent(), {0.76, 0.24});
    SetShares(*DockTree().FindControlZone(preview)->Parent(), {0.58, 0.42});
    DockTree().Resize();
}

void TWorkspace::LoadLayout(const TRegistry& settings)
{
    // A stored layout without a single view counts as none, so nobody starts with an empty window.
    if (!LoadFromRegistry(settings, LayoutValue) || Views.Count() == 0)
        CreateFirstLayout();
}

bool TWorkspace::SaveLayout(TRegistry& settings) const
{
    return SaveToRegistry(settings, LayoutValue);
}

}  // namespace Lumora
