#include "Objects/Text/SimpleZoomVectorTextEffect.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Core/SlideShowGlobals.h"
#include "MiscUnits/GR32_Tools.h"
#include "Objects/Text/OutlineTools.h"
#include "Objects/Text/VectorText.h"

namespace Lumora {

namespace {

constexpr TResourceString _sZoomer{"Zoomer"};
// Room for the border or the shadow.
constexpr TFixed GlyphMargin = Fixed(2);

TFixed ScaleAt(TFixed zoom, TFixed fade)
{
    if (zoom >= FixedOne)
        return std::max(FixedOne, FixedMul(zoom, fade));
    return Saturate(zoom + (FixedOne - Int64(zoom)) * (FixedOne - fade) / FixedOne);
}

/// Half the extent of a glyph with its margin. A negative scale mirrors.
Int64 Reach(TFixed extent, TFixed scale)
{
    return std::abs(Int64(FixedMul(extent, scale))) / 2 + GlyphMargin;
}

TFixedRect United(const TFixedRect& a, const TFixedRect& b)
{
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

}  // namespace

QString TSimpleZoomVectorTextEffect::Caption() const
{
    return _sZoomer;
}

TFixedRect TSimpleZoomVectorTextEffect::Play(TBitmap32& bitmap, TFixed x, TFixed y, int time, bool measureOnly)
{
    Inherited::Play(bitmap, x, y, time, measureOnly);
    std::optional<TFixedRect> touched;
    for (std::size_t i = 0; i < VectorText->CharVectors.size(); ++i) {
        TCharVector& character = *VectorText->CharVectors[i];
        const std::optional<TFixed> fade = Fade(i, double(time) - StartTime);
        if (!character.Visible || !fade)
            continue;
        if (const auto rect = PlayCharacter(bitmap, character, {x, y}, *fade, measureOnly))
            touched = United(touched.value_or(*rect), *rect);
    }
    return touched.value_or(TFixedRect{});
}

std::optional<TFixed> TSimpleZoomVectorTextEffect::Fade(std::size_t index, double elapsed) const
{
    const double slot = Duration / std::max(double(VectorText->CharVectors.size()) + Overlap, 1.0);
    const double begin = double(index) * slot;
    const bool waiting = elapsed < begin;
    if (waiting || elapsed >= (double(index) + Overlap) * slot)
        return waiting == IsBlendIn ? std::nullopt : std::optional(0);
    const double progress = std::clamp((elapsed - std::rint(begin)) / (Overlap * slot), 0.0, 1.0);
    return Fixed(IsBlendIn ? 1 - progress : progress);
}

std::optional<TFixedRect> TSimpleZoomVectorTextEffect::PlayCharacter(TBitmap32& bitmap, TCharVector& character,
                                                                     TFixedPoint origin, TFixed fade,
                                                                     bool measureOnly) const
{
    if (const TGlyphCacheEntry* cached = fade == 0 ? VectorText->CachedGlyph(character) : nullptr) {
        const TFixedPoint place = Moved(VectorText->GlyphCorner(character, origin), cached->OffsetX, cached->OffsetY);
        if (!measureOnly)
            bitmap.Draw(FixedFloor(place.X), FixedFloor(place.Y), cached->Bitmap);
        TFixedRect rect = OutlineTools::FixedRect(cached->Bitmap.BoundsRect());
        GR32_Tools::OffsetFixedRect(rect, place.X, place.Y);
        return rect;
    }

    const TFixedPoint scale{ScaleAt(ZoomX, fade), ScaleAt(ZoomY, fade)};
    const TFixedPoint center = VectorText->GlyphCenter(character, origin);
    const Int64 reachX = Reach(character.GetWidth(), scale.X);
    const Int64 reachY = Reach(character.GetHeight(), scale.Y);
    const TFixedPoint from = Moved(center, -reachX, -reachY);
    const TFixedPoint to = Moved(center, reachX, reachY);
    if (from.X >= Fixed(bitmap.Width()) || from.Y >= Fixed(bitmap.Height()) || to.X < 0 || to.Y < 0)
        return std::nullopt;

    if (!measureOnly) {
        const auto weaken = [fade](int strength) { return FixedFloor((FixedOne - fade) * strength); };
        const auto faded = [&](TColor32 color) { return SetAlpha(color, weaken(AlphaComponent(color))); };
        const TGlyphInk ink{faded(VectorText->FontColor), faded(VectorText->BorderColor),
                            weaken(TVectorText::FullBevelDepth)};
        VectorText->DrawGlyph(bitmap, character, center, ink, scale);
    }
    return TFixedRect{from.X, from.Y, to.X, to.Y};
}

bool TSimpleZoomVectorTextEffect::SaveToStream(TQBFStreamWinTypes& stream) const
{
    return Inherited::SaveToStream(stream) && Succeeds([&] {
               for (const int value : {Overlap, ZoomX, ZoomY})
                   stream.WriteInteger(value);
           });
}

bool TSimpleZoomVectorTextEffect::LoadFromStream(TQBFStreamWinTypes& stream)
{
    // A record that ends early leaves the fields behind it as they were.
    return Inherited::LoadFromStream(stream) && Succeeds([&] {
               for (int* value : {&Overlap, &ZoomX, &ZoomY}) {
                   if (stream.SubChunkEnd())
                       break;
                   *value = stream.ReadInteger();
               }
           });
}

void SimpleZoomVectorTextEffect::StartUp()
{
    SlideShowGlobals::SlideShowPlugins->RegisterPluginAndClass(TSimpleZoomVectorTextEffect::Class());
}

void SimpleZoomVectorTextEffect::ShutDown()
{
    SlideShowGlobals::SlideShowPlugins->UnregisterPlugin(TSimpleZoomVectorTextEffect::Class());
}

}  // namespace Lumora
