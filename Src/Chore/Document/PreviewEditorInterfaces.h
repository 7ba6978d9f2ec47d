#pragma once

#include "Chore/Document/ObjectInterfaces.h"

namespace Lumora {

class IPreviewEditor;
class TRaster;
enum TTimeValueType : Byte;

using TCursor = Qt::CursorShape;

/// What the host's preview tells the object under edit.
struct TPreviewEditorInfo {
    /// The mouse, in pixels of FrameBitmap.
    int X = 0;
    int Y = 0;
    /// The mouse buttons and keys being held.
    Qt::MouseButtons Buttons;
    Qt::KeyboardModifiers Shift;
    /// The frame being edited; placements and motion paths are mapped onto its size.
    TBitmap32* FrameBitmap = nullptr;
    /// Where selection frames, handles and motion paths are drawn.
    TBitmap32* DrawBitmap = nullptr;
    /// Where the frame lies in DrawBitmap.
    TRect FrameRect;
    /// The snapping grid; null for none.
    TRaster* Raster = nullptr;
};

using TPreviewEditorObjectNeedRedrawEvent = std::function<void(IPreviewEditor* sender)>;

/// An object that can be moved and sized with the mouse.
class IPreviewEditor : public virtual IDesignTime {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-0000000001A1}";

    /// @name True when the object has handled the event
    /// @{
    virtual bool MouseMove(const TPreviewEditorInfo& info) = 0;
    virtual bool MouseDown(const TPreviewEditorInfo& info) = 0;
    virtual bool MouseUp(const TPreviewEditorInfo& info) = 0;
    virtual bool MouseClick(const TPreviewEditorInfo& info) = 0;
    virtual bool MouseDblClick(const TPreviewEditorInfo& info) = 0;
    /// @}

    virtual TCursor GetMouseCursor(const TPreviewEditorInfo& info) = 0;
    virtual TRect GetBoundsRect(const TPreviewEditorInfo& info) = 0;
    virtual void BeforeDrawObject(const TPreviewEditorInfo& info) = 0;
    virtual void AfterDrawObject(const TPreviewEditorInfo& info) = 0;
    virtual void SetOnObjectNeedRedraw(TPreviewEditorObjectNeedRedrawEvent event) = 0;
    virtual TPreviewEditorObjectNeedRedrawEvent GetOnObjectNeedRedraw() const = 0;
};

/// An object whose motion path can be edited too.
class IMoveablePreviewEditor : public virtual IPreviewEditor {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-0000000001A3}";

    /// -1 when no point is selected.
    virtual int GetSelectedMovePoint() const = 0;
    virtual void SetSelectedMovePointTime(int time) = 0;
    virtual void DeleteSelectedMovePoint() = 0;
    virtual void SetSelectedMovePointType(TTimeValueType type) = 0;
};

}  // namespace Lumora
