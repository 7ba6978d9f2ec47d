#include "Objects/Base/PictureLoading.h"

#include "Chore/Core/ErrorConsts.h"
#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Document/FileDecrypter.h"
#include "Chore/Document/SlideShowThumbnail.h"
#include "Media/Thumbnail.h"
#include "Platform/Runtime/Files.h"

namespace Lumora::PictureLoading {

namespace {

// Loads share nothing that needs a lock here: the search for a stored name keeps its state per call, the table of
// picture formats guards itself, every decoder and container reader is an instance of its own, and the parts that
// keep shared state (the metadata parser, video frames) lock it themselves. So pictures decode side by side.

QString Resolve(const QString& name, const TPictureRequest& request)
{
    QString resolved = SlideShowGlobals::RelFileName(name, request.DocumentName);
    if (resolved.isEmpty())
        throw EInvalidGraphic(Format(ErrorConsts::_errsFileNotFound, name));
    return resolved;
}

std::unique_ptr<TGraphic> LoadFromContainer(const QString& container, Int64 offset, const TNeededSize& neededSize)
{
    TFileDecrypter decrypter(container);
    QString name;
    const auto stream = decrypter.GetFileStream(offset, name);
    if (!stream)
        throw EInvalidGraphic(Format(ErrorConsts::_errsCannotReadFromFile, container));
    const TClass* graphicClass = TPicture::GraphicFromExtension(ExtractFileExt(name).mid(1));
    if (!graphicClass)
        throw EInvalidGraphic("Falsches Dateiformat: " + name);
    auto graphic = graphicClass->Create<TGraphic>();
    if (neededSize)
        graphic->LoadReducedFromStream(*stream, neededSize);
    else
        graphic->LoadFromStream(*stream);
    return graphic;
}

}  // namespace

TPicture LoadPicture(const TPictureRequest& request)
{
    TPicture picture;
    QString container;
    if (Int64 offset = 0; GetInfoFromEncryptedFilename(request.FileName, container, offset)) {
        picture.Assign(LoadFromContainer(Resolve(container, request), offset, request.NeededSize).get());
        return picture;
    }

    const QString name = Resolve(request.FileName, request);
    const auto& size = request.ThumbnailSize;
    std::optional<TBitmap> reduced;
    if (!size)
        picture.LoadFromFile(name, request.NeededSize);
    else if (!Thumbnail::FastPictureThumbnail(name, reduced, size->width(), size->height()))
        picture.LoadFromFile(name, Thumbnail::NeededSize(size->width(), size->height()));
    else if (reduced)
        picture.Assign(&*reduced);
    else
        throw EInvalidGraphic(Format(ErrorConsts::_errsCannotLoadFile, name));
    return picture;
}

QString DocumentName(const TThumbnailInfo& info)
{
    const auto* request = dynamic_cast<const TSlideShowThumbnailInfo*>(&info);
    return request ? request->SlideShowFilename : QString();
}

}  // namespace Lumora::PictureLoading
