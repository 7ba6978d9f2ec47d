#include "Chore/Document/SlideShowInfoProperties.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Platform/Codecs/JPEGImage.h"
#include "Platform/Runtime/Text.h"

namespace Lumora {

std::unique_ptr<TJPEGImage> TSlideShowInfoProperties::GetThumbnail() const
{
    if (Thumbnail.isEmpty())
        return nullptr;
    TMemoryStream stream(Thumbnail);
    auto picture = std::make_unique<TJPEGImage>();
    picture->LoadFromStream(stream);
    return picture;
}

QString TSlideShowInfoProperties::PropertyEditorClassName() const
{
    return Inherited::PropertyEditorClassName() + CRLF + "TSlideShowPropertiesSlideShowInfoFrame";
}

bool TSlideShowInfoProperties::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    return Succeeds([&] {
        for (const QString& text : {Author, Title, Description, Copyright})
            stream.WriteString(text);
        stream.WriteSubChunk([&] { stream.Stream().WriteBytes(Thumbnail); });
    });
}

bool TSlideShowInfoProperties::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    return Succeeds([&] {
        for (QString* text : {&Author, &Title, &Description, &Copyright})
            *text = stream.ReadString();
        const int size = stream.BeginReadSubChunk();
        Thumbnail = stream.Stream().ReadBytes(size);
        stream.SkipSubChunk();
    });
}

}  // namespace Lumora
