#pragma once

#include "Platform/Codecs/Picture.h"

namespace Lumora {

class TThumbnailInfo;

struct TPictureRequest {
    /// As an object stores it: a file name, or a reference into a picture container.
    QString FileName;
    /// The file of the document that the name is resolved against.
    QString DocumentName;
    /// Lets a JPEG file be decoded at about this size, and others at no less than a thumbnail of it is made from.
    std::optional<QSize> ThumbnailSize;
    /// Otherwise, lets it be decoded at no less than the size that this answers.
    TNeededSize NeededSize;
};

}  // namespace Lumora

namespace Lumora::PictureLoading {

/// For any thread, on as many at once as the caller likes. Throws when there is no such picture, or it cannot be read.
TPicture LoadPicture(const TPictureRequest& request);

/// The file of the document that a thumbnail request is for; empty when it names none.
QString DocumentName(const TThumbnailInfo& info);

}  // namespace Lumora::PictureLoading
