/*
 * Encodes bitmaps as JPEG from a quality and a progressive flag, which come from shared defaults,
 * the dialog or a stored record.
 */
#include "Media/PicFormatSaveSimpleJPG.h"

#include "Chore/Core/QBFStream.h"
#include "Media/JPEGCompressionDlg.h"
#include "Platform/Codecs/JPEGCodec.h"

namespace Lumora {

// Initialized at compile time, so plug-ins built during static initialization already find these
// values.
constinit Byte StdJPGCompression = 80;
constinit bool StdJPGProgressiveEncoding = false;

bool TPicFormatSaveSimpleJPGPlugin::ShowOptionsDialog(QWidget* owner, const TGraphic*)
{
    TJPEGCompressionDlg dialog(owner);
    // The dialog works on copies, which are taken back only after OK.
    dialog.Compression = {Progressive, Quality};
    dialog.AutoPreview = AutoPreview;
    if (!dialog.Execute())
        return false;
    Progressive = dialog.Compression.Progressive;
    Quality = dialog.Compression.Quality;
    AutoPreview = dialog.AutoPreview;
    return true;
}

bool TPicFormatSaveSimpleJPGPlugin::SaveBitmapToStream(TStream& stream, TBitmap& bitmap)
{
    return Succeeds([&] { EncodeJPEG(stream, bitmap.Image(), {.Quality = Quality, .Progressive = Progressive}); });
}

bool TPicFormatSaveSimpleJPGPlugin::SaveOptions(TQBFStream& stream) const
{
    // The record follows whatever the base answers.
    Inherited::SaveOptions(stream);
    return Succeeds([&] {
        stream.WriteBool(Progressive);
        stream.WriteByte(Quality);
    });
}

bool TPicFormatSaveSimpleJPGPlugin::LoadOptions(TQBFStream& stream, int size)
{
    // The result is ignored, as in SaveOptions, so that both sides agree on whether the two values
    // follow.
    Inherited::LoadOptions(stream, size);
    return Succeeds([&] {
        Progressive = stream.ReadBool();
        Quality = stream.ReadByte();
    });
}

void TPicFormatSaveSimpleJPGPlugin::SetDefaultOptions()
{
    // Reads the shared defaults at the time of the call; a host that changes them later does not
    // alter existing plug-ins.
    Progressive = StdJPGProgressiveEncoding;
    Quality = StdJPGCompression;
}

const TClass* TPicFormatSaveSimpleJPGPlugin::GraphicClass() const
{
    return TJPEGImage::Class();
}

}  // namespace Lumora
