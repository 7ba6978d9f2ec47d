#pragma once

#include "Platform/Graphics/Geometry.h"
#include "Platform/Runtime/Class.h"
#include "Platform/Runtime/Set.h"

#include <memory>
#include <vector>

namespace Lumora {

enum TVirtualTreeDataNodeState : Byte { nsInitialized, nsDisabled, nsExpanded, nsHasChildren, nsSelected, nsFocused };
using TVirtualTreeDataNodeStates = TSet<TVirtualTreeDataNodeState>;

enum TVirtualTreeDataNodeCheckState : Byte { csUncheckedNormal, csUncheckedPressed, csCheckedNormal, csCheckedPressed };
enum TVirtualTreeDataNodeCheckType : Byte { ctNone, ctCheckBox };

/// An item of a TVirtualTreeData. It owns its children; only the control links and unlinks nodes.
class TVirtualTreeDataNode : public TObject {
    LUMORA_CLASS(TVirtualTreeDataNode, TObject)
public:
    /// The position among the siblings.
    int Index = -1;
    /// The number of children that the node has, or will have once it is expanded; -1 while nobody has said.
    int ChildCount = -1;
    TVirtualTreeDataNodeStates States;
    /// @name For the owner's use; the control neither draws nor changes them
    /// @{
    TVirtualTreeDataNodeCheckState CheckState = csUncheckedNormal;
    TVirtualTreeDataNodeCheckType CheckType = ctNone;
    /// @}

    /// @name The links, null where there is no such node
    /// @{
    TVirtualTreeDataNode* Parent() const { return m_parent; }
    TVirtualTreeDataNode* PrevSibling() const { return m_parent ? m_parent->Child(Index - 1) : nullptr; }
    TVirtualTreeDataNode* NextSibling() const { return m_parent ? m_parent->Child(Index + 1) : nullptr; }
    TVirtualTreeDataNode* FirstChild() const { return Child(0); }
    TVirtualTreeDataNode* LastChild() const { return Child(ExistingChildCount() - 1); }
    TVirtualTreeDataNode* Child(int index) const
    {
        return index >= 0 && index < ExistingChildCount() ? m_children[index].get() : nullptr;
    }
    /// @}

    int ExistingChildCount() const { return int(m_children.size()); }
    bool Initialized() const { return States.Contains(nsInitialized); }
    bool IsTopLevel() const { return m_parent && !m_parent->m_parent; }
    /// Whether the other node is an ancestor of this one.
    bool HasParent(const TVirtualTreeDataNode* node) const;
    /// 0 at the top level, -1 for the hidden root.
    int Level() const;
    /// The indexes from the top level down to this node.
    std::vector<int> Path() const;

    /// The number of descendants.
    int GetTotalCount();
    /// The number of descendants that no collapsed node hides.
    int GetTotalVisibleCount();
    /// Makes this node and its ancestors count again.
    void CountChanged();
    void FreeChildren();

protected:
    virtual int CalcTotalCount();
    virtual int CalcTotalVisibleCount();

private:
    friend class TVirtualTreeData;

    int CountBelow(TVirtualTreeDataNodeStates required, int (TVirtualTreeDataNode::*countOfChild)());

    TVirtualTreeDataNode* m_parent = nullptr;
    std::vector<std::unique_ptr<TVirtualTreeDataNode>> m_children;
    // Negative when stale.
    int m_totalCount = -1;
    int m_totalVisibleCount = -1;
};

struct TVisibleNodeCacheItem {
    TVirtualTreeDataNode* Node = nullptr;
    /// In client coordinates.
    TRect Rect;
    /// The node waits to be painted again.
    bool Invalid = false;
    bool Painted = false;
};

/// The nodes on the screen, in the order in which they are painted.
struct TVisibleNodeCache {
    std::vector<TVisibleNodeCacheItem> Items;
    /// While false, the items may name nodes that are gone.
    bool Valid = false;

    void Invalidate() { Valid = false; }
    TVisibleNodeCacheItem* FindNode(const TVirtualTreeDataNode* node);
    /// Marks the node's item and returns it, null when there is none.
    TVisibleNodeCacheItem* InvalidateNode(const TVirtualTreeDataNode* node);
};

}  // namespace Lumora
