#pragma once

#include "GUI/TreeData/VirtualTreeData.h"

namespace Lumora {

/// A node that knows which cell of the grid is its own.
class TCatalogNode : public TVirtualTreeDataNode {
    LUMORA_CLASS(TCatalogNode, TVirtualTreeDataNode)
public:
    /// The number of cells before this node's; -1 for the hidden root.
    int GetAbsoluteIndex();

protected:
    /// From the index of the previous sibling, or of the parent.
    virtual int CalcAbsoluteIndex();

private:
    friend class TCustomCatalog;

    static void MarkStale(TVirtualTreeDataNode* node);
    static void MarkSiblingsStale(TVirtualTreeDataNode* first);

    // -1 when stale. Whatever lies below a stale node, or after it among its siblings, is stale too.
    int m_absoluteIndex = -1;
};

/// Lays the tree out as a grid of equal cells that fills the width. The children of an expanded node follow it.
class TCustomCatalog : public TVirtualTreeData {
    LUMORA_CLASS(TCustomCatalog, TVirtualTreeData)
public:
    using TVirtualTreeData::TVirtualTreeData;

    /// @name The size of a cell, at least 1
    /// A new size takes effect with the next Resize().
    /// @{
    int NodeWidth() const { return m_nodeWidth; }
    int NodeHeight() const { return m_nodeHeight; }
    void SetNodeWidth(int value) { m_nodeWidth = std::max(1, value); }
    void SetNodeHeight(int value) { m_nodeHeight = std::max(1, value); }
    /// @}

    int ColCount() const { return m_colCount; }
    /// The whole rows that fit into the window, at least 1.
    int RowCount() const { return m_rowCount; }
    /// @name The space that centres the grid
    /// @{
    int MarginLeft() const { return m_marginLeft; }
    int MarginRight() const { return m_marginRight; }
    /// @}

    /// The number of cells.
    int GetVisibleNodeCount();
    /// Null when there is no such cell.
    virtual TNode* NodeAtAbsoluteIndex(int index);

    void Resize() override;
    TRect NodeRect(TNode* node) override;
    TNode* NodeAt(int x, int y, bool relative) override;
    TNodeHit GetFirstNodeInRect(const TRect& rect, bool relative) override;
    TVirtualTreeDataClickMode GetClickMode(int x, int y, TNode* node) override;
    TVirtualTreeDataAttachMode FindNodeAttachMode(TNode* node, TPoint point, const TRect& nodeRect) override;

    std::unique_ptr<TNode> CreateNode(TNode* parent) override;
    TNode* AddChildNode(TNode* parent, std::unique_ptr<TNode> node, bool init) override;
    TNode* InsertChildNode(std::unique_ptr<TNode> node, TNode* nextNode) override;
    /// The focus of a deleted node passes to the one that takes its place, or else to the one before it.
    std::unique_ptr<TNode> DeleteNode(TNode* node, bool freeIt = true) override;
    void EndUpdate() override;
    void Expand(TNode* node) override;
    void Collapse(TNode* node) override;

    TNode* GetNodeAbove() override { return NodeFromFocus(-m_colCount); }
    TNode* GetNodeBeneath() override { return NodeFromFocus(m_colCount); }
    TNode* GetNodeLeft() override { return NodeFromFocus(-1); }
    TNode* GetNodeRight() override { return NodeFromFocus(1); }
    TNode* GetNodeFarAbove() override;
    TNode* GetNodeFarBeneath() override { return NodeFromFocus(m_rowCount * m_colCount); }
    TNode* GetNodeFirst() override;
    TNode* GetNodeLast() override;

    /// The empty cell; descendants draw the content on top.
    void PaintNode(TBitmap32& bitmap, TNode* node, const TRect& nodeRect, const TRect& clipRect) override;
    TRect PaintDropTarget(TBitmap32& bitmap, TNode* node, TVirtualTreeDataAttachMode attachMode) override;

protected:
    /// What CreateNode makes when OnCreateNode gives nothing; TCatalogNode or a descendant.
    virtual const TClass* GetDefaultNodeClass() const { return TCatalogNode::Class(); }
    /// Whether a drop on the middle of the node's cell goes into the node.
    virtual bool TakesChildren(TNode* node) { return node->States.Contains(nsHasChildren); }
    /// Has the cells of the node and of all that follow it worked out anew when they are next needed.
    virtual void ReCalcAbsoluteIndex(TNode* node);
    /// Called after each resize.
    virtual void CorrectWindow() {}

    void Changed() override;
    int CalcTotalWidth() override;
    int CalcTotalHeight() override;
    void BuildVisibleNodeCache() override;

private:
    TNode* NodeFromFocus(int distance);
    TNode* NextInWindow(TNode* node);
    TColor32 CellColor(const TNode* node) const;

    /// Gets the focus at the end of the update in which the focused node was deleted.
    TGuardedPtr<TNode> m_focusHeir;
    int m_nodeWidth = 80;
    int m_nodeHeight = 60;
    int m_colCount = 1;
    int m_rowCount = 1;
    int m_marginLeft = 0;
    int m_marginRight = 0;
};

}  // namespace Lumora
