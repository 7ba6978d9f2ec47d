#pragma once

#include "Platform/Graphics/Bitmap32.h"

#include <QTransform>

namespace Lumora {

/// Maps a part of one bitmap into another. Each operation follows those before it. Whole coordinates lie on the
/// centres of pixels.
class TAffineTransformation {
public:
    QTransform Matrix;
    /// The part of the source that is drawn.
    QRectF SrcRect;

    /// Back to the identity; the source rectangle stays.
    void Clear() { Matrix.reset(); }
    void Translate(double dx, double dy);
    void Scale(double sx, double sy);
    /// Counter-clockwise on the screen.
    void Rotate(double centerX, double centerY, double degrees);

    /// Where the source rectangle ends up, rounded.
    TRect GetTransformedBounds() const;
};

/// Draws by the source's draw mode; with any stretch filter but sfNearest it interpolates linearly. Pixels that the
/// source does not reach stay as they are.
void Transform(TBitmap32& dest, const TBitmap32& source, const TAffineTransformation& transformation);

/// Clears the alpha along all four edges, the right and the bottom one included, so that interpolation smooths them.
void SetBorderTransparent(TBitmap32& bitmap, const TRect& rect);

}  // namespace Lumora
