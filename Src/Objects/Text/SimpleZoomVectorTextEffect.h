#pragma once

#include "Objects/Text/VectorTextEffect.h"

#include <optional>

namespace Lumora {

class TCharVector;

/// The characters zoom and fade in, or out, one after another.
class TSimpleZoomVectorTextEffect : public TVectorTextEffect,
                                    public IVectorTextEffectBlendIn,
                                    public IVectorTextEffectBlendOut {
    LUMORA_CLASS(TSimpleZoomVectorTextEffect, TVectorTextEffect)
public:
    /// How many characters are on their way at once.
    int Overlap = 8;
    /// The scale of a character that is just appearing or vanishing.
    TFixed ZoomX = Fixed(5);
    TFixed ZoomY = Fixed(5);
    /// Not stored.
    bool IsBlendIn = true;

    TSimpleZoomVectorTextEffect() { Duration = 2000; }

    QString Caption() const override;
    QString GetPropertyFrameClassName() const override { return "TSimpleZoomVectorTextEffectPropertyFrame"; }

    void EnableBlendIn() override { IsBlendIn = true; }
    void EnableBlendOut() override { IsBlendIn = false; }
    TFixedRect Play(TBitmap32& bitmap, TFixed x, TFixed y, int time, bool measureOnly) override;

    using Inherited::LoadFromStream;
    using Inherited::SaveToStream;
    bool SaveToStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromStream(TQBFStreamWinTypes& stream) override;

private:
    /// From 0 for a character at rest to 1 for one that has faded away; nothing when it is not shown.
    std::optional<TFixed> Fade(std::size_t index, double elapsed) const;
    /// Returns what the character touches; nothing when it is outside the bitmap.
    std::optional<TFixedRect> PlayCharacter(TBitmap32& bitmap, TCharVector& character, TFixedPoint origin, TFixed fade,
                                            bool measureOnly) const;
};

namespace SimpleZoomVectorTextEffect {
void StartUp();
void ShutDown();
}  // namespace SimpleZoomVectorTextEffect

}  // namespace Lumora
