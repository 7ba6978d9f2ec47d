// The control's window on its content: scrolling and painting.
#include "GUI/TreeData/VirtualTreeData.h"
#include "GUI/TreeData/VirtualTreeDataImages.h"
#include "GUI/TreeData/VirtualTreeDataPlugins.h"
#include "Platform/Widgets/ImageList.h"

#include <QScopeGuard>
#include <QWheelEvent>

namespace Lumora {

namespace {

/// How near to an edge the pointer makes the window follow.
constexpr TPoint AutoScrollMargin{30, 20};
// One wheel notch scrolls a tenth of the control's width or height. The division is an integer
// one, so 805 pixels of height give steps of 80.
constexpr int NotchesPerPage = 10;

/// What scrolling by that distance leaves without pixels; one rectangle, as the paint box keeps no more.
TRect UncoveredArea(const TRect& client, Int64 dx, Int64 dy)
{
    // For a client of 100 by 80 and dy = -20, the moved rectangle ends at 60, and the strip from
    // 60 to 80 is the result. The strips on the other sides come out empty. A diagonal move unites
    // two strips into their bounding rectangle, which can be the whole client.
    const TRect moved = client.Moved(dx, dy);
    TRect area;
    for (const TRect& strip : {TRect{client.Left, client.Top, moved.Left, client.Bottom},
                               TRect{moved.Right, client.Top, client.Right, client.Bottom},
                               TRect{client.Left, client.Top, client.Right, moved.Top},
                               TRect{client.Left, moved.Bottom, client.Right, client.Bottom}})
        area = area.United(strip.Intersected(client));
    return area;
}

}  // namespace

// The corner comes back in the same coordinates in which x and y were given. NodeRect is absolute,
// so it is converted for a relative query.
TVirtualTreeData::TNodeHit TVirtualTreeData::NodeHitAt(int x, int y, bool relative)
{
    TNode* node = NodeAt(x, y, relative);
    if (!node)
        return {};
    const TPoint corner = NodeRect(node).TopLeft();
    return {node, relative ? AbsoluteToRelative(corner) : corner};
}

// Keeps the window's size and takes the offset as it is. The scrolling methods below run theirs
// through ClampedOffset first.
void TVirtualTreeData::SetOffsetXY(TPoint offset)
{
    SetWindow(Bounds(offset.X, offset.Y, m_window.Width(), m_window.Height()));
}

void TVirtualTreeData::SetWindow(const TRect& window)
{
    m_window = window;
    WindowChanged();
}

void TVirtualTreeData::WindowChanged()
{
    // This comes before the deferral check, so that the cached rectangles do not outlive a move
    // made during an update.
    m_visibleNodeCache.Invalidate();
    // m_oldWindow stays untouched on this return. The next run that gets past it measures the
    // whole distance, so moves from 0 to 50 and on to 80 become one roll by -80.
    if (Deferred(ucWindowChanged))
        return;
    m_top = GetFirstNodeInRect(m_window, false);
    // The content moves against the window: a top that goes from 100 to 130 gives dy = -30. Int64
    // keeps the difference of two distant offsets from overflowing.
    const Int64 dx = Int64(m_oldWindow.Left) - m_window.Left;
    const Int64 dy = Int64(m_oldWindow.Top) - m_window.Top;
    // Stored before the events below are fired, because a handler may set the offset again and so
    // enter this method a second time. The inner call then measures from the new window.
    m_oldWindow = m_window;
    // A change of size alone ends here, without a roll or an offset event.
    if (dx == 0 && dy == 0)
        return;

    // The pixels that stay visible are shifted rather than painted again. Only the area that was
    // already invalid and the strip laid bare by the move are left for painting.
    Buffer().Roll(Saturate(dx), Saturate(dy));
    // Pixels that were waiting to be painted have moved along.
    InvalidateBuffer(GetInvalidBufferRect().Moved(dx, dy).Intersected(ClientRect()));
    InvalidateBuffer(UncoveredArea(ClientRect(), dx, dy));
    InvalidateScreen();
    m_dropMarkRect = m_dropMarkRect.Moved(dx, dy);

    if (dx != 0)
        Fire(OnOffsetXChanged);
    if (dy != 0)
        Fire(OnOffsetYChanged);
}

TPoint TVirtualTreeData::ClampedOffset(Int64 x, Int64 y)
{
    // Content of 1000 pixels in a window of 300 allows offsets from 0 to 700. Content smaller than
    // the window would give a negative range, which std::clamp must not get as its upper bound, so
    // it becomes 0.
    const auto clamp = [](Int64 offset, int range) { return int(std::clamp<Int64>(offset, 0, std::max(range, 0))); };
    return {clamp(x, GetTotalWidth() - Width()), clamp(y, GetTotalHeight() - Height())};
}

// Positive distances move the content right and down, so the offset shrinks. With an offset of 50,
// a dy of 80 ends at 0.
void TVirtualTreeData::ScrollBy(int dx, int dy)
{
    if (dx != 0 || dy != 0)
        SetOffsetXY(ClampedOffset(Int64(GetOffsetX()) - dx, Int64(GetOffsetY()) - dy));
}

// A node that is partly cut off counts as out of view, and so does one larger than the window,
// wherever it is scrolled.
bool TVirtualTreeData::NodeOutOfView(TNode* node)
{
    const TRect rect = NodeRect(node);
    return rect.Left < m_window.Left || rect.Top < m_window.Top || rect.Right > m_window.Right
           || rect.Bottom > m_window.Bottom;
}

void TVirtualTreeData::ScrollTop(TNode* node)
{
    if (node && NodeOutOfView(node))
        SetOffsetY(ClampedOffset(0, NodeRect(node).Top).Y);
}

void TVirtualTreeData::ScrollBottom(TNode* node)
{
    // A node whose bottom is at 500 in a window 300 high asks for the offset 200. Only the
    // vertical part of the result is used, so the 0 passed for x has no effect.
    if (node && NodeOutOfView(node))
        SetOffsetY(ClampedOffset(0, Int64(NodeRect(node).Bottom) - m_window.Height()).Y);
}

void TVirtualTreeData::CorrectWindowPos(int x, int y)
{
    const TRect calm = ClientRect().Inflated(-AutoScrollMargin.X, -AutoScrollMargin.Y);
    // The step is the distance by which the pointer has left the calm area, so scrolling speeds up
    // towards the edge. For a client 200 high the calm rows are 20 to 180: y = 190 gives -10 and
    // raises the offset by 10, while y = 5 gives 15 and lowers it by 15.
    const auto step = [](int position, int low, int high) {
        return position > high ? high - position : std::max(low - position, 0);
    };
    ScrollBy(step(x, calm.Left, calm.Right), step(y, calm.Top, calm.Bottom));
}

void TVirtualTreeData::wheelEvent(QWheelEvent* event)
{
    Inherited::wheelEvent(event);
    event->accept();
    // Fine-grained wheels and touchpads report fractions of a notch, so the angle is summed up
    // over events. Two events of 80 give no notch and then one, with 40 left over for the next
    // event.
    m_wheelAngle += event->angleDelta();
    const QPoint notches(m_wheelAngle.x() / QWheelEvent::DefaultDeltasPerStep,
                         m_wheelAngle.y() / QWheelEvent::DefaultDeltasPerStep);
    m_wheelAngle -= notches * int(QWheelEvent::DefaultDeltasPerStep);
    CatchAndReport(
        [&] { ScrollBy(notches.x() * (Width() / NotchesPerPage), notches.y() * (Height() / NotchesPerPage)); });
}

void TVirtualTreeData::Resize()
{
    Inherited::Resize();
    Invalidate(true, true);
    // A window that grows can reach past the end of the content. With a total height of 1000 and
    // an offset of 700, growing from 300 to 500 pulls the offset back to 500.
    const TPoint offset = ClampedOffset(GetOffsetX(), GetOffsetY());
    SetWindow(Bounds(offset.X, offset.Y, Width(), Height()));
}

TVisibleNodeCache& TVirtualTreeData::VisibleNodes()
{
    if (!m_visibleNodeCache.Valid)
        BuildVisibleNodeCache();
    // Building can leave the cache invalid. The items are then dropped, so that callers walk an
    // empty list instead of outdated nodes.
    if (!m_visibleNodeCache.Valid)
        m_visibleNodeCache.Items.clear();
    return m_visibleNodeCache;
}

bool TVirtualTreeData::InvalidateNode(TNode* node)
{
    const TVisibleNodeCacheItem* oldItem = node->IsTopLevel() ? nullptr : m_visibleNodeCache.FindNode(node);
    // The rectangle is copied, because VisibleNodes() may rebuild the cache and with it the item
    // that oldItem points to.
    const auto oldRect = oldItem ? std::optional(oldItem->Rect) : std::nullopt;

    const TVisibleNodeCacheItem* item = VisibleNodes().InvalidateNode(node);
    if (!m_visibleNodeCache.Valid)
        Invalidate(true, true);
    if (!item)
        return false;
    InvalidateScreenAndBuffer(item->Rect);
    // A parent's look may depend on where its children are.
    if (oldRect && *oldRect != item->Rect)
        InvalidateNode(node->Parent());
    return true;
}

bool TVirtualTreeData::InvalidateNodeRect(TNode* node)
{
    const TRect rect = NodeRect(node);
    // Only the screen is invalidated, so the buffer keeps its pixels, unlike in InvalidateNode.
    InvalidateScreen(AbsoluteToRelative(rect));
    return !rect.IsEmpty();
}

void TVirtualTreeData::InvalidateSelectedNodes()
{
    for (TNode* node = GetFirstSelected(); node; node = GetNextSelected(node))
        InvalidateNode(node);
}

void TVirtualTreeData::DoPaintBuffer()
{
    // What is invalid stays so until the update has ended.
    if (Deferred(ucRepaint))
        return;
    PaintComplete();
    ValidateBuffer();
}

void TVirtualTreeData::PaintComplete()
{
    if (m_updateCount > 0)
        return;
    TBitmap32& buffer = Buffer();
    auto& items = VisibleNodes().Items;
    const TRect area = GetInvalidBufferRect();
    buffer.SetClipRect(area);
    // The clip rectangle is reset even if a renderer throws.
    const auto unclip = qScopeGuard([&] { buffer.ResetClipRect(); });

    buffer.FillRectS(area, Color32(Color));
    for (TVisibleNodeCacheItem& item : items)
        PaintItem(item, area);
    // The mark is painted last so that it lies over the nodes. Its rectangle is kept because
    // WindowChanged moves it along with the content.
    if (m_dropTargetNode)
        m_dropMarkRect = PaintDropTarget(buffer, m_dropTargetNode, m_dropAttachMode);
}

// Works on the cache as it stands and does not build one. The background is not filled here, so a
// node is painted over its former look.
void TVirtualTreeData::PaintInvalidatedNodes()
{
    if (!m_visibleNodeCache.Valid)
        return;
    for (TVisibleNodeCacheItem& item : m_visibleNodeCache.Items) {
        if (item.Invalid)
            PaintItem(item, GetInvalidBufferRect());
    }
}

void TVirtualTreeData::PaintItem(TVisibleNodeCacheItem& item, const TRect& area)
{
    // An item outside the area keeps its Invalid mark and so remains due for a later paint.
    if (item.Rect.Intersected(area).IsEmpty())
        return;
    PaintNode(Buffer(), item.Node, item.Rect, area);
    item.Invalid = false;
    item.Painted = true;
}

const TClass* TVirtualTreeData::GetNodeRenderer(TNode*)
{
    return TVirtualTreeDataNodeRenderer::Class();
}

void TVirtualTreeData::PaintNode(TBitmap32& bitmap, TNode* node, const TRect& nodeRect, const TRect& clipRect)
{
    GetNodeRenderer(node)->Call(&TVirtualTreeDataNodeRenderer::Render, *this, bitmap, node, nodeRect, clipRect);
}

TPaintButtonsResult TVirtualTreeData::PaintButtons(TBitmap32& bitmap, TNode* node, const TRect& nodeRect,
                                                   const TRect& clipRect)
{
    const TImageList& images = GetImages();
    TRect button = Bounds(nodeRect.Left, nodeRect.Top, images.Width(), images.Height());
    const auto place = [&](bool opened) {
        if (!button.Intersected(clipRect).IsEmpty()) {
            TCanvas canvas(bitmap);
            images.Draw(canvas, button.Left, button.Top,
                        opened ? VirtualTreeData::TreeButtonOpenedIndex : VirtualTreeData::TreeButtonClosedIndex);
        }
        // The place moves on even when the button was clipped away, so the second button's
        // position does not depend on the clip rectangle.
        button = button.Moved(images.Width(), 0);
    };

    if (!node->IsTopLevel())
        place(true);
    if (!node->States.Contains(nsHasChildren))
        return node->IsTopLevel() ? pbrNoButton : pbrOneButton;
    place(GetNodeExpanded(node));
    return pbrTwoButtons;
}

TRect TVirtualTreeData::ButtonRect(TNode* node, const TRect& nodeRect)
{
    // This count has to follow the same conditions as PaintButtons, or the rectangle would not
    // match what is drawn. With images 16 pixels wide, a nested node that has children gets 32
    // pixels, and a top-level node without children gets an empty rectangle.
    const int count = (node->IsTopLevel() ? 0 : 1) + (node->States.Contains(nsHasChildren) ? 1 : 0);
    return Bounds(nodeRect.Left, nodeRect.Top, count * GetImages().Width(), count > 0 ? GetImages().Height() : 0);
}

}  // namespace Lumora
