#pragma once

#include "Objects/Base/SavedBackground.h"

#include <memory>

/// @file
/// Particles live in the square from -1 to 1, which is stretched over a rectangle of the screen with y growing
/// downwards. Angles are radians, from +x towards +y.

namespace Lumora {

/// The square's sides, named as if y grew upwards.
enum TSide : Byte { sTop, sLeft, sBottom, sRight };

namespace Particles {

/// The same direction within one turn from 0; 0 for an angle that is no number.
float CorrectAngle(float angle);
/// 1 to 4.
int Quadrant(float angle);
/// Where the ray from a point in the square leaves it.
TSide CollidesWithSide(float x, float y, float angle);
/// How far away that is; 0 when it cannot be told.
float DistanceToSide(float x, float y, float angle);

}  // namespace Particles

/// One particle on its straight path, with the pixels that it covers.
class TParticle {
public:
    float X = 0;
    float Y = 0;
    float StartX = 0;
    float StartY = 0;
    /// Along the path.
    float Travelled = 0;
    /// The offsets by which it swings around the path.
    float SideX = 0;
    float SideY = 0;
    /// Of the swinging, in turns.
    float Phase = 0;
    /// As a share of the rectangle's shorter side.
    float SizeFactor = 1;

    virtual ~TParticle() = default;

    /// Back to the centre, with a random phase.
    virtual void Reset();

    virtual int GetWidth(const TRect& area) const = 0;
    virtual int GetHeight(const TRect& area) const = 0;
    virtual TPoint ParticlePos(const TRect& area) const;
    virtual TRect ParticleRect(const TRect& area) const;
    /// Returns its rectangle. With scale, it is drawn at the size that it should have in this area.
    virtual TRect Draw(TBitmap32& frame, const TRect& area, Byte alpha, bool scale) = 0;

    virtual void SaveBackground(const TBitmap32& frame, const TRect& area);
    /// Once after each save.
    virtual void RestoreBackground(TBitmap32& frame);
    virtual void FreeBackground() { m_background.Free(); }

private:
    TSavedBackground m_background;
    bool m_backgroundRestored = false;
};

class TBitmapParticle : public TParticle {
public:
    /// Shared with other particles; null draws nothing.
    TBitmap32* Bitmap = nullptr;

    int GetWidth(const TRect& /*area*/) const override { return Bitmap ? Bitmap->Width() : 1; }
    int GetHeight(const TRect& /*area*/) const override { return Bitmap ? Bitmap->Height() : 1; }
    TRect Draw(TBitmap32& frame, const TRect& area, Byte alpha, bool scale) override;

    /// The picture's shape with the longer side at that size.
    static QSize FitLongerSide(const TBitmap32& picture, int size);
};

using TParticleList = std::vector<std::unique_ptr<TParticle>>;

}  // namespace Lumora
