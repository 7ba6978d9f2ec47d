#pragma once

#include "Media/PicFormatPlugin.h"
#include "Platform/Runtime/Numbers.h"

namespace Lumora {

/// @name The defaults of the plug-in below, for the host to change
/// @{
extern Byte StdJPGCompression;
extern bool StdJPGProgressiveEncoding;
/// @}

/// Writes JPEG files with just two options, which the JPEG compression dialog edits.
class TPicFormatSaveSimpleJPGPlugin : public TPicFormatSavePlugin {
    LUMORA_CLASS(TPicFormatSaveSimpleJPGPlugin, TPicFormatSavePlugin)
public:
    bool Progressive = StdJPGProgressiveEncoding;
    /// 1 .. 100
    Byte Quality = StdJPGCompression;
    /// Whether the dialog previews every change; not stored.
    bool AutoPreview = false;

    /// The dialog shows its own test picture. Cancelling changes nothing.
    bool ShowOptionsDialog(QWidget* owner, const TGraphic* sample) override;
    bool SaveBitmapToStream(TStream& stream, TBitmap& bitmap) override;

    bool SaveOptions(TQBFStream& stream) const override;
    bool LoadOptions(TQBFStream& stream, int size) override;
    void SetDefaultOptions() override;

    QString Description() const override { return "JPEG (" + FileExtString() + ")"; }
    QStringList FileExt() const override { return {"jpg", "jpeg"}; }
    const TClass* GraphicClass() const override;
    bool HasOptions() const override { return true; }
};

}  // namespace Lumora
