#pragma once

#include "Objects/Text/OutlineTools.h"
#include "Platform/Graphics/Canvas.h"

namespace Lumora {

/// A place on a flattened poly-Bezier.
struct TSegmentPoint {
    /// The number of the flat piece it lies on; past the end, the number of pieces.
    int Index = 0;
    TFixedPoint Position;
    /// Where the path is heading, in radians, clockwise on the screen.
    double Angle = 0;
};

/// A bitmap that draws curves and text from outlines. The options are the pdo bits of OutlineTools.
class TBitmap32Ex : public TBitmap32 {
public:
    TFont Font{.Name = "Tahoma", .Height = -32, .Color = clBlack, .Style = {fsBold}};
    /// The point of the drawing that falls on the top left corner.
    TFixed OriginX = 0;
    TFixed OriginY = 0;
    /// The length of the path before the piece at which GetPointAtSegment last stopped.
    TFixed SegmentLengthCache = 0;

    using TBitmap32::TBitmap32;

    /// Chooses how glyphs are mapped, and returns the previous choice.
    MAT2 SelectFontMat2(const MAT2& matrix);
    /// The same; the translation plays no part.
    OutlineTools::TFloatMatrix SelectFontTransform(const OutlineTools::TFloatMatrix& matrix);
    TCanvas GetCanvas() { return TCanvas(*this); }

    /// (x, y) is on the baseline, and is not shifted by the origin.
    void DrawGlyph(char32_t glyph, TFixed x, TFixed y, TColor32 color, int options);
    void RenderTextEx(TFixed x, TFixed y, const QString& text, TColor32 color, int options);
    /// Sets the text along a poly-Bezier, as far as it reaches. Throws when the points make none.
    void RenderFittedText(const QString& text, TColor32 color, int options, const TArrayOfFixedPoint& points);
    /// The place at a distance from the start of a poly-Bezier, searched from piece index on: 0, or what the previous
    /// call gave. Without flatten the result of the last flattening is used. Throws when the points make no
    /// poly-Bezier.
    TSegmentPoint GetPointAtSegment(int index, const TArrayOfFixedPoint& points, TFixed distance, bool flatten);

    void Polygon(const TArrayOfFixedPoint& points, TColor32 color, int options, bool closed, TPolyFillMode fillMode);
    void PolyPolygon(const TArrayOfArrayOfFixedPoint& contours, TColor32 color, int options, bool closed,
                     TPolyFillMode fillMode);
    void PolyBezier(const TArrayOfFixedPoint& points, TColor32 color, int options, bool closed, TPolyFillMode fillMode);
    void PolyPolyBezier(const TArrayOfArrayOfFixedPoint& contours, TColor32 color, int options, bool closed,
                        TPolyFillMode fillMode);
    void Ellipse(const TFixedRect& rect, TColor32 color, int options);
    /// The shape is everything outside the rectangle, which is not shifted by the origin.
    void RectangleHole(const TFixedRect& rect, TColor32 color, int options);
    void RectangleHole(const TRect& rect, TColor32 color, int options);

private:
    /// What the bitmap shows of the drawing.
    TFixedRect VisibleRect() const;
    TArrayOfArrayOfFixedPoint Shifted(TArrayOfArrayOfFixedPoint contours) const;
    const TArrayOfArrayOfFixedPoint& GlyphContours(const TGlyph& glyph, TFixedPoint position) const;

    MAT2 m_mat2 = OutlineTools::VertFlip_mat2;
};

}  // namespace Lumora
