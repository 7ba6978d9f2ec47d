/*
 * Stores the texts that describe a show and a small JPEG picture of it, and makes that picture
 * from an image file. The picture is kept as encoded bytes and decoded only when GetThumbnail asks
 * for it. Saving and loading extend the inherited record and must agree on the order of the
 * fields.
 */
#include "Chore/Document/SlideShowInfoProperties.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Media/PicFormatSaveJPEG.h"
#include "Platform/Codecs/JPEGImage.h"
#include "Platform/Codecs/Picture.h"
#include "Platform/Runtime/Text.h"

namespace Lumora {

namespace {

constexpr TRect ThumbnailArea{0, 0, 200, 150};
constexpr int ThumbnailQuality = 100;

}  // namespace

std::unique_ptr<TJPEGImage> TSlideShowInfoProperties::GetThumbnail() const
{
    if (Thumbnail.isEmpty())
        return nullptr;
    TMemoryStream stream(Thumbnail);
    auto picture = std::make_unique<TJPEGImage>();
    picture->LoadFromStream(stream);
    return picture;
}

// The file is loaded, scaled and encoded into local objects, and the member is assigned only at
// the end, so an exception or a failed encoding leaves the old picture in place.
bool TSlideShowInfoProperties::SetThumbnail(const QString& fileName)
{
    if (fileName.isEmpty()) {
        Thumbnail.clear();
        return true;
    }
    return Succeeds([&] {
        TPicture picture;
        picture.LoadFromFile(fileName);
        const TBitmap32 source = picture.Graphic()->ToBitmap32();
        const TRect fitted = RectTools::ProportionalScale(source.BoundsRect(), ThumbnailArea, false);
        // A side may shrink to nothing: 4000 by 4 pixels fitted to a width of 200 has a height of
        // 0.2, which whole numbers may hold as 0. At least one pixel is kept.
        TBitmap bitmap(source.Scaled(std::max(fitted.Width(), 1), std::max(fitted.Height(), 1), sfLanczos));

        TPicFormatSaveJPEGPlugin encoder;
        encoder.Quality = ThumbnailQuality;
        TMemoryStream jpeg;
        if (!encoder.SaveBitmapToStream(jpeg, bitmap))
            return false;
        Thumbnail = jpeg.Data();
        return true;
    });
}

QString TSlideShowInfoProperties::PropertyEditorClassName() const
{
    // Adds its own frame to the inherited ones, one name to a line.
    return Inherited::PropertyEditorClassName() + CRLF + "TSlideShowPropertiesSlideShowInfoFrame";
}

bool TSlideShowInfoProperties::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    if (!Inherited::SaveToQBFStream(stream))
        return false;
    return Succeeds([&] {
        // This order is not that of the declarations; it must match the loop in LoadFromQBFStream,
        // as the texts carry no names.
        for (const QString& text : {Author, Title, Description, Copyright})
            stream.WriteString(text);
        stream.WriteSubChunk([&] { stream.Stream().WriteBytes(Thumbnail); });
    });
}

bool TSlideShowInfoProperties::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    if (!Inherited::LoadFromQBFStream(stream))
        return false;
    // Fields are assigned as they are read, so an error midway leaves the earlier ones new and the
    // later ones old.
    return Succeeds([&] {
        for (QString* text : {&Author, &Title, &Description, &Copyright})
            *text = stream.ReadString();
        const int size = stream.BeginReadSubChunk();
        Thumbnail = stream.Stream().ReadBytes(size);
        stream.SkipSubChunk();
    });
}

}  // namespace Lumora
