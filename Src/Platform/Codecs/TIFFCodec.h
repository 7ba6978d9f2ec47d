#pragma once

#include "Platform/Graphics/BoxReduction.h"
#include "Platform/Graphics/Graphic.h"

namespace Lumora {

class TStream;

/// @name TIFF files read by strips or tiles
/// The first page, by the library's reading into 8-bit RGBA, which covers the photometric kinds. Both sizes come from
/// one reading, so they accept the same files and the shrunk picture is the box average of the full one.
/// @{
/// Shrinks by ReductionFactor() when the needed size is given and allows a factor of 2 or more, holding no more than a
/// band of rows at a time, a few of a large strip or a row of tiles; otherwise the picture comes at its full size and
/// counts against the budget of full-size decodes. RGB32, or ARGB32 with straight alpha when the file has an alpha
/// channel. A kind that the RGBA reading does not cover is decoded in full by Qt.
///
/// Reads from the stream's position on. Data that is no TIFF, or a damaged or cut one, throws EInvalidGraphic, and a
/// picture of too many pixels, or one whose decode would hold more than MaxDecodeBytes, EImageTooLarge.
TReducedImage DecodeTIFF(TStream& stream, const TNeededSize& neededSize = {});
/// @}

}  // namespace Lumora
