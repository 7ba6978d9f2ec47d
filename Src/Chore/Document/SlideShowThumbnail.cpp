/*
 * Fills a thumbnail request with copies of the document's file name and thumbnail settings, or
 * with defaults when the object has no document.
 */
#include "Chore/Document/SlideShowThumbnail.h"

#include "Chore/Document/SlideShow.h"

namespace Lumora {

bool TSlideShowThumbnailInfo::Init(const TSlideShowObject& object)
{
    const TSlideShow* show = object.FindOwnerSlideShow();
    SlideShowFilename = show ? show->FileName() : QString();
    ThumbnailProperties = std::make_unique<TThumbnailProperties>();
    if (show)
        ThumbnailProperties->Assign(show->ThumbnailProperties);
    return show != nullptr;
}

}  // namespace Lumora
