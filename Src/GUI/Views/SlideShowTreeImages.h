#pragma once

#include "Platform/Widgets/ImageList.h"

#include <memory>

/// The images that all object trees share.
namespace Lumora::SlideShowTree {

/// In the list of small plug-in images; -1 until the first tree is created.
extern int CheckMarkImageIndex;
/// An empty and a ticked box; null until the first tree is created.
extern std::unique_ptr<TImageList> CheckImages;

/// Makes the two above, unless that has been done.
void NeedImages();

/// Replaces the list by the squares of the strip. White, silver, grey and black become the desktop's window, button
/// face, button shadow and button text colours; the colour of the top left pixel becomes transparent.
void LoadImageStrip(TImageList& imageList, const TBitmap32& strip);

void ShutDown();

}  // namespace Lumora::SlideShowTree
