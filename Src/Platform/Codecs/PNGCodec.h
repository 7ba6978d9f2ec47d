#pragma once

#include "Platform/Graphics/Graphic.h"

#include <QImage>

#include <optional>

namespace Lumora {

class TStream;

/// @name PNG files read row by row
/// For pictures that are wanted much smaller than they are: the full-size pixels are never held, so such a decode
/// needs no share of the budget of full-size decodes.
/// @{
/// Shrinks by the largest whole factor that still gives no less than the needed size, each pixel the average of a
/// square of pixels (cut short at the right and bottom edges) weighted by their alpha. The image is RGB32 when the
/// file has no transparency, else ARGB32.
///
/// Returns nothing, with the stream back where it began, when the factor would be below 2 or the picture is
/// interlaced, which is decoded in full anyway. Data that is no PNG, or a damaged one, throws EInvalidGraphic, and a
/// picture of too many pixels EImageTooLarge. Reads from the stream's position on, and may read beyond the picture's
/// end.
std::optional<QImage> DecodeReducedPNG(TStream& stream, const TNeededSize& neededSize);
/// @}

}  // namespace Lumora
