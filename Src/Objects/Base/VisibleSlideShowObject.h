#pragma once

#include "Chore/Document/PlayableSlideShowObject.h"
#include "Objects/Base/SavedBackground.h"

namespace Lumora {

class TSlideShowProperties;

/// Base of everything that draws into the player's frame.
///
/// In each pass the player first has every object restore its background, last to first, and then plays them in
/// order. Play clears the affected rectangle, saves the background, draws, and reports what it drew on. The last
/// Play saves nothing, so that frame stays.
class TVisibleSlideShowObject : public TPlayableSlideShowObject, public virtual IVisible {
    LUMORA_CLASS(TVisibleSlideShowObject, TPlayableSlideShowObject)
public:
    TRect RectAffected() const override { return m_affectedRect; }
    virtual void ClearAffectedRect() { m_affectedRect = {}; }
    virtual void AddAffectedRect(const TRect& rect) { m_affectedRect = m_affectedRect.United(rect); }

    /// Keeps the frame's pixels under the rectangle, and one more on every side.
    virtual void SaveBackground(const TRect& rect, TCustomSlideShowPlayer& player);
    void SaveBackground(int x, int y, int width, int height, TCustomSlideShowPlayer& player);
    void RestoreBackground(TCustomSlideShowPlayer& player) override;
    virtual void CropBackground(const TRect& rect) { m_background.Crop(rect); }
    virtual void FreeBackground() { m_background.Free(); }

    bool Draw(TBitmap32& /*bitmap*/, bool /*finalQuality*/) override { return false; }
    bool InitializePreview(TBitmap32& /*bitmap*/) override { return true; }
    void DeInitPreview() override { DeInit(); }
    bool PreviewInitialized() override { return true; }
    bool BackgroundVisible() const override { return false; }

    void DeInit() override;

    /// The bitmap that the player shows. Throws outside a playback.
    static TBitmap32& Frame(TCustomSlideShowPlayer& player);
    /// The settings of the show being played. Throws when there is none.
    static const TSlideShowProperties& Settings(TCustomSlideShowPlayer& player);

protected:
    /// The milliseconds since the object's start.
    int ElapsedTime(TCustomSlideShowPlayer& player) const;
    /// The milliseconds until its end.
    int RemainingTime(TCustomSlideShowPlayer& player) const;

private:
    TRect m_affectedRect;
    TSavedBackground m_background;
};

}  // namespace Lumora
