#pragma once

#include "Platform/Graphics/Bitmap32.h"

#include <span>

namespace Lumora::Testing {

/// A colour that no text or picture of the tests has.
inline constexpr TColor32 Background = 0xFF406080;

/// The bounds of the pixels whose colour matches; all zeros when none does.
TRect BoundsWhere(const TBitmap32& bitmap, std::predicate<TColor32> auto matches)
{
    TRect bounds;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const std::span row(bitmap.ConstScanLine(y), bitmap.Width());
        const auto left = int(std::find_if(row.begin(), row.end(), matches) - row.begin());
        const auto right = int(row.rend() - std::find_if(row.rbegin(), row.rend(), matches));
        if (left < right)
            bounds = bounds.United({left, y, right, y + 1});
    }
    return bounds;
}

inline TRect InkBounds(const TBitmap32& bitmap, TColor32 background)
{
    return BoundsWhere(bitmap, [background](TColor32 pixel) { return pixel != background; });
}

inline TRect ColorBounds(const TBitmap32& bitmap, TColor32 color)
{
    return BoundsWhere(bitmap, [color](TColor32 pixel) { return pixel == color; });
}

inline int CountPixels(const TBitmap32& bitmap, TColor32 color)
{
    return int(std::count(bitmap.ConstBits(), bitmap.ConstScanLine(bitmap.Height()), color));
}

inline bool Covers(const TRect& outer, const TRect& inner)
{
    return inner.Intersected(outer) == inner;
}

}  // namespace Lumora::Testing
