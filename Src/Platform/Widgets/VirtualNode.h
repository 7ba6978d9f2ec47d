#pragma once

#include "Platform/Runtime/Class.h"

#include <memory>
#include <vector>

namespace Lumora {

/// A row of a TVirtualStringTree. It has children only while it is expanded, so every node that exists is visible.
class TVirtualNode : public TGuardable {
public:
    /// @name Set by the tree's owner when the node is initialised
    /// @{
    TGuardedPtr<TObject> Data;
    /// Whether it gets an expand button.
    bool HasChildren = false;
    bool HasCheckBox = false;
    bool Checked = false;
    /// @}

    bool Initialized() const { return m_initialized; }
    bool Expanded() const { return m_expanded; }
    bool Selected() const { return m_selected; }

    /// The position among the siblings.
    int Index() const { return m_index; }
    int ChildCount() const { return int(m_children.size()); }
    bool IsTopLevel() const { return m_parent && !m_parent->m_parent; }
    /// Whether this is the other node or lies below it.
    bool IsWithin(const TVirtualNode* node) const { return this == node || (m_parent && m_parent->IsWithin(node)); }

    /// @name The links; null where there is no such node
    /// @{

    /// The hidden root for a top-level node.
    TVirtualNode* Parent() const { return m_parent; }
    TVirtualNode* Child(int index) const;
    TVirtualNode* LastChild() const { return Child(ChildCount() - 1); }
    TVirtualNode* NextSibling() const { return m_parent ? m_parent->Child(m_index + 1) : nullptr; }
    /// The row below.
    TVirtualNode* Next() const { return m_children.empty() ? NextOutside() : Child(0); }
    /// The row below this node's descendants.
    TVirtualNode* NextOutside() const;
    /// The row above.
    TVirtualNode* Previous() const;
    /// @}

private:
    friend class TVirtualStringTree;

    void InsertChildren(int index, int count);
    void DeleteChildren(int index, int count);
    void NumberChildren(int from);

    TVirtualNode* m_parent = nullptr;
    std::vector<std::unique_ptr<TVirtualNode>> m_children;
    int m_index = 0;
    bool m_initialized = false;
    bool m_expanded = false;
    bool m_selected = false;
};

}  // namespace Lumora
