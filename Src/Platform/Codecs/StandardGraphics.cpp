/*
 * Connects the decoders of single formats to the graphic classes, and enters those classes in
 * TPicture's registry, through which files find them by extension.
 */
#include "Platform/Codecs/StandardGraphics.h"

#include "Platform/Codecs/JPEGImage.h"
#include "Platform/Codecs/PNGCodec.h"
#include "Platform/Codecs/Picture.h"
#include "Platform/Codecs/Targa.h"
#include "Platform/Graphics/ImageFile.h"
#include "Platform/Runtime/Stream.h"

namespace Lumora {

void TPNGGraphic::LoadReducedFromStream(TStream& stream, const TNeededSize& neededSize)
{
    QSize fullSize;
    // The reduced image comes back without its full size, so the size is noted when the decoder
    // asks what is needed.
    const TNeededSize toldFullSize = [&](QSize size) {
        fullSize = size;
        return neededSize(size);
    };
    // neededSize itself is tested, as the wrapper around it would call it even when empty.
    if (std::optional<QImage> reduced = neededSize ? DecodeReducedPNG(stream, toldFullSize) : std::nullopt)
        SetReducedImage(*std::move(reduced), fullSize);
    else
        LoadFromStream(stream);
}

void TTargaGraphic::LoadFromStream(TStream& stream)
{
    SetImage(DecodeTarga(stream));
}

void TIcon::LoadFromStream(TStream& stream)
{
    // Takes the rest of the stream, so nothing after the icon is left to read.
    m_bitmap.SetImage(DecodeImage(stream.ReadToEnd(), "ico"));
}

void TIcon::SaveToStream(TStream& stream) const
{
    stream.WriteBytes(EncodeImage(ToBitmap32().Image(), "ico"));
}

void StandardGraphics::StartUp()
{
    // The newest entry comes first, so a dialog filter lists these from "jpg" back to "bmp".
    TPicture::RegisterFileFormat("bmp", "Bitmaps", TBitmap::Class());
    TPicture::RegisterFileFormat("ico", "Symbole", TIcon::Class());
    TPicture::RegisterFileFormat("png", "PNG-Bilder", TPNGGraphic::Class());
    TPicture::RegisterFileFormat("gif", "GIF-Bilder", TGIFGraphic::Class());
    TPicture::RegisterFileFormat("tif", "TIFF-Bilder", TTIFFGraphic::Class());
    TPicture::RegisterFileFormat("tiff", "TIFF-Bilder", TTIFFGraphic::Class());
    TPicture::RegisterFileFormat("tga", "TGA-Bilder", TTargaGraphic::Class());
    TPicture::RegisterFileFormat("jpg", "JPEG-Bilder", TJPEGImage::Class());
}

void StandardGraphics::ShutDown()
{
    // Also removes formats registered elsewhere, if their class derives from TGraphic.
    TPicture::UnregisterGraphicClass(TGraphic::Class());
}

}  // namespace Lumora
