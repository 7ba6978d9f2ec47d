/*
 * Fills and outlines polygons whose contours are in fixed-point coordinates. For a fill, Qt draws
 * the contours into a temporary image of the visible area, whose alpha is the coverage; the image
 * is then tinted and blended into the bitmap. For an outline, each edge goes to one of the line
 * functions of Lines.h. TPolygon32 holds the contours and options and hands them to the same
 * functions.
 */
#include "Platform/Graphics/Polygon.h"

#include "Platform/Graphics/Lines.h"
#include "Platform/Graphics/PixelMemory.h"

#include <QPainter>
#include <QPainterPath>

#include <span>

namespace Lumora {

namespace {

TFixedRect BoundingRect(const TArrayOfArrayOfFixedPoint& contours)
{
    // Starts inside out, so that the first point sets all four sides. Without points it stays so,
    // and an empty rectangle is returned.
    TFixedRect bounds{MaxInt, MaxInt, MinInt, MinInt};
    for (const TArrayOfFixedPoint& contour : contours) {
        for (const TFixedPoint point : contour) {
            bounds = {std::min(bounds.Left, point.X), std::min(bounds.Top, point.Y), std::max(bounds.Right, point.X),
                      std::max(bounds.Bottom, point.Y)};
        }
    }
    return bounds.Left <= bounds.Right ? bounds : TFixedRect{};
}

// Subtracting the origin puts the area's top left corner at the image's (0, 0). Each contour is
// closed, and empty ones are skipped because they have no first point.
QPainterPath ToPath(const TArrayOfArrayOfFixedPoint& contours, TPolyFillMode fillMode, TPoint origin)
{
    const auto place = [origin](TFixedPoint point) {
        return QPointF(FixedToFloat(point.X) - origin.X, FixedToFloat(point.Y) - origin.Y);
    };
    QPainterPath path;
    path.setFillRule(fillMode == pfWinding ? Qt::WindingFill : Qt::OddEvenFill);
    for (const TArrayOfFixedPoint& contour : contours) {
        if (contour.empty())
            continue;
        path.moveTo(place(contour.front()));
        for (const TFixedPoint point : std::span(contour).subspan(1))
            path.lineTo(place(point));
        path.closeSubpath();
    }
    return path;
}

// Qt only works out the coverage. Blending is left to our own kernel, so that polygons meet translucent pixels exactly
// as bitmaps do.
void Fill(TBitmap32& bitmap, const TArrayOfArrayOfFixedPoint& contours, TColor32 color, TPolyFillMode fillMode,
          bool antialiased)
{
    // Floor and ceil take in the pixels that are only partly touched: 1.25 to 3.5 becomes 1 to 4.
    // Cutting to the clip rectangle keeps the temporary image no larger than what can be seen.
    const TFixedRect bounds = BoundingRect(contours);
    const TRect area =
        TRect{FixedFloor(bounds.Left), FixedFloor(bounds.Top), FixedCeil(bounds.Right), FixedCeil(bounds.Bottom)}
            .Intersected(bitmap.ClipRect());
    if (area.IsEmpty() || AlphaComponent(color) == 0)
        return;

    QImage coverage = AllocateImage(area.Width(), area.Height(), QImage::Format_ARGB32_Premultiplied);
    // AllocateImage leaves the pixels unset, and the painter only adds to what is there.
    coverage.fill(0);
    {
        // The painter's scope ends before the pixels are read, so that its drawing is complete.
        QPainter painter(&coverage);
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        painter.fillPath(ToPath(contours, fillMode, area.TopLeft()), Qt::black);
    }
    const std::span pixels(reinterpret_cast<TColor32*>(coverage.bits()), std::size_t(area.Width()) * area.Height());
    // Black leaves only alpha in the pixels, so the colour can simply be or-ed in: 0x80000000 with
    // a red tint becomes 0x80FF0000. The colour's own alpha is left out here and handed to
    // CombinePixels.
    const TColor32 tint = SetAlpha(color, 0);
    for (TColor32& pixel : pixels)
        pixel |= tint;
    CombinePixels(dmBlend,
                  {pixels.data(), area.Width(), bitmap.ScanLine(area.Top) + area.Left, bitmap.Width(), area.Width(),
                   area.Height()},
                  AlphaComponent(color));
}

template <typename Visit>
void ForEachEdge(const TArrayOfArrayOfFixedPoint& contours, bool closed, Visit visit)
{
    for (const TArrayOfFixedPoint& contour : contours) {
        for (std::size_t i = 1; i < contour.size(); ++i)
            visit(contour[i - 1], contour[i]);
        // With two points, the closing edge would only run back over the first one.
        if (closed && contour.size() > 2)
            visit(contour.back(), contour.front());
    }
}

TPoint NearestPixel(TFixedPoint point)
{
    return {FixedRound(point.X), FixedRound(point.Y)};
}

// The edge's direction turned by a quarter and scaled to length 1: an edge to the right gives (0,
// -1). Points that coincide give a zero vector instead of a division by zero.
TFixedPoint Normal(TFixedPoint from, TFixedPoint to)
{
    const double dx = double(to.X) - from.X;
    const double dy = double(to.Y) - from.Y;
    const double length = std::hypot(dx, dy);
    return length > 0 ? TFixedPoint{Fixed(dy / length), Fixed(-dx / length)} : TFixedPoint{};
}

}  // namespace

void PolyPolygonTS(TBitmap32& bitmap, const TArrayOfArrayOfFixedPoint& contours, TColor32 color, TPolyFillMode fillMode)
{
    Fill(bitmap, contours, color, fillMode, false);
}

void PolyPolygonXS(TBitmap32& bitmap, const TArrayOfArrayOfFixedPoint& contours, TColor32 color, TPolyFillMode fillMode)
{
    Fill(bitmap, contours, color, fillMode, true);
}

void PolyPolylineTS(TBitmap32& bitmap, const TArrayOfArrayOfFixedPoint& contours, TColor32 color, bool closed)
{
    // LineTS leaves out the end of each edge, so a shared corner is not blended twice; the last
    // point of an open contour stays undrawn.
    ForEachEdge(contours, closed,
                [&](TFixedPoint from, TFixedPoint to) { LineTS(bitmap, NearestPixel(from), NearestPixel(to), color); });
}

void PolyPolylineAS(TBitmap32& bitmap, const TArrayOfArrayOfFixedPoint& contours, TColor32 color, bool closed)
{
    ForEachEdge(contours, closed,
                [&](TFixedPoint from, TFixedPoint to) { LineAS(bitmap, NearestPixel(from), NearestPixel(to), color); });
}

void PolyPolylineXS(TBitmap32& bitmap, const TArrayOfArrayOfFixedPoint& contours, TColor32 color, bool closed)
{
    ForEachEdge(contours, closed, [&](TFixedPoint from, TFixedPoint to) { LineXS(bitmap, from, to, color); });
}

void TPolygon32::Add(TFixedPoint point)
{
    // Points.back() needs a contour, so the first point starts one.
    if (Points.empty())
        NewLine();
    Points.back().push_back(point);
}

void TPolygon32::Clear()
{
    Points.clear();
    Normals.clear();
}

// Normals can stay as they are, since moving all points alike does not turn any edge.
void TPolygon32::Offset(TFixed dx, TFixed dy)
{
    for (TArrayOfFixedPoint& contour : Points) {
        for (TFixedPoint& point : contour)
            point = Moved(point, dx, dy);
    }
}

TFixedRect TPolygon32::GetBoundingRect() const
{
    return BoundingRect(Points);
}

void TPolygon32::BuildNormals()
{
    Normals.clear();
    for (const TArrayOfFixedPoint& contour : Points) {
        // Normal i belongs to the edge from point i to the next. The last one wraps to point 0,
        // whether or not Closed is set.
        TArrayOfFixedPoint& normals = Normals.emplace_back(contour.size());
        for (std::size_t i = 0; i < contour.size(); ++i)
            normals[i] = Normal(contour[i], contour[(i + 1) % contour.size()]);
    }
}

// Closed has no effect here, as the path closes each contour; it matters only to DrawEdge.
void TPolygon32::DrawFill(TBitmap32& bitmap, TColor32 color) const
{
    Fill(bitmap, Points, color, FillMode, Antialiased);
}

void TPolygon32::DrawEdge(TBitmap32& bitmap, TColor32 color) const
{
    (Antialiased ? PolyPolylineXS : PolyPolylineTS)(bitmap, Points, color, Closed);
}

}  // namespace Lumora
