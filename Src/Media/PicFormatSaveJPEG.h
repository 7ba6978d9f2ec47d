#pragma once

#include "Media/PicFormatPlugin.h"
#include "Platform/Codecs/JPEGCodec.h"

namespace Lumora {

/// Writes JPEG files with every option of the encoder, and with metadata. It encodes the thumbnails.
class TPicFormatSaveJPEGPlugin : public TEXIFPicFormatSavePlugin, public TJPEGOptions {
    LUMORA_CLASS(TPicFormatSaveJPEGPlugin, TEXIFPicFormatSavePlugin)
public:
    /// Stored, but of no effect on writing.
    TIOJPEGScale Scale = ioJPEG_FULLSIZE;

    TPicFormatSaveJPEGPlugin() { TPicFormatSaveJPEGPlugin::SetDefaultOptions(); }

    /// Leaves the bitmap at 24 bits.
    bool SaveBitmapToStream(TStream& stream, TBitmap& bitmap) override;
    bool SaveEXIFGraphicToStream(TStream& stream, TGraphic& graphic, const TExif* exif) override;

    bool SaveOptions(TQBFStream& stream) const override;
    bool LoadOptions(TQBFStream& stream, int size) override;
    void SetDefaultOptions() override;

    QString Description() const override { return "JPEG (" + FileExtString() + ")"; }
    QStringList FileExt() const override { return {"jpg", "jpeg"}; }
    const TClass* GraphicClass() const override;
    bool HasOptions() const override { return true; }
    QString OptionsFrameClassName() const override { return "TJPEGOptionsFrame"; }
};

}  // namespace Lumora
