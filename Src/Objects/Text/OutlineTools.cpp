/*
 * Does fixed-point plane geometry, converts glyph matrices, and turns curves and glyph outlines
 * into polygons that are drawn by option bits. TFlattener does the curve work: it appends to an
 * output whose last point is the start of the next curve, so callers must put a start point there
 * first. FlattenBezier leaves its result in one shared buffer, which BezierPathLength and
 * gPolyPolyBezier read back at once, because the next flattening overwrites it. BuildGlyphPolygon
 * flattens into a local buffer instead and leaves that result alone.
 */
#include "Objects/Text/OutlineTools.h"

#include "Platform/Runtime/Text.h"

namespace Lumora::OutlineTools {

namespace {

constexpr std::size_t CurvePointsGrowth = 512;
// Halving rounds, so without a least tolerance it might never end.
constexpr TFixed LeastTolerance = FixedOne / 64;

// Rewritten in place by FlattenBezier, so a reference from CurvePoints() shows the newest result,
// not the one it was fetched for. BezierPathLength and gPolyPolyBezier replace it too.
constinit TArrayOfFixedPoint SharedCurvePoints;
constinit TPolygon32 SharedGlyphPolygon;

/// Halves curves until they are flat, and appends each flat piece's points but the first.
struct TFlattener {
    // Must not be empty when Continue runs, since back() supplies the start of the next curve.
    TArrayOfFixedPoint& Output;
    TFixed Tolerance;
    // Without a value nothing is clipped. A rectangle of all zeros is a value like any other here;
    // FlattenBezier turns it into nullopt, BuildGlyphPolygon does not.
    std::optional<TFixedRect> Clip;

    // The points come by value on purpose: Continue passes Output.back(), and a reference to it
    // would dangle once Append or MakeRoom reallocates. Each call appends a multiple of three
    // points, which keeps the output a poly-Bezier.
    void Cubic(TFixedPoint p0, TFixedPoint p1, TFixedPoint p2, TFixedPoint p3) const
    {
        // Control points that coincide with their ends make a straight line, which halving cannot
        // improve. If no room can be made, the curve is kept whole, which also ends the recursion.
        if ((p0 == p1 && p2 == p3) || (Clip && CubicOutsideRect(p0, p1, p2, p3, *Clip)) || !MakeRoom())
            return Append({p1, p2, p3});
        const TFixedPoint a = MiddleLine(p0, p1);
        const TFixedPoint b = MiddleLine(p1, p2);
        const TFixedPoint c = MiddleLine(p2, p3);
        const TFixedPoint d = MiddleLine(a, b);
        const TFixedPoint e = MiddleLine(b, c);
        const TFixedPoint middle = MiddleLine(d, e);
        // The halves are tested, not the curve itself, so a curve that gets here is split at least
        // once. In pixels, (0,0) (0,8) (8,8) (8,0) gives a=(0,4), d=(2,6) and middle=(4,6); the
        // legs add up to 4+4+2=10, so a tolerance of 8 halves it again.
        IsFlat({p0, a, d, middle}) ? Append({a, d, middle}) : Cubic(p0, a, d, middle);
        IsFlat({middle, e, c, p3}) ? Append({e, c, p3}) : Cubic(middle, e, c, p3);
    }

    void Quadratic(TFixedPoint p0, TFixedPoint p1, TFixedPoint p2) const
    {
        // A control point on either end already makes the piece straight. Each piece appends two
        // points, control and end.
        if (p0 == p1 || p1 == p2 || (Clip && QuadraticOutsideRect(p0, p1, p2, *Clip)))
            return Append({p1, p2});
        const TFixedPoint a = MiddleLine(p0, p1);
        const TFixedPoint b = MiddleLine(p1, p2);
        const TFixedPoint middle = MiddleLine(a, b);
        IsFlat({p0, a, middle}) ? Append({a, middle}) : Quadratic(p0, a, middle);
        IsFlat({middle, b, p2}) ? Append({b, p2}) : Quadratic(middle, b, p2);
    }

    /// Goes on from the last point of the output.
    void Continue(TCurveType type, std::span<const TFixedPoint> points) const
    {
        switch (type) {
        case ctLines:
            for (const TFixedPoint point : points) {
                if (point != Output.back())
                    Append({point});
            }
            break;
        case ctQuadratic:
            // Neighbouring control points imply an end point halfway between them; only the last
            // point is a real end. Points A, B, C after S give the curves S, A, mid(A,B) and
            // mid(A,B), B, C.
            for (std::size_t i = 1; i < points.size(); ++i) {
                const bool last = i + 1 == points.size();
                Quadratic(Output.back(), points[i - 1], last ? points[i] : MiddleLine(points[i - 1], points[i]));
            }
            break;
        case ctCubic:
            // Takes whole triples; one or two points left over are ignored.
            for (std::size_t i = 2; i < points.size(); i += 3)
                Cubic(Output.back(), points[i - 2], points[i - 1], points[i]);
            break;
        }
    }

    bool IsFlat(std::initializer_list<TFixedPoint> points) const
    {
        // Summed in 64 bits, because each leg may already be saturated at the int limit.
        Int64 length = 0;
        for (const TFixedPoint* point = points.begin() + 1; point != points.end(); ++point)
            length += Norma(point[-1], point[0]);
        return length <= std::max(Tolerance, LeastTolerance);
    }

    bool MakeRoom() const
    {
        // Grows well before the buffer is full. With a capacity of 512, 251 points still pass (255
        // < 256), while 252 make it ask for 1024.
        return Output.size() + 4 < Output.capacity() / 2
               || Succeeds([this] { Output.reserve(Output.capacity() + std::max(Output.size(), CurvePointsGrowth)); });
    }

    void Append(std::initializer_list<TFixedPoint> points) const { Output.insert(Output.end(), points); }
};

bool IsPolyBezier(const TArrayOfFixedPoint& points)
{
    // Accepts 4, 7, 10 and so on. A lone point also leaves remainder 1, hence the separate size
    // test.
    return points.size() > 1 && points.size() % 3 == 1;
}

MAT2 ToMat2(double m11, double m12, double m21, double m22)
{
    return {FloatToWinFix(float(m11)), FloatToWinFix(float(m12)), FloatToWinFix(float(m21)), FloatToWinFix(float(m22))};
}

TArrayOfFixedPoint Corners(const TFixedRect& rect)
{
    return {{rect.Left, rect.Top}, {rect.Right, rect.Top}, {rect.Right, rect.Bottom}, {rect.Left, rect.Bottom}};
}

}  // namespace

TFixedRect FixedRect(const TRect& rect)
{
    return {Fixed(rect.Left), Fixed(rect.Top), Fixed(rect.Right), Fixed(rect.Bottom)};
}

TFixedRect FixedRect(TFixed left, TFixed top, TFixed right, TFixed bottom)
{
    return {left, top, right, bottom};
}

bool IsNullRect(const TFixedRect& rect)
{
    // Only all zeros count as null; an empty rectangle elsewhere, such as (5, 5, 5, 5), does not.
    return rect == TFixedRect{};
}

TRect RoundOutwards(const TFixedRect& rect)
{
    return {FixedFloor(rect.Left), FixedFloor(rect.Top), FixedCeil(rect.Right), FixedCeil(rect.Bottom)};
}

TRect RoundToClosest(const TFixedRect& rect)
{
    return {FixedRound(rect.Left), FixedRound(rect.Top), FixedRound(rect.Right), FixedRound(rect.Bottom)};
}

FIXED FloatToWinFix(float value)
{
    return FixedToWinFix(Trunc(double(value) * FixedOne));
}

double WinFixToFloat(FIXED value)
{
    return FixedToFloat(WinFixToFixed(value));
}

TFixed WinFixToFixed(FIXED value)
{
    // The fraction is unsigned and is added even to negative values: -2 and 49152/65536 make
    // -1.25.
    return Fixed(value.value) + value.fract;
}

FIXED FixedToWinFix(TFixed value)
{
    // The integer part is floored to match the non-negative fraction, so -1.25 becomes -2 and
    // 49152. Truncating it to -1 would give -0.25 when read back.
    return {Word(value), std::int16_t(FixedFloor(value))};
}

MAT2 FloatMatrixToMat2(const TFloatMatrix& matrix)
{
    return ToMat2(matrix[0][0], matrix[0][1], matrix[1][0], matrix[1][1]);
}

MAT2 RotationMat2(double radians)
{
    return ToMat2(std::cos(radians), -std::sin(radians), std::sin(radians), std::cos(radians));
}

MAT2 MultiplyMat2(const MAT2& a, const MAT2& b)
{
    // With eM11 and eM12 as the first row, the result is b times a, so the order of arguments
    // matters. A flip (1, 0, 0, -1) as a and a quarter turn (0, -1, 1, 0) as b give (0, 1, 1, 0);
    // swapped, they give (0, -1, -1, 0).
    const auto dot = [](FIXED a1, FIXED b1, FIXED a2, FIXED b2) {
        return WinFixToFloat(a1) * WinFixToFloat(b1) + WinFixToFloat(a2) * WinFixToFloat(b2);
    };
    return ToMat2(dot(a.eM11, b.eM11, a.eM21, b.eM12), dot(a.eM12, b.eM11, a.eM22, b.eM12),
                  dot(a.eM11, b.eM21, a.eM21, b.eM22), dot(a.eM12, b.eM21, a.eM22, b.eM22));
}

float Mat2Determinant(const MAT2& matrix)
{
    // Negative for a mirroring matrix: VertFlip_mat2 gives -1.
    return float(WinFixToFloat(matrix.eM11) * WinFixToFloat(matrix.eM22)
                 - WinFixToFloat(matrix.eM12) * WinFixToFloat(matrix.eM21));
}

int Mdl(int a, int b)
{
    // The shift rounds towards minus infinity, so -3 and 0 give -2, where the division in
    // MiddleLine gives -1.
    return int((Int64(a) + b) >> 1);
}

int Norma(int x1, int y1, int x2, int y2)
{
    return Saturate(std::abs(Int64(x2) - x1) + std::abs(Int64(y2) - y1));
}

int Norma(TFixedPoint p, TFixedPoint q)
{
    return Norma(p.X, p.Y, q.X, q.Y);
}

TFixedPoint MiddleLine(TFixedPoint p, TFixedPoint q)
{
    return {TFixed((Int64(p.X) + q.X) / 2), TFixed((Int64(p.Y) + q.Y) / 2)};
}

bool PointsAreEqual(TFixedPoint p, TFixedPoint q)
{
    return p == q;
}

double Distance(double x1, double y1, double x2, double y2)
{
    return std::hypot(x2 - x1, y2 - y1);
}

int Distance(TFixedPoint p, TFixedPoint q)
{
    return Round(Distance(p.X, p.Y, q.X, q.Y));
}

int SqrDistance(TFixedPoint p, TFixedPoint q)
{
    // Unsigned arithmetic makes the wrap well defined, and negative differences still square
    // correctly: 3 and -4 give 25.
    const Cardinal dx = Cardinal(q.X) - Cardinal(p.X);
    const Cardinal dy = Cardinal(q.Y) - Cardinal(p.Y);
    return int(dx * dx + dy * dy);
}

int SegmentLengthValuation(TFixedPoint p0, TFixedPoint p1, TFixedPoint p2, TFixedPoint p3)
{
    // The mean of the chord and the sum of the legs, between which the true length lies. Legs of
    // 3, 4 and 3 over a chord of 4 give (10 + 4) / 2 = 7.
    return Saturate((Int64(Distance(p0, p1)) + Distance(p1, p2) + Distance(p2, p3) + Distance(p0, p3)) / 2);
}

TPointRegion PointRegion(TFixedPoint point, const TFixedRect& rect)
{
    if (point.X > rect.Right)
        return prRight;
    if (point.Y > rect.Bottom)
        return prBelow;
    if (point.X < rect.Left)
        return prLeft;
    return point.Y < rect.Top ? prAbove : prInside;
}

bool PolylineOutsideRect(std::span<const TFixedPoint> points, const TFixedRect& rect)
{
    // Each outside region is convex, so a curve whose control points share one cannot reach the
    // rectangle. Points in different regions give false even if all are outside, which costs
    // callers extra work but loses nothing visible.
    const TPointRegion region = points.empty() ? prInside : PointRegion(points.front(), rect);
    return region != prInside
           && std::ranges::all_of(points, [&](TFixedPoint point) { return PointRegion(point, rect) == region; });
}

bool CubicOutsideRect(TFixedPoint p0, TFixedPoint p1, TFixedPoint p2, TFixedPoint p3, const TFixedRect& rect)
{
    return PolylineOutsideRect(std::array{p0, p1, p2, p3}, rect);
}

bool QuadraticOutsideRect(TFixedPoint p0, TFixedPoint p1, TFixedPoint p2, const TFixedRect& rect)
{
    return PolylineOutsideRect(std::array{p0, p1, p2}, rect);
}

void FlattenBezier(const TArrayOfFixedPoint& points, TFixed tolerance, const TFixedRect& clipRect)
{
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
    const TArrayOfFixedPoint input = points;  // they may be the previous result
    // Cleared before the test for empty input, so that no earlier result remains.
    SharedCurvePoints.clear();
    if (input.empty())
        return;
    SharedCurvePoints.push_back(input.front());
    const TFlattener flattener{SharedCurvePoints, tolerance,
                               IsNullRect(clipRect) ? std::nullopt : std::optional(clipRect)};
    flattener.Continue(ctCubic, std::span(input).subspan(1));
}

const TArrayOfFixedPoint& CurvePoints()
{
    return SharedCurvePoints;
}

int GetCurvePointsCount()
{
    return int(SharedCurvePoints.size());
}

int GetCurvePointsMaxCount()
{
    return int(SharedCurvePoints.capacity());
}

void CheckPolyBezier(const TArrayOfFixedPoint& points)
{
    if (!IsPolyBezier(points))
        throw Exception(
            Format("OutlineTools.GetPointAtSegment: a cubic segment needs four points, not %d", points.size()));
}

TFixed BezierPathLength(const TArrayOfFixedPoint& points)
{
    CheckPolyBezier(points);
    FlattenBezier(points, Fixed(Bezier3SegmentMinLengthInPixel), {});
    const TArrayOfFixedPoint& flat = SharedCurvePoints;
    Int64 length = 0;
    // Neighbouring curves share a point: 7 points are measured from 0 and from 3.
    for (std::size_t i = 0; i + 3 < flat.size(); i += 3)
        length += SegmentLengthValuation(flat[i], flat[i + 1], flat[i + 2], flat[i + 3]);
    return Saturate(length);
}

void BuildGlyphPolygon(TPolygon32& polygon, const TGlyphOutline& outline, TFixed tolerance, TFixed x, TFixed y,
                       const TFixedRect& clipRect)
{
    polygon.Clear();
    TArrayOfFixedPoint flat;
    const TFlattener flattener{flat, tolerance, clipRect};
    for (const TGlyphContour& contour : outline) {
        flat = {Moved(contour.Start, x, y)};
        // Each curve is a copy, so moving its points leaves the outline unchanged.
        for (TGlyphCurve curve : contour.Curves) {
            for (TFixedPoint& point : curve.Points)
                point = Moved(point, x, y);
            flattener.Continue(curve.Type, curve.Points);
        }
        // Closes the contour with a line to its start; nothing is added if it already ends there.
        flattener.Continue(ctLines, std::array{flat.front()});
        polygon.Points.push_back(flat);
    }
}

void BuildGlyphPolygon(const TGlyphOutline& outline, TFixed tolerance, TFixed x, TFixed y, const TFixedRect& clipRect)
{
    BuildGlyphPolygon(SharedGlyphPolygon, outline, tolerance, x, y, clipRect);
}

const TPolygon32& GlyphPolygon()
{
    return SharedGlyphPolygon;
}

void gPolygon(TBitmap32& bitmap, const TArrayOfFixedPoint& points, TColor32 color, int options, bool closed,
              TPolyFillMode fillMode)
{
    gPolyPolygon(bitmap, {points}, color, options, closed, fillMode);
}

void gPolyPolygon(TBitmap32& bitmap, const TArrayOfArrayOfFixedPoint& contours, TColor32 color, int options,
                  bool closed, TPolyFillMode fillMode)
{
    // All the bits asked for must be set, so the branches run from the most demanding to the
    // least. Options 5 fill with PolyPolygonXS but alternately, 7 also follow the fill mode, and 6
    // fall through to PolyPolygonTS.
    const auto has = [options](int bits) { return (options & bits) == bits; };
    if (has(pdoAntialiased | pdoSubPixel | pdoFill | pdoOutlinedFill)) {
        PolyPolygonTS(bitmap, contours, color, fillMode);
        // The outline is closed here whatever the caller passed.
        PolyPolylineXS(bitmap, contours, color, true);
    } else if (has(pdoAntialiased | pdoSubPixel | pdoFill)) {
        PolyPolygonXS(bitmap, contours, color, fillMode);
    } else if (has(pdoFill)) {
        // Only the sub-pixel fills take the fill mode; the others always fill alternately.
        (has(pdoAntialiased) ? PolyPolygonXS : PolyPolygonTS)(bitmap, contours, color, pfAlternate);
    } else if (has(pdoAntialiased)) {
        (has(pdoSubPixel) ? PolyPolylineXS : PolyPolylineAS)(bitmap, contours, color, closed);
    } else {
        PolyPolylineTS(bitmap, contours, color, closed);
    }
}

void gPolyBezier(TBitmap32& bitmap, const TArrayOfFixedPoint& points, TColor32 color, int options, bool closed,
                 TPolyFillMode fillMode)
{
    gPolyPolyBezier(bitmap, {points}, color, options, closed, fillMode);
}

void gPolyPolyBezier(TBitmap32& bitmap, const TArrayOfArrayOfFixedPoint& contours, TColor32 color, int options,
                     bool closed, TPolyFillMode fillMode)
{
    const TFixedRect clipRect = FixedRect(bitmap.BoundsRect());
    TArrayOfArrayOfFixedPoint polygons;
    for (const TArrayOfFixedPoint& contour : contours) {
        if (!IsPolyBezier(contour) || PolylineOutsideRect(contour, clipRect))
            continue;
        FlattenBezier(contour, Fixed(Bezier3SegmentMinLengthInPixel), clipRect);
        TArrayOfFixedPoint& polygon = polygons.emplace_back();
        // Every third point is a curve's end; the control points between are dropped. A curve kept
        // whole by clipping becomes its chord, which lies in the same outside region.
        for (std::size_t i = 0; i < SharedCurvePoints.size(); i += 3)
            polygon.push_back(SharedCurvePoints[i]);
    }
    gPolyPolygon(bitmap, polygons, color, options, closed, fillMode);
}

void gRectangleHole(TBitmap32& bitmap, const TFixedRect& rect, TColor32 color, int options)
{
    // Under alternate filling the inner rectangle is enclosed twice and stays empty. The outer one
    // is a pixel larger on each side, which keeps its edge off the bitmap.
    gPolyPolygon(bitmap, {Corners(FixedRect(bitmap.BoundsRect().Inflated(1, 1))), Corners(rect)}, color, options, true,
                 pfAlternate);
}

void StartUp()
{
    SharedCurvePoints.reserve(CurvePointsGrowth);
}

void ShutDown()
{
    // Assigning a new array releases the storage, which clear() would keep.
    SharedCurvePoints = TArrayOfFixedPoint();
    SharedGlyphPolygon = TPolygon32();
}

}  // namespace Lumora::OutlineTools
