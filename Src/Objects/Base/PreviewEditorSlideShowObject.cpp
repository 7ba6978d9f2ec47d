#include "Objects/Base/PreviewEditorSlideShowObject.h"

#include "Platform/Graphics/Lines.h"

#include <numeric>

namespace Lumora {

std::unique_ptr<TPreviewEditorHelper> TPreviewEditorSlideShowObject::NewPreviewEditorHelper()
{
    return std::make_unique<TPreviewEditorHelper>();
}

TPreviewEditorHelper& TPreviewEditorSlideShowObject::CreatePreviewEditorHelper()
{
    if (!m_helper)
        m_helper = NewPreviewEditorHelper();
    return *m_helper;
}

void TPreviewEditorSlideShowObject::ForgetEditRects()
{
    if (m_helper)
        m_helper->ForgetRects();
}

void TPreviewEditorSlideShowObject::ClearPreviewInitialized()
{
    if (m_helper)
        m_helper->PreviewInitialized = false;
}

bool TPreviewEditorSlideShowObject::IsFinite(const TDoubleRect& placement)
{
    const auto [left, top, right, bottom] = placement;
    return std::isfinite(left) && std::isfinite(top) && std::isfinite(right) && std::isfinite(bottom);
}

void TPreviewEditorSlideShowObject::SetOnObjectNeedRedraw(TPreviewEditorObjectNeedRedrawEvent event)
{
    CreatePreviewEditorHelper().SetOnObjectNeedRedraw(std::move(event));
}

TPreviewEditorObjectNeedRedrawEvent TPreviewEditorSlideShowObject::GetOnObjectNeedRedraw() const
{
    return m_helper ? m_helper->GetOnObjectNeedRedraw() : nullptr;
}

void TPreviewEditorSlideShowObject::ObjectNeedRedraw()
{
    if (const auto event = GetOnObjectNeedRedraw())
        event(this);
}

void TPreviewEditorSlideShowObject::DeInitPreview()
{
    Inherited::DeInitPreview();
    FreePreviewEditorHelper();
}

void TPreviewEditorSlideShowObject::DrawSelRect(TBitmap32& bitmap, const TRect& rect, Byte alpha, int handleSize) const
{
    const TColor32 white = SetAlpha(clWhite32, alpha);
    FrameRectTSP(bitmap, rect, {.Colors = {white, SetAlpha(clBlack32, alpha)}, .Step = 0.2f});

    const TRect handle = Bounds(-handleSize / 2, -handleSize / 2, handleSize, handleSize);
    const int middleX = std::midpoint(rect.Left, rect.Right);
    const int middleY = std::midpoint(rect.Top, rect.Bottom);
    for (const int y : {rect.Top, rect.Bottom}) {
        for (const int x : {rect.Left, middleX, rect.Right})
            bitmap.FillRectTS(handle.Moved(x, y), white);
    }
    for (const int x : {rect.Left, rect.Right})
        bitmap.FillRectTS(handle.Moved(x, middleY), white);
}

void TPreviewEditorSlideShowObject::DrawSelection(const TPreviewEditorInfo& info, const TRect& rect,
                                                  int handleSize) const
{
    DrawSelRect(*info.DrawBitmap, rect.Moved(info.FrameRect.Left, info.FrameRect.Top), PreviewMarkAlpha, handleSize);
}

}  // namespace Lumora
