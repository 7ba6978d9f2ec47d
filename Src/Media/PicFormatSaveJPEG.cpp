/*
 * Encodes bitmaps as JPEG, with the plug-in itself serving as the encoder's option record.
 * Metadata goes in afterwards, from a copy encoded in memory. The options travel as a bare
 * sequence of values, so SaveOptions and LoadOptions must keep the same order.
 */
#include "Media/PicFormatSaveJPEG.h"

#include "Chore/Core/QBFStream.h"
#include "Media/Exif.h"
#include "Media/ExtJPEGImage.h"

namespace Lumora {

bool TPicFormatSaveJPEGPlugin::SaveBitmapToStream(TStream& stream, TBitmap& bitmap)
{
    return Succeeds([&] {
        const QImage pixels = bitmap.Image();  // the encoder reads 32 bits without converting them
        // The QImage taken above keeps the old pixels, so this change of depth does not reach the
        // encoder.
        bitmap.SetPixelFormat(pf24bit);
        EncodeJPEG(stream, pixels, *this, [this] { Progress(); });
    });
}

bool TPicFormatSaveJPEGPlugin::SaveEXIFGraphicToStream(TStream& stream, TGraphic& graphic, const TExif* exif)
{
    if (!exif || !exif->HasMetaData())
        return SaveGraphicToStream(stream, graphic);
    // Encoding goes to memory first, so a failure there leaves the target stream untouched.
    TMemoryStream encoded;
    return SaveGraphicToStream(encoded, graphic)
           && exif->WriteEXIFToJPEGStream(encoded, stream, graphic.Width(), graphic.Height());
}

bool TPicFormatSaveJPEGPlugin::SaveOptions(TQBFStream& stream) const
{
    return Inherited::SaveOptions(stream) && Succeeds([&] {
               stream.WriteEnum(ColorSpace);
               stream.WriteInteger(Quality);
               stream.WriteEnum(DCTMethod);
               stream.WriteBool(OptimalHuffman);
               stream.WriteInteger(Smooth);
               stream.WriteBool(Progressive);
               stream.WriteEnum(Scale);
           });
}

bool TPicFormatSaveJPEGPlugin::LoadOptions(TQBFStream& stream, int size)
{
    return Inherited::LoadOptions(stream, size) && Succeeds([&] {
               // Each value takes effect as it is read; a failure halfway keeps those before it.
               ColorSpace = stream.ReadEnum(ioJPEG_YCbCrK, ColorSpace);
               Quality = stream.ReadInteger();
               DCTMethod = stream.ReadEnum(ioJPEG_FLOAT, DCTMethod);
               OptimalHuffman = stream.ReadBool();
               Smooth = stream.ReadInteger();
               Progressive = stream.ReadBool();
               Scale = stream.ReadEnum(ioJPEG_EIGHTH, Scale);
           });
}

void TPicFormatSaveJPEGPlugin::SetDefaultOptions()
{
    // Replaces the whole record, so options not named here return to the defaults of TJPEGOptions.
    // Scale lies outside that record and is set separately.
    TJPEGOptions::operator=({.Quality = 50, .DCTMethod = ioJPEG_FLOAT, .OptimalHuffman = true});
    Scale = ioJPEG_FULLSIZE;
}

const TClass* TPicFormatSaveJPEGPlugin::GraphicClass() const
{
    return TExtJPEGImage::Class();
}

}  // namespace Lumora
