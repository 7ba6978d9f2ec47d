#pragma once

#include "Objects/Base/PreviewEditorHelper.h"
#include "Objects/Base/VisibleSlideShowObject.h"

namespace Lumora {

/// Base of the visible objects that can be edited with the mouse in a host's preview. It handles no event itself.
class TPreviewEditorSlideShowObject : public TVisibleSlideShowObject, public virtual IPreviewEditor {
    LUMORA_CLASS(TPreviewEditorSlideShowObject, TVisibleSlideShowObject)
public:
    /// @name Each makes the helper, which then lives until DeInitPreview; the mouse functions take no event
    /// @{
    bool MouseMove(const TPreviewEditorInfo& /*info*/) override { return NoteEditing(); }
    bool MouseDown(const TPreviewEditorInfo& /*info*/) override { return NoteEditing(); }
    bool MouseUp(const TPreviewEditorInfo& /*info*/) override { return NoteEditing(); }
    bool MouseClick(const TPreviewEditorInfo& /*info*/) override { return NoteEditing(); }
    bool MouseDblClick(const TPreviewEditorInfo& /*info*/) override { return NoteEditing(); }
    void BeforeDrawObject(const TPreviewEditorInfo& /*info*/) override { CreatePreviewEditorHelper(); }
    void AfterDrawObject(const TPreviewEditorInfo& /*info*/) override { CreatePreviewEditorHelper(); }
    /// @}
    TCursor GetMouseCursor(const TPreviewEditorInfo& /*info*/) override { return Qt::ArrowCursor; }
    TRect GetBoundsRect(const TPreviewEditorInfo& /*info*/) override { return {}; }

    void SetOnObjectNeedRedraw(TPreviewEditorObjectNeedRedrawEvent event) override;
    TPreviewEditorObjectNeedRedrawEvent GetOnObjectNeedRedraw() const override;
    /// Asks the preview to draw the object again.
    virtual void ObjectNeedRedraw();

    void DeInitPreview() override;

    /// A dotted frame with eight handles.
    virtual void DrawSelRect(TBitmap32& bitmap, const TRect& rect, Byte alpha, int handleSize) const;

protected:
    /// The kind of helper that edits this class.
    virtual std::unique_ptr<TPreviewEditorHelper> NewPreviewEditorHelper();
    /// The helper, which is made on first use and lives until DeInitPreview.
    TPreviewEditorHelper& CreatePreviewEditorHelper();
    void FreePreviewEditorHelper() { m_helper.reset(); }

    /// Null while there is none, or when it is of another kind.
    template <typename Helper = TPreviewEditorHelper>
    Helper* PreviewEditorHelper() const
    {
        return dynamic_cast<Helper*>(m_helper.get());
    }

    /// @name For the helper, if there is one
    /// @{
    void ForgetEditRects();
    void ClearPreviewInitialized();
    /// @}

    /// A file can hold any number; nothing is prepared for a placement that is not finite.
    static bool IsFinite(const TDoubleRect& placement);

    /// DrawSelRect into the preview, for a rectangle in the slide's pixels.
    void DrawSelection(const TPreviewEditorInfo& info, const TRect& rect, int handleSize) const;

private:
    bool NoteEditing()
    {
        CreatePreviewEditorHelper();
        return false;
    }

    std::unique_ptr<TPreviewEditorHelper> m_helper;
};

/// How opaque the marks in a preview are.
inline constexpr Byte PreviewMarkAlpha = 200;

}  // namespace Lumora
