#pragma once

#include "Platform/Graphics/BoxReduction.h"
#include "Platform/Graphics/Graphic.h"

namespace Lumora {

class TStream;

/// The first frame of the video file that is the whole stream, as an RGB32 image, and the frame's size in the file.
/// With a needed size the frame is scaled down in proportion to the least size that has no fewer pixels on either side;
/// a frame no larger than that keeps its size. The image is null when there is none or FFmpeg, which is loaded on the
/// first call, is not installed. Nothing but the stream is ever opened.
///
/// What the decode holds is counted against the budget of full-size decodes before it is allocated. Throws
/// EImageTooLarge when that is more than MaxDecodeBytes.
TReducedImage DecodeFirstVideoFrame(TStream& file, const TNeededSize& neededSize = {});

}  // namespace Lumora
