#pragma once

#include "Chore/Core/Properties.h"
#include "Platform/Graphics/Resample.h"

namespace Lumora {

enum TSlideShowQualityMode : Byte { ssqmNonRealtime, ssqmBest, ssqmBetter, ssqmGood };

/// What the player does when the show has run out.
enum TSlideShowEnd : Byte { sseRepeat, sseQuit, sseAskRepeat, sseAskRepeatOrNew, sseContinue };

/// How a show plays. Stored quality and filter values beyond the known ones are kept.
class TSlideShowProperties : public TProperties {
    LUMORA_CLASS(TSlideShowProperties, TProperties)
public:
    /// Null when no player is registered.
    const TClass* SlideShowPlayerClass;
    /// In milliseconds, for the objects without a duration of their own.
    int DefaultDuration = 5000;
    TSlideShowQualityMode QualityMode = ssqmBest;
    /// For pictures and for transitions, when QualityMode is none of the known ones. The latter is not stored.
    TStretchFilter CustomStretchFilter = sfLinear;
    TStretchFilter CustomTransitionStretchFilter = sfNearest;
    TStretchFilter PreviewStretchFilter = sfNearest;
    TSlideShowEnd SlideShowEnd = sseRepeat;
    /// Whether a viewer who stops early is asked as at the end of the show.
    bool AskAtUserStop = true;
    /// What the random transition never picks.
    TClassList ExcludedTransitions;
    bool TransitionsOff = false;
    /// With a width of 0 the show fills its window.
    int AspectWidth = 4;
    int AspectHeight = 3;
    /// Its meaning is the host's.
    bool ExtraFlag = false;

    TSlideShowProperties();

    /// The first registered player; null when there is none.
    static const TClass* GetDefaultSlideShowPlayer();
    void SetSlideShowPlayerClass(const TClass* value) { SlideShowPlayerClass = value; }

    /// @name The filters to draw with; always one of the known ones
    /// @{
    virtual TStretchFilter GetStretchFilter() const;
    TStretchFilter GetTransitionStretchFilter() const;
    TStretchFilter GetPreviewStretchFilter() const;
    /// @}

    QString PropertyEditorClassName() const override;
    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;
};

}  // namespace Lumora
