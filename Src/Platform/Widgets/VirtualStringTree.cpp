#include "Platform/Widgets/VirtualStringTree.h"

#include "Platform/Widgets/VirtualTreeModel.h"

#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>

#include <utility>

namespace Lumora {

namespace {

/// The top and the bottom quarter of a row stand for the gaps beside it.
constexpr int DropZonesPerRow = 4;
constexpr int DropMarkWidth = 2;

template <typename Event, typename... Arguments>
void Fire(const Event& event, Arguments&&... arguments)
{
    if (event)
        event(std::forward<Arguments>(arguments)...);
}

}  // namespace

TVirtualStringTree::TVirtualStringTree(QWidget* parent)
    : QTreeView(parent), m_model(std::make_unique<TVirtualTreeModel>(*this))
{
    m_root.m_initialized = m_root.m_expanded = true;
    setModel(m_model.get());
    setItemDelegate(new TVirtualTreeDelegate(*this));
    setUniformRowHeights(true);
    setAnimated(false);
    setDropIndicatorShown(false);
    setHorizontalScrollMode(ScrollPerPixel);
    header()->setStretchLastSection(false);
    header()->setMinimumSectionSize(1);  // only a hidden column has no width
    header()->setMaximumSectionSize(TVirtualTreeColumn::MaxWidth);

    const auto follow = [this](bool expand) {
        return [this, expand](const QModelIndex& index) {
            CatchAndReport([&] { SetExpanded(*TVirtualTreeModel::NodeOf(index), expand); });
        };
    };
    connect(this, &QTreeView::expanded, m_model.get(), follow(true));
    connect(this, &QTreeView::collapsed, m_model.get(), follow(false));
    connect(this, &QTreeView::doubleClicked, m_model.get(),
            [this] { CatchAndReport([&] { Fire(OnDblClick, this); }); });
    connect(header(), &QHeaderView::sectionResized, m_model.get(),
            [this](int column, int, int width) { CatchAndReport([&] { ColumnResized(column, width); }); });
}

TVirtualStringTree::~TVirtualStringTree() = default;

void TVirtualStringTree::SetColumns(std::vector<TVirtualTreeColumn> columns)
{
    ChangeStructure([&] { m_columns = std::move(columns); });
    for (int i = 0; i < ColumnCount(); ++i)
        SetColumnWidth(i, m_columns[i].Width);
}

void TVirtualStringTree::SetColumnWidth(int column, int width)
{
    CheckIndex(column, ColumnCount());
    setColumnWidth(column, std::min(std::max(width, m_columns[column].MinWidth), TVirtualTreeColumn::MaxWidth));
}

void TVirtualStringTree::ColumnResized(int column, int width)
{
    if (column < ColumnCount() && width < m_columns[column].MinWidth && width > 0)
        SetColumnWidth(column, width);
    else
        Fire(OnColumnResize, column);
}

void TVirtualStringTree::BatchUpdate(const std::function<void()>& work)
{
    ++m_updateCount;
    try {
        work();
    } catch (...) {
        CatchAndReport([this] { EndUpdate(); });
        throw;
    }
    EndUpdate();
}

/// Qt would lay all rows out again for each one that comes or goes, so it hears of a whole batch as one reset.
void TVirtualStringTree::ChangeStructure(const std::function<void()>& work)
{
    BatchUpdate([&] {
        if (!m_changes.Structure) {
            m_changes.Structure = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
            m_model->beginResetModel();
        }
        work();
    });
}

void TVirtualStringTree::EndUpdate()
{
    if (--m_updateCount > 0)
        return;
    const TChanges changes = std::exchange(m_changes, {});
    ShowChanges(changes);
    Report(changes);
}

void TVirtualStringTree::ShowChanges(const TChanges& changes)
{
    if (changes.Structure || changes.Selection || changes.Focus) {
        const QSignalBlocker quietSelection(selectionModel());
        if (changes.Structure) {
            m_model->endResetModel();
            const QSignalBlocker quietView(this);
            for (const TVirtualNode* node = GetFirst(); node; node = node->Next()) {
                if (node->Expanded())
                    expand(m_model->IndexOf(node));
            }
            executeDelayedItemsLayout();
            horizontalScrollBar()->setValue(changes.Structure->x());
            verticalScrollBar()->setValue(changes.Structure->y());
        }
        if (changes.Structure || changes.Selection) {
            // Replacing one selection by another would compare every range with every other.
            selectionModel()->clearSelection();
            selectionModel()->select(SelectedRanges(), QItemSelectionModel::Select);
        }
        if (changes.Structure || changes.Focus)
            selectionModel()->setCurrentIndex(m_model->IndexOf(m_focused), QItemSelectionModel::NoUpdate);
        Invalidate();
    }
    if (changes.ScrollTarget)
        scrollTo(m_model->IndexOf(changes.ScrollTarget));
}

QItemSelection TVirtualStringTree::SelectedRanges() const
{
    QItemSelection ranges;
    for (const TVirtualNode* first : GetSortedSelection()) {
        if (const TVirtualNode* before = first->Parent()->Child(first->Index() - 1); before && before->Selected())
            continue;
        const TVirtualNode* last = first;
        while (last->NextSibling() && last->NextSibling()->Selected())
            last = last->NextSibling();
        ranges.select(m_model->IndexOf(first), m_model->IndexOf(last, ColumnCount() - 1));
    }
    return ranges;
}

void TVirtualStringTree::Report(const TChanges& changes)
{
    if (changes.Selection)
        Fire(OnChange, this);
    if (changes.Focus)
        Fire(OnFocusChanged, this);
}

TVirtualNode* TVirtualStringTree::GetNodeAt(QPoint point) const
{
    // The row also goes on beyond its last column.
    return TVirtualTreeModel::NodeOf(
        indexAt({std::min(point.x(), header()->length() - header()->offset() - 1), point.y()}));
}

QRect TVirtualStringTree::NodeRect(const TVirtualNode& node) const
{
    QRect rect = visualRect(m_model->IndexOf(&node));
    rect.setRight(ClientWidth() - 1);
    return rect;
}

void TVirtualStringTree::SetChildCount(TVirtualNode& parent, int count)
{
    const int present = parent.ChildCount();
    count = std::max(count, 0);
    if (count < present)
        DeleteNodes(parent, count, present - count);
    else if (count > present && parent.Expanded())
        ChangeStructure([&] { parent.InsertChildren(present, count - present); });
}

void TVirtualStringTree::InsertNode(TVirtualNode& parent, int index)
{
    if (parent.Expanded())
        ChangeStructure([&] { parent.InsertChildren(std::clamp(index, 0, parent.ChildCount()), 1); });
}

void TVirtualStringTree::DeleteNodes(TVirtualNode& parent, int index, int count)
{
    ChangeStructure([&] {
        const TVirtualNode* end = parent.Child(index + count - 1)->NextOutside();
        for (const TVirtualNode* node = parent.Child(index); node != end; node = node->Next()) {
            m_changes.Selection |= node->Selected();
            if (node == m_focused)
                SetFocusedNode(parent.Child(index)->Previous());
        }
        parent.DeleteChildren(index, count);
    });
}

void TVirtualStringTree::DeleteSelectedNodes()
{
    BatchUpdate([&] {
        const auto nodes = GetSortedSelection(true);
        std::for_each(nodes.rbegin(), nodes.rend(), [this](TVirtualNode* node) { DeleteNode(*node); });
    });
}

void TVirtualStringTree::ValidateNode(TVirtualNode& node)
{
    if (!std::exchange(node.m_initialized, true))
        DoInitNode(node);
}

void TVirtualStringTree::ReinitNode(TVirtualNode& node)
{
    const bool hadChildren = std::exchange(node.HasChildren, false);
    node.m_initialized = false;
    ValidateNode(node);
    if (node.HasChildren != hadChildren)
        ChangeStructure([&] { SetExpanded(node, false); });
    Invalidate();
}

void TVirtualStringTree::SetExpanded(TVirtualNode& node, bool expanded)
{
    if (expanded == node.Expanded() || &node == &m_root)
        return;
    ValidateNode(node);
    // The key "*" asks for every leaf of a branch, and each change of the structure lays all rows out again.
    if (expanded && !node.HasChildren)
        return;
    ChangeStructure([&] {
        const int count = expanded ? DoInitChildren(node) : 0;
        node.m_expanded = count > 0;
        if (expanded)
            node.HasChildren = count > 0;
        SetChildCount(node, count);
    });
}

void TVirtualStringTree::FullExpand()
{
    BatchUpdate([this] {
        for (TVirtualNode* node = GetFirst(); node; node = node->Next())
            SetExpanded(*node, true);
    });
}

void TVirtualStringTree::ScrollIntoView(TVirtualNode& node)
{
    BatchUpdate([&] { m_changes.ScrollTarget = &node; });
}

bool TVirtualStringTree::SetChecked(TVirtualNode& node, bool checked)
{
    ValidateNode(node);
    const TGuardedPtr alive(&node);
    if (!node.HasCheckBox || checked == node.Checked || !DoChecking(node) || !alive)
        return false;
    node.Checked = checked;
    Invalidate();
    DoChecked(node);
    return true;
}

void TVirtualStringTree::SetFocusedNode(TVirtualNode* node)
{
    BatchUpdate([&] { m_changes.Focus |= std::exchange(m_focused, node) != node; });
}

void TVirtualStringTree::SetSelected(TVirtualNode& node, bool selected)
{
    BatchUpdate([&] { m_changes.Selection |= std::exchange(node.m_selected, selected) != selected; });
}

void TVirtualStringTree::SelectWhere(bool (*select)(const TVirtualNode&))
{
    BatchUpdate([&] {
        for (TVirtualNode* node = GetFirst(); node; node = node->Next())
            SetSelected(*node, select(*node));
    });
}

void TVirtualStringTree::ClearSelection()
{
    SelectWhere([](const TVirtualNode&) { return false; });
}

void TVirtualStringTree::SelectAll()
{
    SelectWhere([](const TVirtualNode&) { return true; });
}

void TVirtualStringTree::InvertSelection()
{
    SelectWhere([](const TVirtualNode& node) { return !node.Selected(); });
}

TVirtualNode* TVirtualStringTree::GetNextSelected(const TVirtualNode& node) const
{
    TVirtualNode* next = node.Next();
    while (next && !next->Selected())
        next = next->Next();
    return next;
}

std::vector<TVirtualNode*> TVirtualStringTree::GetSortedSelection(bool topmostOnly) const
{
    std::vector<TVirtualNode*> nodes;
    for (TVirtualNode* node = GetFirstSelected(); node; node = GetNextSelected(*node)) {
        if (!topmostOnly || nodes.empty() || !node->IsWithin(nodes.back()))
            nodes.push_back(node);
    }
    return nodes;
}

void TVirtualStringTree::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    for (TVirtualNode* node = GetFirst(); node; node = node->Next())
        node->m_selected = false;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        const TVirtualNode* parent = TVirtualTreeModel::NodeOf(range.topLeft())->Parent();
        for (int row = range.top(); row <= range.bottom(); ++row)
            parent->Child(row)->m_selected = true;
    }
    // With the keyboard the selection is reported first, and its handlers are to find the focus where it is.
    TVirtualNode* focused = TVirtualTreeModel::NodeOf(currentIndex());
    TChanges changes;
    changes.Selection = true;
    changes.Focus = std::exchange(m_focused, focused) != focused;
    CatchAndReport([&] { Report(changes); });
}

void TVirtualStringTree::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // A handler of the selection may have changed the rows since Qt made these indexes.
    if (current == currentIndex())
        QTreeView::currentChanged(current, {});
    if (previous.isValid())
        Invalidate();
    TVirtualNode* focused = TVirtualTreeModel::NodeOf(currentIndex());
    if (std::exchange(m_focused, focused) != focused)
        CatchAndReport([this] { Fire(OnFocusChanged, this); });
}

void TVirtualStringTree::DoInitNode(TVirtualNode& node)
{
    Fire(OnInitNode, node);
}

int TVirtualStringTree::DoInitChildren(TVirtualNode& node)
{
    return OnInitChildren ? OnInitChildren(node) : 0;
}

QString TVirtualStringTree::DoGetText(TVirtualNode& node, int column)
{
    return OnGetText ? OnGetText(node, column) : QString();
}

TVirtualTreeImage TVirtualStringTree::DoGetImageIndex(TVirtualNode& node, int column)
{
    return OnGetImageIndex ? OnGetImageIndex(node, column) : TVirtualTreeImage();
}

bool TVirtualStringTree::DoChecking(TVirtualNode& node)
{
    return !OnChecking || OnChecking(node);
}

void TVirtualStringTree::DoChecked(TVirtualNode& node)
{
    Fire(OnChecked, node);
}

bool TVirtualStringTree::DoRenderData(QMimeData& data)
{
    return !OnRenderData || OnRenderData(data);
}

void TVirtualStringTree::DoDragOver(TVirtualTreeDrag& drag)
{
    Fire(OnDragOver, drag);
}

void TVirtualStringTree::DoDragDrop(TVirtualTreeDrag& drag)
{
    Fire(OnDragDrop, drag);
}

void TVirtualStringTree::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    CatchAndReport([this] { Fire(OnResize, this); });
}

void TVirtualStringTree::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy) && dragEnabled())
        CatchAndReport([this] { CopyToClipboard(); });
    else
        QTreeView::keyPressEvent(event);
}

QModelIndex TVirtualStringTree::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    // Without a current row, as after it was deleted, Qt would take every key to the first row.
    if (cursorAction != MoveEnd || currentIndex().isValid())
        return QTreeView::moveCursor(cursorAction, modifiers);
    const TVirtualNode* last = m_root.LastChild();
    while (last && last->Expanded() && last->LastChild())
        last = last->LastChild();
    return m_model->IndexOf(last);
}

void TVirtualStringTree::contextMenuEvent(QContextMenuEvent* event)
{
    event->setAccepted(!PopupMenu.isNull());
    if (PopupMenu)
        PopupMenu->popup(event->globalPos());
}

std::unique_ptr<QMimeData> TVirtualStringTree::RenderSelection()
{
    auto data = std::make_unique<QMimeData>();
    return GetFirstSelected() && DoRenderData(*data) ? std::move(data) : nullptr;
}

void TVirtualStringTree::CopyToClipboard()
{
    if (auto data = RenderSelection())
        QGuiApplication::clipboard()->setMimeData(data.release());
}

void TVirtualStringTree::startDrag(Qt::DropActions)
{
    CatchAndReport([this] {
        auto data = RenderSelection();
        if (!data)
            return;
        // Qt disposes of the drag, and of its data, when it has ended. A move is all the receiver's work.
        auto* drag = new QDrag(this);
        drag->setMimeData(data.release());
        drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    });
}

TVirtualTreeDrag TVirtualStringTree::DragAt(const QDropEvent& event) const
{
    const QPoint point = event.position().toPoint();
    TVirtualTreeDrag drag{*event.mimeData(), GetNodeAt(point), dmNowhere, event.modifiers(), event.source()};
    if (drag.TargetNode) {
        const QRect row = NodeRect(*drag.TargetNode);
        const int zone = (point.y() - row.top()) * DropZonesPerRow / std::max(1, row.height());
        drag.Mode = zone <= 0 ? dmAbove : zone < DropZonesPerRow - 1 ? dmOnNode : dmBelow;
    }
    return drag;
}

void TVirtualStringTree::SetDropMark(const TVirtualTreeDrag* drag)
{
    TVirtualNode* target = drag && drag->Effect != Qt::IgnoreAction ? drag->TargetNode : nullptr;
    const TDropMode mode = target ? drag->Mode : dmNowhere;
    if (target != m_dropTarget || mode != m_dropMode)
        Invalidate();
    m_dropTarget = target;
    m_dropMode = mode;
}

void TVirtualStringTree::paintEvent(QPaintEvent* event)
{
    QTreeView::paintEvent(event);
    if (!m_dropTarget)
        return;
    const QRectF row = NodeRect(*m_dropTarget);
    QPainter painter(viewport());
    painter.setPen(QPen(palette().highlight(), DropMarkWidth));
    if (m_dropMode == dmOnNode)
        painter.drawRect(row.adjusted(1, 1, -1, -1));
    else if (m_dropMode == dmAbove)
        painter.drawLine(row.topLeft(), row.topRight());
    else
        painter.drawLine(row.bottomLeft(), row.bottomRight());
}

void TVirtualStringTree::dragEnterEvent(QDragEnterEvent* event)
{
    // A drag that is refused as it enters is never heard of again.
    event->accept();
}

void TVirtualStringTree::dragMoveEvent(QDragMoveEvent* event)
{
    // Scrolls while the pointer is near an edge.
    QTreeView::dragMoveEvent(event);
    TVirtualTreeDrag drag = DragAt(*event);
    CatchAndReport([&] { DoDragOver(drag); });
    SetDropMark(&drag);
    event->setDropAction(drag.Effect);
    event->setAccepted(drag.Effect != Qt::IgnoreAction);
}

void TVirtualStringTree::dragLeaveEvent(QDragLeaveEvent* event)
{
    QTreeView::dragLeaveEvent(event);
    SetDropMark(nullptr);
}

void TVirtualStringTree::dropEvent(QDropEvent* event)
{
    stopAutoScroll();
    SetDropMark(nullptr);
    event->ignore();
    CatchAndReport([&] {
        TVirtualTreeDrag drag = DragAt(*event);
        DoDragOver(drag);
        if (drag.Effect != Qt::IgnoreAction)
            DoDragDrop(drag);
        event->setDropAction(drag.Effect);
        event->setAccepted(drag.Effect != Qt::IgnoreAction);
    });
}

}  // namespace Lumora
