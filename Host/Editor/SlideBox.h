#pragma once

#include "Chore/Core/WinPaintBox32.h"
#include "Chore/Document/PreviewEditorInterfaces.h"
#include "Objects/Base/Raster.h"

namespace Lumora {

class TSlideShowObject;

/// Shows one object on a slide of its document's shape, and lets the mouse move and size it.
class TSlideBox : public TWinPaintBox32 {
public:
    /// The mouse has let go of the object, which may have changed.
    std::function<void()> OnGestureEnded;

    explicit TSlideBox(QWidget* parent);

    /// Null for none. The object is prepared anew, so this also serves after it has been changed from outside.
    void SetObject(TSlideShowObject* object);

protected:
    void DoPaintBuffer() override;

private:
    void FitSlide();
    void DrawObject();
    TPreviewEditorInfo EditorInfo();
    void NoteMouse(const QMouseEvent& event);
    void Forward(bool (IPreviewEditor::*handler)(const TPreviewEditorInfo&));

    TGuardedPtr<TSlideShowObject> m_object;
    bool m_prepared = false;
    TBitmap32 m_slide;
    TRect m_slideRect;
    TRaster m_raster;
    /// Position, buttons and keys of the latest mouse event.
    TPreviewEditorInfo m_mouse;
};

}  // namespace Lumora
