#pragma once

#include "Platform/Graphics/BoxReduction.h"
#include "Platform/Graphics/Graphic.h"

namespace Lumora {

class TStream;

/// @name BMP files read row by row
/// Both sizes come from one reading of the rows, so they accept the same files and the shrunk picture is the box
/// average of the full one.
/// @{
/// Shrinks by ReductionFactor() when the needed size is given and allows a factor of 2 or more: RGB32, or ARGB32 when
/// bit fields give the picture an alpha channel; the full-size pixels are never held. Otherwise the picture comes at
/// its full size in the form that it has in the file: Mono for 1 bit a pixel, Indexed8 with the file's palette for 4
/// and 8 bits, else RGB32 or ARGB32; it counts against the budget of full-size decodes.
///
/// Reads from the stream's position on. Data that is no BMP, or a damaged or cut one, throws EInvalidGraphic, and a
/// picture of too many pixels, or whose decode would hold more than any may, EImageTooLarge.
TReducedImage DecodeBMP(TStream& stream, const TNeededSize& neededSize = {});
/// @}

}  // namespace Lumora
