/*
 * Presents the nodes of a tree to Qt's view and draws their cells. An index carries a pointer to
 * its node, so the model keeps no rows of its own, and the invalid index stands for the hidden
 * root. A request for a cell runs from data through CellData to the tree's virtuals, once the node
 * is initialised; a click on a check box comes back through setData to SetChecked. The delegate
 * leaves the drawing to Qt and steps in for colour, focus, row height and check images.
 */
#include "Platform/Widgets/VirtualTreeModel.h"

#include "Platform/Widgets/Hints.h"
#include "Platform/Widgets/ImageList.h"
#include "Platform/Widgets/VirtualStringTree.h"

namespace Lumora {

namespace {

/// Leaves room for an image in every row, as the first row decides the height of all.
constexpr int MinRowHeight = 20;

}  // namespace

QModelIndex TVirtualTreeModel::IndexOf(const TVirtualNode* node, int column) const
{
    return node && node->Parent() ? createIndex(node->Index(), column, node) : QModelIndex();
}

TVirtualNode* TVirtualTreeModel::NodeOf(const QModelIndex& index)
{
    return static_cast<TVirtualNode*>(index.internalPointer());
}

TVirtualNode& TVirtualTreeModel::NodeOrRoot(const QModelIndex& index) const
{
    // The reverse of IndexOf: Qt names the top level by an invalid index, which must therefore
    // lead to the root.
    return index.isValid() ? *NodeOf(index) : m_tree.RootNode();
}

QModelIndex TVirtualTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    return column >= 0 && column < m_tree.ColumnCount() ? IndexOf(NodeOrRoot(parent).Child(row), column)
                                                        : QModelIndex();
}

QModelIndex TVirtualTreeModel::parent(const QModelIndex& child) const
{
    // The parent is given in column 0, the only one with children below it. For a top-level node
    // it is the root, whose invalid index ends Qt's way upwards.
    return IndexOf(NodeOrRoot(child).Parent());
}

int TVirtualTreeModel::rowCount(const QModelIndex& parent) const
{
    // The invalid index has column -1, so the root passes this test and its children are counted.
    return parent.column() > 0 ? 0 : NodeOrRoot(parent).ChildCount();
}

int TVirtualTreeModel::columnCount(const QModelIndex&) const
{
    return m_tree.ColumnCount();
}

bool TVirtualTreeModel::hasChildren(const QModelIndex& parent) const
{
    TVirtualNode& node = NodeOrRoot(parent);
    // Initialising comes first because it may set HasChildren. A collapsed node has no children
    // yet, so that flag alone makes the view offer to expand it.
    CatchAndReport([&] { m_tree.ValidateNode(node); });
    return parent.column() <= 0 && (node.HasChildren || node.ChildCount() > 0);
}

Qt::ItemFlags TVirtualTreeModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsUserCheckable
                           : Qt::NoItemFlags;
}

QVariant TVirtualTreeModel::headerData(int section, Qt::Orientation, int role) const
{
    return role == Qt::DisplayRole && section >= 0 && section < m_tree.ColumnCount() ? m_tree.Columns()[section].Text
                                                                                     : QVariant();
}

QVariant TVirtualTreeModel::data(const QModelIndex& index, int role) const
{
    QVariant value;
    // An invalid index holds a null pointer and yields an empty value. The value lives outside the
    // lambda, so it stays empty when CellData throws.
    if (TVirtualNode* node = NodeOf(index))
        CatchAndReport([&] { value = CellData(*node, index.column(), role); });
    return value;
}

QVariant TVirtualTreeModel::CellData(TVirtualNode& node, int column, int role) const
{
    m_tree.ValidateNode(node);
    switch (role) {
    case Qt::DisplayRole: return m_tree.DoGetText(node, column);
    case Qt::DecorationRole:
        if (const auto [index, ghosted] = m_tree.DoGetImageIndex(node, column); m_tree.Images && index >= 0) {
            const QSize size(m_tree.Images->Width(), m_tree.Images->Height());
            return m_tree.Images->Icon(index).pixmap(size, ghosted ? QIcon::Disabled : QIcon::Normal);
        }
        return {};
    case Qt::ForegroundRole:
        if (const auto color = m_tree.DoGetTextColor(node, column))
            return QBrush(*color);
        return {};
    case Qt::CheckStateRole:
        // The empty value, unlike Qt::Unchecked, makes the delegate leave the box out, although
        // flags marks every cell as checkable.
        return column == 0 && node.HasCheckBox ? int(node.Checked ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::ToolTipRole:
        if (const QString hint = m_tree.DoGetHint(node); !hint.isEmpty())
            return PlainTextHint(hint);
        return {};
    default: return {};
    }
}

bool TVirtualTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    bool changed = false;
    // A role other than the check state leaves the node null, so the edit is refused.
    if (TVirtualNode* node = role == Qt::CheckStateRole ? NodeOf(index) : nullptr)
        CatchAndReport([&] { changed = m_tree.SetChecked(*node, value.toInt() == Qt::Checked); });
    return changed;
}

TVirtualTreeDelegate::TVirtualTreeDelegate(TVirtualStringTree& tree) : QItemDelegate(&tree), m_tree(tree) {}

void TVirtualTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    // Qt's delegate uses ForegroundRole for unselected text only. Selected text is drawn in
    // HighlightedText, so the cell's colour has to go there too.
    if (const QVariant color = index.data(Qt::ForegroundRole); color.isValid())
        cell.palette.setBrush(QPalette::HighlightedText, color.value<QBrush>());
    if (m_tree.HideFocusRect)
        cell.state &= ~QStyle::State_HasFocus;
    QItemDelegate::paint(painter, cell, index);
}

QSize TVirtualTreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Qt's own height is dropped: a font 16 pixels high gives rows of 20, one of 24 gives rows of
    // 24.
    return {QItemDelegate::sizeHint(option, index).width(), std::max(MinRowHeight, option.fontMetrics.height())};
}

void TVirtualTreeDelegate::drawCheck(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                                     Qt::CheckState state) const
{
    const TImageList* images = m_tree.CustomCheckImages;
    if (!images || !rect.isValid()) {
        QItemDelegate::drawCheck(painter, option, rect, state);
        return;
    }
    const QRect place =
        QStyle::alignedRect(option.direction, Qt::AlignCenter, {images->Width(), images->Height()}, rect);
    // A partly checked state falls to image 0, the empty box.
    images->Draw(*painter, place.x(), place.y(), state == Qt::Checked ? 1 : 0);
}

}  // namespace Lumora
