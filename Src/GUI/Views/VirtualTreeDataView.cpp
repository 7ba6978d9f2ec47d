#include "GUI/Views/VirtualTreeDataView.h"

#include "GUI/Views/LiveObjects.h"
#include "GUI/Views/UpdateReplay.h"

#include <QScopedValueRollback>

namespace Lumora {

namespace {

TDropPosition DropPosition(TVirtualTreeDataAttachMode attachMode)
{
    switch (attachMode) {
    case amInsertBefore: return dpBefore;
    case amAddChildLast: return dpInto;
    default: return dpAfter;
    }
}

bool AnyNode(const TVirtualTreeDataNode*)
{
    return true;
}

}  // namespace

TVirtualTreeData& TCustomVirtualTreeDataView::VirtualTreeData() const
{
    Assert(m_control, "The view has no control yet.");
    return *m_control;
}

void TCustomVirtualTreeDataView::SetVirtualTreeData(TVirtualTreeData& control)
{
    m_control = &control;
    control.OnChange = [this](auto&) { VirtualTreeDataChange(); };
    control.OnWMSetFocus = [this](auto&) { VirtualTreeDataWMSetFocus(); };
    control.OnWMKillFocus = [this](auto&) { VirtualTreeDataWMKillFocus(); };
    control.OnFocusChanged = [this](auto&) { VirtualTreeDataFocusChange(); };
    control.OnDblClick = [this](auto*) { VirtualTreeDataDblClick(); };
    control.OnGetDropEffect = [this](auto&, auto& drag) { VirtualTreeDataGetDropEffect(drag); };
    control.OnDrop = [this](auto&, auto& drag) { VirtualTreeDataDrop(drag); };
    control.PopupMenu = SlideShowControlInterfaces::ObjectPopupMenu();
}

TPath TCustomVirtualTreeDataView::PathOf(const TSlideShowObject* object) const
{
    return SlideShow() && IsInSlideShow(object, *SlideShow()) ? object->Path() : TPath();
}

TVirtualTreeDataNode* TCustomVirtualTreeDataView::NodeAtPath(const TPath& path, TNode* startNode)
{
    TNode* node = startNode ? startNode : VirtualTreeData().RootNode();
    for (const int index : path)
        node = node ? node->Child(index) : nullptr;
    return path.empty() ? nullptr : node;
}

TVirtualTreeDataNode* TCustomVirtualTreeDataView::LastNodeAtPath(const TPath& path, TNode* startNode)
{
    TNode* parent = startNode ? startNode : VirtualTreeData().RootNode();
    TNode* last = nullptr;
    for (const int index : path) {
        if (!parent->Child(index))
            return parent->LastChild() ? parent->LastChild() : last;
        last = parent = parent->Child(index);
    }
    return last;
}

TCustomVirtualTreeDataView::TObjectNode
TCustomVirtualTreeDataView::FindSlideShowObjectNode(const TSlideShowObject* object)
{
    TObjectNode found{.Path = PathOf(object)};
    TNode* node = LastNodeAtPath(found.Path);
    if (node && node->Index == found.Path[node->Level()]) {
        found.Node = node;
        found.Remaining = int(found.Path.size()) - 1 - node->Level();
    }
    return found;
}

TVirtualTreeDataNode* TCustomVirtualTreeDataView::OpenPath(const TPath& path)
{
    TVirtualTreeData& control = VirtualTreeData();
    control.BatchUpdate([&] {
        TNode* last = NodeAtPath(path) ? nullptr : LastNodeAtPath(path);
        if (last && !control.GetNodeExpanded(last)) {
            control.SetNodeExpanded(last, true);
            if (last->FirstChild())
                control.FullExpand(last->FirstChild());
        }
        // A closed group may have kept its nodes, which then exist but have no place on the screen.
        for (TNode* node = NodeAtPath(path); node && node->Parent(); node = node->Parent())
            control.SetNodeExpanded(node->Parent(), true);
    });
    return NodeAtPath(path);
}

TSlideShowObjectRefList TCustomVirtualTreeDataView::SelectedObjects(const std::function<bool(const TNode*)>& filter)
{
    TSlideShowObjectRefList objects;
    for (TNode* node = VirtualTreeData().GetFirstSelected(); node; node = VirtualTreeData().GetNextSelected(node)) {
        if (TSlideShowObject* object = filter(node) ? GetSlideShowObject(node) : nullptr)
            objects.Add(object);
    }
    return objects;
}

TSlideShowObject* TCustomVirtualTreeDataView::GetLastSelected()
{
    return SelectedObjects(AnyNode).Last();
}

TSlideShowObject* TCustomVirtualTreeDataView::GetNextSelected(TSlideShowObject* object)
{
    TNode* node = FindSlideShowObjectNode(object).Node;
    return node ? GetSlideShowObject(VirtualTreeData().GetNextSelected(node)) : nullptr;
}

std::optional<TSlideShowObjectRefList> TCustomVirtualTreeDataView::GetSortedSelection()
{
    TSlideShowObjectRefList objects;
    const TNode* closedGroup = nullptr;
    for (TNode* node = VirtualTreeData().GetFirstSelected(); node; node = VirtualTreeData().GetNextSelected(node)) {
        TSlideShowObject* object = GetSlideShowObject(node);
        if (!object || node->HasParent(closedGroup))
            continue;
        objects.Add(object);
        if (object->ChildList() && !TVirtualTreeData::GetNodeExpanded(node)) {
            objects.AddObjectsFlat(*object->ChildList());
            closedGroup = node;
        }
    }
    return objects;
}

std::optional<TSlideShowObjectRefList> TCustomVirtualTreeDataView::GetSortedSelectionWithoutChildren()
{
    return SelectedObjects(std::not_fn(TVirtualTreeData::ParentSelected));
}

std::optional<TSlideShowObjectRefList> TCustomVirtualTreeDataView::GetVisibleSelection()
{
    return SelectedObjects(TVirtualTreeData::GetNodeVisible);
}

bool TCustomVirtualTreeDataView::IsSlideShowObjectSelected(TSlideShowObject* object)
{
    const TNode* node = FindSlideShowObjectNode(object).Node;
    return node && TVirtualTreeData::GetNodeSelected(node);
}

void TCustomVirtualTreeDataView::SetFocusedNode(TSlideShowObject* object)
{
    if (TNode* node = OpenPath(PathOf(object)); node || !object)
        VirtualTreeData().SetFocusedNode(node);
}

void TCustomVirtualTreeDataView::SelectSlideShowObject(TSlideShowObject* object, bool withChildren)
{
    VirtualTreeData().BatchUpdate([&] {
        if (TNode* node = OpenPath(PathOf(object)))
            VirtualTreeData().SetNodeSelected(node, true);
        Inherited::SelectSlideShowObject(object, withChildren);
    });
}

void TCustomVirtualTreeDataView::SelectSlideShowObjects(const TSlideShowObjectList& objects, bool withChildren)
{
    VirtualTreeData().BatchUpdate([&] { Inherited::SelectSlideShowObjects(objects, withChildren); });
}

void TCustomVirtualTreeDataView::GotoSlideShowObjectPath(const TPath& path)
{
    VirtualTreeData().ScrollIntoView(OpenPath(path));
}

bool TCustomVirtualTreeDataView::SelectionToActiveObjects()
{
    if (m_synchronizing || !(m_entering || VirtualTreeData().hasFocus()))
        return false;
    return SetActiveObjects(SelectedObjects(AnyNode).Items(), FocusedNode());
}

void TCustomVirtualTreeDataView::FrameEnter()
{
    if (SlideShow()) {
        const QScopedValueRollback entering(m_entering, true);
        SelectionToActiveObjects();
    }
    Inherited::FrameEnter();
}

void TCustomVirtualTreeDataView::SelectionChanged(ISlideShowTreeControl* sender)
{
    if (m_synchronizing || !FollowFocus || !sender || sender == this)
        return;
    const QScopedValueRollback synchronizing(m_synchronizing, true);
    TSlideShowObjectRefList objects;
    for (auto* object = sender->GetFirstSelected(); object; object = sender->GetNextSelected(object))
        objects.Add(object);
    ClearSelection();
    SelectSlideShowObjects(objects, false);
}

void TCustomVirtualTreeDataView::FocusedNodeChanged(ISlideShowTreeControl* sender, TSlideShowObject*)
{
    if (FollowFocus && sender && sender != this) {
        GotoSlideShowObject(sender->FocusedNode());
        SetFocusedNode(sender->FocusedNode());
    }
}

void TCustomVirtualTreeDataView::VirtualTreeDataChange()
{
    if (SelectionToActiveObjects())
        SelectionChangedEvent();
}

void TCustomVirtualTreeDataView::VirtualTreeDataDblClick()
{
    TNode* node = VirtualTreeData().FocusedNode();
    if (!GetSlideShowObject(node))
        return;
    if (node->States.Contains(nsHasChildren))
        VirtualTreeData().SetNodeExpanded(node, !TVirtualTreeData::GetNodeExpanded(node));
    else
        DoubleClick();
}

void TCustomVirtualTreeDataView::SlideShowModified()
{
    if (!SlideShow())
        return;
    TVirtualTreeData& control = VirtualTreeData();
    const TUpdateReplay replay{.View = this,
                               .SkipOwn = {utModified},
                               .Inserted = [this](const TUpdateItem& item) { InsertNodeAt(item.Path); },
                               .Deleted =
                                   [&](const TUpdateItem& item) {
                                       if (TNode* node = item.Path.empty() ? FindNode(item.SlideShowObject)
                                                                           : NodeAtPath(item.Path))
                                           control.DeleteNode(node);
                                   },
                               .Bind = [&] { BindChildren(control.RootNode(), SlideShow()->Objects); },
                               .Modified = [this](const TUpdateItem& item) { SlideShowObjectModified(item); },
                               .SetExpanded =
                                   [&](const TPath& path, bool expanded) {
                                       if (TNode* node = NodeAtPath(path))
                                           control.SetNodeExpanded(node, expanded);
                                   }};
    control.BatchUpdate([&] { replay.Run(*SlideShow()); });
}

void TCustomVirtualTreeDataView::InsertNodeAt(const TPath& path)
{
    TVirtualTreeData& control = VirtualTreeData();
    const bool first = path.back() <= 0;
    TPath neighbourPath = path;
    if (!first)
        --neighbourPath.back();

    if (TNode* neighbour = NodeAtPath(neighbourPath)) {
        if (TNode* follower = first ? neighbour : neighbour->NextSibling())
            control.ResetNode(follower);
        control.InsertNode(neighbour, first ? amInsertBefore : amInsertAfter);
    } else if (TNode* last = LastNodeAtPath(neighbourPath)) {
        control.ResetNode(last);
    } else {
        control.SetRootNodeCount(1);
    }
}

void TCustomVirtualTreeDataView::TrimChildren(TNode* parent, int count)
{
    while (parent->ExistingChildCount() > count)
        VirtualTreeData().DeleteNode(parent->LastChild());
}

/// Makes as many children as there are objects, and binds those that show something else.
void TCustomVirtualTreeDataView::BindChildren(TNode* parent, const TSlideShowObjectList& objects)
{
    TVirtualTreeData& control = VirtualTreeData();
    TrimChildren(parent, objects.Count());
    while (parent->ExistingChildCount() < objects.Count())
        control.AddChildNode(parent, control.CreateNode(parent), false);
    for (TNode* node = parent->FirstChild(); node; node = node->NextSibling()) {
        // Any other node can wait until it comes into sight; an open one takes up cells before that.
        if (node->Initialized() || control.GetNodeExpanded(node))
            BindNode(node, objects.GetItem(node->Index), false);
    }
}

void TCustomVirtualTreeDataView::BindNode(TNode* node, const TSlideShowObject* object, bool modified)
{
    const TSlideShowObjectList* children = object ? object->ChildList() : nullptr;
    const int childCount = children ? children->Count() : 0;
    TrimChildren(node, childCount);
    if (modified || GetSlideShowObject(node) != object || node->States.Contains(nsHasChildren) != (childCount > 0)) {
        VirtualTreeData().ReInitNode(node, false);
        VirtualTreeData().InvalidateNode(node);
    }
    if (children && node->FirstChild())
        BindChildren(node, *children);
}

void TCustomVirtualTreeDataView::SlideShowObjectModified(const TUpdateItem& item)
{
    TNode* node = NodeAtPath(item.Path);
    if (node && node->Initialized())
        BindNode(node, SlideShow()->Objects.FindSlideShowObject(item.Path), true);
}

void TCustomVirtualTreeDataView::VirtualTreeDataGetDropEffect(TVirtualTreeDataDrag& drag)
{
    drag.Effect = SlideShowTransfer::GetDropEffect(drag.Data, drag.Shift, SlideShow());
}

void TCustomVirtualTreeDataView::VirtualTreeDataDrop(TVirtualTreeDataDrag& drag)
{
    TSlideShowDrop drop{.SlideShow = SlideShow(),
                        .Target = GetSlideShowObject(drag.TargetNode),
                        .Position = DropPosition(drag.AttachMode),
                        .Effect = drag.Effect,
                        .Formats = GetDropFormats(),
                        .OnSlideShowChanged = [this] { SlideShowChangedEvent(); }};
    if (drag.Effect != Qt::CopyAction)
        drop.Formats = drop.Formats - TTransferFormats{tfObjectList, tfToolBoxPreset};
    if (const auto onGetFiles = GetOnGetFiles())
        drop.OnGetFiles = std::bind_front(onGetFiles, this);
    if (const auto onGetToolBoxPreset = GetOnGetToolBoxPreset())
        drop.OnGetToolBoxPreset = std::bind_front(onGetToolBoxPreset, this);

    // The host replays the queue from within the drop, which may delete the node.
    const TGuardedPtr<TNode> group = drag.AttachMode == amAddChildLast ? drag.TargetNode : nullptr;
    if (!drop.Execute(drag.Data))
        drag.Effect = Qt::IgnoreAction;
    if (group && !TVirtualTreeData::GetNodeExpanded(group)) {
        VirtualTreeData().ReInitNode(group, false);
        VirtualTreeData().InvalidateNode(group);
    }
}

}  // namespace Lumora
