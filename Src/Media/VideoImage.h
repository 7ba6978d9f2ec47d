#pragma once

#include "Platform/Graphics/Bitmap.h"

namespace Lumora {

/// A bitmap that is loaded from the first frame of a video file. From a stream it reads BMP like any bitmap.
class TVideoImage : public TBitmap {
    LUMORA_CLASS(TVideoImage, TBitmap)
public:
    /// One video is open at a time; other threads wait. Throws EInvalidGraphic without a text when there is no frame,
    /// and EImageTooLarge when decoding it would hold too much. A needed size smaller than the frame scales it down in
    /// proportion; FullSize() stays the frame's size in the file.
    void LoadFromFile(const QString& fileName, const TNeededSize& neededSize = {}) override;
};

}  // namespace Lumora

namespace Lumora::VideoImage {

void StartUp();
void ShutDown();

}  // namespace Lumora::VideoImage
