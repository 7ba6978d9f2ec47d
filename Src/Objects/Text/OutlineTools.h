#pragma once

#include "Platform/Graphics/GlyphOutline.h"
#include "Platform/Graphics/Polygon.h"

#include <array>
#include <span>

/// Plane geometry in fixed point, and curves and glyph outlines as polygons. For one thread at a time.
///
/// A poly-Bezier is a start point followed by two control points and an end point for each cubic curve.
namespace Lumora::OutlineTools {

/// @name Pieces of a curve whose legs add up to no more than this many pixels count as flat
/// @{
/// For drawing and measuring poly-Beziers.
inline Word Bezier3SegmentMinLengthInPixel = 8;
/// For following a poly-Bezier.
inline Word Bezier3SegmentMinLengthInPixel_2 = 8;
/// For glyphs.
inline Word Bezier2SegmentMinLengthInPixel = 8;
/// @}

/// Widens the advance of the characters that TBitmap32Ex draws.
inline double FittedText_SpacingFactor = 1.1;

inline constexpr MAT2 Identity_mat2{{0, 1}, {}, {}, {0, 1}};
/// Gives outlines whose y grows downwards, as a bitmap's does.
inline constexpr MAT2 VertFlip_mat2{{0, 1}, {}, {}, {0, -1}};

/// @name The bits of the options with which shapes are drawn; without any, a plain outline
/// @{
inline constexpr int pdoAntialiased = 1;
/// With pdoAntialiased: outlines keep their sub-pixel positions, and fills follow the fill mode, which the other fills
/// do not: they always fill alternately.
inline constexpr int pdoSubPixel = 2;
inline constexpr int pdoFill = 4;
/// With all the others: a plain fill under an anti-aliased outline.
inline constexpr int pdoOutlinedFill = 8;
/// @}

using TFloatMatrix = std::array<std::array<float, 3>, 3>;

/// Which side of a rectangle a point is on.
enum TPointRegion { prLeft, prRight, prAbove, prBelow, prInside };

/// @name Rectangles
/// @{
TFixedRect FixedRect(const TRect& rect);
/// The values are fixed-point already.
TFixedRect FixedRect(TFixed left, TFixed top, TFixed right, TFixed bottom);
bool IsNullRect(const TFixedRect& rect);
/// The smallest rectangle of whole pixels around it.
TRect RoundOutwards(const TFixedRect& rect);
TRect RoundToClosest(const TFixedRect& rect);
/// @}

/// @name Glyph matrices
/// @{
FIXED FloatToWinFix(float value);
double WinFixToFloat(FIXED value);
TFixed WinFixToFixed(FIXED value);
FIXED FixedToWinFix(TFixed value);
/// The translation is dropped.
MAT2 FloatMatrixToMat2(const TFloatMatrix& matrix);
MAT2 RotationMat2(double radians);
MAT2 MultiplyMat2(const MAT2& a, const MAT2& b);
float Mat2Determinant(const MAT2& matrix);
/// @}

/// @name Points
/// @{
/// The mean, rounded down.
int Mdl(int a, int b);
/// The distance along the axes.
int Norma(int x1, int y1, int x2, int y2);
int Norma(TFixedPoint p, TFixedPoint q);
/// The midpoint, rounded toward zero.
TFixedPoint MiddleLine(TFixedPoint p, TFixedPoint q);
bool PointsAreEqual(TFixedPoint p, TFixedPoint q);
double Distance(double x1, double y1, double x2, double y2);
int Distance(TFixedPoint p, TFixedPoint q);
/// Wraps around at 32 bits.
int SqrDistance(TFixedPoint p, TFixedPoint q);
/// Estimates the length of a cubic curve from its legs and its chord.
int SegmentLengthValuation(TFixedPoint p0, TFixedPoint p1, TFixedPoint p2, TFixedPoint p3);
/// The edges count as inside. At a corner, right wins over below, below over left, and left over above.
TPointRegion PointRegion(TFixedPoint point, const TFixedRect& rect);
/// Whether there are points and all lie in the same region outside the rectangle.
bool PolylineOutsideRect(std::span<const TFixedPoint> points, const TFixedRect& rect);
bool CubicOutsideRect(TFixedPoint p0, TFixedPoint p1, TFixedPoint p2, TFixedPoint p3, const TFixedRect& rect);
bool QuadraticOutsideRect(TFixedPoint p0, TFixedPoint p1, TFixedPoint p2, const TFixedRect& rect);
/// @}

/// @name Flattening
/// @{
/// Splits a poly-Bezier into flat curves, which CurvePoints() then holds. What lies outside the clip rectangle stays
/// as it is, unless that is all zeros.
void FlattenBezier(const TArrayOfFixedPoint& points, TFixed tolerance, const TFixedRect& clipRect);
/// What the last flattening left, itself a poly-Bezier.
const TArrayOfFixedPoint& CurvePoints();
int GetCurvePointsCount();
/// How many points there is room for.
int GetCurvePointsMaxCount();

/// Throws unless the points make a poly-Bezier of at least one curve.
void CheckPolyBezier(const TArrayOfFixedPoint& points);
TFixed BezierPathLength(const TArrayOfFixedPoint& points);

/// Replaces the polygon's contours by the outline's, moved by (x, y). Curves outside the clip rectangle, even one of
/// all zeros, give only their control points.
void BuildGlyphPolygon(TPolygon32& polygon, const TGlyphOutline& outline, TFixed tolerance, TFixed x, TFixed y,
                       const TFixedRect& clipRect);
/// The same into GlyphPolygon().
void BuildGlyphPolygon(const TGlyphOutline& outline, TFixed tolerance, TFixed x, TFixed y, const TFixedRect& clipRect);
const TPolygon32& GlyphPolygon();
/// @}

/// @name Drawing by options
/// Points that make no poly-Bezier are not drawn.
/// @{
void gPolygon(TBitmap32& bitmap, const TArrayOfFixedPoint& points, TColor32 color, int options, bool closed,
              TPolyFillMode fillMode);
void gPolyPolygon(TBitmap32& bitmap, const TArrayOfArrayOfFixedPoint& contours, TColor32 color, int options,
                  bool closed, TPolyFillMode fillMode);
void gPolyBezier(TBitmap32& bitmap, const TArrayOfFixedPoint& points, TColor32 color, int options, bool closed,
                 TPolyFillMode fillMode);
void gPolyPolyBezier(TBitmap32& bitmap, const TArrayOfArrayOfFixedPoint& contours, TColor32 color, int options,
                     bool closed, TPolyFillMode fillMode);
/// The shape is everything outside the rectangle.
void gRectangleHole(TBitmap32& bitmap, const TFixedRect& rect, TColor32 color, int options);
/// @}

void StartUp();
void ShutDown();

}  // namespace Lumora::OutlineTools
