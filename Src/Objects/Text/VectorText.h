#pragma once

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/GlyphOutline.h"
#include "Platform/Graphics/Polygon.h"
#include "Platform/Runtime/Class.h"

#include <unordered_map>

namespace Lumora {

enum TCharVectorKind : Byte {
    cvkNormal,
    cvkLineBreak,
    /// A hyphen: a line may break after it.
    cvkPossibleLineBreak,
    /// A space: a line may break at it, and then it disappears.
    cvkPossibleLineBreakInvisible
};

enum TFontEffect : Byte { feNone, feBorder, fe3D, feShadow };
enum TTextAlignment : Byte { taLeftJustify, taRightJustify, taCenter };

/// The shape of one character. Drawing it twice makes thin anti-aliased strokes bolder.
class TVectorTextPolygon32 : public TPolygon32 {
public:
    /// The fill covers the inner half of the outline.
    void Draw(TBitmap32& bitmap, TColor32 outlineColor, TColor32 fillColor, bool twice) const;
    void DrawFill(TBitmap32& bitmap, TColor32 color, bool twice) const;
};

/// One character of a vector text with its place in the layout.
class TCharVector {
public:
    TCharVectorKind Kind;
    char32_t Char = 0;
    /// The pen's position, and the top of the line.
    TFixed X = 0;
    TFixed Y = 0;
    bool Visible = true;
    /// Whatever a text effect wants to keep with the character.
    std::unique_ptr<TObject> Data;
    /// When cleared, Data outlives the character.
    bool OwnsData = true;
    /// After Normalize the black box and the origin are fixed-point; the increments stay whole pixels.
    GLYPHMETRICS Metrics;
    /// Of the outline as the font gave it.
    TFixedRect Bounds;
    TFixed HalfWidth = 0;
    TFixed HalfHeight = 0;
    /// Empty for a blank; a line break has none.
    std::optional<TVectorTextPolygon32> Polygon;

    explicit TCharVector(TCharVectorKind kind) : Kind(kind) {}
    virtual ~TCharVector();

    TFixed GetWidth() const;
    TFixed GetHeight() const;
    /// Measures the polygon and centres it on (0, 0).
    virtual void Normalize();
    void CopyOriginal();
    /// Undoes all moving and scaling of the polygon since CopyOriginal.
    void RestoreOriginal();

private:
    TArrayOfArrayOfFixedPoint m_savedPoints;
    TArrayOfArrayOfFixedPoint m_savedNormals;
};

/// A character drawn once, with its effect and colours.
struct TGlyphCacheEntry {
    /// From the top left corner of the glyph to that of the bitmap.
    TFixed OffsetX = 0;
    TFixed OffsetY = 0;
    TBitmap32 Bitmap;
};

/// What one drawing of a character is made with.
struct TGlyphInk {
    TColor32 FontColor;
    /// Of the border or the shadow.
    TColor32 BorderColor;
    /// For fe3D, in percent.
    int BevelDepth;
};

/// A text as one polygon for each character, laid out in lines and drawn with an effect.
class TVectorText {
public:
    /// The depth of the bevel in cached characters.
    static constexpr int FullBevelDepth = 250;

    Byte MasterAlpha = 255;
    /// Characters that are built already keep their outlines.
    TFont Font;
    /// @name A layout that is measured already stays until ForceMeasure
    /// @{
    TFontEffect FontEffect = feShadow;
    TTextAlignment Alignment = taLeftJustify;
    /// @}
    TColor32 FontColor = clWhite32;
    TColor32 BorderColor = clBlack32;
    bool AntiAliased = true;
    /// Keeps very small text legible.
    bool FillTwice = false;

    std::vector<std::unique_ptr<TCharVector>> CharVectors;
    /// Of the tallest character; every line's baseline is this far below its top.
    TFixed MaxCharHeight = 0;
    int LineBreakCount = 0;
    /// What the layout covers, from the point at which it is drawn.
    TFixedRect Bounds;
    /// By code point. Only FreeData empties it.
    std::unordered_map<char32_t, TGlyphCacheEntry> GlyphCache;

    TVectorText();
    virtual ~TVectorText();

    const QString& Text() const { return m_text; }
    /// Builds the characters, unless those of the same text are there. A carriage return breaks the line, and line
    /// feeds are dropped.
    void SetText(const QString& text);
    bool Measured() const { return m_measured; }
    virtual void ForceMeasure() { m_measured = false; }

    virtual void CreateCharVectors();
    std::unique_ptr<TCharVector> CreateCharVector(char32_t character) const;
    /// Fills the glyph cache. Cached characters are drawn much faster, but on whole pixels.
    virtual void CreateBitmaps();
    /// Drops the characters and the glyph cache.
    virtual void FreeData();

    /// Lays the text out unless it is measured, draws it from the top left corner (x, y), and returns what it covers.
    /// A wrap width of 0 keeps every line whole. For measuring only, the bitmap may be null.
    virtual TFixedRect Draw(TFixed x, TFixed y, TBitmap32* bitmap, TFixed wrapWidth, bool measureOnly);
    /// The rectangle's height plays no part.
    virtual TFixedRect DrawRect(const TFixedRect& rect, TBitmap32* bitmap, bool measureOnly);

    /// @name Single characters, for text effects
    /// @{
    /// Where the top left corner of the character's shape is when the text is drawn at the origin.
    TFixedPoint GlyphCorner(const TCharVector& character, TFixedPoint origin) const;
    TFixedPoint GlyphCenter(const TCharVector& character, TFixedPoint origin) const;
    /// Null when the character is not cached.
    TGlyphCacheEntry* CachedGlyph(const TCharVector& character);
    /// Draws the character's polygon with the font effect, scaled about its centre.
    void DrawGlyph(TBitmap32& bitmap, TCharVector& character, TFixedPoint center, const TGlyphInk& ink,
                   TFixedPoint scale = {FixedOne, FixedOne}) const;
    /// @}

private:
    /// How much wider the font effect makes a character.
    TFixed EffectWidth() const;
    void LayoutCharVectors(Int64 wrapWidth);
    bool BreaksBefore(std::size_t index, Int64 penX, Int64 wrapWidth) const;
    /// Returns the smallest shift of a line.
    TFixed AlignLines(const std::vector<std::size_t>& lineStarts, Int64 wrapWidth);
    void DrawCharacter(TBitmap32& bitmap, TCharVector& character, TFixedPoint origin);
    TGlyphCacheEntry RenderGlyph(TCharVector& character) const;

    QString m_text;
    bool m_measured = false;
};

}  // namespace Lumora
