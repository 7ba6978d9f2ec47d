/*
 * Holds one shared set of small and large image lists with their indexes, built on the first
 * request for any of them.
 */
#include "Media/SlideShowImageLists.h"

#include <memory>

namespace Lumora::SlideShowImageLists {

namespace {

struct TSharedLists {
    TImageList Small{16, 16};
    TImageList Large{100, 100};
    TImageIndexList SmallIndex;
    TImageIndexList LargeIndex;
};

constinit std::unique_ptr<TSharedLists> SharedLists;

TSharedLists& Lists()
{
    if (!SharedLists)
        SharedLists = std::make_unique<TSharedLists>();
    // The set lives on the heap until ShutDown, which leaves earlier references dangling; a later
    // call starts an empty set.
    return *SharedLists;
}

}  // namespace

TImageList& SlideShowPluginImagesSmall()
{
    return Lists().Small;
}

TImageIndexList& SlideShowPluginImagesSmallIndex()
{
    return Lists().SmallIndex;
}

TImageList& SlideShowPluginImages()
{
    return Lists().Large;
}

TImageIndexList& SlideShowPluginImagesIndex()
{
    return Lists().LargeIndex;
}

void ShutDown()
{
    SharedLists.reset();
}

}  // namespace Lumora::SlideShowImageLists
