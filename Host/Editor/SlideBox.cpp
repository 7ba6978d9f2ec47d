/*
 * Paints one object on a slide scaled to fit the box, and passes the mouse on to it. Painting does
 * the groundwork: it fits the slide, prepares the object if that is still due, draws it into a
 * bitmap of the slide and copies that into the buffer. The mouse handlers note the position
 * relative to the slide and forward it to an object that is an IPreviewEditor. Both paths share
 * m_prepared and m_slideRect, so the object hears nothing of the mouse until it has been painted.
 */
#include "Host/Editor/SlideBox.h"

#include "Chore/Document/ObjectInterfaces.h"
#include "Chore/Document/SlideShow.h"
#include "Chore/Document/SlideShowProperties.h"
#include "MiscUnits/RectTools.h"

#include <QMouseEvent>

namespace Lumora {

namespace {

/// Leaves room for the handles of an object that fills the slide.
constexpr int Margin = 12;

}  // namespace

TSlideBox::TSlideBox(QWidget* parent) : TWinPaintBox32(parent)
{
    // Without tracking, Qt reports moves only while a button is down, and the cursor would not
    // change over the handles.
    setMouseTracking(true);
    OnMouseDown = [this](QMouseEvent& event) {
        NoteMouse(event);
        Forward(&IPreviewEditor::MouseDown);
    };
    OnMouseMove = [this](QMouseEvent& event) {
        NoteMouse(event);
        Forward(&IPreviewEditor::MouseMove);
    };
    // Clicks bring no mouse event, so they go out with the position and keys that the latest one
    // left in m_mouse.
    OnClick = [this](TObject*) { Forward(&IPreviewEditor::MouseClick); };
    OnDblClick = [this](TObject*) { Forward(&IPreviewEditor::MouseDblClick); };
    OnMouseUp = [this](QMouseEvent& event) {
        NoteMouse(event);
        Forward(&IPreviewEditor::MouseUp);
        OnGestureEnded();
    };
}

// Passing the same object again is not a shortcut: clearing m_prepared makes the next paint
// initialize it anew.
void TSlideBox::SetObject(TSlideShowObject* object)
{
    m_object = object;
    m_prepared = false;
    unsetCursor();
    Invalidate(true, true);
}

void TSlideBox::FitSlide()
{
    const TSlideShow* show = m_object->FindOwnerSlideShow();
    const TRect shape =
        show ? TRect{0, 0, show->SlideShowProperties.AspectWidth, show->SlideShowProperties.AspectHeight} : TRect();
    // A box of 424 by 324 leaves a room of 400 by 300. An object without a slide show gets all of
    // that as its slide.
    const TRect room = ClientRect().Inflated(-Margin, -Margin);
    m_slideRect = shape.IsEmpty() || room.IsEmpty() ? room : RectTools::ProportionalScale(shape, room, true);
    // Compares sizes only, since the old bounds are moved to the new place first. A slide that
    // merely moves keeps its bitmap and the prepared object; another size needs both anew.
    if (m_slideRect.IsEmpty() || m_slideRect == m_slide.BoundsRect().Moved(m_slideRect.Left, m_slideRect.Top))
        return;
    m_slide.SetSize(m_slideRect.Width(), m_slideRect.Height());
    m_raster.SetSize(m_slide.Width(), m_slide.Height(), true);
    m_prepared = false;
}

void TSlideBox::DoPaintBuffer()
{
    Buffer().Clear(Color32(clBtnShadow));
    if (Is<IVisible>(m_object.get())) {
        FitSlide();
        if (!m_slideRect.IsEmpty())
            DrawObject();
    }
    TWinPaintBox32::DoPaintBuffer();
}

void TSlideBox::DrawObject()
{
    auto& visible = dynamic_cast<IVisible&>(*m_object);
    auto* editor = dynamic_cast<IPreviewEditor*>(m_object.get());
    if (!std::exchange(m_prepared, true)) {
        if (editor)
            editor->SetOnObjectNeedRedraw([this](IPreviewEditor*) { Invalidate(true, true); });
        visible.InitializePreview(m_slide);
    }
    m_slide.Clear();
    if (editor)
        editor->BeforeDrawObject(EditorInfo());
    visible.Draw(m_slide, false);
    m_slide.ResetAlpha();
    // Copied before AfterDrawObject, so that what the editor then draws into the buffer lies on
    // top and may reach into the margin.
    Buffer().Draw(m_slideRect.Left, m_slideRect.Top, m_slide);
    if (editor)
        editor->AfterDrawObject(EditorInfo());
}

TPreviewEditorInfo TSlideBox::EditorInfo()
{
    TPreviewEditorInfo info = m_mouse;
    info.FrameBitmap = &m_slide;
    info.DrawBitmap = &Buffer();
    info.FrameRect = m_slideRect;
    info.Raster = &m_raster;
    return info;
}

// With the slide's left edge at 12, a mouse at 112 gives X = 100. Left of or above the slide the
// values are negative.
void TSlideBox::NoteMouse(const QMouseEvent& event)
{
    m_mouse.X = event.pos().x() - m_slideRect.Left;
    m_mouse.Y = event.pos().y() - m_slideRect.Top;
    m_mouse.Buttons = event.buttons();
    m_mouse.Shift = event.modifiers();
}

void TSlideBox::Forward(bool (IPreviewEditor::*handler)(const TPreviewEditorInfo&))
{
    auto* editor = dynamic_cast<IPreviewEditor*>(m_object.get());
    if (!editor || !m_prepared || m_slideRect.IsEmpty())
        return;
    const TPreviewEditorInfo info = EditorInfo();
    (editor->*handler)(info);
    setCursor(editor->GetMouseCursor(info));
}

}  // namespace Lumora
