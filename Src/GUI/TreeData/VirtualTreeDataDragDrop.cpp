// The control as the source and as the target of drags.
#include "GUI/TreeData/VirtualTreeData.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>

namespace Lumora {

namespace {

/// Lets the drop mark show through the nodes that are dragged over it.
constexpr int DragImageAlpha = 150;

}  // namespace

void TVirtualTreeData::BeginDragSelection(int x, int y)
{
    FillDropSource();
    if (DropSource().formats().isEmpty())
        return;

    const TDragImage image = CreateDragImage(x, y);
    // Qt disposes of the drag, and of its data, when it has ended.
    auto* drag = new QDrag(this);
    drag->setMimeData(m_dropSource.release());
    drag->setPixmap(QPixmap::fromImage(image.Image));
    drag->setHotSpot(ToQPoint(image.HotSpot));

    if (m_press)
        m_press->ClickMode = cmDragSelection;
    const QPointer<TVirtualTreeData> alive(this);
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    if (alive)
        EndPress();
}

QMimeData& TVirtualTreeData::DropSource()
{
    if (!m_dropSource)
        m_dropSource = std::make_unique<QMimeData>();
    return *m_dropSource;
}

TDragImage TVirtualTreeData::CreateDragImage(int x, int y)
{
    TBitmap32 nodes(Width(), Height());
    TRect box;
    for (const TVisibleNodeCacheItem& item : VisibleNodes().Items) {
        if (GetNodeSelected(item.Node) || ParentSelected(item.Node)) {
            PaintNode(nodes, item.Node, item.Rect, nodes.BoundsRect());
            box = box.United(item.Rect.Intersected(nodes.BoundsRect()));
        }
    }

    TBitmap32 image(box.Width(), box.Height());
    nodes.DrawMode = dmBlend;
    nodes.MasterAlpha = DragImageAlpha;
    image.Draw(0, 0, box, nodes);
    return {image.Image(), {AbsoluteToRelativeX(x) - box.Left, AbsoluteToRelativeY(y) - box.Top}};
}

const TVisibleNodeCacheItem* TVirtualTreeData::FindDropTargetNode(TPoint point)
{
    const auto& items = VisibleNodes().Items;
    const auto hit =
        std::find_if(items.rbegin(), items.rend(), [point](const auto& item) { return item.Rect.Contains(point); });
    return hit == items.rend() ? nullptr : &*hit;
}

void TVirtualTreeData::SetDropTarget(TNode* node, TVirtualTreeDataAttachMode attachMode)
{
    if (node == m_dropTargetNode && attachMode == m_dropAttachMode)
        return;
    m_dropTargetNode = node;
    m_dropAttachMode = attachMode;
    InvalidateScreenAndBuffer(m_dropMarkRect);
    // Painting onto nothing tells where the mark will lie.
    TBitmap32 nothing;
    m_dropMarkRect = node ? PaintDropTarget(nothing, node, attachMode) : TRect{};
    InvalidateScreenAndBuffer(m_dropMarkRect);
}

void TVirtualTreeData::FireDragEvent(const TOnVirtualTreeDataDragDropNotifyEvent& event, TVirtualTreeDataDrag& drag)
{
    drag.TargetNode = m_dropTargetNode;
    drag.AttachMode = m_dropAttachMode;
    Fire(event, drag);
}

void TVirtualTreeData::DropTargetGetDropEffect(TVirtualTreeDataDrag& drag)
{
    FireDragEvent(OnGetDropEffect, drag);
}

void TVirtualTreeData::DropTargetEnter(TVirtualTreeDataDrag& drag)
{
    FireDragEvent(OnDragEnter, drag);
}

void TVirtualTreeData::DropTargetDragOver(TVirtualTreeDataDrag& drag)
{
    if (const TVisibleNodeCacheItem* item = FindDropTargetNode(drag.Point))
        SetDropTarget(item->Node, FindNodeAttachMode(item->Node, drag.Point, item->Rect));
    else
        SetDropTarget(nullptr, amNoWhere);
    FireDragEvent(OnDragOver, drag);
}

void TVirtualTreeData::DropTargetLeave()
{
    SetDropTarget(nullptr, amNoWhere);
    Fire(OnDragLeave);
}

void TVirtualTreeData::DropTargetDrop(TVirtualTreeDataDrag& drag)
{
    // The handler may ask the user something, and nothing is to scroll or stay marked meanwhile.
    drag.TargetNode = m_dropTargetNode;
    drag.AttachMode = m_dropAttachMode;
    SetDropTarget(nullptr, amNoWhere);
    EndPress();
    Fire(OnDrop, drag);
}

void TVirtualTreeData::HandleDragEvent(QDropEvent& event)
{
    event.ignore();
    CatchAndReport([&] {
        if (!AcceptsDropData(*event.mimeData()))
            return;
        TVirtualTreeDataDrag drag{*event.mimeData(), ToPoint(event.position().toPoint()), event.modifiers()};
        DropTargetGetDropEffect(drag);
        if (event.type() == QEvent::DragEnter)
            DropTargetEnter(drag);
        else
            DropTargetDragOver(drag);
        // The window may have scrolled since the last move, so a drop looks for its target once more.
        if (event.type() == QEvent::Drop && drag.Effect != Qt::IgnoreAction)
            DropTargetDrop(drag);
        if (drag.Effect == Qt::IgnoreAction)
            SetDropTarget(nullptr, amNoWhere);
        event.setDropAction(drag.Effect);
        // A drag that is refused as it enters is never heard of again.
        event.setAccepted(drag.Effect != Qt::IgnoreAction || event.type() == QEvent::DragEnter);
    });
}

void TVirtualTreeData::dragEnterEvent(QDragEnterEvent* event)
{
    HandleDragEvent(*event);
}

void TVirtualTreeData::dragMoveEvent(QDragMoveEvent* event)
{
    HandleDragEvent(*event);
}

void TVirtualTreeData::dropEvent(QDropEvent* event)
{
    HandleDragEvent(*event);
}

void TVirtualTreeData::dragLeaveEvent(QDragLeaveEvent*)
{
    CatchAndReport([this] { DropTargetLeave(); });
}

}  // namespace Lumora
