#pragma once

#include "Media/ImageListTools.h"

/// The pictures of object and plug-in classes that all views share. Pictures are only ever appended, so an index
/// holds until shutdown. For the main thread.
namespace Lumora::SlideShowImageLists {

/// 16 x 16
TImageList& SlideShowPluginImagesSmall();
TImageIndexList& SlideShowPluginImagesSmallIndex();
/// 100 x 100
TImageList& SlideShowPluginImages();
TImageIndexList& SlideShowPluginImagesIndex();

void ShutDown();

}  // namespace Lumora::SlideShowImageLists
