#pragma once

#include "Platform/Graphics/Bitmap.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/Transform.h"

namespace Lumora {

class TImageList;
class TPicture;
class TPolygon32;

/// How large a rotated bitmap becomes.
enum TRotateMode : Byte {
    /// It is fitted into the box, and the result has the size of the box.
    rmFit,
    /// It is fitted into the box, and the result is no larger than it needs to be.
    rmFitCrop,
    /// It is scaled as if it were upright, and the result grows to hold it.
    rmMax
};

}  // namespace Lumora

/// Helpers for 32-bit bitmaps.
namespace Lumora::GR32_Tools {

/// Anything less than fully opaque.
bool IsTransparent(TColor32 color);
/// Despite the name this tests for alpha 0. Hosts rely on it.
bool IsOpaque(TColor32 color);
/// From the first colour (weight 0) to the second (255), with the alpha of the first.
TColor32 Color32Blend(TColor32 first, TColor32 second, int weight);

/// @name The blend modes for single pixels
/// They work channel by channel and keep the alpha of the front.
/// @{
TColor32 ColorAddLeaveAlpha(TColor32 front, TColor32 back);
TColor32 ColorSubLeaveAlpha(TColor32 front, TColor32 back);
TColor32 ColorModulateLeaveAlpha(TColor32 front, TColor32 back);
TColor32 ColorMaxLeaveAlpha(TColor32 front, TColor32 back);
TColor32 ColorMinLeaveAlpha(TColor32 front, TColor32 back);
/// @}

/// 32 bits per pixel, with the alpha dropped.
TBitmap Bitmap32ToBitmap(const TBitmap32& bitmap);
/// Empty for a picture without a graphic.
TBitmap32 PicToBitmap32(const TPicture& picture);
TBitmap32 GraphicToBitmap32(const TGraphic& graphic);
/// Copies the pixels. If the bitmap is transparent, those of its transparent colour get alpha 0.
void AssignBitmapSetAlpha(const TBitmap& bitmap, TBitmap32& dest);

/// The destination must hold at least as many pixels as the source.
void AssignAlphaChannel(const TBitmap32& source, TBitmap32& dest);
/// Opaque pixels become opaque black, transparent ones transparent white. The destination must hold at least as many
/// pixels as the source, and may be the source.
void AlphaToInvertGrayscale(TBitmap32& dest, const TBitmap32& source);

TCanvas GetCanvas(TBitmap32& bitmap);
TRect GetBitmapClipRect(const TBitmap32& bitmap);

/// Adds the bitmap, centred on the transparent colour, and returns its index; -1 for a null bitmap. The bitmap is left
/// set to dmBlend and sfMitchell.
int AddBitmap32ToImageList(TBitmap32* bitmap, TImageList& imageList, bool fit, TColor transparentColor);
/// The entry in pale greys on the colour; nothing when there is no such entry.
std::optional<TBitmap32> CreateDisabledBitmap(const TImageList& imageList, int index, TColor32 color);
/// The entry faded over a copy of the background; nothing when there is no such entry.
std::optional<TBitmap32> CreateDisabledBitmapFromBitmap(const TImageList& imageList, int index,
                                                        const TBitmap32& background);

/// Blurs by scaling down by the factor (above 0) and up again, and fades by the amount. A shadow keeps only the shape.
void Blur(TBitmap32& bitmap, double factor, Byte amount, bool shadow, bool nearest);

struct TAppliedTransform {
    /// From the source to the destination.
    TAffineTransformation Transformation;
    /// The size of the scaled source before it is rotated.
    double OutWidth = 0;
    double OutHeight = 0;
};

/// Draws the source into the destination, which it resizes, rotated by an angle in degrees and scaled for a box of the
/// given size. Rotating makes the source's border pixels transparent. Throws EZeroDivide for a source without extent.
TAppliedTransform ApplyTransform(TBitmap32& source, TBitmap32& dest, int width, int height, bool proportional,
                                 float angle, TRotateMode mode);

/// Draws the edges that face the direction of the angle (degrees, counter-clockwise) dark and the others light. A depth
/// of 100 reaches full black and white.
void DrawPolyBevel(TBitmap32& bitmap, TPolygon32& polygon, int depth, int angle);

/// Never negative.
TFixed FixedRectWidth(const TFixedRect& rect);
TFixed FixedRectHeight(const TFixedRect& rect);
void OffsetFixedRect(TFixedRect& rect, TFixed dx, TFixed dy);
void ScaleFixedPoint(TFixed sx, TFixed sy, TArrayOfFixedPoint& points);
void ScaleFixedPointPoint(TFixed sx, TFixed sy, TArrayOfArrayOfFixedPoint& polygons);

}  // namespace Lumora::GR32_Tools
