#pragma once

#include "Platform/Graphics/Graphic.h"

#include <QImage>

namespace Lumora {

class TStream;

/// A picture from a PNG file, and its size there.
struct TPNGImage {
    QImage Image;
    QSize FullSize;
};

/// Reads a PNG row by row, straight into 32-bit pixels: RGB32 when the file has no transparency, else ARGB32 with
/// straight alpha; a 16-bit sample becomes the nearest 8-bit one, and the transparent value of a grey picture of 2 to 8
/// bits transparent black. One reading for every size, so the pixels of a picture do not depend on the size it is
/// wanted at.
///
/// When the needed size allows a whole factor of 2 or more, the picture shrinks while it is read, each pixel the
/// average of a square of pixels (cut short at the right and bottom edges) weighted by their alpha, and its full-size
/// pixels are never held; an interlaced picture holds the sums of all its boxes instead, which take memory only as its
/// pixels reach them, and reserves them as a full-size decode does when they are more than a few megabytes. Otherwise,
/// or without a needed size, it is decoded in full, and that decode reserves its pixels from the budget of full-size
/// decodes before it allocates them.
///
/// A picture whose every row was read is whole: what follows its image data in the file is not asked for. Data that is
/// no PNG, a damaged one or one that ends before its last row throws EInvalidGraphic, and a picture of too many pixels
/// EImageTooLarge. Reads from the stream's position on, and may read beyond the picture's end.
TPNGImage DecodePNG(TStream& stream, const TNeededSize& neededSize = {});

}  // namespace Lumora
