#include "MiscUnits/RectTools.h"

namespace Lumora::RectTools {

namespace {

int ScaleSide(int side, int numerator, int denominator)
{
    return Trunc(Quotient(numerator, denominator) * side);
}

TRect PlaceIn(const TRect& area, int width, int height, bool center)
{
    const TRect placed = Bounds(area.Left, area.Top, width != 0 ? width : 1, height != 0 ? height : 1);
    if (!center)
        return placed;
    // Shifting rounds down, also where the result overhangs the area.
    return placed.Moved((Int64(area.Width()) - placed.Width()) >> 1, (Int64(area.Height()) - placed.Height()) >> 1);
}

}  // namespace

TDoubleRect DoubleRect(double left, double top, double right, double bottom)
{
    return {left, top, right, bottom};
}

TDoubleRect DoubleRectBounds(double left, double top, double width, double height)
{
    return {left, top, left + width, top + height};
}

TDoubleRect RectToDoubleRect(const TRect& rect)
{
    return DoubleRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
}

TRect DoubleRectToRect(const TDoubleRect& rect)
{
    return {Round(rect.Left), Round(rect.Top), Round(rect.Right), Round(rect.Bottom)};
}

TRect DoubleRectToRectTrunc(const TDoubleRect& rect)
{
    return {Trunc(rect.Left), Trunc(rect.Top), Trunc(rect.Right), Trunc(rect.Bottom)};
}

double DoubleRectWidth(const TDoubleRect& rect)
{
    return std::abs(rect.Left - rect.Right);
}

double DoubleRectHeight(const TDoubleRect& rect)
{
    return std::abs(rect.Top - rect.Bottom);
}

bool IsDoubleRectEmpty(const TDoubleRect& rect)
{
    return DoubleRectWidth(rect) == 0 && DoubleRectHeight(rect) == 0;
}

void OffsetDoubleRect(TDoubleRect& rect, double dx, double dy)
{
    rect = {rect.Left + dx, rect.Top + dy, rect.Right + dx, rect.Bottom + dy};
}

void InflateDoubleRect(TDoubleRect& rect, double dx, double dy)
{
    rect = {rect.Left - dx, rect.Top - dy, rect.Right + dx, rect.Bottom + dy};
}

void SetDoubleRectEdge(double x, double y, TDoubleRect& rect)
{
    rect = DoubleRectBounds(x, y, DoubleRectWidth(rect), DoubleRectHeight(rect));
}

TDoubleRect CorrectDoubleRect(const TDoubleRect& rect)
{
    return {std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom), std::max(rect.Left, rect.Right),
            std::max(rect.Top, rect.Bottom)};
}

bool PtInDoubleRect(const TDoubleRect& rect, double x, double y)
{
    return x >= rect.Left && x <= rect.Right && y >= rect.Top && y <= rect.Bottom;
}

TDoubleRect UnionDoubleRect(const TDoubleRect& a, const TDoubleRect& b)
{
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

std::optional<TDoubleRect> IntersectDoubleRect(const TDoubleRect& a, const TDoubleRect& b)
{
    const TDoubleRect common{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                             std::min(a.Bottom, b.Bottom)};
    if (common.Left > common.Right || common.Top > common.Bottom || IsDoubleRectEmpty(common))
        return std::nullopt;
    return common;
}

TDoubleRect SetPlacementRect(double left, double top, double right, double bottom)
{
    return {left, top, right, bottom};
}

TDoubleRect RectToPlacementRect(const TRect& rect, const TRect& reference)
{
    const auto x = [&](Extended edge) { return double(Quotient(edge - reference.Left, reference.Width())); };
    const auto y = [&](Extended edge) { return double(Quotient(edge - reference.Top, reference.Height())); };
    return {x(rect.Left), y(rect.Top), x(rect.Right), y(rect.Bottom)};
}

TRect PlacementRectToRect(const TDoubleRect& placement, const TRect& reference)
{
    const auto x = [&](Extended fraction) { return Round(fraction * reference.Width()); };
    const auto y = [&](Extended fraction) { return Round(fraction * reference.Height()); };
    return TRect{x(placement.Left), y(placement.Top), x(placement.Right), y(placement.Bottom)}.Moved(reference.Left,
                                                                                                     reference.Top);
}

TDoubleRect OffsetPlacementRect(TDoubleRect placement, double dx, double dy)
{
    OffsetDoubleRect(placement, dx, dy);
    return placement;
}

double PlacementRectWidth(const TDoubleRect& placement)
{
    return DoubleRectWidth(placement);
}

double PlacementRectHeight(const TDoubleRect& placement)
{
    return DoubleRectHeight(placement);
}

bool IsPlacementRectEmpty(const TDoubleRect& placement)
{
    return IsDoubleRectEmpty(placement);
}

int RectWidth(const TRect& rect)
{
    return rect.Width();
}

int RectHeight(const TRect& rect)
{
    return rect.Height();
}

bool RectNotZero(const TRect& rect)
{
    return rect.Width() != 0 && rect.Height() != 0;
}

TRect CorrectRect(const TRect& rect)
{
    return {std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom), std::max(rect.Left, rect.Right),
            std::max(rect.Top, rect.Bottom)};
}

bool CompareRect(const TRect& a, const TRect& b)
{
    return a == b;
}

TRect AndRect(const TRect& a, const TRect& b)
{
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

void SetRectEdge(int x, int y, TRect& rect)
{
    rect = Bounds(x, y, rect.Width(), rect.Height());
}

TRect ProportionalScale(const TRect& source, const TRect& area, bool center)
{
    if (source.IsEmpty())
        return area;
    if (area.Width() == 0)
        return PlaceIn(area, 0, 0, center);
    const int height = ScaleSide(area.Width(), source.Height(), source.Width());
    if (height > area.Height())
        return PlaceIn(area, ScaleSide(area.Height(), source.Width(), source.Height()), area.Height(), center);
    return PlaceIn(area, area.Width(), height, center);
}

TRect ProportionalScaleMax(const TRect& source, const TRect& area, bool center)
{
    const int height = ScaleSide(area.Width(), source.Height(), source.Width());
    if (height < area.Height())
        return PlaceIn(area, ScaleSide(area.Height(), source.Width(), source.Height()), area.Height(), center);
    return PlaceIn(area, area.Width(), height, center);
}

}  // namespace Lumora::RectTools
