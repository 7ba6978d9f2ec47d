#pragma once

#include "Platform/Runtime/Numbers.h"
#include "Platform/Widgets/VirtualNode.h"

#include <QPointer>
#include <QTreeView>

#include <optional>

class QMenu;

namespace Lumora {

class TImageList;
class TVirtualTreeModel;

struct TVirtualTreeColumn {
    static constexpr int MaxWidth = 10000;

    QString Text;
    /// What it starts with.
    int Width = 50;
    int MinWidth = 10;
};

struct TVirtualTreeImage {
    int Index = -1;
    bool Ghosted = false;
};

/// Where the pointer is, seen from the drag's target node.
enum TDropMode : Byte { dmNowhere, dmAbove, dmOnNode, dmBelow };

/// A drag over the tree, or its drop.
struct TVirtualTreeDrag {
    const QMimeData& Data;
    /// Null over empty space.
    TVirtualNode* TargetNode = nullptr;
    TDropMode Mode = dmNowhere;
    Qt::KeyboardModifiers Shift = {};
    /// Null when the drag comes from another program.
    const QObject* Source = nullptr;
    /// The answer; Qt::IgnoreAction refuses.
    Qt::DropAction Effect = Qt::IgnoreAction;
};

/// A tree with columns that stores no texts: it asks its owner, through events or the virtuals that fire them, for
/// what it is about to show. Children are made when their parent is expanded and deleted when it is collapsed.
///
/// The nodes know what is expanded and selected, and Qt's view is brought in line with them when the outermost
/// BatchUpdate ends. That takes time in proportion to the rows, so many changes belong in one batch.
class TVirtualStringTree : public QTreeView, public TObject {
    LUMORA_CLASS(TVirtualStringTree, TObject)
public:
    /// @name Not owned
    /// @{
    const TImageList* Images = nullptr;
    /// An empty box, then a ticked one; without them the desktop's style draws the boxes.
    const TImageList* CustomCheckImages = nullptr;
    QPointer<QMenu> PopupMenu;
    /// @}

    /// The column that is to take the width that the others leave, for whoever sizes them; -1 for none.
    int AutoSizeIndex = -1;
    bool HideFocusRect = false;

    /// The selection has changed.
    TNotifyEvent OnChange;
    TNotifyEvent OnFocusChanged;
    /// On a node.
    TNotifyEvent OnDblClick;
    /// The area of the rows has a new size.
    TNotifyEvent OnResize;
    std::function<void(int column)> OnColumnResize;
    std::function<void(TVirtualNode& node)> OnInitNode;
    /// Returns the number of children.
    std::function<int(TVirtualNode& node)> OnInitChildren;
    std::function<QString(TVirtualNode& node, int column)> OnGetText;
    std::function<TVirtualTreeImage(TVirtualNode& node, int column)> OnGetImageIndex;
    /// False keeps the check box as it is.
    std::function<bool(TVirtualNode& node)> OnChecking;
    std::function<void(TVirtualNode& node)> OnChecked;
    /// Adds formats for the selection; false refuses the drag or the copy.
    std::function<bool(QMimeData& data)> OnRenderData;
    std::function<void(TVirtualTreeDrag& drag)> OnDragOver;
    std::function<void(TVirtualTreeDrag& drag)> OnDragDrop;

    explicit TVirtualStringTree(QWidget* parent = nullptr);
    ~TVirtualStringTree() override;

    /// @name Columns
    /// @{
    const std::vector<TVirtualTreeColumn>& Columns() const { return m_columns; }
    int ColumnCount() const { return int(m_columns.size()); }
    void SetColumns(std::vector<TVirtualTreeColumn> columns);
    /// Kept between the column's least and greatest width.
    void SetColumnWidth(int column, int width);
    int ClientWidth() const { return viewport()->width(); }
    /// @}

    /// Shows and reports the changes of work once, when the outermost batch ends. Work must not run an event loop.
    void BatchUpdate(const std::function<void()>& work);

    /// @name Nodes
    /// @{

    /// Hidden, and always expanded.
    TVirtualNode& RootNode() { return m_root; }
    TVirtualNode* GetFirst() const { return m_root.Child(0); }
    /// The point is one of the viewport.
    TVirtualNode* GetNodeAt(QPoint point) const;
    QRect NodeRect(const TVirtualNode& node) const;

    int RootNodeCount() const { return m_root.ChildCount(); }
    void SetRootNodeCount(int count) { SetChildCount(m_root, count); }
    void Clear() { SetRootNodeCount(0); }
    /// Adds or deletes at the end. A collapsed parent stays without children.
    void SetChildCount(TVirtualNode& parent, int count);
    void InsertNode(TVirtualNode& parent, int index);
    /// The focus passes from a deleted node to the row above.
    void DeleteNode(TVirtualNode& node) { DeleteNodes(*node.Parent(), node.Index(), 1); }
    void DeleteSelectedNodes();

    /// Initialises the node unless that has been done.
    void ValidateNode(TVirtualNode& node);
    /// Initialises the node again, but not its children, and repaints.
    void ReinitNode(TVirtualNode& node);
    void SetExpanded(TVirtualNode& node, bool expanded);
    void FullExpand();
    void ScrollIntoView(TVirtualNode& node);
    void Invalidate() { viewport()->update(); }

    /// What a click on the check box does; false when it was refused.
    bool SetChecked(TVirtualNode& node, bool checked);
    /// @}

    /// @name Selection and focus
    /// @{
    TVirtualNode* FocusedNode() const { return m_focused; }
    void SetFocusedNode(TVirtualNode* node);
    void SetSelected(TVirtualNode& node, bool selected);
    void ClearSelection();
    void SelectAll();
    void InvertSelection();
    int SelectedCount() const { return int(GetSortedSelection().size()); }
    TVirtualNode* GetFirstSelected() const { return GetNextSelected(m_root); }
    TVirtualNode* GetNextSelected(const TVirtualNode& node) const;
    /// From top to bottom; topmostOnly leaves out those that lie below another selected node.
    std::vector<TVirtualNode*> GetSortedSelection(bool topmostOnly = false) const;
    /// @}

    /// @name The selection as data, and data from elsewhere; none of these needs a real drag
    /// @{

    /// Null when nothing is selected, or when the owner refuses.
    std::unique_ptr<QMimeData> RenderSelection();
    void CopyToClipboard();
    virtual void DoDragOver(TVirtualTreeDrag& drag);
    virtual void DoDragDrop(TVirtualTreeDrag& drag);
    /// @}

    /// @name What a cell shows
    /// @{
    virtual QString DoGetText(TVirtualNode& node, int column);
    virtual TVirtualTreeImage DoGetImageIndex(TVirtualNode& node, int column);
    /// Nothing for the usual colour.
    virtual std::optional<QColor> DoGetTextColor(TVirtualNode& /*node*/, int /*column*/) { return std::nullopt; }
    /// Plain text.
    virtual QString DoGetHint(TVirtualNode& /*node*/) { return {}; }
    /// @}

protected:
    virtual void DoInitNode(TVirtualNode& node);
    virtual int DoInitChildren(TVirtualNode& node);
    virtual bool DoChecking(TVirtualNode& node);
    virtual void DoChecked(TVirtualNode& node);
    virtual bool DoRenderData(QMimeData& data);

    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    /// What a batch has changed so far.
    struct TChanges {
        /// Where the view was scrolled to before its rows changed.
        std::optional<QPoint> Structure;
        bool Selection = false;
        bool Focus = false;
        TGuardedPtr<TVirtualNode> ScrollTarget;
    };

    void ChangeStructure(const std::function<void()>& work);
    void DeleteNodes(TVirtualNode& parent, int index, int count);
    void SelectWhere(bool (*select)(const TVirtualNode&));
    void EndUpdate();
    void ShowChanges(const TChanges& changes);
    QItemSelection SelectedRanges() const;
    void Report(const TChanges& changes);
    void ColumnResized(int column, int width);
    TVirtualTreeDrag DragAt(const QDropEvent& event) const;
    void SetDropMark(const TVirtualTreeDrag* drag);

    TVirtualNode m_root;
    std::vector<TVirtualTreeColumn> m_columns{1};
    std::unique_ptr<TVirtualTreeModel> m_model;
    TGuardedPtr<TVirtualNode> m_focused;
    int m_updateCount = 0;
    TChanges m_changes;
    TGuardedPtr<TVirtualNode> m_dropTarget;
    TDropMode m_dropMode = dmNowhere;
};

}  // namespace Lumora
