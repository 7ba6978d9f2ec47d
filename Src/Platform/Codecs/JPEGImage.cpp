/*
 * Keeps a picture either as JPEG bytes or as a bitmap: SetData fills the first and empties the
 * second, Assign from another kind of graphic does the reverse, and an empty m_data sends readers
 * to the bitmap.
 */
#include "Platform/Codecs/JPEGImage.h"

#include "Platform/Codecs/JPEGCodec.h"
#include "Platform/Runtime/Stream.h"

namespace Lumora {

void TJPEGImage::Assign(const TGraphic& source)
{
    if (const auto* jpeg = dynamic_cast<const TJPEGImage*>(&source)) {
        *this = *jpeg;
        return;
    }
    m_bitmap = source.ToBitmap();
    m_size = {m_bitmap.Width(), m_bitmap.Height()};
    m_data.clear();
}

TBitmap TJPEGImage::ToBitmap() const
{
    if (m_data.isEmpty())
        return m_bitmap;
    TMemoryStream file(m_data);
    return TBitmap(DecodeJPEG(file));
}

void TJPEGImage::Compress()
{
    if (!Empty())
        SetData(Encode());
}

QByteArray TJPEGImage::Data() const
{
    return m_data.isEmpty() && !Empty() ? Encode() : m_data;
}

void TJPEGImage::LoadFromStream(TStream& stream)
{
    SetData(stream.ReadToEnd());
}

void TJPEGImage::SaveToStream(TStream& stream) const
{
    stream.WriteBytes(Data());
}

void TJPEGImage::SetData(const QByteArray& file)
{
    TMemoryStream stream(file);
    // Read before any member changes, so a header that throws leaves the previous picture in
    // place. Pixel data is not decoded here; damage there shows only in ToBitmap.
    const TJPEGHeader header = ReadJPEGHeader(stream);
    m_data = file;
    m_bitmap = {};
    m_size = header.Size;
    ProgressiveEncoding = header.Progressive;
}

QByteArray TJPEGImage::Encode() const
{
    TMemoryStream file;
    EncodeJPEG(file, ToBitmap32().Image(), {.Quality = CompressionQuality, .Progressive = ProgressiveEncoding});
    return file.Data();
}

}  // namespace Lumora
