// The control's nodes and updates. The window and painting, the input and drags have a file each.
#include "GUI/TreeData/VirtualTreeData.h"

#include "GUI/TreeData/VirtualTreeDataImages.h"

#include <QApplication>
#include <QScopedValueRollback>

#include <algorithm>

namespace Lumora {

namespace {

constexpr int AutoScrollInterval = 100;

}  // namespace

TVirtualTreeData::TVirtualTreeData(QWidget* parent)
    : TWinPaintBox32(parent), m_window(ClientRect()), m_oldWindow(m_window)
{
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    m_scrollTimer.setInterval(AutoScrollInterval);
    connect(&m_scrollTimer, &QTimer::timeout, this, [this] {
        // A dialog that opened during the press may have swallowed the release. During a drag Qt knows of no buttons.
        const bool dragging = m_press && m_press->ClickMode == cmDragSelection;
        if (!dragging && QApplication::mouseButtons() == Qt::NoButton)
            EndPress();
        else
            Succeeds([this] { DoOnScrollTimer(); });
    });
}

TVirtualTreeData::~TVirtualTreeData() = default;

const TImageList& TVirtualTreeData::GetImages() const
{
    return m_images ? *m_images : VirtualTreeData::VirtualTreeDataImageList();
}

TVirtualTreeDataNode* TVirtualTreeData::RootNode()
{
    if (!m_root) {
        m_root = CreateNode(nullptr);
        if (!m_root)
            m_root = std::make_unique<TNode>();
        m_root->ChildCount = 0;
        m_root->States = {nsInitialized, nsExpanded};
    }
    return m_root.get();
}

TVirtualTreeDataNode* TVirtualTreeData::GetFirstParent(TNode* node)
{
    while (node && !node->IsTopLevel())
        node = node->Parent();
    return node;
}

TVirtualTreeDataNode* TVirtualTreeData::GetNextNoInit(const TNode* node)
{
    if (!node)
        return nullptr;
    Assert(node->Parent(), "Node must not be the hidden root node.");
    return node->FirstChild() ? node->FirstChild() : GetNextOutside(node);
}

TVirtualTreeDataNode* TVirtualTreeData::GetNextOutside(const TNode* node)
{
    while (node && !node->NextSibling())
        node = node->Parent();
    return GetNextSibling(node);
}

bool TVirtualTreeData::ParentExpanded(const TNode* node)
{
    const TNode* parent = node->Parent();
    return !parent || (GetNodeExpanded(parent) && ParentExpanded(parent));
}

int TVirtualTreeData::CompareNodePos(const TNode* a, const TNode* b)
{
    const auto pathA = a->Path();
    const auto pathB = b->Path();
    const auto [inA, inB] = std::ranges::mismatch(pathA, pathB);
    if (inA == pathA.end() || inB == pathB.end())
        return 0;
    return *inA > *inB ? 1 : -1;
}

void TVirtualTreeData::SetRootNodeCount(int value)
{
    BatchUpdate([&] {
        while (RootNodeCount() > std::max(value, 0))
            DeleteNode(GetLastNode());
        while (RootNodeCount() < value)
            AddChildNode(RootNode(), CreateNode(RootNode()), false);
    });
}

std::unique_ptr<TVirtualTreeDataNode> TVirtualTreeData::CreateNode(TNode* parent)
{
    return OnCreateNode ? OnCreateNode(*this, parent) : nullptr;
}

TVirtualTreeDataNode* TVirtualTreeData::Link(TNode* parent, int index, std::unique_ptr<TNode> node)
{
    Assert(node != nullptr, "There is no node to add.");
    TNode* linked = parent->m_children.insert(parent->m_children.begin() + index, std::move(node))->get();
    linked->m_parent = parent;
    linked->Index = index;
    ReIndex(linked, false);
    parent->ChildCount = std::max(parent->ChildCount, 0) + 1;
    parent->CountChanged();
    return linked;
}

TVirtualTreeDataNode* TVirtualTreeData::AddChildNode(TNode* parent, std::unique_ptr<TNode> node, bool init)
{
    TNode* added = Link(parent, parent->ExistingChildCount(), std::move(node));
    if (InitAllNodes)
        InitNodeWithChildren(added);
    else if (init)
        InitNode(added);
    Changed();
    if (GetNodeVisible(added))
        SizeChanged();
    return added;
}

TVirtualTreeDataNode* TVirtualTreeData::InsertChildNode(std::unique_ptr<TNode> node, TNode* nextNode)
{
    Assert(nextNode, "InsertChildNode: NextNode must not be nil");
    TNode* inserted = Link(nextNode->Parent(), nextNode->Index, std::move(node));
    if (InitAllNodes)
        InitNode(inserted);
    if (GetNodeVisible(inserted)) {
        SizeChanged();
        Changed();
    }
    return inserted;
}

TVirtualTreeDataNode* TVirtualTreeData::InsertNode(TNode* node, TVirtualTreeDataAttachMode attachMode)
{
    Assert(attachMode == amInsertBefore || attachMode == amInsertAfter, "TVirtualTreeData.InsertNode not implemented");
    TNode* parent = node->Parent();
    if (TNode* next = attachMode == amInsertBefore ? node : node->NextSibling())
        return InsertChildNode(CreateNode(parent), next);
    return AddChildNode(parent, CreateNode(parent), false);
}

/// Drops every reference that the control has to the node or to one below it.
void TVirtualTreeData::Forget(TNode* node)
{
    for (const auto& child : node->m_children)
        Forget(child.get());
    if (node == m_editNode)
        CancelEdit();
    if (node == m_dropTargetNode)
        SetDropTarget(nullptr, amNoWhere);
    SetNodeSelected(node, false);
    node->States.Exclude(nsFocused);
    for (TNode** reference : {&m_focusedNode, &m_top.Node, &m_selectionAnchor, &m_hintNode}) {
        if (*reference == node)
            *reference = nullptr;
    }
    if (m_press && m_press->Node == node)
        m_press->Node = nullptr;
}

std::unique_ptr<TVirtualTreeDataNode> TVirtualTreeData::DeleteNode(TNode* node, bool freeIt)
{
    std::unique_ptr<TNode> taken;
    BatchUpdate([&] {
        if (freeIt)
            DeleteChildren(node);
        Forget(node);
        m_visibleNodeCache.Invalidate();
        if (GetNodeVisible(node)) {
            SizeChanged();
            Changed();
        }

        TNode* parent = std::exchange(node->m_parent, nullptr);
        const auto position = parent->m_children.begin() + node->Index;
        taken = std::move(*position);
        if (const auto next = parent->m_children.erase(position); next != parent->m_children.end()) {
            (*next)->Index = node->Index;
            ReIndex(next->get(), false);
        }
        --parent->ChildCount;
        parent->CountChanged();
    });
    return freeIt ? nullptr : std::move(taken);
}

std::vector<std::unique_ptr<TVirtualTreeDataNode>> TVirtualTreeData::DeleteChildren(TNode* node, bool freeIt)
{
    std::vector<std::unique_ptr<TNode>> taken;
    BatchUpdate([&] {
        while (TNode* last = node->LastChild()) {
            if (auto child = DeleteNode(last, freeIt))
                taken.push_back(std::move(child));
        }
    });
    std::ranges::reverse(taken);
    return taken;
}

void TVirtualTreeData::Clear()
{
    DeleteChildren(RootNode());
}

void TVirtualTreeData::ReIndex(TNode* node, bool recursive)
{
    if (!node || !node->Parent())
        return;
    const TNode& parent = *node->Parent();
    const int first = parent.Child(node->Index) == node ? node->Index : 0;
    for (int i = first; i < parent.ExistingChildCount(); ++i) {
        parent.Child(i)->Index = i;
        if (recursive)
            ReIndex(parent.Child(i)->FirstChild(), true);
    }
}

void TVirtualTreeData::InitNode(TNode* node)
{
    if (node->Initialized())
        return;
    Fire(OnInitNode, node->Parent(), node);
    node->States.Include(nsInitialized);
    if (GetNodeExpanded(node)) {
        node->States.Exclude(nsExpanded);
        node->CountChanged();
        Expand(node);
    }
}

void TVirtualTreeData::InitNodeWithChildren(TNode* node)
{
    InitNode(node);
    if (!node->States.Contains(nsHasChildren))
        return;
    for (TNode* child = node->FirstChild(); child; child = child->NextSibling())
        InitNodeWithChildren(child);
    CreateMissingChildren(node);
}

void TVirtualTreeData::CreateMissingChildren(TNode* node)
{
    for (const int count = node->ChildCount; node->ExistingChildCount() < count; node->ChildCount = count)
        AddChildNode(node, CreateNode(node), true);
}

void TVirtualTreeData::ReInitNode(TNode* node, bool recursive)
{
    node->States.Exclude(nsInitialized);
    InitNode(node);
    for (TNode* child = node->FirstChild(); recursive && child; child = child->NextSibling())
        ReInitNode(child, true);
}

void TVirtualTreeData::ResetNode(TNode* node)
{
    BatchUpdate([&] {
        DeleteChildren(node);
        node->States.Exclude(nsInitialized);
        m_visibleNodeCache.Invalidate();
    });
}

void TVirtualTreeData::SetNodeExpanded(TNode* node, bool value)
{
    if (GetNodeExpanded(node) == value)
        return;
    BatchUpdate([&] {
        value ? Expand(node) : Collapse(node);
        Changed();
    });
}

void TVirtualTreeData::Expand(TNode* node)
{
    BatchUpdate([&] {
        InitNode(node);
        if (GetNodeExpanded(node) || (OnExpandNode && !OnExpandNode(*this, node)))
            return;
        CreateMissingChildren(node);
        if (node->ChildCount >= 0)
            node->States.Set(nsHasChildren, node->ChildCount > 0);
        node->States.Set(nsExpanded, node->ChildCount != 0);
        node->CountChanged();
        SizeChanged();
        Changed();
    });
}

void TVirtualTreeData::Collapse(TNode* node)
{
    BatchUpdate([&] {
        if (!GetNodeExpanded(node) || (OnCollapseNode && !OnCollapseNode(*this, node)))
            return;
        node->States.Exclude(nsExpanded);
        node->CountChanged();
        SizeChanged();
        Changed();
    });
}

void TVirtualTreeData::FullExpand(TNode* node)
{
    BatchUpdate([&] {
        for (node = node ? node : GetFirstNode(); node; node = node->NextSibling()) {
            InitNode(node);
            if (!node->States.Contains(nsHasChildren))
                continue;
            Expand(node);
            if (node->FirstChild())
                FullExpand(node->FirstChild());
        }
    });
}

void TVirtualTreeData::CollapseAll()
{
    BatchUpdate([this] {
        for (TNode* node = GetLastNode(); node; node = node->PrevSibling())
            Collapse(node);
    });
}

void TVirtualTreeData::BatchUpdate(const std::function<void()>& work)
{
    BeginUpdate();
    try {
        work();
    } catch (...) {
        CatchAndReport([this] { EndUpdate(); });
        throw;
    }
    EndUpdate();
}

void TVirtualTreeData::EndUpdate()
{
    if (m_updateCount < 1 || --m_updateCount > 0 || m_inEndUpdate)
        return;
    const QScopedValueRollback ending(m_inEndUpdate, true);
    // A handler may run updates of its own, whose calls join the list.
    while (!m_pendingCalls.Empty() && m_updateCount == 0)
        MakePendingCall();
}

void TVirtualTreeData::MakePendingCall()
{
    static constexpr std::pair<TUpdateCall, void (TVirtualTreeData::*)()> Calls[] = {
        {ucChanged, &TVirtualTreeData::Changed},
        {ucSelectionChanged, &TVirtualTreeData::SelectionChanged},
        {ucSizeChanged, &TVirtualTreeData::SizeChanged},
        {ucWidthChanged, &TVirtualTreeData::WidthChanged},
        {ucHeightChanged, &TVirtualTreeData::HeightChanged},
        {ucWindowChanged, &TVirtualTreeData::WindowChanged},
        {ucRepaint, &TVirtualTreeData::InvalidateScreen}};

    const auto& [call, notify] =
        *std::ranges::find_if(Calls, [this](const auto& entry) { return m_pendingCalls.Contains(entry.first); });
    m_pendingCalls.Exclude(call);
    if (call == ucSizeChanged)
        m_pendingCalls = m_pendingCalls - TSet{ucWidthChanged, ucHeightChanged};
    (this->*notify)();
}

bool TVirtualTreeData::Deferred(TUpdateCall call)
{
    if (m_updateCount > 0)
        m_pendingCalls.Include(call);
    return m_updateCount > 0;
}

void TVirtualTreeData::LayoutChanged()
{
    m_visibleNodeCache.Invalidate();
    Invalidate(true, true);
    m_top = GetFirstNodeInRect(m_window, false);
}

void TVirtualTreeData::Changed()
{
    if (Deferred(ucChanged))
        return;
    LayoutChanged();
    Fire(OnChange);
}

void TVirtualTreeData::SelectionChanged()
{
    if (!Deferred(ucSelectionChanged))
        Fire(OnChange);
}

void TVirtualTreeData::SizeChanged()
{
    InvalidateTotalSize();
    if (!Deferred(ucSizeChanged))
        Fire(OnSizeChanged);
}

void TVirtualTreeData::WidthChanged()
{
    m_totalWidth.reset();
    if (Deferred(ucWidthChanged))
        return;
    LayoutChanged();
    Fire(OnSizeChanged);
}

void TVirtualTreeData::HeightChanged()
{
    m_totalHeight.reset();
    if (!Deferred(ucHeightChanged))
        Fire(OnSizeChanged);
}

int TVirtualTreeData::GetTotalWidth()
{
    if (!m_totalWidth)
        m_totalWidth = CalcTotalWidth();
    return *m_totalWidth;
}

int TVirtualTreeData::GetTotalHeight()
{
    if (!m_totalHeight)
        m_totalHeight = CalcTotalHeight();
    return *m_totalHeight;
}

}  // namespace Lumora
