/*
 * Declares the model and the delegate through which a tree widget serves as its own data source.
 * The view asks the model for structure and contents and the delegate for drawing and row height;
 * both refer to the same tree and hold no other state, so neither may be used after it.
 */
#pragma once

#include <QAbstractItemModel>
#include <QItemDelegate>

/// @file
/// How a TVirtualStringTree presents its nodes to the Qt view that it is.

namespace Lumora {

class TVirtualNode;
class TVirtualStringTree;

// Does not announce changed nodes by itself: whoever changes them must frame the change with the
// two reset calls, made public here. Indexes hold plain node pointers and are void once the node
// is deleted.
class TVirtualTreeModel : public QAbstractItemModel {
public:
    explicit TVirtualTreeModel(TVirtualStringTree& tree) : m_tree(tree) {}

    using QAbstractItemModel::beginResetModel;
    using QAbstractItemModel::endResetModel;

    /// Null and the root have no index.
    QModelIndex IndexOf(const TVirtualNode* node, int column = 0) const;
    // The cast is unchecked, so the index must come from this model; an invalid one gives null.
    static TVirtualNode* NodeOf(const QModelIndex& index);

    QModelIndex index(int row, int column, const QModelIndex& parent) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    bool hasChildren(const QModelIndex& parent) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    TVirtualNode& NodeOrRoot(const QModelIndex& index) const;
    QVariant CellData(TVirtualNode& node, int column, int role) const;

    TVirtualStringTree& m_tree;
};

class TVirtualTreeDelegate : public QItemDelegate {
public:
    // The tree becomes the QObject parent and so deletes the delegate.
    explicit TVirtualTreeDelegate(TVirtualStringTree& tree);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void drawCheck(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                   Qt::CheckState state) const override;

private:
    TVirtualStringTree& m_tree;
};

}  // namespace Lumora
