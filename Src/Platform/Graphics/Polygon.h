#pragma once

#include "Platform/Graphics/Bitmap32.h"

/// @file
/// Polygons of several contours. Everything is blended by the colour's alpha and clips. In the names, T is plain, and
/// A and X are anti-aliased (from coordinates rounded to whole pixels and from the exact ones).
///
/// For a fill, whole coordinates lie on the edges of pixels; for an outline, as for every line, on their centres.

namespace Lumora {

enum TPolyFillMode : Byte {
    /// Inside is what an odd number of contours encloses.
    pfAlternate,
    /// Inside is what the contours wind around, counting their direction.
    pfWinding
};

/// The point moved; it stops at the ends of the number range.
constexpr TFixedPoint Moved(TFixedPoint point, Int64 dx, Int64 dy)
{
    return {Saturate(point.X + dx), Saturate(point.Y + dy)};
}

void PolyPolygonTS(TBitmap32& bitmap, const TArrayOfArrayOfFixedPoint& contours, TColor32 color,
                   TPolyFillMode fillMode = pfAlternate);
void PolyPolygonXS(TBitmap32& bitmap, const TArrayOfArrayOfFixedPoint& contours, TColor32 color,
                   TPolyFillMode fillMode = pfAlternate);

void PolyPolylineTS(TBitmap32& bitmap, const TArrayOfArrayOfFixedPoint& contours, TColor32 color, bool closed);
void PolyPolylineAS(TBitmap32& bitmap, const TArrayOfArrayOfFixedPoint& contours, TColor32 color, bool closed);
void PolyPolylineXS(TBitmap32& bitmap, const TArrayOfArrayOfFixedPoint& contours, TColor32 color, bool closed);

/// Contours, and how they are to be drawn.
class TPolygon32 {
public:
    TArrayOfArrayOfFixedPoint Points;
    /// As BuildNormals left them.
    TArrayOfArrayOfFixedPoint Normals;
    bool Antialiased = false;
    bool Closed = true;
    TPolyFillMode FillMode = pfAlternate;

    /// Appends to the last contour.
    void Add(TFixedPoint point);
    /// Begins another contour.
    void NewLine() { Points.emplace_back(); }
    void Clear();
    void Offset(TFixed dx, TFixed dy);
    /// All zeros when there are no points.
    TFixedRect GetBoundingRect() const;

    /// One unit vector for the edge that starts at each point, zero for an edge without length. They point out of a
    /// contour that runs clockwise on the screen.
    void BuildNormals();

    void DrawFill(TBitmap32& bitmap, TColor32 color) const;
    void DrawEdge(TBitmap32& bitmap, TColor32 color) const;
};

}  // namespace Lumora
