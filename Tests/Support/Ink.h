#pragma once

#include "Platform/Graphics/Bitmap32.h"

namespace Lumora::Testing {

/// The bounds of the pixels that differ from the background; all zeros when none does.
inline TRect InkBounds(const TBitmap32& bitmap, TColor32 background)
{
    TRect bounds;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const TColor32* row = bitmap.ConstScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            if (row[x] != background)
                bounds = bounds.United(Bounds(x, y, 1, 1));
        }
    }
    return bounds;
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
