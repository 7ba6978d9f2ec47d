#include "Objects/Base/VisibleSlideShowObject.h"

#include "Chore/Core/WinPaintBox32.h"
#include "Chore/Document/CustomSlideShowPlayer.h"
#include "Chore/Document/SlideShow.h"

namespace Lumora {

TBitmap32& TVisibleSlideShowObject::Frame(TCustomSlideShowPlayer& player)
{
    TWinPaintBox32* paintBox = player.GetPaintBox();
    Assert(paintBox != nullptr, "The player has no window");
    return paintBox->Buffer();
}

const TSlideShowProperties& TVisibleSlideShowObject::Settings(TCustomSlideShowPlayer& player)
{
    Assert(player.Show() != nullptr, "The player has no show");
    return player.Show()->SlideShowProperties;
}

void TVisibleSlideShowObject::SaveBackground(const TRect& rect, TCustomSlideShowPlayer& player)
{
    m_background.Save(Frame(player), rect.Inflated(1, 1));
}

void TVisibleSlideShowObject::SaveBackground(int x, int y, int width, int height, TCustomSlideShowPlayer& player)
{
    SaveBackground(Bounds(x, y, width, height), player);
}

void TVisibleSlideShowObject::RestoreBackground(TCustomSlideShowPlayer& player)
{
    ClearAffectedRect();
    m_background.Restore(Frame(player));
    AddAffectedRect(m_background.Area());
}

void TVisibleSlideShowObject::DeInit()
{
    Inherited::DeInit();
    FreeBackground();
}

int TVisibleSlideShowObject::ElapsedTime(TCustomSlideShowPlayer& player) const
{
    return Saturate(Int64(player.GetSlideShowTime()) - GetStartTime());
}

int TVisibleSlideShowObject::RemainingTime(TCustomSlideShowPlayer& player) const
{
    return Saturate(Int64(GetDuration()) - ElapsedTime(player));
}

}  // namespace Lumora
