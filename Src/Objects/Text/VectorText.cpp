/*
 * Turns a text into one polygon for each character, lays these out in lines and draws them
 * directly or from cached bitmaps. SetText builds the characters, CreateBitmaps may then fill the
 * cache, and Draw lays out on its first call and reuses that layout until the text is built anew
 * or ForceMeasure is called. Coordinates are fixed-point; sums run in Int64 and are saturated when
 * stored. Polygons rest centred on (0, 0), and DrawGlyph moves and scales them from there for each
 * drawing.
 */
#include "Objects/Text/VectorText.h"

#include "MiscUnits/GR32_Tools.h"
#include "Objects/Text/OutlineTools.h"

namespace Lumora {

namespace {

constexpr TFixed ShadowOffset = Fixed(2);
constexpr TFixed BoundsMargin = Fixed(2);
constexpr int BevelAngle = -45;
// Weaker than FullBevelDepth, which cached characters get; DrawCharacter also lowers it with
// MasterAlpha.
constexpr int UncachedBevelDepth = 100;
// Font sizes come from files. Characters beyond this many pixels in all are drawn from their polygons.
constexpr Int64 GlyphCacheBudget = 32 << 20;
// Curves look no smoother with more pieces than this, however large the font is.
constexpr int PiecesPerFontHeight = 256;

/// Where the character's shape ends, a pixel of room included.
Int64 RightEdge(const TCharVector& character, Int64 penX)
{
    // The origin is fixed-point only after Normalize, so this must not be used on a character that
    // still has the font's raw metrics.
    return penX + character.Metrics.gmptGlyphOrigin.X + character.GetWidth() + FixedOne;
}

TFixed Advance(const TCharVector& character)
{
    // The increment is still in whole pixels, unlike the origin, and is converted here.
    return Fixed(character.Metrics.gmCellIncX);
}

}  // namespace

void TVectorTextPolygon32::Draw(TBitmap32& bitmap, TColor32 outlineColor, TColor32 fillColor, bool twice) const
{
    if (AlphaComponent(outlineColor) != 0) {
        DrawEdge(bitmap, outlineColor);
        if (Antialiased) {
            // Lines lie half a pixel right of and below fills; with a second one the border is even all round.
            TPolygon32 second = *this;
            second.Offset(-FixedOne, -FixedOne);
            second.DrawEdge(bitmap, outlineColor);
        }
    }
    DrawFill(bitmap, fillColor, twice);
}

void TVectorTextPolygon32::DrawFill(TBitmap32& bitmap, TColor32 color, bool twice) const
{
    TPolygon32::DrawFill(bitmap, color);
    // The second pass strengthens partly covered edge pixels: one that is half covered by an
    // opaque colour goes from 50 to 75 percent. Without anti-aliasing there are no such pixels.
    if (twice && Antialiased)
        TPolygon32::DrawFill(bitmap, color);
}

TCharVector::~TCharVector()
{
    // Releasing without deleting leaves the object to whoever cleared OwnsData and holds another
    // pointer to it.
    if (!OwnsData)
        std::ignore = Data.release();
}

TFixed TCharVector::GetWidth() const
{
    // Bounds keeps the size measured by Normalize, so scaling the polygon for a drawing does not
    // change the width or the layout.
    return GR32_Tools::FixedRectWidth(Bounds);
}

TFixed TCharVector::GetHeight() const
{
    return GR32_Tools::FixedRectHeight(Bounds);
}

// To be called once for each character, since a second call would convert the metrics to
// fixed-point again. Without a polygon nothing is measured or converted.
void TCharVector::Normalize()
{
    if (!Polygon)
        return;
    Bounds = Polygon->GetBoundingRect();
    for (int* measure :
         {&Metrics.gmBlackBoxX, &Metrics.gmBlackBoxY, &Metrics.gmptGlyphOrigin.X, &Metrics.gmptGlyphOrigin.Y})
        *measure = Fixed(*measure);
    HalfWidth = GetWidth() / 2;
    HalfHeight = GetHeight() / 2;
    // A shape from 10 to 30 has a half width of 10 and moves by -20, so that it then runs from -10
    // to 10. Bounds is not moved along.
    Polygon->Offset(Saturate(-Int64(Bounds.Left) - HalfWidth), Saturate(-Int64(Bounds.Top) - HalfHeight));
}

void TCharVector::CopyOriginal()
{
    if (Polygon) {
        m_savedPoints = Polygon->Points;
        m_savedNormals = Polygon->Normals;
    }
}

void TCharVector::RestoreOriginal()
{
    // The saved arrays start out empty, so restoring before CopyOriginal would wipe the shape.
    if (Polygon) {
        Polygon->Points = m_savedPoints;
        Polygon->Normals = m_savedNormals;
    }
}

TVectorText::TVectorText()
{
    Font.Name = "Arial";
    Font.SetSize(16);
}

TVectorText::~TVectorText() = default;

void TVectorText::SetText(const QString& text)
{
    // The same text is built again only after FreeData has dropped its characters. A changed font
    // therefore needs FreeData first, which also removes the bitmaps made with the old one.
    if (text == m_text && !CharVectors.empty())
        return;
    m_text = text;
    m_measured = false;
    Bounds = {};
    CreateCharVectors();
}

void TVectorText::CreateCharVectors()
{
    CharVectors.clear();
    LineBreakCount = 0;
    MaxCharHeight = 0;
    // Going through UCS-4 makes a surrogate pair one character, so a glyph is never looked up for
    // half of it.
    for (const char32_t code : m_text.toUcs4()) {
        if (code == U'\r') {
            CharVectors.push_back(std::make_unique<TCharVector>(cvkLineBreak));
            // Counts only the breaks in the text itself; lines wrapped by the layout are not
            // included.
            ++LineBreakCount;
        } else if (code != U'\n') {
            TCharVector& character = *CharVectors.emplace_back(CreateCharVector(code));
            MaxCharHeight = std::max(MaxCharHeight, character.GetHeight());
            if (code == U' ')
                character.Kind = cvkPossibleLineBreakInvisible;
            else if (code == U'-')
                character.Kind = cvkPossibleLineBreak;
        }
    }
}

std::unique_ptr<TCharVector> TVectorText::CreateCharVector(char32_t character) const
{
    // No curve is clipped, wherever it lies around the pen: quotes and accents must be as smooth as the rest.
    constexpr TFixedRect Everywhere{MinInt, MinInt, MaxInt, MaxInt};
    const TGlyph glyph = GetGlyphOutline(Font, character, OutlineTools::VertFlip_mat2);

    auto result = std::make_unique<TCharVector>(cvkNormal);
    result->Char = character;
    result->Metrics = glyph.Metrics;
    TVectorTextPolygon32& polygon = result->Polygon.emplace();
    polygon.FillMode = pfWinding;  // contours overlap in many fonts
    // Pieces grow with the font: at a height of 1024 they are at least 4 pixels long, while small
    // fonts use the fixed minimum. The height may be negative, hence the absolute value.
    const double tolerance = std::max<double>(OutlineTools::Bezier2SegmentMinLengthInPixel,
                                              std::abs(double(Font.Height)) / PiecesPerFontHeight);
    OutlineTools::BuildGlyphPolygon(polygon, glyph.Outline, Fixed(tolerance), 0, 0, Everywhere);
    result->Normalize();
    // Saved after Normalize, so that RestoreOriginal brings back the centred shape and not the one
    // at the font's position.
    result->CopyOriginal();
    return result;
}

void TVectorText::CreateBitmaps()
{
    // Each call starts with the full budget, and only glyphs new to the cache use it up. Glyphs of
    // 1000 by 1000 pixels fit 33 times. One that is too large is skipped, and smaller ones after
    // it can still be cached.
    Int64 budget = GlyphCacheBudget;
    for (const auto& character : CharVectors) {
        const Int64 pixels = Int64(FixedCeil(character->GetWidth())) * FixedCeil(character->GetHeight());
        if (character->Polygon && !CachedGlyph(*character) && pixels <= budget) {
            GlyphCache.emplace(character->Char, RenderGlyph(*character));
            budget -= pixels;
        }
    }
}

TGlyphCacheEntry TVectorText::RenderGlyph(TCharVector& character) const
{
    // Border and shadow reach beyond the shape and need more room in the bitmap.
    const int margin = FontEffect == feBorder || FontEffect == feShadow ? 3 : 1;
    const int height = FixedCeil(character.GetHeight());
    TGlyphCacheEntry entry;
    entry.Bitmap = TBitmap32(FixedCeil(character.GetWidth()) + margin, height + margin, SetAlpha(clWhite32, 0));
    entry.Bitmap.DrawMode = dmBlend;

    // The glyph stands on a whole pixel, so that glyphs of all heights share one baseline when placed on whole pixels.
    const TFixed headroom = Fixed(height) - character.GetHeight();
    TFixedPoint center{character.HalfWidth, character.HalfHeight + headroom};
    entry.OffsetY = -headroom;
    if (FontEffect == feBorder) {
        // Makes room for the border on the left and above; the offsets take the bitmap back in the
        // opposite direction.
        center = Moved(center, Fixed(1.5), FixedOne);
        entry.OffsetX -= Fixed(2);
        entry.OffsetY -= FixedOne;
    }
    // The colours go in without MasterAlpha, which is applied when the bitmap is drawn. Fading
    // thus needs no new bitmaps, whereas other colours or another effect do.
    DrawGlyph(entry.Bitmap, character, center, {FontColor, BorderColor, FullBevelDepth});
    character.RestoreOriginal();
    return entry;
}

void TVectorText::FreeData()
{
    CharVectors.clear();
    GlyphCache.clear();
}

TFixed TVectorText::EffectWidth() const
{
    if (FontEffect == feNone)
        return 0;
    return FontEffect == feShadow ? ShadowOffset : FixedOne;
}

// Tells whether a new line starts with this character. A space, or the first character after a
// hyphen, also answers for the normal characters that follow it, so a word moves to the next line
// as a whole. Any other character answers only for itself, which splits a word that is longer than
// a line.
bool TVectorText::BreaksBefore(std::size_t index, Int64 penX, Int64 wrapWidth) const
{
    if (CharVectors[index]->Kind == cvkLineBreak)
        return true;
    if (wrapWidth == 0)
        return false;
    const bool startsWord = CharVectors[index]->Kind == cvkPossibleLineBreakInvisible
                            || (index > 0 && CharVectors[index - 1]->Kind == cvkPossibleLineBreak);
    do {
        // With a wrap width of 100, a space at 60 whose word would end at 110 breaks the line,
        // although the space itself would fit.
        if (RightEdge(*CharVectors[index], penX) > wrapWidth)
            return true;
        penX += Advance(*CharVectors[index++]);
    } while (startsWord && index < CharVectors.size() && CharVectors[index]->Kind == cvkNormal);
    return false;
}

void TVectorText::LayoutCharVectors(Int64 wrapWidth)
{
    // Lines are 1.2 times the tallest character apart: 24 pixels for a height of 20.
    const Int64 linePitch = Int64(MaxCharHeight) + MaxCharHeight / 5;
    std::vector<std::size_t> lineStarts{0};
    Int64 penX = 0, lineY = 0;
    Int64 left = 0, top = 0, right = 0, bottom = 0;
    bool first = true;
    for (std::size_t i = 0; i < CharVectors.size(); ++i) {
        TCharVector& character = *CharVectors[i];
        const bool breaks = BreaksBefore(i, penX, wrapWidth);
        if (breaks) {
            lineStarts.push_back(i);
            penX = 0;
            lineY += linePitch;
        }
        // A space or carriage return at which the line breaks is hidden and does not move the pen,
        // so the new line starts flush with its first word.
        character.Visible = !breaks || character.Kind == cvkNormal || character.Kind == cvkPossibleLineBreak;
        if (!character.Visible)
            continue;

        const TPoint origin = character.Metrics.gmptGlyphOrigin;
        // Only the first visible character of the text is treated so: with an origin of -3 it
        // starts at 3, and its shape does not stick out to the left of the drawing point.
        if (std::exchange(first, false) && origin.X < 0)
            penX -= origin.X;
        character.X = Saturate(penX);
        character.Y = Saturate(lineY);
        left = std::min(left, penX + origin.X - FixedOne);
        top = std::min(top, lineY + origin.Y - FixedOne);
        right = std::max(right, RightEdge(character, penX));
        bottom = std::max(bottom, lineY + origin.Y + MaxCharHeight + FixedOne);
        penX += Advance(character);
    }

    // The end of the text closes the last line, so that each pair of neighbouring entries encloses
    // one line.
    lineStarts.push_back(CharVectors.size());
    // The widest line has the smallest shift. Moving both edges by it therefore covers the shorter
    // lines too.
    const TFixed shift = Alignment == taLeftJustify ? 0 : AlignLines(lineStarts, wrapWidth);
    Bounds = {Saturate(left + shift - BoundsMargin), Saturate(top - BoundsMargin),
              Saturate(right + shift + BoundsMargin), Saturate(bottom + BoundsMargin)};
}

TFixed TVectorText::AlignLines(const std::vector<std::size_t>& lineStarts, Int64 wrapWidth)
{
    Int64 leastShift = MaxInt;
    for (std::size_t i = 1; i < lineStarts.size(); ++i) {
        const auto line = std::span(CharVectors).subspan(lineStarts[i - 1], lineStarts[i] - lineStarts[i - 1]);
        Int64 width = 0;
        for (const auto& character : line) {
            // Spaces at the end of a line do not count, or they would push the visible text off
            // centre or away from the right edge.
            if (character->Kind == cvkNormal || character->Kind == cvkPossibleLineBreak)
                width = RightEdge(*character, character->X);
        }
        // With a wrap width of 200, centred lines of 120 and 80 move by 40 and 60, and 40 is
        // returned. With a width of 0 the shifts are negative: a line of 120 moves by -60 and is
        // centred on the drawing point.
        const Int64 shift = Alignment == taCenter ? (wrapWidth - width) / 2 : wrapWidth - width;
        for (const auto& character : line)
            character->X = Saturate(character->X + shift);
        leastShift = std::min(leastShift, shift);
    }
    return Saturate(leastShift);
}

TFixedRect TVectorText::Draw(TFixed x, TFixed y, TBitmap32* bitmap, TFixed wrapWidth, bool measureOnly)
{
    // While the layout stands, another wrap width has no influence.
    if (!m_measured) {
        // A width of 0 wraps nothing, whatever room the effect takes.
        LayoutCharVectors(wrapWidth == 0 ? 0 : Int64(wrapWidth) - EffectWidth());
        m_measured = true;
    }
    if (!measureOnly) {
        Assert(bitmap, "Text cannot be drawn without a bitmap");
        for (const auto& character : CharVectors) {
            if (character->Visible)
                DrawCharacter(*bitmap, *character, {x, y});
        }
    }
    TFixedRect covered = Bounds;
    GR32_Tools::OffsetFixedRect(covered, x, y);
    return covered;
}

TFixedRect TVectorText::DrawRect(const TFixedRect& rect, TBitmap32* bitmap, bool measureOnly)
{
    // The right edge counts as part of the rectangle: from 10 to 109 pixels the wrap width is 100.
    return Draw(rect.Left, rect.Top, bitmap, Saturate(Int64(rect.Right) - rect.Left + FixedOne), measureOnly);
}

void TVectorText::DrawCharacter(TBitmap32& bitmap, TCharVector& character, TFixedPoint origin)
{
    const TFixedPoint pen = Moved(origin, character.X, character.Y);
    const TFixedPoint corner = GlyphCorner(character, origin);
    const TFixedPoint farCorner = Moved(corner, character.GetWidth(), character.GetHeight());
    if (pen.X >= Fixed(bitmap.Width()) || pen.Y >= Fixed(bitmap.Height()) || farCorner.X < 0 || farCorner.Y < 0)
        return;

    if (TGlyphCacheEntry* cached = CachedGlyph(character)) {
        const TFixedPoint place = Moved(corner, cached->OffsetX, cached->OffsetY);
        cached->Bitmap.MasterAlpha = MasterAlpha;
        // Rounding down keeps the baseline common. OffsetY has taken out the fraction of each
        // glyph's height, so all characters of a line have the same fraction left to lose.
        bitmap.Draw(FixedFloor(place.X), FixedFloor(place.Y), cached->Bitmap);
    } else {
        // The border colour's own alpha counts only for feBorder, where 128 at a MasterAlpha of
        // 128 gives about 64. The font colour's alpha is replaced by MasterAlpha.
        const int borderAlpha = MultiplyAlpha(FontEffect == feBorder ? AlphaComponent(BorderColor) : 255, MasterAlpha);
        DrawGlyph(bitmap, character, GlyphCenter(character, origin),
                  {SetAlpha(FontColor, MasterAlpha), SetAlpha(BorderColor, borderAlpha),
                   MultiplyAlpha(UncachedBevelDepth, MasterAlpha)});
    }
}

TFixedPoint TVectorText::GlyphCorner(const TCharVector& character, TFixedPoint origin) const
{
    const TPoint bearing = character.Metrics.gmptGlyphOrigin;
    // With a MaxCharHeight of 20, a height of 12 and a vertical origin of 3, the corner is 11
    // below the top of the line, and the shape ends 3 below the baseline.
    return Moved(origin, Int64(character.X) + bearing.X,
                 Int64(character.Y) + MaxCharHeight - character.GetHeight() + bearing.Y);
}

TFixedPoint TVectorText::GlyphCenter(const TCharVector& character, TFixedPoint origin) const
{
    return Moved(GlyphCorner(character, origin), character.HalfWidth, character.HalfHeight);
}

TGlyphCacheEntry* TVectorText::CachedGlyph(const TCharVector& character)
{
    // The pointer stays valid while more glyphs are added, because an unordered_map does not move
    // its elements; FreeData ends its life.
    const auto found = GlyphCache.find(character.Char);
    return found == GlyphCache.end() ? nullptr : &found->second;
}

void TVectorText::DrawGlyph(TBitmap32& bitmap, TCharVector& character, TFixedPoint center, const TGlyphInk& ink,
                            TFixedPoint scale) const
{
    if (!character.Polygon)
        return;
    character.RestoreOriginal();
    TVectorTextPolygon32& polygon = *character.Polygon;
    polygon.Antialiased = AntiAliased;
    // Scaling comes before moving, while the centre is still at (0, 0); afterwards it would shift
    // the character as well. The polygon stays where it was drawn until the next RestoreOriginal.
    GR32_Tools::ScaleFixedPointPoint(scale.X, scale.Y, polygon.Points);
    polygon.Offset(center.X, center.Y);

    if (FontEffect == feShadow) {
        // The shadow is drawn first, so that the character covers it. Its distance is added after
        // scaling and stays the same at each scale.
        polygon.Offset(ShadowOffset, ShadowOffset);
        polygon.DrawFill(bitmap, ink.BorderColor, FillTwice);
        polygon.Offset(-ShadowOffset, -ShadowOffset);
    }
    if (FontEffect == feBorder)
        polygon.Draw(bitmap, ink.BorderColor, ink.FontColor, FillTwice);
    else
        polygon.DrawFill(bitmap, ink.FontColor, FillTwice);
    // The bevel goes over the finished fill, which would otherwise hide it.
    if (FontEffect == fe3D)
        GR32_Tools::DrawPolyBevel(bitmap, polygon, ink.BevelDepth, BevelAngle);
}

}  // namespace Lumora
