/*
 * Draws polygons, Bezier curves and text by turning all of them into contours in fixed-point
 * coordinates and filling these. Glyphs are fetched as outlines through m_mat2 and flattened by
 * GlyphContours; for text along a curve, GetPointAtSegment supplies the place and angle of each
 * glyph. The flattened curve and the glyph contours lie in storage shared with OutlineTools, so a
 * result must be used before the next one is built. Most shapes pass through Shifted, which moves
 * them by the origin.
 */
#include "Objects/Text/Bitmap32Ex.h"

#include "MiscUnits/GR32_Tools.h"

namespace Lumora {

using namespace OutlineTools;

namespace {

// How far the control points of a quarter ellipse lie from its ends, as a share of the diameter.
constexpr double EllipseControlShare = 0.2753905;
// A matrix that shrinks areas below this leaves nothing to draw.
constexpr double LeastDeterminant = 0.01;

// The length of the advance, whichever way the glyph is turned: increments of 30 and 40 give 50,
// times the spacing factor.
TFixed FittedAdvance(const GLYPHMETRICS& metrics)
{
    return Fixed(std::hypot(metrics.gmCellIncX, metrics.gmCellIncY) * FittedText_SpacingFactor);
}

// The conversion to double comes before the subtraction, so that distant points cannot overflow
// the fixed-point range.
double Heading(TFixedPoint from, TFixedPoint to)
{
    return std::atan2(double(to.Y) - from.Y, double(to.X) - from.X);
}

}  // namespace

MAT2 TBitmap32Ex::SelectFontMat2(const MAT2& matrix)
{
    return std::exchange(m_mat2, matrix);
}

TFloatMatrix TBitmap32Ex::SelectFontTransform(const TFloatMatrix& matrix)
{
    const MAT2 previous = SelectFontMat2(FloatMatrixToMat2(matrix));
    const auto real = [](FIXED value) { return float(WinFixToFloat(value)); };
    // Rebuilt from the 16.16 values in m_mat2, so it may differ slightly from the floats that were
    // once passed in.
    return {{{real(previous.eM11), real(previous.eM12), 0}, {real(previous.eM21), real(previous.eM22), 0}, {0, 0, 1}}};
}

void TBitmap32Ex::DrawGlyph(char32_t glyph, TFixed x, TFixed y, TColor32 color, int options)
{
    // The member PolyPolygon would shift the contours by the origin, hence the direct call.
    gPolyPolygon(*this, GlyphContours(GetGlyphOutline(Font, glyph, m_mat2), {x, y}), color, options, true, pfAlternate);
}

void TBitmap32Ex::RenderTextEx(TFixed x, TFixed y, const QString& text, TColor32 color, int options)
{
    TFixedPoint pen{x, y};
    // As UCS-4, a character outside the basic plane is one glyph and not two surrogates.
    for (const char32_t character : text.toUcs4()) {
        const TGlyph glyph = GetGlyphOutline(Font, character, m_mat2);
        PolyPolygon(GlyphContours(glyph, pen), color, options, true, pfAlternate);
        // Blanks have no outline and keep their plain advance.
        const double spacing = glyph.Outline.empty() ? 1 : FittedText_SpacingFactor;
        // GDI counts the vertical increment upwards and the bitmap downwards, hence the minus. It
        // is applied in 64 bits, where it cannot overflow.
        pen = Moved(pen, Fixed(glyph.Metrics.gmCellIncX * spacing), -Int64(Fixed(glyph.Metrics.gmCellIncY)));
    }
}

void TBitmap32Ex::RenderFittedText(const QString& text, TColor32 color, int options, const TArrayOfFixedPoint& points)
{
    CheckPolyBezier(points);
    // A Bezier curve stays within the hull of its control points, so these suffice to tell that
    // nothing would show.
    if (PolylineOutsideRect(points, VisibleRect()))
        return;
    const TFixed total = BezierPathLength(points);
    // Flattened once for the whole text; the calls of GetPointAtSegment below reuse the result.
    FlattenBezier(points, Fixed(Bezier3SegmentMinLengthInPixel_2), {});

    Int64 distance = 0;
    TSegmentPoint place;
    for (const char32_t character : text.toUcs4()) {
        TGlyph glyph = GetGlyphOutline(Font, character, m_mat2);
        if (!glyph.Outline.empty()) {
            // The text ends with the first glyph that would start beyond the path. One that starts
            // before the end is drawn whole, even if it reaches past it.
            if (distance < 0 || distance > total)
                return;
            // Distances only grow here, so the search goes on from the piece of the previous glyph
            // instead of from the start.
            place = GetPointAtSegment(place.Index, points, TFixed(distance), false);
            const MAT2 turned = MultiplyMat2(RotationMat2(place.Angle), m_mat2);
            if (std::abs(Mat2Determinant(turned)) <= LeastDeterminant)
                continue;
            // Fetched a second time, now turned to the path; the first outline only showed whether
            // there is anything to draw.
            glyph = GetGlyphOutline(Font, character, turned);
            PolyPolygon(GlyphContours(glyph, place.Position), color, options, true, pfAlternate);
        }
        distance += FittedAdvance(glyph.Metrics);
    }
}

TSegmentPoint TBitmap32Ex::GetPointAtSegment(int index, const TArrayOfFixedPoint& points, TFixed distance, bool flatten)
{
    CheckPolyBezier(points);
    if (flatten)
        FlattenBezier(points, Fixed(Bezier3SegmentMinLengthInPixel_2), VisibleRect());
    const TArrayOfFixedPoint& flat = CurvePoints();
    CheckPolyBezier(flat);
    // Starting over needs a length of 0. Any other index is right only while SegmentLengthCache
    // and the flattened curve are still those of the call that returned it.
    if (index <= 0) {
        index = 0;
        SegmentLengthCache = 0;
    }

    // Neighbouring pieces share an end point: 4 points make one piece, 7 make two, and piece 1
    // uses points 3 to 6.
    const int pieceCount = GetCurvePointsCount() / 3;
    for (; index < pieceCount; ++index) {
        const TFixedPoint* piece = &flat[3 * std::size_t(index)];
        const Int64 end = Int64(SegmentLengthCache) + SegmentLengthValuation(piece[0], piece[1], piece[2], piece[3]);
        if (distance <= end) {
            const TFixedPoint from = piece[0];
            const TFixedPoint to = piece[3];
            // Measured from the start of the piece: with 100 before it and a distance of 104 on a
            // straight piece 10 long, the share is 0.4. A distance before the piece gives its
            // start, and a piece without length is not divided by.
            const double along = std::max(double(distance) - SegmentLengthCache, 0.0);
            const double share = from == to ? 0 : along / Distance(from, to);
            return {index,
                    {Round(std::lerp(from.X, to.X, share)), Round(std::lerp(from.Y, to.Y, share))},
                    Heading(from, to)};
        }
        // Added only when a piece is passed, so the cache excludes the piece at which the search
        // stops.
        SegmentLengthCache = TFixed(end);
    }
    // Beyond the end: the last point, with the heading of the last piece. Passing this index in
    // again leads straight back here.
    return {pieceCount, flat.back(), Heading(flat[flat.size() - 4], flat.back())};
}

void TBitmap32Ex::Polygon(const TArrayOfFixedPoint& points, TColor32 color, int options, bool closed,
                          TPolyFillMode fillMode)
{
    PolyPolygon({points}, color, options, closed, fillMode);
}

void TBitmap32Ex::PolyPolygon(const TArrayOfArrayOfFixedPoint& contours, TColor32 color, int options, bool closed,
                              TPolyFillMode fillMode)
{
    // Polygon comes through here and PolyBezier through PolyPolyBezier, so the origin is applied
    // exactly once.
    gPolyPolygon(*this, Shifted(contours), color, options, closed, fillMode);
}

void TBitmap32Ex::PolyBezier(const TArrayOfFixedPoint& points, TColor32 color, int options, bool closed,
                             TPolyFillMode fillMode)
{
    PolyPolyBezier({points}, color, options, closed, fillMode);
}

void TBitmap32Ex::PolyPolyBezier(const TArrayOfArrayOfFixedPoint& contours, TColor32 color, int options, bool closed,
                                 TPolyFillMode fillMode)
{
    gPolyPolyBezier(*this, Shifted(contours), color, options, closed, fillMode);
}

void TBitmap32Ex::Ellipse(const TFixedRect& rect, TColor32 color, int options)
{
    const TFixedPoint center = MiddleLine({rect.Left, rect.Top}, {rect.Right, rect.Bottom});
    // For a width of 100 this is about 27.5, or 0.55 of the half axis, the usual share for a
    // quarter ellipse drawn as one cubic curve.
    const Int64 kx = Trunc((double(rect.Right) - rect.Left) * EllipseControlShare);
    const Int64 ky = Trunc((double(rect.Bottom) - rect.Top) * EllipseControlShare);
    const TFixedPoint left{rect.Left, center.Y};
    const TFixedPoint top{center.X, rect.Top};
    const TFixedPoint right{rect.Right, center.Y};
    const TFixedPoint bottom{center.X, rect.Bottom};
    // Clockwise from the left: four curves of three points each and the starting point again, 13
    // in all.
    PolyBezier({left, Moved(left, 0, -ky), Moved(top, -kx, 0), top, Moved(top, kx, 0), Moved(right, 0, -ky), right,
                Moved(right, 0, ky), Moved(bottom, kx, 0), bottom, Moved(bottom, -kx, 0), Moved(left, 0, ky), left},
               color, options, true, pfAlternate);
}

void TBitmap32Ex::RectangleHole(const TFixedRect& rect, TColor32 color, int options)
{
    gRectangleHole(*this, rect, color, options);
}

void TBitmap32Ex::RectangleHole(const TRect& rect, TColor32 color, int options)
{
    RectangleHole(FixedRect(rect), color, options);
}

TFixedRect TBitmap32Ex::VisibleRect() const
{
    TFixedRect rect = FixedRect(BoundsRect());
    // The reverse of Shifted: with OriginX at 10, the visible part starts at x = 10, and Shifted
    // moves that point to 0.
    GR32_Tools::OffsetFixedRect(rect, OriginX, OriginY);
    return rect;
}

TArrayOfArrayOfFixedPoint TBitmap32Ex::Shifted(TArrayOfArrayOfFixedPoint contours) const
{
    TPolygon32 polygon{.Points = std::move(contours)};
    // Negated in 64 bits and then clamped, because the lowest TFixed has no positive counterpart.
    polygon.Offset(Saturate(-Int64(OriginX)), Saturate(-Int64(OriginY)));
    return std::move(polygon.Points);
}

const TArrayOfArrayOfFixedPoint& TBitmap32Ex::GlyphContours(const TGlyph& glyph, TFixedPoint position) const
{
    // The reference returned below is to shared contours, which the next glyph replaces; draw them
    // first.
    BuildGlyphPolygon(glyph.Outline, Fixed(Bezier2SegmentMinLengthInPixel), position.X, position.Y, VisibleRect());
    return GlyphPolygon().Points;
}

}  // namespace Lumora
