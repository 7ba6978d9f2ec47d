#pragma once

#include "Chore/Core/Vector2D.h"
#include "Chore/Document/PreviewEditorInterfaces.h"
#include "MiscUnits/RectTools.h"

namespace Lumora {

/// What a press at some point does to the edited rectangle.
enum TPlacementToolMode {
    ptmNone,
    ptmResizeLeft,
    ptmResizeRight,
    ptmResizeTop,
    ptmResizeBottom,
    ptmResizeTopLeft,
    ptmResizeBottomRight,
    ptmResizeTopRight,
    ptmResizeBottomLeft,
    ptmMove
};

/// What an object holds while it is edited in a preview.
class TPreviewEditorHelper {
public:
    /// For objects that have no other sign of being ready to draw.
    bool PreviewInitialized = false;

    virtual ~TPreviewEditorHelper() = default;

    virtual TPreviewEditorObjectNeedRedrawEvent GetOnObjectNeedRedraw() const { return m_onObjectNeedRedraw; }
    virtual void SetOnObjectNeedRedraw(TPreviewEditorObjectNeedRedrawEvent event);
    /// A placement was set from outside the preview, so the edited rectangles must be taken anew.
    virtual void ForgetRects() {}

private:
    TPreviewEditorObjectNeedRedrawEvent m_onObjectNeedRedraw;
};

/// Turns mouse gestures into a moved or resized rectangle. The mouse functions answer whether something changed.
class TMoveRectPreviewEditorHelper : public TPreviewEditorHelper {
public:
    /// In the slide's pixels. While it is empty, the object fills it from its placement.
    TRect Rect;
    /// The width of the band along the edges that resizes, and of the handles.
    int HandleSize = 6;

    virtual bool MouseDown(const TPreviewEditorInfo& info);
    virtual bool MouseMove(const TPreviewEditorInfo& info);
    virtual bool MouseUp(const TPreviewEditorInfo& info);
    virtual TCursor GetMouseCursor(const TPreviewEditorInfo& info) const;
    virtual TPlacementToolMode GetPlacementToolMode(const TPreviewEditorInfo& info, const TRect& rect) const;

    /// Whether the mouse is on the rectangle or one of its handles.
    bool UnderMouse(const TPreviewEditorInfo& info) const { return GetPlacementToolMode(info, Rect) != ptmNone; }
    /// Makes the placement that of the rectangle. False when it stands for the rectangle already; it then stays as it
    /// is, so that a mere click or an edit of the motion path does not round it to the preview's pixels.
    bool StoreRect(TDoubleRect& placement, const TPreviewEditorInfo& info) const;
    void ForgetRects() override { Rect = {}; }

protected:
    void NotePress(const TPreviewEditorInfo& info);
    /// True once after a press, for a move event that has not moved; it must not snap anything.
    bool IsIdleFirstMove(const TPreviewEditorInfo& info);

private:
    TPoint m_startPoint;
    TRect m_startRect;
    TPlacementToolMode m_dragMode = ptmNone;
    bool m_firstMove = false;
};

/// Also edits the points of a motion path. The first point follows the rectangle and cannot be dragged.
class TMoveableRectPreviewEditorHelper : public TMoveRectPreviewEditorHelper {
public:
    explicit TMoveableRectPreviewEditorHelper(TTimeToVector2DValue* path = nullptr) : m_path(path) {}

    /// Null for none. Ends any selection.
    void SetPath(TTimeToVector2DValue* path);
    /// -1 for none.
    int SelectedPoint() const { return IsPoint(m_selectedPoint) ? m_selectedPoint : -1; }

    bool MouseDown(const TPreviewEditorInfo& info) override;
    bool MouseMove(const TPreviewEditorInfo& info) override;
    bool MouseUp(const TPreviewEditorInfo& info) override;
    TCursor GetMouseCursor(const TPreviewEditorInfo& info) const override;

    /// The topmost point under the mouse; -1 for none.
    virtual int PathPointAt(const TPreviewEditorInfo& info) const;
    /// The square that stands for a point, in the slide's pixels.
    TRect PathPointRect(const TPreviewEditorInfo& info, int index) const;
    /// Unless another point has that time.
    virtual void SetSelectedPathPointTime(int time);
    /// A single point that would be left goes too.
    virtual void DeleteSelectedMovePoint();
    virtual void SetSelectedMovePointType(TTimeValueType type);

private:
    bool IsPoint(int index) const { return m_path && index >= 0 && index < m_path->Count(); }

    TGuardedPtr<TTimeToVector2DValue> m_path;
    int m_draggedPoint = -1;
    int m_selectedPoint = -1;
};

/// Several rectangles; the last is on top. The mouse functions answer whether one of them took the event.
class TMultiMoveRectPreviewEditorHelper : public TPreviewEditorHelper {
public:
    explicit TMultiMoveRectPreviewEditorHelper(int count) : m_items(std::max(count, 0)) {}

    int Count() const { return int(m_items.size()); }
    /// Adds or drops rectangles at the top.
    void SetCount(int count);
    TMoveRectPreviewEditorHelper& GetItems(int index);

    void SetOnObjectNeedRedraw(TPreviewEditorObjectNeedRedrawEvent event) override;
    void ForgetRects() override;
    virtual bool MouseDown(const TPreviewEditorInfo& info);
    virtual bool MouseMove(const TPreviewEditorInfo& info);
    virtual bool MouseUp(const TPreviewEditorInfo& info);
    virtual TCursor GetMouseCursor(const TPreviewEditorInfo& info) const;
    virtual TPlacementToolMode GetPlacementToolMode(const TPreviewEditorInfo& info, const TRect& rect) const;

private:
    std::vector<TMoveRectPreviewEditorHelper> m_items;
};

}  // namespace Lumora
