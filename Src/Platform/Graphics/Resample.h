#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"

#include <functional>

namespace Lumora {

/// The ordinals are stored in documents.
enum TStretchFilter : Byte { sfNearest, sfLinear, sfSpline, sfLanczos, sfMitchell };

/// SourceRect of a picture, scaled to DestRect.
struct TStretch {
    const TColor32* Pixels;
    int Width;
    int Height;
    TRect SourceRect;
    TRect DestRect;
    /// Only what lies in here is computed.
    TRect Clip;
    TStretchFilter Filter;
};

/// Receives count finished pixels that begin at (x, y).
using TRowSink = std::function<void(int x, int y, const TColor32* pixels, int count)>;

/// Scales a picture. The filter widens when shrinking and weighs colours by their alpha, so transparent pixels leave
/// no fringe. What SourceRect holds beyond the picture gives no pixels. With parallel set, the rows of a large job
/// reach the sink from several threads.
void Resample(const TStretch& stretch, bool parallel, const TRowSink& sink);

}  // namespace Lumora
