#pragma once

#include "Media/Thumbnail.h"

namespace Lumora {

class TSlideShowObject;

/// The thumbnail request for an object of a document. It holds copies, so another thread may work with it.
class TSlideShowThumbnailInfo : public TThumbnailInfo {
    LUMORA_CLASS(TSlideShowThumbnailInfo, TThumbnailInfo)
public:
    /// What the object's relative file names are resolved against.
    QString SlideShowFilename;

    /// Takes the file name and the settings of the object's document. Without one it takes the defaults and says false.
    virtual bool Init(const TSlideShowObject& object);
};

}  // namespace Lumora
