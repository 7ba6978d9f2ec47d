/*
 * Shows a document, or a separate object list, as a tree, and turns checks, deletions and drops
 * into changes of the document. Nodes are tied to objects by their position and are filled on
 * demand in DoInitNode, which also copies the object's state into the node. Later changes arrive
 * through the document's update queue: ApplySlideShowUpdates replays it on the nodes by path, and
 * BindNodes compares the nodes with the lists and refreshes those that differ. The host may replay
 * that queue in the middle of a check or a drop, so nodes and objects held across such calls are
 * guarded.
 */
#include "GUI/Views/SlideShowTree.h"

#include "GUI/Views/LiveObjects.h"
#include "GUI/Views/SlideShowTransfer.h"
#include "GUI/Views/SlideShowTreeImages.h"
#include "GUI/Views/UpdateReplay.h"
#include "Media/SlideShowImageLists.h"

#include <QHeaderView>
#include <QScopeGuard>
#include <QScopedValueRollback>

#include <unordered_set>

namespace Lumora {

namespace {

// A null object and an object without a child list both count as 0, so callers need not tell them
// apart.
int ChildCountOf(const TSlideShowObject* object)
{
    const TSlideShowObjectList* children = object ? object->ChildList() : nullptr;
    return children ? children->Count() : 0;
}

TDropPosition DropPosition(TDropMode mode, bool fromOtherTree)
{
    switch (mode) {
    case dmAbove: return dpBefore;
    case dmOnNode: return dpInto;
    case dmBelow: return dpAfter;
    // With no clear position, a drop from another tree goes before the target, anything else after
    // it. Without a target the position has no effect, as the drop goes to the end of the top
    // level.
    default: return fromOtherTree ? dpBefore : dpAfter;
    }
}

}  // namespace

TSlideShowTree::TSlideShowTree(QWidget* owner) : TVirtualStringTree(owner)
{
    SlideShowTree::NeedImages();
    Images = &SlideShowImageLists::SlideShowPluginImagesSmall();
    // The tree only borrows the image list; CheckImages remains its owner.
    CustomCheckImages = SlideShowTree::CheckImages.get();
    setSelectionMode(ExtendedSelection);
    setDragDropMode(DragDrop);
    // Until it is given its columns, it is a plain tree of captions.
    header()->hide();
    header()->setStretchLastSection(true);
}

void TSlideShowTree::SetSlideShow(TSlideShow* slideShow)
{
    // The old nodes are cleared before the document is switched, so none of them is left to be
    // filled from the new one. Only the number of top-level nodes is set here; their objects
    // follow in DoInitNode.
    BatchUpdate([&] {
        Clear();
        m_slideShow = slideShow;
        SetRootNodeCount(slideShow ? slideShow->Objects.Count() : 0);
    });
    scrollToTop();
}

// At the top level SlideShowObjectList takes precedence over the document. Null means that there
// is no source, or that the object has no child list.
const TSlideShowObjectList* TSlideShowTree::ListBelow(TVirtualNode& parent)
{
    if (&parent != &RootNode()) {
        const TSlideShowObject* group = GetSlideShowObject(&parent);
        return group ? group->ChildList() : nullptr;
    }
    if (SlideShowObjectList)
        return SlideShowObjectList;
    return m_slideShow ? &m_slideShow->Objects : nullptr;
}

void TSlideShowTree::DoInitNode(TVirtualNode& node)
{
    Inherited::DoInitNode(node);
    const TSlideShowObjectList* list = ListBelow(*node.Parent());
    Assert(list || !node.IsTopLevel(), "keine SlideShow oder SlideShowObjectList angegeben");
    // The index alone links node and object: the node at index 2 shows item 2 of the list below
    // its parent. Child counts must therefore follow the list whenever it changes.
    TSlideShowObject* object = list ? list->GetItem(node.Index()) : nullptr;
    node.Data = object;
    node.HasChildren = ChildCountOf(object) > 0;
    node.HasCheckBox = EnabledCheckBoxes && object;
    node.Checked = object && object->Enabled();
}

int TSlideShowTree::DoInitChildren(TVirtualNode& node)
{
    Inherited::DoInitChildren(node);
    return ChildCountOf(GetSlideShowObject(&node));
}

TSlideShowObject* TSlideShowTree::GetSlideShowObject(TVirtualNode* node)
{
    if (!node)
        return nullptr;
    // Data is filled in DoInitNode, which may not have run for this node yet, so the node is
    // validated before Data is read.
    ValidateNode(*node);
    return static_cast<TSlideShowObject*>(node->Data.get());
}

// Calls itself through ParentNodeDisabled up to the root, so an enabled object inside a disabled
// group shows as disabled at any depth.
bool TSlideShowTree::ShowsAsDisabled(TVirtualNode& node)
{
    const TSlideShowObject* object = GetSlideShowObject(&node);
    return (object && !object->Enabled()) || ParentNodeDisabled(node);
}

bool TSlideShowTree::ParentNodeDisabled(const TVirtualNode& node)
{
    return node.Parent() && ShowsAsDisabled(*node.Parent());
}

// The node's own selection does not count, only that of a node above it.
bool TSlideShowTree::ParentSelected(const TVirtualNode& node)
{
    const TVirtualNode* parent = node.Parent();
    return parent && (parent->Selected() || ParentSelected(*parent));
}

TSlideShowTree::TObjectNode TSlideShowTree::FindSlideShowObjectNode(const TSlideShowObject* object)
{
    TObjectNode found;
    if (!object)
        return found;
    found.Path = object->Path();
    found.Remaining = int(found.Path.size());
    TVirtualNode* node = &RootNode();
    // Follows the path only through expanded nodes. For the path 2, 0, 1 with node 2 closed, it
    // stops with Node at node 2 and Remaining at 2; Remaining is 0 once the whole path has been
    // walked.
    for (auto index = found.Path.begin(); found.Remaining > 0 && node && node->Expanded(); ++index, --found.Remaining)
        node = node->Child(*index);
    found.Node = node;
    return found;
}

// Unlike FindSlideShowObjectNode, this goes through closed nodes too. An empty path gives null and
// not the start node, so callers that mean the root must handle that case themselves.
TVirtualNode* TSlideShowTree::NodeAtPath(const TPath& path, TVirtualNode* start)
{
    TVirtualNode* node = start ? start : &RootNode();
    for (const int index : path)
        node = node ? node->Child(index) : nullptr;
    return path.empty() ? nullptr : node;
}

TVirtualNode* TSlideShowTree::LastNodeAtPath(const TPath& path, TVirtualNode* start)
{
    TVirtualNode* parent = start ? start : &RootNode();
    TVirtualNode* last = nullptr;
    for (const int index : path) {
        // Where the path leads past the end, the nearest node stands in: for the path 1, 5 with
        // three children below node 1, the result is its child 2; with no children it is node 1
        // itself.
        if (!parent->Child(index))
            return parent->LastChild() ? parent->LastChild() : last;
        last = parent = parent->Child(index);
    }
    return last;
}

// Walks the nodes and only compares the pointer, never reading the object, which may be gone
// already when its deletion is replayed.
TVirtualNode* TSlideShowTree::FindPointerNode(const TSlideShowObject* object) const
{
    TVirtualNode* node = object ? GetFirst() : nullptr;
    while (node && node->Data != object)
        node = node->Next();
    return node;
}

TVirtualNode* TSlideShowTree::OpenPath(const TPath& path)
{
    BatchUpdate([&] {
        TVirtualNode* node = &RootNode();
        for (auto index = path.begin(); node && index != path.end(); ++index) {
            // Opens the nodes above the wanted one but not that node itself: for the path 1, 3
            // these are the root and node 1.
            SetExpanded(*node, true);
            node = node->Child(*index);
        }
    });
    return NodeAtPath(path);
}

TSlideShowObjectRefList TSlideShowTree::ObjectsOf(const std::vector<TVirtualNode*>& nodes)
{
    TSlideShowObjectRefList objects;
    for (TVirtualNode* node : nodes) {
        if (TSlideShowObject* object = GetSlideShowObject(node))
            objects.Add(object);
    }
    return objects;
}

TSlideShowObject* TSlideShowTree::GetNextSelectedSlideShowObject(const TSlideShowObject* object)
{
    // For an object hidden in a closed group this is the group's node, so the search goes on from
    // there.
    const TVirtualNode* node = FindSlideShowObjectNode(object).Node;
    return node ? GetSlideShowObject(GetNextSelected(*node)) : nullptr;
}

TSlideShowObjectRefList TSlideShowTree::GetSortedSelectionSlideShowObject()
{
    TSlideShowObjectRefList objects;
    for (TVirtualNode* node : GetSortedSelection()) {
        TSlideShowObject* object = GetSlideShowObject(node);
        if (!object)
            continue;
        objects.Add(object);
        // What a closed group hides is taken along with it, whereas the children of an open group
        // count only if they are selected themselves.
        if (object->ChildList() && !node->Expanded())
            objects.AddObjectsFlat(*object->ChildList());
    }
    return objects;
}

TSlideShowObjectRefList TSlideShowTree::GetSortedSelectionWithoutChildrenSlideShowObject()
{
    return ObjectsOf(GetSortedSelection(true));
}

TSlideShowObjectRefList TSlideShowTree::GetVisibleSelection()
{
    return ObjectsOf(GetSortedSelection());
}

bool TSlideShowTree::IsSlideShowObjectSelected(const TSlideShowObject* object)
{
    const TVirtualNode* node = object ? NodeAtPath(object->Path()) : nullptr;
    return node && node->Selected();
}

void TSlideShowTree::ApplySlideShowUpdates()
{
    if (!m_slideShow)
        return;
    const auto inserted = [this](const TUpdateItem& item) {
        // Path 3, 1 inserts at index 1 below node 3. Path 4 leaves nothing above it, which stands
        // for the root. The path must not be empty. As in the handlers below, a path without a
        // node is skipped.
        const TPath above(item.Path.begin(), item.Path.end() - 1);
        if (TVirtualNode* parent = above.empty() ? &RootNode() : NodeAtPath(above))
            InsertNode(*parent, item.Path.back());
    };
    const auto deleted = [this](const TUpdateItem& item) {
        // A record without a path can be matched only by its object pointer.
        if (TVirtualNode* node = item.Path.empty() ? FindPointerNode(item.SlideShowObject) : NodeAtPath(item.Path))
            DeleteNode(*node);
    };
    const auto modified = [this](const TUpdateItem& item) {
        TVirtualNode* node = NodeAtPath(item.Path);
        // A record that reports nothing but a new thumbnail leaves the node alone; together with
        // uimEnabledChanged, for example, it rebinds the node.
        if (node && !(item.More - TUpdateItemMoreInfo{uimThumbnailChanged}).Empty())
            BindNode(*node, true);
    };
    const auto setExpanded = [this](const TPath& path, bool expanded) {
        if (TVirtualNode* node = NodeAtPath(path))
            SetExpanded(*node, expanded);
    };
    const TUpdateReplay replay{this, {utDeleted}, inserted, deleted, [this] { BindNodes(); }, modified, setExpanded};
    BatchUpdate([&] { replay.Run(*m_slideShow); });
}

void TSlideShowTree::BindNodes()
{
    BatchUpdate([this] { BindChildren(RootNode()); });
    Invalidate();
}

void TSlideShowTree::BindChildren(TVirtualNode& parent)
{
    const TSlideShowObjectList* list = ListBelow(parent);
    // The count is matched first, so that each node's index is valid in the list. With a null list
    // it becomes 0 and the loop, which dereferences the list, does not run.
    SetChildCount(parent, list ? list->Count() : 0);
    for (TVirtualNode* node = parent.Child(0); node; node = node->NextSibling()) {
        const TSlideShowObject* object = list->GetItem(node->Index());
        // A node is outdated when it shows another object, or when its copy of the child or
        // enabled state differs from the object's.
        BindNode(*node, node->Data != object || node->HasChildren != (ChildCountOf(object) > 0)
                            || node->Checked != object->Enabled());
    }
}

void TSlideShowTree::BindNode(TVirtualNode& node, bool outdated)
{
    // A node that was never initialised needs nothing, as DoInitNode will read the current state.
    // Below, only open branches are followed.
    if (outdated && node.Initialized())
        ReinitNode(node);
    if (node.Expanded())
        BindChildren(node);
}

void TSlideShowTree::DeleteSelection()
{
    Assert(m_slideShow, "The tree has no document.");
    BatchUpdate([&] {
        // Children of selected groups are left out, as they go with their group. The nodes are
        // removed only if the document really lost objects.
        if (SlideShowTree::DeleteSlideShowObjects(*m_slideShow,
                                                  GetSortedSelectionWithoutChildrenSlideShowObject().Items(), this)) {
            DeleteSelectedNodes();
            BindNodes();
        }
    });
}

bool TSlideShowTree::DoChecking(TVirtualNode& node)
{
    // A refusal by the base class ends this before the document or its undo list is touched.
    if (!Inherited::DoChecking(node))
        return false;
    if (TSlideShowObject* object = EnabledCheckBoxes ? GetSlideShowObject(&node) : nullptr) {
        // The undo entry is made before SetEnabled, so that it is taken from the state before the
        // change.
        if (m_slideShow && IsInSlideShow(object, *m_slideShow))
            m_slideShow->UndoList.CreateUndo(*object, {}, utModified);
        object->SetEnabled(node.Checked);
    }
    return true;
}

void TSlideShowTree::DoChecked(TVirtualNode& node)
{
    // The host replays the queue from within SetEnabled.
    const TGuardedPtr alive(&node);
    if (const TGuardedPtr object = EnabledCheckBoxes ? GetSlideShowObject(&node) : nullptr) {
        object->SetEnabled(node.Checked);
        // Objects shown from a separate list need not belong to the document; for those no record
        // is queued.
        if (m_slideShow && IsInSlideShow(object, *m_slideShow))
            m_slideShow->UpdateList.Add(this, *object, utModified, {uimEnabledChanged});
    }
    // The replay may have deleted the node, and then there is nothing left to report to the base
    // class.
    if (alive)
        Inherited::DoChecked(node);
}

// Covers the given node and the siblings after it, then descends. Below a closed node nothing is
// collected.
void TSlideShowTree::AddExpandedNodes(TVirtualNode* first, TSlideShowObjectList& objects)
{
    for (TVirtualNode* node = first; node; node = node->NextSibling()) {
        if (TSlideShowObject* object = node->Expanded() ? GetSlideShowObject(node) : nullptr) {
            objects.Add(object);
            AddExpandedNodes(node->Child(0), objects);
        }
    }
}

bool TSlideShowTree::DoRenderData(QMimeData& data)
{
    if (!Inherited::DoRenderData(data))
        return false;
    const std::vector<TVirtualNode*> nodes = GetSortedSelection(true);
    const TSlideShowObjectRefList objects = ObjectsOf(nodes);
    SlideShowTransfer::PutObjects(data, objects, m_slideShow);

    TSlideShowObjectRefList expanded;
    std::unordered_set<const TVirtualNode*> parentsDone;
    for (TVirtualNode* node : nodes) {
        // One call per parent is enough, since AddExpandedNodes goes on to the later siblings:
        // with 1 and 4 selected and open, the call for 1 reaches 4, and a second would list it
        // twice. Expanded is tested first, so a closed node does not use up its parent's turn.
        if (node->Expanded() && parentsDone.insert(node->Parent()).second)
            AddExpandedNodes(node, expanded);
    }
    SlideShowTransfer::PutExpandedObjects(data, expanded);
    SlideShowTransfer::PutFiles(data, objects);
    return true;
}

void TSlideShowTree::DoDragOver(TVirtualTreeDrag& drag)
{
    Inherited::DoDragOver(drag);
    // Set after the inherited call, so it replaces the effect chosen there.
    drag.Effect =
        acceptDrops() ? SlideShowTransfer::GetDropEffect(drag.Data, drag.Shift, m_slideShow) : Qt::IgnoreAction;
}

void TSlideShowTree::DoDragDrop(TVirtualTreeDrag& drag)
{
    // The host replays the queue from within the drop, which may delete the node.
    const TGuardedPtr target(drag.TargetNode);
    const bool ownDrag = drag.Source == this;
    // Within this tree, a drop onto a selected node would land on the very objects being dragged.
    const bool refused = !acceptDrops() || (ownDrag && target && target->Selected());
    // The order matters: a refused drop never reaches DropData, and ownDrag comes last so that the
    // tree's own drops are still carried out. They end as IgnoreAction even on success, since the
    // document has already been changed.
    if (refused || !DropData(drag) || ownDrag)
        drag.Effect = Qt::IgnoreAction;
    // Null if the node was deleted during the drop, so the base class does not get a dangling
    // pointer.
    drag.TargetNode = target;
    Inherited::DoDragDrop(drag);
}

bool TSlideShowTree::DropData(const TVirtualTreeDrag& drag)
{
    TSlideShowDrop drop;
    drop.SlideShow = m_slideShow;
    drop.Target = GetSlideShowObject(drag.TargetNode);
    drop.Position = DropPosition(drag.Mode, drag.Source != this && Is<TVirtualStringTree>(drag.Source));
    drop.Effect = drag.Effect;
    drop.View = this;
    // Bound only when set: a binding around an empty handler would look like a usable one to
    // Execute and fail when called.
    if (OnSlideShowChanged)
        drop.OnSlideShowChanged = std::bind_front(OnSlideShowChanged, this);
    if (OnGetFiles)
        drop.OnGetFiles = std::bind_front(OnGetFiles, this);
    if (OnGetToolBoxPreset)
        drop.OnGetToolBoxPreset = std::bind_front(OnGetToolBoxPreset, this);
    return drop.Execute(drag.Data);
}

void TSlideShowTree::focusInEvent(QFocusEvent* event)
{
    Inherited::focusInEvent(event);
    if (OnWMSetFocus)
        CatchAndReport([this] { OnWMSetFocus(this); });
}

void TSlideShowTree::focusOutEvent(QFocusEvent* event)
{
    Inherited::focusOutEvent(event);
    if (OnWMKillFocus)
        CatchAndReport([this] { OnWMKillFocus(this); });
}

// Expects the objects in tree order with none below another. Those outside the document are
// dropped; if none remain, it returns false and records no undo step.
bool SlideShowTree::DeleteSlideShowObjects(TSlideShow& show, std::vector<TSlideShowObject*> objects, TObject* sender)
{
    std::erase_if(objects, [&](const TSlideShowObject* object) { return !IsInSlideShow(object, show); });
    if (objects.empty())
        return false;
    // Numbering is switched off while each object is removed, so it is made up for once at the
    // end, even if an exception ends the deletion early.
    const auto renumber = qScopeGuard([&] { show.ReNumerize(); });
    show.UndoList.Record({}, utDeleted, [&] {
        // From the last, so that the paths and indexes of those still to go hold without renumbering.
        std::for_each(objects.rbegin(), objects.rend(), [&](TSlideShowObject* object) {
            TSlideShowObjectList& list = *object->Owner();
            const QScopedValueRollback numbering(list.Numbering, false);
            // Both records are made while the object still has its owner and place, so they must
            // precede Remove. Going backwards, with objects at 2 and 5, removing 5 leaves 2 valid,
            // whereas removing 2 first would shift 5 to 4.
            show.UpdateList.Add(sender, *object, utDeleted);
            show.UndoList.AddUndo(*object, true);
            list.Remove(object);
        });
    });
    return true;
}

}  // namespace Lumora
