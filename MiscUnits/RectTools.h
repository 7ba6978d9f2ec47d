#pragma once

#include "Platform/Graphics/Geometry.h"

#include <optional>
#include <vector>

namespace Lumora {

/// Nothing keeps it normalised. As a placement rectangle its edges are fractions of a reference rectangle.
struct TDoubleRect {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;

    bool operator==(const TDoubleRect&) const = default;
};

using TRectList = std::vector<TRect>;

}  // namespace Lumora

namespace Lumora::RectTools {

TDoubleRect DoubleRect(double left, double top, double right, double bottom);
TDoubleRect DoubleRectBounds(double left, double top, double width, double height);
TDoubleRect RectToDoubleRect(const TRect& rect);
TRect DoubleRectToRect(const TDoubleRect& rect);
TRect DoubleRectToRectTrunc(const TDoubleRect& rect);
/// Never negative, unlike a TRect's.
double DoubleRectWidth(const TDoubleRect& rect);
double DoubleRectHeight(const TDoubleRect& rect);
/// Only when width and height are both 0.
bool IsDoubleRectEmpty(const TDoubleRect& rect);
void OffsetDoubleRect(TDoubleRect& rect, double dx, double dy);
void InflateDoubleRect(TDoubleRect& rect, double dx, double dy);
/// Moves the top left corner to (x, y), keeping the size.
void SetDoubleRectEdge(double x, double y, TDoubleRect& rect);
/// With the edges swapped where they are inverted.
TDoubleRect CorrectDoubleRect(const TDoubleRect& rect);
/// All four edges count as inside.
bool PtInDoubleRect(const TDoubleRect& rect, double x, double y);
TDoubleRect UnionDoubleRect(const TDoubleRect& a, const TDoubleRect& b);
/// Nothing when the two are apart or meet in a single point.
std::optional<TDoubleRect> IntersectDoubleRect(const TDoubleRect& a, const TDoubleRect& b);

TDoubleRect SetPlacementRect(double left, double top, double right, double bottom);
/// Throws EZeroDivide for a reference without width or height.
TDoubleRect RectToPlacementRect(const TRect& rect, const TRect& reference);
TRect PlacementRectToRect(const TDoubleRect& placement, const TRect& reference);
TDoubleRect OffsetPlacementRect(TDoubleRect placement, double dx, double dy);
double PlacementRectWidth(const TDoubleRect& placement);
double PlacementRectHeight(const TDoubleRect& placement);
bool IsPlacementRectEmpty(const TDoubleRect& placement);

int RectWidth(const TRect& rect);
int RectHeight(const TRect& rect);
/// Neither width nor height is 0.
bool RectNotZero(const TRect& rect);
TRect CorrectRect(const TRect& rect);
bool CompareRect(const TRect& a, const TRect& b);
/// The inner edges of both; inverted when they do not overlap.
TRect AndRect(const TRect& a, const TRect& b);
void SetRectEdge(int x, int y, TRect& rect);
/// The largest rectangle of the source's shape that fits into the area; the area itself for an empty source.
TRect ProportionalScale(const TRect& source, const TRect& area, bool center);
/// The smallest rectangle of the source's shape that covers the area. Throws EZeroDivide for an empty source.
TRect ProportionalScaleMax(const TRect& source, const TRect& area, bool center);

}  // namespace Lumora::RectTools
