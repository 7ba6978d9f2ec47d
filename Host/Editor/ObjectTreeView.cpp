/*
 * Presents the slide show as a tree and ties that tree to the other views through the base class's
 * events. What the user does in the tree goes outwards: selection and focus changes become the
 * active objects and are then announced, while requests for files and toolbox presets are handed
 * to whoever has set the handlers. What happens elsewhere comes in through SelectionChanged,
 * FocusedNodeChanged and SlideShowModified. Objects are turned into rows by their path, which
 * PathOf supplies and the tree's OpenPath resolves. Without a show, PathOf yields an empty path,
 * so InitSlideShow has to come first.
 */
#include "Host/Editor/ObjectTreeView.h"

#include "GUI/Views/LiveObjects.h"
#include "GUI/Views/SlideShowTree.h"

#include <QBoxLayout>
#include <QMenu>

namespace Lumora {

TObjectTreeView::TObjectTreeView(QWidget* owner) : TSlideShowTreeControlView(owner), Tree(new TSlideShowTree(this))
{
    (new QVBoxLayout(this))->addWidget(Tree);
    layout()->setContentsMargins({});
    Tree->CreateSlideShowColumns();
    Tree->SetColumnWidth(stcObject, CaptionColumnWidth);
    Tree->PopupMenu = SlideShowControlInterfaces::ObjectPopupMenu();

    // Gaining the focus counts like a change: the selection that the tree already has becomes the
    // active objects again when the user comes back to it.
    Tree->OnChange = Tree->OnWMSetFocus = [this](TObject*) { TreeSelectionChanged(); };
    Tree->OnFocusChanged = [this](TObject*) {
        TreeSelectionChanged();
        FocusChangedEvent();
    };
    Tree->OnDblClick = [this](TObject*) {
        if (!Is<ICollection>(FocusedNode()))
            DoubleClick();
    };
    Tree->OnSlideShowChanged = [this](TObject*) { SlideShowChangedEvent(); };
    Tree->OnChecked = [this](TVirtualNode&) { SlideShowChangedEvent(); };
    // The handler is looked up at the moment of the call, since TOpenDocument::Bind sets it after
    // this constructor has run. With none set, the request is dropped.
    Tree->OnGetFiles = [this](TObject*, const QStringList& files, TSlideShowObjectList& list, int index) {
        if (const auto handler = GetOnGetFiles())
            handler(this, files, list, index);
    };
    Tree->OnGetToolBoxPreset = [this](TObject*, TToolBoxPreset& preset, TSlideShowObjectList& list, int index) {
        if (const auto handler = GetOnGetToolBoxPreset())
            handler(this, preset, list, index);
    };
}

TObjectTreeView::~TObjectTreeView()
{
    delete Tree;  // while its handlers still have a view to lead to
}

QString TObjectTreeView::Caption() const
{
    return TResourceString("Objekte");
}

void TObjectTreeView::InitSlideShow(TSlideShow* slideShow, TSlideShowObjectList* activeObjects)
{
    Inherited::InitSlideShow(slideShow, activeObjects);
    Tree->SetSlideShow(slideShow);
}

void TObjectTreeView::SlideShowModified()
{
    // TOpenDocument::RelayUpdates calls this while the update queue is still filled and frees the
    // queue afterwards, so the tree has to replay it here.
    Tree->ApplySlideShowUpdates();
}

void TObjectTreeView::TreeSelectionChanged()
{
    // A selection set from outside, as in SelectionChanged, may end up here too. Without the
    // keyboard focus it is not the user's doing and must not replace the active objects.
    if (!Tree->hasFocus())
        return;
    SetActiveObjects(Tree->GetVisibleSelection().Items(), FocusedNode());
    // Also when the active objects stay: the focused row is active before it is selected.
    SelectionChangedEvent();
}

void TObjectTreeView::SelectionChanged(ISlideShowTreeControl* sender)
{
    // A null sender, the view itself and a sender that offers no selection give nullopt, and the
    // tree keeps what it has. A list that is present but empty does clear the selection.
    if (const auto objects = sender && sender != this ? sender->GetVisibleSelection() : std::nullopt) {
        Tree->BatchUpdate([&] {
            ClearSelection();
            SelectSlideShowObjects(*objects, false);
        });
    }
}

void TObjectTreeView::FocusedNodeChanged(ISlideShowTreeControl*, TSlideShowObject* object)
{
    SetFocusedNode(object);
    GotoSlideShowObjectPath(PathOf(object));
}

TSlideShowObject* TObjectTreeView::GetFirstSelected()
{
    return Tree->GetFirstSelectedSlideShowObject();
}

TSlideShowObject* TObjectTreeView::GetLastSelected()
{
    return Tree->GetLastSelectedSlideShowObject();
}

TSlideShowObject* TObjectTreeView::GetNextSelected(TSlideShowObject* object)
{
    return Tree->GetNextSelectedSlideShowObject(object);
}

std::optional<TSlideShowObjectRefList> TObjectTreeView::GetSortedSelection()
{
    return Tree->GetSortedSelectionSlideShowObject();
}

std::optional<TSlideShowObjectRefList> TObjectTreeView::GetSortedSelectionWithoutChildren()
{
    return Tree->GetSortedSelectionWithoutChildrenSlideShowObject();
}

std::optional<TSlideShowObjectRefList> TObjectTreeView::GetVisibleSelection()
{
    return Tree->GetVisibleSelection();
}

bool TObjectTreeView::IsSlideShowObjectSelected(TSlideShowObject* object)
{
    return Tree->IsSlideShowObjectSelected(object);
}

TSlideShowObject* TObjectTreeView::FocusedNode()
{
    return Tree->FocusedNodeSlideShowObject();
}

int TObjectTreeView::SelectedCount()
{
    return Tree->SelectedCount();
}

TPath TObjectTreeView::PathOf(const TSlideShowObject* object) const
{
    // Membership is tested before Path() is called, so an object that has gone from the show is
    // not asked for its path.
    return SlideShow() && IsInSlideShow(object, *SlideShow()) ? object->Path() : TPath();
}

void TObjectTreeView::SetFocusedNode(TSlideShowObject* object)
{
    Tree->SetFocusedNode(Tree->OpenPath(PathOf(object)));
}

void TObjectTreeView::ClearSelection()
{
    Tree->ClearSelection();
}

void TObjectTreeView::InvertSelection()
{
    Tree->InvertSelection();
}

void TObjectTreeView::SelectAll()
{
    Tree->SelectAll();
}

void TObjectTreeView::SelectSlideShowObject(TSlideShowObject* object, bool withChildren)
{
    // The object's own row is selected here, and withChildren goes on to the base class. When
    // OpenPath finds no row, the base class acts alone.
    if (TVirtualNode* node = Tree->OpenPath(PathOf(object)))
        Tree->SetSelected(*node, true);
    Inherited::SelectSlideShowObject(object, withChildren);
}

void TObjectTreeView::SelectSlideShowObjects(const TSlideShowObjectList& objects, bool withChildren)
{
    // SelectionChanged calls this from within a batch of its own, so batches have to nest.
    Tree->BatchUpdate([&] { Inherited::SelectSlideShowObjects(objects, withChildren); });
}

void TObjectTreeView::GotoSlideShowObjectPath(const TPath& path)
{
    if (TVirtualNode* node = Tree->OpenPath(path))
        Tree->ScrollIntoView(*node);
}

}  // namespace Lumora
