#pragma once

#include "Chore/Core/WinPaintBox32.h"
#include "GUI/TreeData/VirtualTreeDataNode.h"

#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Lumora {

class IVirtualTreeDataNodeEditor;
class TImageList;

/// What a press has hit.
enum TVirtualTreeDataClickMode : Byte {
    cmNone,
    cmEmptySpace,
    cmNode,
    cmParentNode,
    cmButton,
    cmParentButton,
    cmDragSelection,
    cmMoveSelection,
    cmResizeNode,
    cmSelectionRect,
    cmNodeEditor
};

/// Where something new goes, seen from a node.
enum TVirtualTreeDataAttachMode : Byte { amNoWhere, amInsertBefore, amInsertAfter, amAddChildFirst, amAddChildLast };

/// The last is the answer for every node with a button of its own, even if that is its only one.
enum TPaintButtonsResult : Byte { pbrNoButton, pbrOneButton, pbrTwoButtons };

/// A drag over a TVirtualTreeData.
struct TVirtualTreeDataDrag {
    const QMimeData& Data;
    /// In client coordinates.
    TPoint Point;
    Qt::KeyboardModifiers Shift;
    /// @name Filled in by the control
    /// @{
    TVirtualTreeDataNode* TargetNode = nullptr;
    TVirtualTreeDataAttachMode AttachMode = amNoWhere;
    /// @}
    /// The handlers' answer; Qt::IgnoreAction refuses the drop.
    Qt::DropAction Effect = Qt::CopyAction;
};

/// The selected nodes as they travel with the pointer.
struct TDragImage {
    QImage Image;
    TPoint HotSpot;
};

class TVirtualTreeData;

using TOnVirtualTreeDataNotifyEvent = std::function<void(TVirtualTreeData& sender)>;
using TOnVirtualBeforePopUpNotify = TOnVirtualTreeDataNotifyEvent;
using TOnCreateVirtualTreeDataNodeEvent =
    std::function<std::unique_ptr<TVirtualTreeDataNode>(TVirtualTreeData& sender, TVirtualTreeDataNode* parent)>;
using TOnInitVirtualTreeDataNodeEvent =
    std::function<void(TVirtualTreeData& sender, TVirtualTreeDataNode* parent, TVirtualTreeDataNode* node)>;
/// Answers whether the change is allowed.
using TOnVirtualTreeDataNodeAllowNotifyEvent =
    std::function<bool(TVirtualTreeData& sender, TVirtualTreeDataNode* node)>;
using TOnVirtualTreeDataGetHintNotifyEvent =
    std::function<QString(TVirtualTreeData& sender, TVirtualTreeDataNode* node)>;
using TOnVirtualTreeDataDragDropNotifyEvent = std::function<void(TVirtualTreeData& sender, TVirtualTreeDataDrag& drag)>;
using TOnVirtualTreeDataCreateEditorNotifyEvent =
    std::function<std::shared_ptr<IVirtualTreeDataNodeEditor>(TVirtualTreeData& sender, TVirtualTreeDataNode* node)>;
using TOnVirtualTreeDataEditorNotifyEvent =
    std::function<void(TVirtualTreeData& sender, TVirtualTreeDataNode* node, IVirtualTreeDataNodeEditor& editor)>;

/// Shows a large tree whose data lives elsewhere. Nodes are light, are made when they are first needed, and ask the
/// owner for their data (OnInitNode) when they first come into sight. Where they lie is left to a descendant.
///
/// The nodes lie on a content plane ("absolute" coordinates), of which the control shows a window ("relative" or
/// client coordinates). It has no scroll bars of its own.
class TVirtualTreeData : public TWinPaintBox32 {
    LUMORA_CLASS(TVirtualTreeData, TWinPaintBox32)
public:
    using TNode = TVirtualTreeDataNode;

    /// A node with its top left corner.
    struct TNodeHit {
        TNode* Node = nullptr;
        TPoint TopLeft{-1, -1};
    };

    /// Nodes are initialised, with everything below them, as soon as they are added.
    bool InitAllNodes = false;
    /// While a mouse button is held, the window follows a pointer that comes near its edge.
    bool AutoScroll = true;
    QPointer<QMenu> PopupMenu;

    TOnCreateVirtualTreeDataNodeEvent OnCreateNode;
    /// Binds the node to its data, and sets nsHasChildren, ChildCount and nsExpanded as they apply.
    TOnInitVirtualTreeDataNodeEvent OnInitNode;
    /// The last chance to set the node's ChildCount.
    TOnVirtualTreeDataNodeAllowNotifyEvent OnExpandNode;
    TOnVirtualTreeDataNodeAllowNotifyEvent OnCollapseNode;
    /// The structure or the selection has changed.
    TOnVirtualTreeDataNotifyEvent OnChange;
    TOnVirtualTreeDataNotifyEvent OnSizeChanged;
    TOnVirtualTreeDataNotifyEvent OnOffsetXChanged;
    TOnVirtualTreeDataNotifyEvent OnOffsetYChanged;
    /// Another node is the focused one.
    TOnVirtualTreeDataNotifyEvent OnFocusChanged;
    /// The node is null over empty space. The hint is plain text.
    TOnVirtualTreeDataGetHintNotifyEvent OnGetHint;
    /// Comes first at every step of a drag.
    TOnVirtualTreeDataDragDropNotifyEvent OnGetDropEffect;
    TOnVirtualTreeDataDragDropNotifyEvent OnDragEnter;
    TOnVirtualTreeDataDragDropNotifyEvent OnDragOver;
    TOnVirtualTreeDataDragDropNotifyEvent OnDrop;
    TOnVirtualTreeDataNotifyEvent OnDragLeave;
    TOnVirtualTreeDataNotifyEvent OnWMSetFocus;
    TOnVirtualTreeDataNotifyEvent OnWMKillFocus;
    /// Without this handler no editor ever starts.
    TOnVirtualTreeDataCreateEditorNotifyEvent OnCreateEditor;
    TOnVirtualTreeDataEditorNotifyEvent OnEditCancelled;
    /// @name For editors to fire; the control never does
    /// @{
    TOnVirtualTreeDataEditorNotifyEvent OnEdited;
    TOnVirtualTreeDataEditorNotifyEvent OnEditing;
    /// @}
    TOnVirtualBeforePopUpNotify OnBeforePoPup;

    explicit TVirtualTreeData(QWidget* parent = nullptr);
    ~TVirtualTreeData() override;

    /// For the owner to call once it has set the properties.
    virtual void Loaded() {}

    /// The button images; VirtualTreeDataImageList unless others were set.
    virtual const TImageList& GetImages() const;
    virtual void SetImages(const TImageList* images) { m_images = images; }

    /// @name Walking the nodes that exist
    /// None of these makes or initialises a node, and null leads to null.
    /// @{

    /// The hidden parent of the top-level nodes.
    TNode* RootNode();
    TNode* GetFirstNode() { return RootNode()->FirstChild(); }
    TNode* GetLastNode() { return RootNode()->LastChild(); }
    static TNode* GetFirstChild(const TNode* node) { return node ? node->FirstChild() : nullptr; }
    static TNode* GetNextSibling(const TNode* node) { return node ? node->NextSibling() : nullptr; }
    /// The node's top-level ancestor, or the node itself.
    static TNode* GetFirstParent(TNode* node);
    /// In pre-order, into collapsed nodes too.
    static TNode* GetNextNoInit(const TNode* node);
    /// The next in pre-order that is no descendant of the node.
    static TNode* GetNextOutside(const TNode* node);
    /// Whether every ancestor is expanded.
    static bool ParentExpanded(const TNode* node);
    static bool GetNodeVisible(const TNode* node) { return ParentExpanded(node); }
    /// -1, 0 or 1 by pre-order; a node and its descendant compare as 0.
    static int CompareNodePos(const TNode* a, const TNode* b);
    /// @}

    /// @name Structure
    /// @{
    int RootNodeCount() { return RootNode()->ChildCount; }
    /// Adds or removes nodes at the end.
    virtual void SetRootNodeCount(int value);
    /// An unlinked node; null when nobody supplies one.
    virtual std::unique_ptr<TNode> CreateNode(TNode* parent);
    virtual TNode* AddChildNode(TNode* parent, std::unique_ptr<TNode> node, bool init);
    virtual TNode* InsertChildNode(std::unique_ptr<TNode> node, TNode* nextNode);
    /// A new sibling before or after the node.
    virtual TNode* InsertNode(TNode* node, TVirtualTreeDataAttachMode attachMode);
    /// Hands back the node, with its children, unless it is to be freed.
    virtual std::unique_ptr<TNode> DeleteNode(TNode* node, bool freeIt = true);
    virtual std::vector<std::unique_ptr<TNode>> DeleteChildren(TNode* node, bool freeIt = true);
    virtual void Clear();
    /// Numbers the node and the siblings after it.
    static void ReIndex(TNode* node, bool recursive);

    /// Does nothing to a node that is initialised.
    virtual void InitNode(TNode* node);
    virtual void InitNodeWithChildren(TNode* node);
    virtual void ReInitNode(TNode* node, bool recursive);
    /// Deletes the children and has the node initialised again when it is next needed.
    virtual void ResetNode(TNode* node);

    static bool GetNodeExpanded(const TNode* node) { return node->States.Contains(nsExpanded); }
    virtual void SetNodeExpanded(TNode* node, bool value);
    /// Makes the children that are still missing from ChildCount.
    virtual void Expand(TNode* node);
    virtual void Collapse(TNode* node);
    /// Expands the node, the siblings after it and all below them; the whole tree for null.
    virtual void FullExpand(TNode* node);
    /// Collapses the top-level nodes.
    virtual void CollapseAll();
    /// @}

    /// @name Updates
    /// What changes during an update is painted and reported once, at the end of the outermost one.
    /// @{
    virtual void BeginUpdate() { ++m_updateCount; }
    virtual void EndUpdate();
    /// Runs work as one update, which also ends when work throws.
    void BatchUpdate(const std::function<void()>& work);
    int UpdateCount() const { return m_updateCount; }
    /// @}

    /// @name Layout, which a descendant supplies
    /// @{

    /// In content coordinates.
    virtual TRect NodeRect(TNode* node) = 0;
    virtual TNode* NodeAt(int x, int y, bool relative) = 0;
    /// NodeAt, with the corner in the coordinates of the question.
    TNodeHit NodeHitAt(int x, int y, bool relative);
    virtual TNodeHit GetFirstNodeInRect(const TRect& rect, bool relative) = 0;
    /// In content coordinates.
    virtual TVirtualTreeDataClickMode GetClickMode(int x, int y, TNode* node) = 0;
    /// In client coordinates.
    virtual TVirtualTreeDataAttachMode FindNodeAttachMode(TNode* node, TPoint point, const TRect& nodeRect) = 0;
    int GetTotalWidth();
    int GetTotalHeight();
    /// @}

    /// @name Where the keys lead from the focused node
    /// @{
    virtual TNode* GetNodeAbove() { return nullptr; }
    virtual TNode* GetNodeBeneath() { return nullptr; }
    virtual TNode* GetNodeLeft() { return nullptr; }
    virtual TNode* GetNodeRight() { return nullptr; }
    virtual TNode* GetNodeFarAbove() { return nullptr; }
    virtual TNode* GetNodeFarBeneath() { return nullptr; }
    virtual TNode* GetNodeFirst() { return nullptr; }
    virtual TNode* GetNodeLast() { return nullptr; }
    /// @}

    /// @name The window
    /// The setters take any value; everything that scrolls keeps the window within the content.
    /// @{
    const TRect& Window() const { return m_window; }
    int GetOffsetX() const { return m_window.Left; }
    int GetOffsetY() const { return m_window.Top; }
    TPoint GetOffsetXY() const { return m_window.TopLeft(); }
    void SetOffsetX(int value) { SetOffsetXY({value, GetOffsetY()}); }
    void SetOffsetY(int value) { SetOffsetXY({GetOffsetX(), value}); }
    void SetOffsetXY(TPoint offset);
    virtual void SetWindow(const TRect& window);
    /// The first node in the window, null when there is none.
    TNode* TopNode() const { return m_top.Node; }
    int TopNodeLeft() const { return m_top.TopLeft.X; }
    int TopNodeTop() const { return m_top.TopLeft.Y; }

    int AbsoluteToRelativeX(int x) const { return AbsoluteToRelative(TPoint{x, 0}).X; }
    int AbsoluteToRelativeY(int y) const { return AbsoluteToRelative(TPoint{0, y}).Y; }
    int RelativeToAbsoluteX(int x) const { return RelativeToAbsolute(TPoint{x, 0}).X; }
    int RelativeToAbsoluteY(int y) const { return RelativeToAbsolute(TPoint{0, y}).Y; }
    TPoint AbsoluteToRelative(TPoint point) const { return AbsoluteToRelative(TRect{point.X, point.Y}).TopLeft(); }
    TPoint RelativeToAbsolute(TPoint point) const { return RelativeToAbsolute(TRect{point.X, point.Y}).TopLeft(); }
    TRect AbsoluteToRelative(const TRect& rect) const { return rect.Moved(-Int64(GetOffsetX()), -Int64(GetOffsetY())); }
    TRect RelativeToAbsolute(const TRect& rect) const { return rect.Moved(GetOffsetX(), GetOffsetY()); }

    /// Positive distances lead towards the start.
    virtual void ScrollBy(int dx, int dy);
    bool NodeOutOfView(TNode* node);
    bool FocusedNodeOutOfView() { return m_focusedNode && NodeOutOfView(m_focusedNode); }
    /// Brings a node that is out of view to the top edge.
    virtual void ScrollTop(TNode* node);
    /// Brings a node that is out of view to the bottom edge.
    virtual void ScrollBottom(TNode* node);
    virtual void ScrollLeft(TNode* node) { ScrollTop(node); }
    virtual void ScrollRight(TNode* node) { ScrollBottom(node); }
    virtual void ScrollIntoView(TNode* node) { ScrollTop(node); }
    /// Scrolls when the client point is near an edge or beyond it, and the more the farther out it is.
    virtual void CorrectWindowPos(int x, int y);
    /// Fits the window to the control's size.
    void Resize() override;
    /// @}

    /// @name Painting
    /// @{

    /// Has the node painted again; false when it is not on the screen.
    virtual bool InvalidateNode(TNode* node);
    /// Has the node's area copied to the screen again; false when it is empty.
    virtual bool InvalidateNodeRect(TNode* node);
    virtual void InvalidateSelectedNodes();
    /// Paints the invalid part of the buffer.
    virtual void PaintComplete();
    /// Paints just the nodes that InvalidateNode has marked.
    virtual void PaintInvalidatedNodes();
    /// Leaves it to the node's renderer.
    virtual void PaintNode(TBitmap32& bitmap, TNode* node, const TRect& nodeRect, const TRect& clipRect);
    /// The button that closes the parent, then the node's own.
    virtual TPaintButtonsResult PaintButtons(TBitmap32& bitmap, TNode* node, const TRect& nodeRect,
                                             const TRect& clipRect);
    virtual TRect ButtonRect(TNode* node, const TRect& nodeRect);
    /// Paints the drop mark and returns the client area that it covers.
    virtual TRect PaintDropTarget(TBitmap32& bitmap, TNode* node, TVirtualTreeDataAttachMode attachMode) = 0;
    /// @}

    /// @name Selection and focus
    /// Ranges take in the nodes that collapsed parents hide.
    /// @{
    int SelectedCount() const { return m_selectedCount; }
    /// Where a range chosen with Shift starts.
    TNode* SelectionAnchor() const { return m_selectionAnchor; }
    static bool GetNodeSelected(const TNode* node) { return node->States.Contains(nsSelected); }
    virtual void SetNodeSelected(TNode* node, bool value);
    /// Whether an ancestor is selected.
    static bool ParentSelected(const TNode* node);
    /// Both ends are included, in either order.
    virtual void SelectNodes(TNode* fromNode, TNode* toNode, bool clearOthers);
    virtual void ClearSelection();
    virtual void SelectAll();
    virtual void InvertSelection();
    TNode* GetFirstSelected() { return GetNextSelected(nullptr); }
    /// In pre-order; the node found is initialised.
    virtual TNode* GetNextSelected(TNode* node);
    /// What a click or a key does to selection and focus.
    virtual void DoSelection(TNode* node, TVirtualTreeDataClickMode clickMode, Qt::KeyboardModifiers shift);
    /// Selects the first node when the control has the focus and nothing is selected.
    virtual void DoStandardSelection();

    TNode* FocusedNode() const { return m_focusedNode; }
    virtual void SetFocusedNode(TNode* node);
    /// A hook; SetFocusedNode(nullptr) takes the focus away.
    virtual void ClearFocus() {}
    /// @}

    /// @name Hints and editing
    /// @{
    bool ShowHint() const { return m_showHint; }
    virtual void SetShowHint(bool value);
    virtual QString GetNodeHint(TNode* node);

    virtual void Edit(TNode* node);
    virtual void CancelEdit();
    TNode* EditNode() const { return m_editNode; }
    /// @}

    /// @name Drag and drop
    /// @{

    /// What the next drag will carry.
    QMimeData& DropSource();
    /// Puts the selection into DropSource(). No drag starts while that stays empty.
    virtual void FillDropSource() = 0;
    virtual void ClearDropSource() { m_dropSource.reset(); }
    /// Runs a whole drag of the selection, which the pointer has taken hold of at that content position.
    virtual void BeginDragSelection(int x, int y);
    virtual TDragImage CreateDragImage(int x, int y);
    /// The topmost node on the screen at the client point.
    virtual const TVisibleNodeCacheItem* FindDropTargetNode(TPoint point);
    TNode* DropTargetNode() const { return m_dropTargetNode; }
    TVirtualTreeDataAttachMode DropAttachMode() const { return m_dropAttachMode; }
    TRect DropMarkRect() const { return m_dropMarkRect; }

    virtual void DropTargetGetDropEffect(TVirtualTreeDataDrag& drag);
    virtual void DropTargetEnter(TVirtualTreeDataDrag& drag);
    /// Finds the target and moves the drop mark there.
    virtual void DropTargetDragOver(TVirtualTreeDataDrag& drag);
    virtual void DropTargetLeave();
    /// Drops on the target that was found last.
    virtual void DropTargetDrop(TVirtualTreeDataDrag& drag);
    /// @}

protected:
    /// @name Notifications, held back during an update
    /// @{
    virtual void Changed();
    virtual void SelectionChanged();
    virtual void SizeChanged();
    virtual void WidthChanged();
    virtual void HeightChanged();
    virtual void WindowChanged();
    /// @}

    virtual int CalcTotalWidth() = 0;
    virtual int CalcTotalHeight() = 0;
    void InvalidateTotalSize() { m_totalWidth = m_totalHeight = std::nullopt; }
    /// Fills the cache from TopNode on, unless an update is open.
    virtual void BuildVisibleNodeCache() = 0;

    /// A descendant of TVirtualTreeDataNodeRenderer.
    virtual const TClass* GetNodeRenderer(TNode* node);
    /// The editor to use when OnCreateEditor gives none.
    virtual std::shared_ptr<IVirtualTreeDataNodeEditor> GetNodeEditor(TNode*) { return nullptr; }
    /// For a point in content coordinates.
    virtual QCursor GetCursor(int, int, TNode*) { return {}; }
    virtual void DoOnScrollTimer();

    /// Whether a drag with this data is of any interest.
    virtual bool AcceptsDropData(const QMimeData&) const { return true; }

    void DoPaintBuffer() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    TVisibleNodeCache m_visibleNodeCache;

private:
    enum TUpdateCall {
        ucChanged,
        ucSelectionChanged,
        ucSizeChanged,
        ucWidthChanged,
        ucHeightChanged,
        ucWindowChanged,
        ucRepaint
    };

    /// A mouse button that is down.
    struct TPress {
        /// In content coordinates.
        TPoint Point;
        TVirtualTreeDataClickMode ClickMode = cmEmptySpace;
        TNode* Node = nullptr;
        /// The node was selected already, and a drag is to take the whole selection along.
        bool SelectOnMouseUp = false;
    };

    template <typename Event, typename... Arguments>
    void Fire(const Event& event, Arguments&&... arguments)
    {
        if (event)
            event(*this, std::forward<Arguments>(arguments)...);
    }

    /// True, and the call noted for later, while an update is open.
    bool Deferred(TUpdateCall call);
    void MakePendingCall();
    void LayoutChanged();
    TNode* Link(TNode* parent, int index, std::unique_ptr<TNode> node);
    void Forget(TNode* node);
    void CreateMissingChildren(TNode* node);

    /// The cache, built if need be; empty when it cannot be.
    TVisibleNodeCache& VisibleNodes();
    TPoint ClampedOffset(Int64 x, Int64 y);
    void PaintItem(TVisibleNodeCacheItem& item, const TRect& area);

    void SetEachSelected(const std::function<bool(const TNode*)>& selected);
    void MouseDown(const QMouseEvent& event);
    void PressNode(const QMouseEvent& event);
    void MouseMove(const QMouseEvent& event);
    void MouseUp(const QMouseEvent& event);
    void EndPress();
    void SetHintNode(TNode* node, const QMouseEvent& event);
    bool KeyDown(const QKeyEvent& event);
    void InvalidateFocusMarks();

    void HandleDragEvent(QDropEvent& event);
    void SetDropTarget(TNode* node, TVirtualTreeDataAttachMode attachMode);
    void FireDragEvent(const TOnVirtualTreeDataDragDropNotifyEvent& event, TVirtualTreeDataDrag& drag);

    std::unique_ptr<TNode> m_root;
    const TImageList* m_images = nullptr;
    std::optional<int> m_totalWidth;
    std::optional<int> m_totalHeight;
    int m_updateCount = 0;
    bool m_inEndUpdate = false;
    TSet<TUpdateCall> m_pendingCalls;

    TRect m_window;
    /// The window that the buffer shows.
    TRect m_oldWindow;
    TNodeHit m_top;
    /// Turns of the wheel that have not made a whole notch yet.
    QPoint m_wheelAngle;

    int m_selectedCount = 0;
    TNode* m_selectionAnchor = nullptr;
    TNode* m_focusedNode = nullptr;

    std::optional<TPress> m_press;
    /// What the last press of the left button hit; it outlives the press, for the double click that may follow.
    TVirtualTreeDataClickMode m_lastLeftClickMode = cmNone;
    QTimer m_scrollTimer;
    bool m_showHint = true;
    TNode* m_hintNode = nullptr;
    std::shared_ptr<IVirtualTreeDataNodeEditor> m_nodeEditor;
    TNode* m_editNode = nullptr;
    /// The editor took the last press.
    bool m_editorClick = false;

    std::unique_ptr<QMimeData> m_dropSource;
    TNode* m_dropTargetNode = nullptr;
    TVirtualTreeDataAttachMode m_dropAttachMode = amNoWhere;
    TRect m_dropMarkRect;
};

}  // namespace Lumora
