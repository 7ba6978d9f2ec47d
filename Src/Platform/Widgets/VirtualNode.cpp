#include "Platform/Widgets/VirtualNode.h"

#include <algorithm>

namespace Lumora {

TVirtualNode* TVirtualNode::Child(int index) const
{
    return index >= 0 && index < ChildCount() ? m_children[index].get() : nullptr;
}

TVirtualNode* TVirtualNode::NextOutside() const
{
    TVirtualNode* sibling = NextSibling();
    return sibling || !m_parent ? sibling : m_parent->NextOutside();
}

TVirtualNode* TVirtualNode::Previous() const
{
    if (m_index == 0)
        return IsTopLevel() ? nullptr : m_parent;
    TVirtualNode* node = m_parent->Child(m_index - 1);
    while (node->LastChild())
        node = node->LastChild();
    return node;
}

void TVirtualNode::InsertChildren(int index, int count)
{
    for (int i = 0; i < count; ++i)
        m_children.emplace_back(std::make_unique<TVirtualNode>())->m_parent = this;
    std::rotate(m_children.begin() + index, m_children.end() - count, m_children.end());
    NumberChildren(index);
}

void TVirtualNode::DeleteChildren(int index, int count)
{
    m_children.erase(m_children.begin() + index, m_children.begin() + index + count);
    NumberChildren(index);
}

void TVirtualNode::NumberChildren(int from)
{
    for (int i = from; i < ChildCount(); ++i)
        m_children[i]->m_index = i;
}

}  // namespace Lumora
