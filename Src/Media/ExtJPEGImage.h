#pragma once

#include "Platform/Graphics/Bitmap.h"

namespace Lumora {

/// A bitmap that is loaded from a JPEG file, at a half, a quarter or an eighth of its size where that is enough.
/// Like any bitmap it saves itself as BMP.
class TExtJPEGImage : public TBitmap {
    LUMORA_CLASS(TExtJPEGImage, TBitmap)
public:
    void LoadFromStream(TStream& stream) override;
    void LoadReducedFromStream(TStream& stream, const TNeededSize& neededSize) override;

    /// Decodes at the scale whose number of pixels is nearest to width x height, which may give fewer; at full
    /// size when that product is 0.
    void LoadThumbnailFromStream(TStream& stream, int width, int height);
    void LoadThumbnailFromFile(const QString& fileName, int width, int height);

    /// Throws EInvalidGraphic when there is no such resource.
    void LoadFromResourceName(const QString& name);
    /// A resource's number is its name.
    void LoadFromResourceID(int id) { LoadFromResourceName(QString::number(id)); }
};

}  // namespace Lumora

namespace Lumora::ExtJPEGImage {

/// Whether the name has one of the extensions that the class is registered for.
bool IsJPEGFileName(const QString& fileName);

void StartUp();
void ShutDown();

}  // namespace Lumora::ExtJPEGImage
