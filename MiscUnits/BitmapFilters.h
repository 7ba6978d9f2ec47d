#pragma once

#include "Platform/Graphics/Bitmap.h"

#include <array>
#include <optional>

namespace Lumora {

/// The weights of a convolution, centred on column Width / 2 and row Height / 2.
struct TMask {
    static constexpr int MaxSize = 15;

    int Width = 0;
    int Height = 0;
    /// [column][row]
    std::array<std::array<int, MaxSize>, MaxSize> Weights{};
};

}  // namespace Lumora

/// Colour corrections and filters. They also take 32-bit bitmaps, as which pictures are decoded, and keep their fourth
/// bytes; a bitmap of less than 24 bits is converted.
namespace Lumora::BitmapTools {

/// @name In place
/// @{
/// Adds to each channel.
void RGBBitmap24Bit(TBitmap& bitmap, int red, int green, int blue);
/// A channel's exponent is 5 less its argument, so 4 changes nothing.
void GammaBitmap24Bit(TBitmap& bitmap, Extended red, Extended green, Extended blue);
/// Applies the arguments as exponents to the negative of the picture.
void GammaBitmap24BitInvert(TBitmap& bitmap, Extended red, Extended green, Extended blue);
void GrayScaleBitmap24Bit(TBitmap& bitmap);
void InvertBitmap24BPP(TBitmap& bitmap);
/// Raises channels by one step of a 16-bit display at random, which breaks up its bands.
void DitherBitmap24To16(TBitmap& bitmap);
void DitherBitmap32To16(TBitmap& bitmap);
/// @}

/// Repeats the edge pixels outward. Nothing when the mask is too large or its weights sum to 0.
std::optional<TBitmap> Filter24Bit(const TBitmap& bitmap, const TMask& mask);

/// @name With fixed masks
/// @{
/// Despite their names these two take the mean, of 5 x 5 and of 3 x 3 pixels.
std::optional<TBitmap> MedianStrongFilterBitmap24Bit(const TBitmap& bitmap);
std::optional<TBitmap> MedianFilterBitmap24Bit(const TBitmap& bitmap);
std::optional<TBitmap> GaussFilterBitmap24Bit(const TBitmap& bitmap);
std::optional<TBitmap> SharpenFilterBitmap24Bit(const TBitmap& bitmap);
std::optional<TBitmap> SharpenMoreFilterBitmap24Bit(const TBitmap& bitmap);
std::optional<TBitmap> ReliefFilterBitmap24Bit(const TBitmap& bitmap);
std::optional<TBitmap> BlurStrongFilterBitmap24Bit(const TBitmap& bitmap);
std::optional<TBitmap> BlurMediumFilterBitmap24Bit(const TBitmap& bitmap);
/// Also moves the picture one pixel right and down.
std::optional<TBitmap> BlurFilterBitmap24Bit(const TBitmap& bitmap);
/// @}

}  // namespace Lumora::BitmapTools
