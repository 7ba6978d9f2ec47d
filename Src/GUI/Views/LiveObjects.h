#pragma once

#include "Chore/Document/SlideShow.h"

namespace Lumora {

/// Whether the object (which may be null) is part of the document's tree. A copy, or an object that was taken out,
/// still knows the document but is not.
inline bool IsInSlideShow(const TSlideShowObject* object, const TSlideShow& slideShow)
{
    return object && slideShow.Objects.FindSlideShowObject(object->Path()) == object;
}

}  // namespace Lumora
