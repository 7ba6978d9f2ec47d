/*
 * Draws the transitions that fade, slide, open slats or show stripes. Init settles a random style
 * into Direction, and each DrawTransition derives the state from the time alone, so no progress is
 * kept between frames. The moving ones turn time into a progress from 0 to 1, compute bands along
 * one axis, and let TBandPainter map them to rectangles in frame and picture. The cross-fade
 * instead sets the picture's alpha in InitDrawTransition and draws it whole.
 */
#include "Objects/Transitions/WipeTransitions.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "MiscUnits/NumberTools.h"
#include "Objects/Transitions/Fade.h"
#include "Platform/Runtime/Random.h"

namespace Lumora {

using Tools::RoundUp;

namespace {

Extended Progress(int time, int duration)
{
    // A duration of zero or less counts as finished, which also avoids the division. Otherwise 500
    // of 2000 gives 0.25, and times outside the duration are held at 0 or 1.
    return duration > 0 ? std::clamp(Extended(time) / duration, 0.0L, 1.0L) : 1;
}

/// One of the styles that come before the random one.
template <typename Style>
Style AnyStyleBefore(Style random)
{
    // The random style comes last in its enumeration, so its value is the number of styles before
    // it: mptsRandom is 4, and the draw gives 0 to 3, mptsLeft to mptsBottom. A style added after
    // it would never be drawn.
    return Style(Random(random));
}

bool Rarely()
{
    // One of the five outcomes 0 to 4, a chance of 20 percent.
    return Random(5) == 1;
}

/// Draws bands of a picture that cross its whole height or, with rows set, its whole width.
class TBandPainter {
public:
    // The rows flag settles the axis for both the lengths and Band, so callers compute in one
    // dimension only.
    TBandPainter(TBitmap32& frame, const TRect& dest, const TBitmap32& picture, bool rows)
        : DestLength(rows ? dest.Height() : dest.Width()), SourceLength(rows ? picture.Height() : picture.Width()),
          m_frame(frame), m_dest(dest), m_picture(picture), m_rows(rows)
    {
    }

    /// What the band has beyond the picture's end is taken off both.
    void Draw(Int64 destStart, Int64 destSize, Int64 sourceStart, Int64 sourceSize) const
    {
        // For a picture 95 long, a band of 10 that starts at 90 has an excess of 5. Drawn at its
        // own size, it becomes 5 long on both sides and is cut instead of squeezed.
        const Int64 excess = std::max<Int64>(sourceStart + sourceSize - SourceLength, 0);
        m_frame.Draw(Band(m_dest, destStart, destSize - excess),
                     Band(m_picture.BoundsRect(), sourceStart, sourceSize - excess), m_picture);
    }

    const int DestLength;
    const int SourceLength;

private:
    TRect Band(const TRect& whole, Int64 start, Int64 size) const
    {
        // The sums are made in 64 bits and then limited to the range of a coordinate, as starts
        // are products of a position and a step.
        if (m_rows)
            return {whole.Left, Saturate(whole.Top + start), whole.Right, Saturate(whole.Top + start + size)};
        return {Saturate(whole.Left + start), whole.Top, Saturate(whole.Left + start + size), whole.Bottom};
    }

    // Frame and picture are held by reference, so a painter must not outlive them.
    TBitmap32& m_frame;
    TRect m_dest;
    const TBitmap32& m_picture;
    bool m_rows;
};

/// Where the k-th of count stripes lies.
int StripePosition(TStripeTransitionStyle style, int k, int count)
{
    // Each style visits every position once. With 5 stripes there are 2 odd and 3 even positions:
    // stsLeft gives 0, 2, 4, 3, 1, stsRight gives 3, 1, 0, 2, 4, and stsHorz gives 4, 1, 2, 3, 0.
    const int odd = count / 2;
    const int even = count - odd;
    if (style == stsLeft || style == stsTop)
        return k < even ? 2 * k : 2 * (count - 1 - k) + 1;
    if (style == stsRight || style == stsBottom)
        return k < odd ? 2 * (odd - 1 - k) + 1 : 2 * (k - odd);
    return k % 2 == 1 ? k : 2 * (even - 1) - k;
}

bool StripeIsDue(TStripeTransitionStyle style, int k, int count, Extended progress)
{
    // With 10 stripes at half time, this admits k up to 4 and the test below k up to 5. At
    // progress 0 this admits none, the other already the first; at 1 both admit all.
    if (style == stsRight || style == stsBottom)
        return count - 1 - k >= (1 - progress) * count;
    return k <= count * progress;
}

}  // namespace

QString TAlphablendingTransitionPlugin::Caption() const
{
    return TResourceString("Alphablending");
}

TRect TAlphablendingTransitionPlugin::InitDrawTransition(int time, TBitmap32&)
{
    // Has to happen in each pass before DrawTransition, which ignores the time and draws with the
    // alpha set here.
    if (Bitmap)
        SetFade(*Bitmap, Progress(time, Duration));
    return DestRect;
}

bool TAlphablendingTransitionPlugin::DrawTransition(int, TBitmap32& frame)
{
    if (Bitmap)
        frame.Draw(DestRect.Left, DestRect.Top, *Bitmap);
    return true;
}

QString TMovePictureTransitionPlugin::Caption() const
{
    return TResourceString("Schieben");
}

void TMovePictureTransitionPlugin::Assign(const TPlugin& source)
{
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TMovePictureTransitionPlugin*>(&source)) {
        // Direction is not copied; the copy gets its own at its next Init.
        Style = other->Style;
        AlphaBlend = other->AlphaBlend;
        Squeeze = other->Squeeze;
    }
}

void TMovePictureTransitionPlugin::RandomProperties()
{
    Style = AnyStyleBefore(mptsRandom);
    AlphaBlend = Rarely();
    Squeeze = Rarely();
}

bool TMovePictureTransitionPlugin::Init(const TRect& destRect, TBitmap32& bitmap)
{
    // Style itself stays random, so each Init draws again and a saved setting is not replaced by
    // the drawn one.
    Direction = Style == mptsRandom ? AnyStyleBefore(mptsRandom) : Style;
    return Inherited::Init(destRect, bitmap);
}

bool TMovePictureTransitionPlugin::DrawTransition(int time, TBitmap32& frame)
{
    if (!Bitmap || DestRect.IsEmpty())
        return true;
    const Extended progress = Progress(time, Duration);
    // Needs a name: a temporary would end with this statement, before the band is drawn.
    const TScopedFade fade(*Bitmap, AlphaBlend, progress);
    const TBandPainter bands(frame, DestRect, *Bitmap, Direction == mptsTop || Direction == mptsBottom);
    const int entered = Round(bands.DestLength * progress);
    const int shown = Squeeze ? bands.SourceLength : Round(bands.SourceLength * progress);
    // With 400 pixels to fill, a picture 200 long and progress 0.25, 100 pixels have entered and
    // show 50 of the picture. From the left, its last 50 appear at 0 to 100; from the right, its
    // first 50 appear at 300 to 400. With Squeeze, all 200 go into those 100.
    if (Direction == mptsLeft || Direction == mptsTop)
        bands.Draw(0, entered, bands.SourceLength - shown, shown);
    else
        bands.Draw(bands.DestLength - entered, entered, 0, shown);
    return true;
}

bool TMovePictureTransitionPlugin::SaveToStream(TQBFStreamWinTypes& stream) const
{
    // The base settings come first in the stream, and when they fail these are not written.
    // LoadFromStream must keep the same order.
    return Inherited::SaveToStream(stream) && Succeeds([&] {
               stream.WriteEnum(Style);
               stream.WriteBool(AlphaBlend);
               stream.WriteBool(Squeeze);
           });
}

bool TMovePictureTransitionPlugin::LoadFromStream(TQBFStreamWinTypes& stream)
{
    return Inherited::LoadFromStream(stream) && Succeeds([&] {
               Style = stream.ReadEnum(mptsRandom, mptsRandom);
               AlphaBlend = stream.ReadBool();
               Squeeze = stream.ReadBool();
           });
}

QString TBlindTransitionPlugin::Caption() const
{
    return TResourceString("Jalousie");
}

void TBlindTransitionPlugin::Assign(const TPlugin& source)
{
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TBlindTransitionPlugin*>(&source)) {
        Style = other->Style;
        SlatCount = other->SlatCount;
        AlphaBlend = other->AlphaBlend;
        Squeeze = other->Squeeze;
    }
}

void TBlindTransitionPlugin::RandomProperties()
{
    Style = AnyStyleBefore(btsRandom);
    AlphaBlend = Rarely();
    Squeeze = Rarely();
    // Gives 5 to 32 slats, with middle counts likelier than the extremes.
    SlatCount = 5 + Random(10) + Random(10) + Random(10);
    // Must follow both draws: fewer than 8 slats are always squeezed, whatever Rarely gave.
    Squeeze |= SlatCount < 8;
}

bool TBlindTransitionPlugin::Init(const TRect& destRect, TBitmap32& bitmap)
{
    Direction = Style == btsRandom ? AnyStyleBefore(btsRandom) : Style;
    return Inherited::Init(destRect, bitmap);
}

bool TBlindTransitionPlugin::DrawTransition(int time, TBitmap32& frame)
{
    if (!Bitmap || DestRect.IsEmpty())
        return true;
    const Extended progress = Progress(time, Duration);
    const TScopedFade fade(*Bitmap, AlphaBlend, progress);
    const TBandPainter bands(frame, DestRect, *Bitmap, Direction == btsTop || Direction == btsBottom);
    // The lower limit of 1 covers a count of zero or less, which a loaded setting may hold.
    const Extended destSlat = Extended(bands.DestLength) / std::max(SlatCount, 1);
    const Extended sourceSlat = Extended(bands.SourceLength) / std::max(SlatCount, 1);
    const int destStep = RoundUp(destSlat);
    const int sourceStep = RoundUp(sourceSlat);
    // For 400 pixels, a picture 200 long, 10 slats and progress 0.25, the steps are 40 and 20 and
    // the open parts 10 and 5. From the far edge, slat 0 then shows 15 to 20 of the picture at 30
    // to 40.
    const int destSize = RoundUp(destSlat * progress);
    const int sourceSize = Squeeze ? sourceStep : RoundUp(sourceSlat * progress);

    const bool fromFarEdge = Direction == btsRight || Direction == btsBottom;
    // The picture's length ends the loop, not SlatCount: with 80 slats on a length of 200 the step
    // rounds up to 3, and 67 slats cover it.
    for (Int64 slat = 0; slat * sourceStep < bands.SourceLength; ++slat) {
        bands.Draw(slat * destStep + (fromFarEdge ? destStep - destSize : 0), destSize,
                   slat * sourceStep + (fromFarEdge ? sourceStep - sourceSize : 0), sourceSize);
    }
    return true;
}

bool TBlindTransitionPlugin::SaveToStream(TQBFStreamWinTypes& stream) const
{
    return Inherited::SaveToStream(stream) && Succeeds([&] {
               stream.WriteEnum(Style);
               stream.WriteInteger(SlatCount);
               stream.WriteBool(AlphaBlend);
               stream.WriteBool(Squeeze);
           });
}

bool TBlindTransitionPlugin::LoadFromStream(TQBFStreamWinTypes& stream)
{
    return Inherited::LoadFromStream(stream) && Succeeds([&] {
               Style = stream.ReadEnum(btsRandom, btsRandom);
               SlatCount = stream.ReadInteger();
               AlphaBlend = stream.ReadBool();
               Squeeze = stream.ReadBool();
           });
}

QString TStripeTransitionPlugin::Caption() const
{
    return TResourceString("Streifen");
}

void TStripeTransitionPlugin::Assign(const TPlugin& source)
{
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TStripeTransitionPlugin*>(&source)) {
        Style = other->Style;
        StripeCount = other->StripeCount;
        AlphaBlend = other->AlphaBlend;
    }
}

void TStripeTransitionPlugin::RandomProperties()
{
    Style = AnyStyleBefore(stsRandom);
    AlphaBlend = Rarely();
    // Gives 5 to 100 stripes.
    StripeCount = Random(96) + 5;
}

bool TStripeTransitionPlugin::Init(const TRect& destRect, TBitmap32& bitmap)
{
    Direction = Style == stsRandom ? AnyStyleBefore(stsRandom) : Style;
    return Inherited::Init(destRect, bitmap);
}

bool TStripeTransitionPlugin::DrawTransition(int time, TBitmap32& frame)
{
    if (!Bitmap || DestRect.IsEmpty())
        return true;
    const Extended progress = Progress(time, Duration);
    const TScopedFade fade(*Bitmap, AlphaBlend, progress);
    const TBandPainter bands(frame, DestRect, *Bitmap,
                             Direction == stsTop || Direction == stsBottom || Direction == stsHorz);
    const int destStep = RoundUp(Extended(bands.DestLength) / std::max(StripeCount, 1));
    const int sourceStep = RoundUp(Extended(bands.SourceLength) / std::max(StripeCount, 1));
    // Counted again from the rounded step: 100 pixels with 80 stripes asked for give a step of 2
    // and so 50 stripes. The check for an empty DestRect keeps the step above zero.
    const int count = RoundUp(Extended(bands.DestLength) / destStep);
    // Every frame starts again at the first stripe and draws all that are due. Stopping at the
    // first that is not due is enough, because a later k is never due before an earlier one.
    for (int k = 0; k < count && StripeIsDue(Direction, k, count, progress); ++k) {
        const Int64 position = StripePosition(Direction, k, count);
        bands.Draw(position * destStep, destStep, position * sourceStep, sourceStep);
    }
    return true;
}

bool TStripeTransitionPlugin::SaveToStream(TQBFStreamWinTypes& stream) const
{
    return Inherited::SaveToStream(stream) && Succeeds([&] {
               stream.WriteEnum(Style);
               stream.WriteInteger(StripeCount);
               stream.WriteBool(AlphaBlend);
           });
}

bool TStripeTransitionPlugin::LoadFromStream(TQBFStreamWinTypes& stream)
{
    return Inherited::LoadFromStream(stream) && Succeeds([&] {
               // Reads in the order in which SaveToStream writes: style, count, fade.
               Style = stream.ReadEnum(stsRandom, stsRandom);
               StripeCount = stream.ReadInteger();
               AlphaBlend = stream.ReadBool();
           });
}

}  // namespace Lumora
