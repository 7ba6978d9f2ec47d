#include "Objects/Base/SavedBackground.h"

namespace Lumora {

void TSavedBackground::Save(const TBitmap32& frame, const TRect& rect)
{
    const TRect area = rect.Intersected(frame.BoundsRect());
    m_pixels.SetSize(std::max(m_pixels.Width(), area.Width()), std::max(m_pixels.Height(), area.Height()));
    m_pixels.CopyFrom(0, 0, area, frame);
    m_area = area;
}

void TSavedBackground::Restore(TBitmap32& frame) const
{
    frame.CopyFrom(m_area.Left, m_area.Top, {0, 0, m_area.Width(), m_area.Height()}, m_pixels);
}

void TSavedBackground::Crop(const TRect& rect)
{
    const TRect kept = m_area.Intersected(rect);
    if (kept.IsEmpty()) {
        Free();
        return;
    }
    m_pixels.Roll(m_area.Left - kept.Left, m_area.Top - kept.Top);
    m_area = kept;
}

}  // namespace Lumora
