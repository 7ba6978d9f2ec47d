/*
 * Shows search results as a tree of groups with their hits, and lets the user go to a hit, select
 * them all or open the file of one. The results are either a document of groups, for hits in
 * files, or a list of groups, for live hits in the open document; ShowResults replaces one with
 * the other. DropHits removes live hits that are deleted or no longer wanted, when a document is
 * bound or modified and before all are selected. UpdateActions then enables the actions that fit
 * the kind of results and the focused row.
 */
#include "GUI/Views/SearchResultsView.h"

#include "Chore/Core/SlideShowGlobals.h"
#include "GUI/Views/LiveObjects.h"
#include "GUI/Views/SeparatorSlideShowObject.h"
#include "GUI/Views/SlideShowTree.h"
#include "GUI/Views/ViewToolBar.h"
#include "GUI/Views/VirtualTreeColumnSizeManager.h"
#include "Platform/Desktop/Launch.h"
#include "Platform/Runtime/Files.h"

#include <QAction>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QToolBar>
#include <QVBoxLayout>

namespace Lumora {

namespace {

using SlideShowControlInterfaces::MainApplication;
using ViewToolBar::TGlyph;

constexpr TResourceString _sSearchResultsCaption{"Suchergebnisse"};
constexpr TResourceString _sSearchResultsDescription{"Liste, der durch die Suchfunktion gefunden Objekte"};
constexpr TResourceString _sOpenInSlideShow{"Objekt in Lumora öffnen"};
constexpr TResourceString _sOpenInSlideShowHint{"Öffnet die zu diesem Objekt gehörende Lumora"};
constexpr TResourceString _sOpenNewInstance{"Objekt in neuem Lumora-Fenster öffnen"};
constexpr TResourceString _sOpenNewInstanceHint{"Öffnet die zu dem Objekt gehörende Lumora in einer neuen Anwendung"};
constexpr TResourceString _sGoTo{"Gehe zu"};
constexpr TResourceString _sSelectResults{"Alle suchergebnisse auswählen"};
constexpr TResourceString _sSelectResultsHint{"Alle Suchergebnisse auswählen"};

QAction* NewAction(TSearchResultsView* view, TGlyph glyph, const QString& caption, const QString& hint,
                   void (TSearchResultsView::*execute)())
{
    auto* action = new QAction(ViewToolBar::Icon(glyph), caption, view);
    action->setToolTip(hint);
    // An exception must not leave a slot and enter Qt's event loop, so it is caught and reported
    // here.
    QObject::connect(action, &QAction::triggered, view, [=] { CatchAndReport([&] { (view->*execute)(); }); });
    return action;
}

void FocusAndShow(TSlideShowObject* object)
{
    MainApplication->FocusObject(object, true);
    MainApplication->ShowObject(object, true, 0);
}

}  // namespace

TSearchResultsView::TSearchResultsView(QWidget* owner)
    : TSlideShowControlView(owner), Tree(new TSlideShowTree(this)),
      ColumnManager(new TVirtualTreeColumnSizeManager(this)),
      OpenInSlideShowAction(NewAction(this, TGlyph::Open, _sOpenInSlideShow, _sOpenInSlideShowHint,
                                      &TSearchResultsView::OpenInSlideShow)),
      OpenNewSlideShowInstanceAction(NewAction(this, TGlyph::NewWindow, _sOpenNewInstance, _sOpenNewInstanceHint,
                                               &TSearchResultsView::OpenNewSlideShowInstance)),
      GoToAction(NewAction(this, TGlyph::GoTo, _sGoTo, {}, &TSearchResultsView::GoTo)),
      SelectResultsAction(
          NewAction(this, TGlyph::SelectAll, _sSelectResults, _sSelectResultsHint, &TSearchResultsView::SelectResults))
{
    QToolBar* toolBar = ViewToolBar::Create(this);
    toolBar->addActions({OpenInSlideShowAction, OpenNewSlideShowInstanceAction, GoToAction, SelectResultsAction});
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins({});
    box->setSpacing(0);
    box->addWidget(toolBar);
    box->addWidget(Tree);

    SetUpTree();
    ColumnManager->SetVirtualTree(Tree);
    TSearchResultsView::InitColumnManager();
    UpdateActions();
}

// The tree is deleted by hand while the members still exist; left to QWidget, it would go only
// after m_owned and the other members are gone.
TSearchResultsView::~TSearchResultsView()
{
    // Its handlers lead here.
    delete Tree;
}

void TSearchResultsView::SetUpTree()
{
    Tree->CreateSlideShowColumns();
    Tree->setDragDropMode(QAbstractItemView::DragOnly);
    Tree->OnChecking = [](TVirtualNode&) { return false; };
    // Nobody tells the view of a document that is destroyed without having been unbound.
    Tree->OnInitChildren = [this](TVirtualNode& node) {
        // Without an argument this drops only hits whose objects are gone, before rows are made
        // for them.
        if (auto* group = dynamic_cast<TSeparatorSlideShowObject*>(Tree->GetSlideShowObject(&node)))
            group->DropLiveHits();
        return 0;
    };
    Tree->OnChange = [this](TObject*) { TreeChange(); };
    Tree->OnFocusChanged = [this](TObject*) { UpdateActions(); };
    Tree->OnDblClick = [this](TObject*) { OpenInSlideShowAction->trigger(); };
    Tree->OnGetText = [this](TVirtualNode& node, int column) {
        const TSeparatorSlideShowObject* group = column == stcSlideShow ? GroupAbove(&node) : nullptr;
        return group ? group->FileName : QString();
    };
    Tree->OnRenderData = [this](QMimeData&) {
        return std::ranges::none_of(Tree->GetSortedSelection(), &TVirtualNode::IsTopLevel);
    };
}

QString TSearchResultsView::Caption() const
{
    return _sSearchResultsCaption;
}

void TSearchResultsView::InitColumnManager()
{
    ColumnManager->FixAllColumnsBut(stcObject);
    // At the column's own minimum, the indent, the check box and the glyph leave no room for a hit's caption.
    ColumnManager->Rules.Items[stcObject].MinWidth = Tree->Columns()[stcObject].Width;
}

void TSearchResultsView::SetResults(std::unique_ptr<TSlideShow> results)
{
    // The plain pointer is taken before the call, as the order in which arguments are evaluated is
    // open and the move could empty results first. A null that gets past the test clears the view.
    if (TSlideShow* shown = results.get(); shown || m_results)
        ShowResults(shown, nullptr, std::move(results));
}

void TSearchResultsView::SetResults(TSlideShow& results)
{
    ShowResults(&results, nullptr, nullptr);
}

void TSearchResultsView::SetResultsList(std::unique_ptr<TSlideShowObjectList> results)
{
    if (TSlideShowObjectList* shown = results.get(); shown || m_resultsList)
        ShowResults(nullptr, shown, std::move(results));
}

void TSearchResultsView::SetResultsList(TSlideShowObjectList& results)
{
    ShowResults(nullptr, &results, nullptr);
}

void TSearchResultsView::ShowResults(TSlideShow* results, TSlideShowObjectList* resultsList,
                                     std::unique_ptr<TObject> owned)
{
    Tree->BatchUpdate([&] {
        // The tree leaves the old document before m_owned lets go of it.
        Tree->SetSlideShow(results);
        m_owned = std::move(owned);
        m_results = results;
        m_resultsList = Tree->SlideShowObjectList = resultsList;
        Tree->BindNodes();
        if (Tree->RootNodeCount() == 1)
            Tree->FullExpand();
    });
    Tree->scrollToTop();
    UpdateActions();
}

void TSearchResultsView::InitSlideShow(TSlideShow* slideShow, TSlideShowObjectList* activeObjects)
{
    Inherited::InitSlideShow(slideShow, activeObjects);
    // Results from files do not depend on the open document and stay as they are.
    if (!m_resultsList)
        return;
    // A host may also load another file into the same document.
    DropHits([slideShow](const TSlideShowObject& hit) { return !slideShow || !IsInSlideShow(&hit, *slideShow); });
    // True when the groups have no hits left: one group with three hits counts 4 in total against
    // 1 in the list, and 1 against 1 once they are dropped.
    if (m_resultsList->GetTotalCount() == m_resultsList->Count())
        SetResultsList(nullptr);
}

void TSearchResultsView::SlideShowModified()
{
    if (!SlideShow() || !m_resultsList)
        return;
    // The queue names a moved object as deleted, and does not name the children of a deleted group.
    DropHits([this](const TSlideShowObject& hit) { return !IsInSlideShow(&hit, *SlideShow()); });
}

/// Also shows what has changed about the hits that stay.
void TSearchResultsView::DropHits(const std::function<bool(const TSlideShowObject&)>& drop)
{
    // Deleting rows can change the selection; without the flag TreeChange would take that for the
    // user's choice and go to another hit.
    const QScopedValueRollback updating(m_updating, true);
    Tree->BatchUpdate([&] {
        for (TVirtualNode* node = Tree->GetFirst(); node;) {
            const TSlideShowObject* object = static_cast<TSlideShowObject*>(node->Data.get());
            // The walk moves on to the next row outside the subtree before the deletion, as the
            // children go with their row. Rows that are not initialized yet are passed over, as a
            // null object there does not mean a deleted one.
            if (node->Initialized() && !node->IsTopLevel() && (!object || drop(*object)))
                Tree->DeleteNode(*std::exchange(node, node->NextOutside()));
            else
                node = node->Next();
        }
        // The groups have to lose the same hits as the tree, or BindNodes would work from lists
        // that still name them.
        for (TSlideShowObject* object : *m_resultsList) {
            if (auto* group = dynamic_cast<TSeparatorSlideShowObject*>(object))
                group->DropLiveHits(drop);
        }
        Tree->BindNodes();
    });
    UpdateActions();
}

TSeparatorSlideShowObject* TSearchResultsView::GroupAbove(TVirtualNode* node) const
{
    if (!node || node->IsTopLevel())
        return nullptr;
    while (!node->IsTopLevel())
        node = node->Parent();
    return dynamic_cast<TSeparatorSlideShowObject*>(Tree->GetSlideShowObject(node));
}

void TSearchResultsView::UpdateActions()
{
    // The focus can stay on a row that is no longer selected, so both are asked for. As at most
    // one kind of results is set, the pair for files and the pair for the open document are never
    // enabled together.
    const bool onHit = GroupAbove(Tree->FocusedNode()) && Tree->GetFirstSelected();
    OpenInSlideShowAction->setEnabled(onHit && m_results);
    OpenNewSlideShowInstanceAction->setEnabled(onHit && m_results);
    GoToAction->setEnabled(onHit && m_resultsList);
    SelectResultsAction->setEnabled(Tree->GetFirst() && m_resultsList);
}

void TSearchResultsView::TreeChange()
{
    // Deselecting the group rows below changes the selection again and would otherwise lead back
    // here.
    if (m_updating)
        return;
    const QScopedValueRollback updating(m_updating, true);
    Tree->BatchUpdate([this] {
        for (TVirtualNode* group = Tree->GetFirst(); group; group = group->NextSibling())
            Tree->SetSelected(*group, false);
    });
    UpdateActions();
    // A disabled action ignores the trigger, so this relies on the UpdateActions call above and
    // does nothing for results from files.
    GoToAction->trigger();
}

void TSearchResultsView::GoTo()
{
    TSlideShowObject* object = Tree->FocusedNodeSlideShowObject();
    if (!object || !MainApplication)
        return;
    MainApplication->ClearObjectSelection(true);
    MainApplication->SelectObject(object, true);
    FocusAndShow(object);
}

void TSearchResultsView::SelectResults()
{
    if (!m_resultsList || !MainApplication)
        return;
    DropHits([](const TSlideShowObject&) { return false; });  // only those that no longer exist
    MainApplication->ClearObjectSelection(true);
    MainApplication->SelectObjects(*m_resultsList, true, 0);
}

void TSearchResultsView::OpenInSlideShow()
{
    TVirtualNode* hit = Tree->FocusedNode();
    const TSeparatorSlideShowObject* group = GroupAbove(hit);
    if (!group || !MainApplication)
        return;
    TPath path;
    // Indexes below the hit are collected from the inside out and put behind the path of the hit
    // itself. For the third child of the second hit, with Paths[1] being {0, 4}, the loop gives
    // {2} and the result is {0, 4, 2}.
    for (; !hit->Parent()->IsTopLevel(); hit = hit->Parent())
        path.insert(path.begin(), hit->Index());
    CheckIndex(hit->Index(), std::ssize(group->Paths));
    const TPath& hitPath = group->Paths[hit->Index()];
    path.insert(path.begin(), hitPath.begin(), hitPath.end());

    // A copy, as opening may well free this view.
    if (MainApplication->OpenSlideShowFile(QString(group->FileName)) != marOK)
        return;
    // The file may have changed since the search, so the path can lead to nothing; then the file
    // is open without a focused object.
    if (TSlideShowObject* object = MainApplication->FindObjectByPath(path, true))
        FocusAndShow(object);
}

void TSearchResultsView::OpenNewSlideShowInstance()
{
    // The name is made absolute, as the new process need not resolve a relative one against the
    // same folder.
    if (const TSeparatorSlideShowObject* group = GroupAbove(Tree->FocusedNode()))
        Desktop::StartProgram(
            {ProgramFileName(), {QFileInfo(group->FileName).absoluteFilePath()}, SlideShowGlobals::HomeDir});
}

bool TSearchResultsView::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    return Inherited::SaveToQBFStream(stream) && ColumnManager->SaveToSubChunk(stream);
}

bool TSearchResultsView::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    // Called from here, InitColumnManager reaches a descendant's override, which the qualified
    // call in the constructor does not.
    return Inherited::LoadFromQBFStream(stream)
           && ColumnManager->LoadFromSubChunk(stream, [this] { InitColumnManager(); });
}

QString TSearchResultsViewPlugin::Description() const
{
    return _sSearchResultsDescription;
}

void SearchResultsView::StartUp()
{
    SlideShowGlobals::SlideShowPlugins->RegisterPluginAndClass(TSearchResultsViewPlugin::Class());
}

void SearchResultsView::ShutDown()
{
    SlideShowGlobals::SlideShowPlugins->UnregisterPlugin(TSearchResultsViewPlugin::Class());
}

}  // namespace Lumora
