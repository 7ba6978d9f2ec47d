#pragma once

#include <QImage>

namespace Lumora {

class TStream;

/// The first frame of the video file that is the whole stream, as an RGB32 image. Null when there is none or FFmpeg,
/// which is loaded on the first call, is not installed. Nothing but the stream is ever opened.
QImage DecodeFirstVideoFrame(TStream& file);

}  // namespace Lumora
