/*
 * Answers where a node stands in the tree and how many nodes lie below it, and finds nodes among
 * those on the screen. The two counts are worked out on request, kept in each node, and marked
 * stale by CountChanged, which must follow any change to the children or to the states that
 * CountBelow tests.
 */
#include "GUI/TreeData/VirtualTreeDataNode.h"

#include <algorithm>

namespace Lumora {

bool TVirtualTreeDataNode::HasParent(const TVirtualTreeDataNode* node) const
{
    return m_parent && (m_parent == node || m_parent->HasParent(node));
}

int TVirtualTreeDataNode::Level() const
{
    return m_parent ? m_parent->Level() + 1 : -1;
}

std::vector<int> TVirtualTreeDataNode::Path() const
{
    std::vector<int> path;
    // The root is left out, as it has no parent: the third child of the first top-level node gives
    // 0, 2.
    for (const auto* node = this; node->m_parent; node = node->m_parent)
        path.push_back(node->Index);
    std::ranges::reverse(path);
    return path;
}

int TVirtualTreeDataNode::GetTotalCount()
{
    if (m_totalCount < 0)
        m_totalCount = CalcTotalCount();
    return m_totalCount;
}

int TVirtualTreeDataNode::GetTotalVisibleCount()
{
    if (m_totalVisibleCount < 0)
        m_totalVisibleCount = CalcTotalVisibleCount();
    return m_totalVisibleCount;
}

void TVirtualTreeDataNode::CountChanged()
{
    // Ancestors' counts include this node's, so the whole chain goes stale.
    for (auto* node = this; node; node = node->m_parent)
        node->m_totalCount = node->m_totalVisibleCount = -1;
}

void TVirtualTreeDataNode::FreeChildren()
{
    m_children.clear();
    ChildCount = 0;
    CountChanged();
}

int TVirtualTreeDataNode::CalcTotalCount()
{
    return CountBelow({nsHasChildren}, &TVirtualTreeDataNode::GetTotalCount);
}

int TVirtualTreeDataNode::CalcTotalVisibleCount()
{
    return CountBelow({nsHasChildren, nsExpanded}, &TVirtualTreeDataNode::GetTotalVisibleCount);
}

int TVirtualTreeDataNode::CountBelow(TVirtualTreeDataNodeStates required, int (TVirtualTreeDataNode::*countOfChild)())
{
    Assert(ChildCount != -1, "ChildCount is not set!");
    if ((States & required) != required)
        return 0;
    int count = 0;
    // The 1 is the child itself. With two children, one of them a collapsed parent of three
    // leaves, the total is (3 + 1) + (0 + 1) = 5, but the visible count is 2.
    for (const auto& child : m_children)
        count += (child.get()->*countOfChild)() + 1;
    return count;
}

TVisibleNodeCacheItem* TVisibleNodeCache::FindNode(const TVirtualTreeDataNode* node)
{
    const auto item = std::ranges::find(Items, node, &TVisibleNodeCacheItem::Node);
    return item == Items.end() ? nullptr : &*item;
}

TVisibleNodeCacheItem* TVisibleNodeCache::InvalidateNode(const TVirtualTreeDataNode* node)
{
    TVisibleNodeCacheItem* item = FindNode(node);
    if (item)
        item->Invalid = true;
    return item;
}

}  // namespace Lumora
