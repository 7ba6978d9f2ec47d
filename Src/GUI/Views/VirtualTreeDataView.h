#pragma once

#include "GUI/TreeData/VirtualTreeData.h"
#include "GUI/Views/SlideShowTransfer.h"
#include "GUI/Views/SlideShowTreeControlViewUnit.h"

namespace Lumora {

/// Binds a tree-data control to a document. A node stands at the same path as its object.
class TCustomVirtualTreeDataView : public TSlideShowTreeControlView {
    LUMORA_CLASS(TCustomVirtualTreeDataView, TSlideShowTreeControlView)
public:
    using TNode = TVirtualTreeDataNode;

    /// The node of an object, or that of the closed group in which it lies.
    struct TObjectNode {
        TNode* Node = nullptr;
        /// The levels between the node and the object.
        int Remaining = 0;
        TPath Path;
    };

    /// The view takes over the selection and the focus of other views.
    bool FollowFocus = false;

    using TSlideShowTreeControlView::TSlideShowTreeControlView;

    TVirtualTreeData& VirtualTreeData() const;

    /// Initialises the node if need be. Null for null, and for a node without an object.
    virtual TSlideShowObject* GetSlideShowObject(TNode* node) = 0;
    /// Null when no node shows the object.
    virtual TNode* FindNode(const TSlideShowObject* object) = 0;
    /// @name Following a path along the nodes that exist, from the top level or from the children of a node
    /// @{

    /// Null when it leaves them.
    TNode* NodeAtPath(const TPath& path, TNode* startNode = nullptr);
    /// The last node on the way; null only when there is none at all.
    TNode* LastNodeAtPath(const TPath& path, TNode* startNode = nullptr);
    virtual TObjectNode FindSlideShowObjectNode(const TSlideShowObject* object);
    /// @}

    void SlideShowModified() override;
    void SelectionChanged(ISlideShowTreeControl* sender) override;
    void FocusedNodeChanged(ISlideShowTreeControl* sender, TSlideShowObject* object) override;
    void FrameEnter() override;

    TSlideShowObject* GetFirstSelected() override { return GetSlideShowObject(VirtualTreeData().GetFirstSelected()); }
    TSlideShowObject* GetLastSelected() override;
    TSlideShowObject* GetNextSelected(TSlideShowObject* object) override;
    std::optional<TSlideShowObjectRefList> GetSortedSelection() override;
    std::optional<TSlideShowObjectRefList> GetSortedSelectionWithoutChildren() override;
    std::optional<TSlideShowObjectRefList> GetVisibleSelection() override;
    /// An object without a node is selected when its closed group is.
    bool IsSlideShowObjectSelected(TSlideShowObject* object) override;
    TSlideShowObject* FocusedNode() override { return GetSlideShowObject(VirtualTreeData().FocusedNode()); }
    int SelectedCount() override { return VirtualTreeData().SelectedCount(); }
    void ClearSelection() override { VirtualTreeData().ClearSelection(); }
    void InvertSelection() override { VirtualTreeData().InvertSelection(); }
    void SelectAll() override { VirtualTreeData().SelectAll(); }

    /// @name These open the closed group in which an object lies
    /// @{
    void SetFocusedNode(TSlideShowObject* object) override;
    void SelectSlideShowObject(TSlideShowObject* object, bool withChildren) override;
    void SelectSlideShowObjects(const TSlideShowObjectList& objects, bool withChildren) override;
    /// Scrolls, but neither selects nor focuses.
    void GotoSlideShowObjectPath(const TPath& path) override;
    /// @}

protected:
    /// Takes over the control's events, except for those about nodes, hints and scrolling.
    virtual void SetVirtualTreeData(TVirtualTreeData& control);
    /// What may be dropped on the control.
    virtual TTransferFormats GetDropFormats() const = 0;

    /// Only the view that the user works in sets the active objects. True when they have changed.
    virtual bool SelectionToActiveObjects();
    /// Has the record's node read its object again.
    virtual void SlideShowObjectModified(const TUpdateItem& item);

    /// @name The control's events
    /// @{
    void VirtualTreeDataChange();
    virtual void VirtualTreeDataWMSetFocus() { VirtualTreeDataChange(); }
    virtual void VirtualTreeDataWMKillFocus() {}
    virtual void VirtualTreeDataFocusChange() { FocusChangedEvent(); }
    virtual void VirtualTreeDataDblClick();
    virtual void VirtualTreeDataGetDropEffect(TVirtualTreeDataDrag& drag);
    virtual void VirtualTreeDataDrop(TVirtualTreeDataDrag& drag);
    /// @}

private:
    /// Empty for an object of another document.
    TPath PathOf(const TSlideShowObject* object) const;
    TNode* OpenPath(const TPath& path);
    TSlideShowObjectRefList SelectedObjects(const std::function<bool(const TNode*)>& filter);

    void InsertNodeAt(const TPath& path);
    void TrimChildren(TNode* parent, int count);
    void BindNode(TNode* node, const TSlideShowObject* object, bool modified);
    void BindChildren(TNode* parent, const TSlideShowObjectList& objects);

    TVirtualTreeData* m_control = nullptr;
    /// The selection is being copied from another view, and is no news to the host.
    bool m_synchronizing = false;
    bool m_entering = false;
};

}  // namespace Lumora
