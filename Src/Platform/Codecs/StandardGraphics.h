#pragma once

#include "Platform/Graphics/Bitmap.h"

// The common file formats, alpha kept. GIF and TGA cannot be written.
namespace Lumora {

/// Read by our own decoder at every size (see PNGCodec.h); written by Qt.
class TPNGGraphic : public TBitmap {
    LUMORA_CLASS(TPNGGraphic, TBitmap)
public:
    void LoadFromStream(TStream& stream) override;
    /// Shrinks while it reads when the needed size allows a factor of 2 or more; otherwise decodes in full.
    void LoadReducedFromStream(TStream& stream, const TNeededSize& neededSize) override;

protected:
    const char* FileFormat() const override { return "png"; }
};

/// Holds the first frame of an animation.
class TGIFGraphic : public TBitmap {
    LUMORA_CLASS(TGIFGraphic, TBitmap)
protected:
    const char* FileFormat() const override { return "gif"; }
};

/// Holds the first page.
class TTIFFGraphic : public TBitmap {
    LUMORA_CLASS(TTIFFGraphic, TBitmap)
public:
    void LoadFromStream(TStream& stream) override;
    /// Shrinks while it reads when the needed size allows a factor of 2 or more; otherwise decodes in full.
    void LoadReducedFromStream(TStream& stream, const TNeededSize& neededSize) override;

protected:
    const char* FileFormat() const override { return "tiff"; }
};

class TTargaGraphic : public TBitmap {
    LUMORA_CLASS(TTargaGraphic, TBitmap)
public:
    void LoadFromStream(TStream& stream) override;

protected:
    const char* FileFormat() const override { return "tga"; }
};

/// The largest picture of an icon file.
class TIcon : public TGraphic {
    LUMORA_CLASS(TIcon, TGraphic)
public:
    int Width() const override { return m_bitmap.Width(); }
    int Height() const override { return m_bitmap.Height(); }

    void Assign(const TGraphic& source) override { m_bitmap = source.ToBitmap(); }
    TBitmap ToBitmap() const override { return m_bitmap; }
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) const override;

private:
    TBitmap m_bitmap;
};

}  // namespace Lumora

namespace Lumora::StandardGraphics {

/// Registers these formats, BMP and TJPEGImage with TPicture.
void StartUp();
void ShutDown();

}  // namespace Lumora::StandardGraphics
