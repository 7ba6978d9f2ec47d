/*
 * Turns mouse input in the preview into changes of a rectangle and of the keys of a motion path. A
 * press records the point, the rectangle and the drag mode; the moves compute from these, and the
 * release resets the mode. The path helper tries the path's points first and falls back on the
 * rectangle, while the multi helper offers events to its rectangles from the last to the first.
 * Changes to a rectangle stay in Rect until StoreRect writes them to a placement, whereas path
 * keys change in place.
 */
#include "Objects/Base/PreviewEditorHelper.h"

#include "Objects/Base/Raster.h"
#include "Platform/Graphics/Bitmap32.h"

namespace Lumora {

namespace {

// What a drag mode means for MouseMove and for the cursor. The rows below are indexed by the mode,
// so their order must follow the enumeration.
struct TModeFacts {
    // The edges that follow the mouse. Empty for no drag and for moving the whole rectangle, which
    // MouseMove handles before it looks here.
    Qt::Edges MovedEdges;
    TCursor Cursor;
};

// By TPlacementToolMode.
constexpr TModeFacts Modes[] = {
    {{}, Qt::ArrowCursor},
    {Qt::LeftEdge, Qt::SizeHorCursor},
    {Qt::RightEdge, Qt::SizeHorCursor},
    {Qt::TopEdge, Qt::SizeVerCursor},
    {Qt::BottomEdge, Qt::SizeVerCursor},
    {Qt::TopEdge | Qt::LeftEdge, Qt::SizeFDiagCursor},
    {Qt::BottomEdge | Qt::RightEdge, Qt::SizeFDiagCursor},
    {Qt::TopEdge | Qt::RightEdge, Qt::SizeBDiagCursor},
    {Qt::BottomEdge | Qt::LeftEdge, Qt::SizeBDiagCursor},
    {{}, Qt::SizeAllCursor},
};

/// Null when nothing is to snap.
const TRaster* ActiveRaster(const TPreviewEditorInfo& info)
{
    // Asked on each move, so pressing or releasing Ctrl in the middle of a drag switches snapping
    // at once.
    return info.Shift.testFlag(Qt::ControlModifier) ? nullptr : info.Raster;
}

}  // namespace

void TPreviewEditorHelper::SetOnObjectNeedRedraw(TPreviewEditorObjectNeedRedrawEvent event)
{
    m_onObjectNeedRedraw = std::move(event);
}

// Tests a band around the outline, half a handle to either side. With a handle size of 8 and a
// rectangle from 100 to 200, the inside from 104 to 196 moves it, the band from 96 to 204 resizes
// it, and anything beyond is ptmNone.
TPlacementToolMode TMoveRectPreviewEditorHelper::GetPlacementToolMode(const TPreviewEditorInfo& info,
                                                                      const TRect& rect) const
{
    const TPoint mouse{info.X, info.Y};
    const int half = HandleSize / 2;
    const TRect outer = rect.Inflated(half, half);
    if (rect.Inflated(-half, -half).Contains(mouse))
        return ptmMove;
    if (!outer.Contains(mouse))
        return ptmNone;

    const TRect inner = outer.Inflated(-HandleSize, -HandleSize);
    const bool left = mouse.X <= inner.Left;
    // On a rectangle narrower than a handle both sides could match; the left one wins.
    const bool right = !left && mouse.X >= inner.Right;
    const bool top = mouse.Y <= inner.Top;
    // On a very flat rectangle top and bottom can both match. Then the bottom edge alone is taken,
    // without a corner.
    if (mouse.Y >= inner.Bottom)
        return left && !top ? ptmResizeBottomLeft : right && !top ? ptmResizeBottomRight : ptmResizeBottom;
    if (top)
        return left ? ptmResizeTopLeft : right ? ptmResizeTopRight : ptmResizeTop;
    // The inside has already been answered as a move, so a point that is at neither top, bottom
    // nor left can only be at the right.
    return left ? ptmResizeLeft : ptmResizeRight;
}

TCursor TMoveRectPreviewEditorHelper::GetMouseCursor(const TPreviewEditorInfo& info) const
{
    return Modes[GetPlacementToolMode(info, Rect)].Cursor;
}

bool TMoveRectPreviewEditorHelper::StoreRect(TDoubleRect& placement, const TPreviewEditorInfo& info) const
{
    const TRect slide = info.FrameBitmap->BoundsRect();
    // Compared in whole pixels, so a placement that was not visibly changed keeps its exact values
    // instead of being rounded to the pixel grid.
    if (Rect == RectTools::PlacementRectToRect(placement, slide))
        return false;
    placement = RectTools::RectToPlacementRect(Rect, slide);
    return true;
}

void TMoveRectPreviewEditorHelper::NotePress(const TPreviewEditorInfo& info)
{
    m_startPoint = {info.X, info.Y};
    m_firstMove = true;
}

bool TMoveRectPreviewEditorHelper::IsIdleFirstMove(const TPreviewEditorInfo& info)
{
    // The flag is cleared whatever the position, so only the first move after a press can count as
    // idle. Without this test a plain click could already snap the rectangle to the raster.
    return std::exchange(m_firstMove, false) && m_startPoint == TPoint{info.X, info.Y};
}

bool TMoveRectPreviewEditorHelper::MouseDown(const TPreviewEditorInfo& info)
{
    // A second button pressed during a drag must not replace the start point and start rectangle
    // that the moves are computed from.
    if (m_dragMode == ptmNone) {
        NotePress(info);
        m_dragMode = GetPlacementToolMode(info, Rect);
        m_startRect = Rect;
    }
    return false;
}

bool TMoveRectPreviewEditorHelper::MouseMove(const TPreviewEditorInfo& info)
{
    if (m_dragMode == ptmNone)
        return false;
    if (IsIdleFirstMove(info))
        return true;

    const TRaster* raster = ActiveRaster(info);
    if (m_dragMode == ptmMove) {
        // The offset is taken from the press and applied to the start rectangle, so rounding and
        // snapping do not add up. Pressed at x = 10 and now at 25, the rectangle stands 15 from
        // its start, however many moves came between.
        const TRect moved = m_startRect.Moved(Int64(info.X) - m_startPoint.X, Int64(info.Y) - m_startPoint.Y);
        Rect = RectTools::CorrectRect(raster ? raster->CorrectRect(moved, info.FrameRect) : moved);
        return true;
    }

    TPoint to{info.X, info.Y};
    if (raster)
        to = raster->CorrectPoint(to, info.FrameRect.Width(), info.FrameRect.Height());
    const Qt::Edges moved = Modes[m_dragMode].MovedEdges;
    // A dragged edge takes the mouse position itself and the others keep their start values.
    // Dragged past the opposite edge, the corners reach CorrectRect crossed.
    Rect = RectTools::CorrectRect({moved.testFlag(Qt::LeftEdge) ? to.X : m_startRect.Left,
                                   moved.testFlag(Qt::TopEdge) ? to.Y : m_startRect.Top,
                                   moved.testFlag(Qt::RightEdge) ? to.X : m_startRect.Right,
                                   moved.testFlag(Qt::BottomEdge) ? to.Y : m_startRect.Bottom});
    return true;
}

bool TMoveRectPreviewEditorHelper::MouseUp(const TPreviewEditorInfo&)
{
    m_dragMode = ptmNone;
    return false;
}

void TMoveableRectPreviewEditorHelper::SetPath(TTimeToVector2DValue* path)
{
    // The path is borrowed: its owner must pass null or a new one here when it destroys it. The
    // indices belonged to the old path and are dropped with it.
    m_path = path;
    m_draggedPoint = m_selectedPoint = -1;
}

TRect TMoveableRectPreviewEditorHelper::PathPointRect(const TPreviewEditorInfo& info, int index) const
{
    // A missing path counts as having no points, so no index is valid without one.
    CheckIndex(index, m_path ? m_path->Count() : 0);
    const TVector2D point = m_path->GetItem(index, info.FrameBitmap->Width(), info.FrameBitmap->Height());
    // HandleSize is added on each side, so with a size of 8 a point at x = 100 gets a mark from 92
    // to 108.
    return Bounds(point.X, point.Y, 0, 0).Inflated(HandleSize, HandleSize);
}

int TMoveableRectPreviewEditorHelper::PathPointAt(const TPreviewEditorInfo& info) const
{
    int index = m_path ? m_path->Count() - 1 : -1;
    // Searches from the last key down, since later marks are drawn over earlier ones. Ends at -1
    // when no point is hit or there is no path.
    while (index >= 0 && !PathPointRect(info, index).Contains({info.X, info.Y}))
        --index;
    return index;
}

bool TMoveableRectPreviewEditorHelper::MouseDown(const TPreviewEditorInfo& info)
{
    m_draggedPoint = -1;
    if (info.Buttons.testAnyFlags(Qt::LeftButton | Qt::RightButton)) {
        const int previous = std::exchange(m_selectedPoint, PathPointAt(info));
        // Key 0 can be selected but not dragged by itself. Pressing it again once it is selected
        // falls through to the rectangle below.
        if (m_selectedPoint > 0) {
            m_draggedPoint = m_selectedPoint;
            NotePress(info);
            return true;
        }
        // A press that only changes the selection is used up by that, also when it clears it, and
        // starts no drag of the rectangle.
        if (m_selectedPoint != previous)
            return true;
    }
    return TMoveRectPreviewEditorHelper::MouseDown(info);
}

bool TMoveableRectPreviewEditorHelper::MouseMove(const TPreviewEditorInfo& info)
{
    // A right press also marks its point for dragging, but a move without the left button drops
    // the mark and goes to the rectangle.
    if (!IsPoint(m_draggedPoint) || !info.Buttons.testFlag(Qt::LeftButton)) {
        m_draggedPoint = -1;
        return TMoveRectPreviewEditorHelper::MouseMove(info);
    }
    if (IsIdleFirstMove(info))
        return true;

    // The mouse position becomes a share of the frame, is snapped as such, and is then scaled to
    // the path's own range. At x = 320 in a frame 640 wide it is 0.5, half of MaxVector.X.
    Extended x = Quotient(info.X, info.FrameBitmap->Width());
    Extended y = Quotient(info.Y, info.FrameBitmap->Height());
    if (const TRaster* raster = ActiveRaster(info)) {
        x = raster->CorrectHorz(x);
        y = raster->CorrectVert(y);
    }
    m_path->Key(m_draggedPoint).Value = {Trunc(x * m_path->MaxVector.X), Trunc(y * m_path->MaxVector.Y)};
    return true;
}

bool TMoveableRectPreviewEditorHelper::MouseUp(const TPreviewEditorInfo& info)
{
    m_draggedPoint = -1;
    return TMoveRectPreviewEditorHelper::MouseUp(info);
}

TCursor TMoveableRectPreviewEditorHelper::GetMouseCursor(const TPreviewEditorInfo& info) const
{
    return PathPointAt(info) >= 0 ? Qt::SizeAllCursor : TMoveRectPreviewEditorHelper::GetMouseCursor(info);
}

void TMoveableRectPreviewEditorHelper::SetSelectedPathPointTime(int time)
{
    // A time that a key already has is refused, so times stay distinct and the moved key can be
    // found again by its time.
    if (!IsPoint(m_selectedPoint) || std::ranges::count(m_path->Values, time, &TTimeValue::Time) > 0)
        return;
    m_path->Key(m_selectedPoint).Time = time;
    m_path->Sort();
    // Sorting may have moved the key. With keys at 0, 1000 and 2000, setting the middle one to
    // 3000 takes the selection from index 1 to 2.
    m_selectedPoint = m_path->GetIndex(time);
}

void TMoveableRectPreviewEditorHelper::DeleteSelectedMovePoint()
{
    if (!IsPoint(m_selectedPoint))
        return;
    m_path->Values.erase(m_path->Values.begin() + m_selectedPoint);
    // A single key left over describes no movement, so it goes too. TEnvelopes then drops the
    // empty path.
    if (m_path->Count() == 1)
        m_path->Values.clear();
    // The later keys have moved down by one, so the old indices would now name other points.
    m_draggedPoint = m_selectedPoint = -1;
}

void TMoveableRectPreviewEditorHelper::SetSelectedMovePointType(TTimeValueType type)
{
    if (IsPoint(m_selectedPoint))
        m_path->Key(m_selectedPoint).ValueType = type;
}

void TMultiMoveRectPreviewEditorHelper::SetCount(int count)
{
    m_items.resize(std::max(count, 0));
    // Items added by the resize have no handler yet; setting the current one again hands it to
    // them. A negative count gives an empty list.
    SetOnObjectNeedRedraw(GetOnObjectNeedRedraw());
}

TMoveRectPreviewEditorHelper& TMultiMoveRectPreviewEditorHelper::GetItems(int index)
{
    CheckIndex(index, Count());
    return m_items[index];
}

void TMultiMoveRectPreviewEditorHelper::SetOnObjectNeedRedraw(TPreviewEditorObjectNeedRedrawEvent event)
{
    // Each item gets a copy, and the event is moved only afterwards, because a moved-from one
    // would leave the items without a handler.
    for (auto& item : m_items)
        item.SetOnObjectNeedRedraw(event);
    TPreviewEditorHelper::SetOnObjectNeedRedraw(std::move(event));
}

void TMultiMoveRectPreviewEditorHelper::ForgetRects()
{
    for (auto& item : m_items)
        item.ForgetRects();
}

bool TMultiMoveRectPreviewEditorHelper::MouseDown(const TPreviewEditorInfo& info)
{
    // MouseDown of a rectangle answers False even when it begins a drag, so UnderMouse is what
    // stops the search. Where rectangles overlap, the last one gets the drag and those below it
    // see no press.
    return std::any_of(m_items.rbegin(), m_items.rend(),
                       [&](auto& item) { return item.MouseDown(info) || item.UnderMouse(info); });
}

bool TMultiMoveRectPreviewEditorHelper::MouseMove(const TPreviewEditorInfo& info)
{
    return std::any_of(m_items.rbegin(), m_items.rend(), [&](auto& item) { return item.MouseMove(info); });
}

bool TMultiMoveRectPreviewEditorHelper::MouseUp(const TPreviewEditorInfo& info)
{
    // The rectangles answer False here, so the search does not stop early and the release ends the
    // drag of each one.
    return std::any_of(m_items.rbegin(), m_items.rend(), [&](auto& item) { return item.MouseUp(info); });
}

TCursor TMultiMoveRectPreviewEditorHelper::GetMouseCursor(const TPreviewEditorInfo& info) const
{
    TCursor cursor = Qt::ArrowCursor;
    // The arrow is what a rectangle answers when the mouse is not on it, so it serves as the sign
    // to go on to the next.
    for (auto item = m_items.rbegin(); item != m_items.rend() && cursor == Qt::ArrowCursor; ++item)
        cursor = item->GetMouseCursor(info);
    return cursor;
}

TPlacementToolMode TMultiMoveRectPreviewEditorHelper::GetPlacementToolMode(const TPreviewEditorInfo& info,
                                                                           const TRect& rect) const
{
    TPlacementToolMode mode = ptmNone;
    for (auto item = m_items.rbegin(); item != m_items.rend() && mode == ptmNone; ++item)
        mode = item->GetPlacementToolMode(info, rect);
    return mode;
}

}  // namespace Lumora
