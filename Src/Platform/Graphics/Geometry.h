/*
 * Provides integer points and rectangles, 16.16 fixed-point numbers, and conversions to and from
 * Qt's types. Rectangle edges are computed in 64 bits and brought back to int by Saturate, so that
 * a far coordinate stops at the limit instead of wrapping round. Fixed-point products and
 * quotients are widened in the same way before they are narrowed.
 */
#pragma once

#include "Platform/Runtime/Numbers.h"

#include <QRect>

#include <vector>

namespace Lumora {

struct TPoint {
    int X = 0;
    int Y = 0;

    constexpr bool operator==(const TPoint&) const = default;
};

/// Unlike QRect it excludes its right and bottom edges. Arithmetic on it saturates, as edges may come from files.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    /// Negative for an inverted rectangle.
    constexpr int Width() const { return Saturate(Int64(Right) - Left); }
    // From -2000000000 to 2000000000 is more than an int holds, hence the 64-bit difference.
    constexpr int Height() const { return Saturate(Int64(Bottom) - Top); }
    /// True for an inverted rectangle too.
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr TPoint TopLeft() const { return {Left, Top}; }
    // An empty or inverted rectangle contains no point, and two that share an edge have no point
    // in common.
    constexpr bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }

    [[nodiscard]] constexpr TRect Moved(Int64 dx, Int64 dy) const
    {
        // Each edge saturates by itself, so a rectangle pushed against the limit gets narrower and
        // may end up empty.
        return {Saturate(Left + dx), Saturate(Top + dy), Saturate(Right + dx), Saturate(Bottom + dy)};
    }

    [[nodiscard]] constexpr TRect Inflated(Int64 dx, Int64 dy) const
    {
        // Negative amounts shrink. A width of 10 inflated by -6 runs from 6 to 4, which IsEmpty
        // reports as empty.
        return {Saturate(Left - dx), Saturate(Top - dy), Saturate(Right + dx), Saturate(Bottom + dy)};
    }

    /// All zeros when the two do not overlap.
    [[nodiscard]] constexpr TRect Intersected(const TRect& other) const
    {
        const TRect common{std::max(Left, other.Left), std::max(Top, other.Top), std::min(Right, other.Right),
                           std::min(Bottom, other.Bottom)};
        return common.IsEmpty() ? TRect{} : common;
    }

    /// The bounds of both, leaving out one that is empty.
    [[nodiscard]] constexpr TRect United(const TRect& other) const
    {
        // An empty rectangle's edges must not count: a default one would stretch the bounds to the
        // origin.
        if (other.IsEmpty())
            return IsEmpty() ? TRect{} : *this;
        if (IsEmpty())
            return other;
        return {std::min(Left, other.Left), std::min(Top, other.Top), std::max(Right, other.Right),
                std::max(Bottom, other.Bottom)};
    }

    constexpr bool operator==(const TRect&) const = default;
};

constexpr TRect Bounds(int left, int top, int width, int height)
{
    // Moving a rectangle from the origin adds left and width in 64 bits, so the right edge
    // saturates too.
    return TRect{0, 0, width, height}.Moved(left, top);
}

constexpr QPoint ToQPoint(TPoint point)
{
    return {point.X, point.Y};
}

constexpr TPoint ToPoint(QPoint point)
{
    return {point.x(), point.y()};
}

constexpr QRect ToQRect(const TRect& rect)
{
    // A QRect made of two corners includes the second one, hence the 1 taken off: edges 0 and 10
    // become 0 and 9, still 10 wide.
    return {QPoint(rect.Left, rect.Top), QPoint(Saturate(Int64(rect.Right) - 1), Saturate(Int64(rect.Bottom) - 1))};
}

constexpr TRect ToRect(const QRect& rect)
{
    return Bounds(rect.x(), rect.y(), rect.width(), rect.height());
}

/// @name 16.16 fixed point
/// @{
using TFixed = std::int32_t;

inline constexpr TFixed FixedOne = 1 << 16;

struct TFixedPoint {
    TFixed X = 0;
    TFixed Y = 0;

    constexpr bool operator==(const TFixedPoint&) const = default;
};

struct TFixedRect {
    TFixed Left = 0;
    TFixed Top = 0;
    TFixed Right = 0;
    TFixed Bottom = 0;

    constexpr bool operator==(const TFixedRect&) const = default;
};

using TArrayOfFixedPoint = std::vector<TFixedPoint>;
using TArrayOfArrayOfFixedPoint = std::vector<TArrayOfFixedPoint>;

constexpr TFixed Fixed(int value)
{
    // Whole numbers from -32768 to 32767 fit; 40000 saturates.
    return Saturate(Int64(value) * FixedOne);
}

TFixed Fixed(std::floating_point auto value)
{
    return Round(value * FixedOne);
}

constexpr double FixedToFloat(TFixed value)
{
    return double(value) / FixedOne;
}

constexpr int FixedFloor(TFixed value)
{
    // The shift rounds towards minus infinity: -1.5 gives -2.
    return value >> 16;
}

constexpr int FixedCeil(TFixed value)
{
    // Adding just under one lifts every fraction past the next whole number but leaves whole
    // values alone: 1.25 gives 2, and 1 stays 1. The sum may exceed 32 bits.
    return int((Int64(value) + FixedOne - 1) >> 16);
}

/// Halves go up.
constexpr int FixedRound(TFixed value)
{
    // 2.5 gives 3 and -2.5 gives -2.
    return int((Int64(value) + FixedOne / 2) >> 16);
}

constexpr TFixed FixedMul(TFixed a, TFixed b)
{
    // The product has 32 fractional bits, of which the shift drops 16.
    return Saturate(Int64(a) * b >> 16);
}

/// Throws EZeroDivide.
constexpr TFixed FixedDiv(TFixed a, TFixed b)
{
    // Scaling the dividend first keeps the fraction: 3 / 2 gives 98304, which is 1.5.
    return Saturate(Div(Int64(a) * FixedOne, b));
}
/// @}

}  // namespace Lumora
