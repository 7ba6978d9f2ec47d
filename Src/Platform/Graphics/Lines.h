#pragma once

#include "Platform/Graphics/Bitmap32.h"

#include <vector>

/// @file
/// Lines and frames, one pixel wide. All of them clip. In the names, S sets pixels, T blends by the colour's alpha,
/// P takes a stipple, and A and X are anti-aliased (from whole and from fixed-point coordinates).

namespace Lumora {

/// A repeating run of colours, read at a counter that may stand between two of them.
struct TStipple {
    std::vector<TColor32> Colors;
    float Step = 1;
    float Counter = 0;

    /// The colour at the counter, mixed from its two neighbours.
    TColor32 Color() const;
    /// Color(), then one step on.
    TColor32 Next();
};

/// Both ends are included.
void HorzLineTS(TBitmap32& bitmap, int x1, int y, int x2, TColor32 color);
void VertLineTS(TBitmap32& bitmap, int x, int y1, int y2, TColor32 color);

/// The outermost pixels of the rectangle.
void FrameRectS(TBitmap32& bitmap, const TRect& rect, TColor32 color);
void FrameRectTS(TBitmap32& bitmap, const TRect& rect, TColor32 color);
/// The stipple runs clockwise from the top left corner.
void FrameRectTSP(TBitmap32& bitmap, const TRect& rect, const TStipple& stipple);

/// The end point is left out, so that joined lines draw no pixel twice.
void LineS(TBitmap32& bitmap, TPoint from, TPoint to, TColor32 color);
void LineTS(TBitmap32& bitmap, TPoint from, TPoint to, TColor32 color);
void LineAS(TBitmap32& bitmap, TPoint from, TPoint to, TColor32 color);
/// Whole coordinates lie on the centres of pixels.
void LineXS(TBitmap32& bitmap, TFixedPoint from, TFixedPoint to, TColor32 color);

}  // namespace Lumora
