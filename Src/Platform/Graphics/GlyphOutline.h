#pragma once

#include "Platform/Graphics/Geometry.h"

namespace Lumora {

struct TFont;

/// A 16.16 number in its two halves.
struct FIXED {
    Word fract = 0;
    std::int16_t value = 0;

    constexpr bool operator==(const FIXED&) const = default;
};

/// A linear map for glyph outlines. It takes a point (x, y) of the glyph, y growing downwards from the baseline, to
/// (eM11 x + eM21 y, -(eM12 x + eM22 y)). So the identity gives y growing upwards, as type designers have it.
struct MAT2 {
    FIXED eM11;
    FIXED eM12;
    FIXED eM21;
    FIXED eM22;

    constexpr bool operator==(const MAT2&) const = default;
};

/// The measures of a mapped glyph, rounded to whole pixels.
struct GLYPHMETRICS {
    /// The size of the box around the outline.
    int gmBlackBoxX = 0;
    int gmBlackBoxY = 0;
    /// The smallest x and the greatest y of the outline.
    TPoint gmptGlyphOrigin;
    /// The next glyph begins at (gmCellIncX, -gmCellIncY).
    int gmCellIncX = 0;
    int gmCellIncY = 0;
};

enum TCurveType : Byte { ctLines = 1, ctQuadratic, ctCubic };

/// A run of a contour that starts where the previous one ended.
struct TGlyphCurve {
    TCurveType Type = ctLines;
    /// Lines: their end points. A quadratic B-spline: its control points, then its end. Cubic curves: two control
    /// points and an end each.
    TArrayOfFixedPoint Points;
};

struct TGlyphContour {
    TFixedPoint Start;
    std::vector<TGlyphCurve> Curves;
};

using TGlyphOutline = std::vector<TGlyphContour>;

struct TGlyph {
    GLYPHMETRICS Metrics;
    /// Empty for a blank.
    TGlyphOutline Outline;
};

/// The unhinted glyph for a Unicode code point, without underline or strike-out. For a missing family or glyph it is
/// the system's substitute.
TGlyph GetGlyphOutline(const TFont& font, char32_t character, const MAT2& matrix);

}  // namespace Lumora
