/*
 * Works out where a straight path leaves the square from -1 to 1, and places, saves, restores and
 * draws single particles. Y grows downwards, so sTop stands for Y = 1, the lower edge on the
 * screen, and sBottom for Y = -1. The pixels under a particle have to be saved before it is drawn,
 * and put back before they are saved again.
 */
#include "Objects/Pictures/Particles.h"

#include "Platform/Runtime/Random.h"

#include <numbers>

namespace Lumora {

namespace Particles {

namespace {

constexpr Extended Pi = std::numbers::pi_v<Extended>;

}  // namespace

float CorrectAngle(float angle)
{
    if (!std::isfinite(angle))
        return 0;
    // The remainder keeps the sign of the angle, so -pi/2 has to be lifted to 3/2 pi.
    const Extended rest = std::fmod(Extended(angle), 2 * Pi);
    const auto corrected = float(rest < 0 ? rest + 2 * Pi : rest);
    // An angle just below 0 can round to a float above 2 pi; it becomes 0 to stay in range.
    return corrected < 2 * Pi ? corrected : 0;
}

int Quadrant(float angle)
{
    return std::min(Trunc(CorrectAngle(angle) / (Pi / 2)), 3) + 1;
}

TSide CollidesWithSide(float x, float y, float angle)
{
    const int quadrant = Quadrant(angle);
    const bool rightwards = quadrant == 1 || quadrant == 4;
    const TSide across = rightwards ? sRight : sLeft;
    // How far Y changes until the path reaches the left or right side. From (0, 0) at 0.5 radians
    // that is about 0.55, below 1, so the path leaves by the right side.
    const Extended rise = std::abs(std::tan(Extended(CorrectAngle(angle))) * (rightwards ? 1.0L - x : 1.0L + x));
    if (quadrant <= 2)
        return y + rise < 1 ? across : sTop;
    return y - rise > -1 ? across : sBottom;
}

float DistanceToSide(float x, float y, float angle)
{
    const Extended direction = CorrectAngle(angle);
    Extended distance = 0;
    switch (CollidesWithSide(x, y, angle)) {
    case sTop: distance = (1.0L - y) / std::sin(direction); break;
    case sLeft: distance = (1.0L + x) / std::cos(direction); break;
    case sBottom: distance = (1.0L + y) / std::sin(direction); break;
    case sRight: distance = (1.0L - x) / std::cos(direction); break;
    }
    // From a point with y = 1 and angle 0 the division is 0 / 0, which counts as no distance.
    return std::isfinite(float(distance)) ? float(std::abs(distance)) : 0;
}

}  // namespace Particles

void TParticle::Reset()
{
    X = Y = StartX = StartY = Travelled = SideX = SideY = 0;
    Phase = float(Random());
    SizeFactor = 1;
    FreeBackground();
}

TPoint TParticle::ParticlePos(const TRect& area) const
{
    return area.Moved(Round((X + 1.0L) * area.Width() * 0.5L), Round((Y + 1.0L) * area.Height() * 0.5L)).TopLeft();
}

TRect TParticle::ParticleRect(const TRect& area) const
{
    const TPoint center = ParticlePos(area);
    const int width = GetWidth(area);
    const int height = GetHeight(area);
    return Bounds(-(width / 2), -(height / 2), width, height).Moved(center.X, center.Y);
}

void TParticle::SaveBackground(const TBitmap32& frame, const TRect& area)
{
    m_background.Save(frame, ParticleRect(area));
    m_backgroundRestored = false;
}

void TParticle::RestoreBackground(TBitmap32& frame)
{
    // Restores once for each save; a second call leaves the frame alone.
    if (!std::exchange(m_backgroundRestored, true))
        m_background.Restore(frame);
}

QSize TBitmapParticle::FitLongerSide(const TBitmap32& picture, int size)
{
    const Extended width = picture.Width();
    const Extended height = picture.Height();
    return width > height ? QSize(size, Round(height / width * size)) : QSize(Round(width / height * size), size);
}

TRect TBitmapParticle::Draw(TBitmap32& frame, const TRect& area, Byte alpha, bool scale)
{
    if (!Bitmap)
        return {};
    const TRect rect = ParticleRect(area);
    // Several particles can share one picture, so its alpha is set before each drawing.
    Bitmap->MasterAlpha = alpha;
    if (scale) {
        const QSize size = FitLongerSide(*Bitmap, Round(std::min(area.Width(), area.Height()) * Extended(SizeFactor)));
        Bitmap->StretchFilter = sfNearest;
        frame.Draw(Bounds(rect.Left, rect.Top, size.width(), size.height()), *Bitmap);
    } else {
        frame.Draw(rect.Left, rect.Top, *Bitmap);
    }
    return rect;
}

}  // namespace Lumora
