#pragma once

#include "Platform/Widgets/ImageList.h"

/// The small images that tree-data controls draw onto their nodes.
namespace Lumora::VirtualTreeData {

/// @name What the image list holds from start-up on
/// @{
inline constexpr int TreeButtonClosedIndex = 0;
inline constexpr int TreeButtonOpenedIndex = 1;
inline constexpr int CatalogDisabledIndex = 2;
/// @}

/// As a transparent colour: that of the bottom left pixel.
inline constexpr TColor clBottomLeftPixel = -1;

/// 16 x 16
TImageList& VirtualTreeDataImageList();

/// Adds the picture resource with that colour made transparent, and returns its index; -1 when there is no such
/// resource.
int AddImageFromResource(const QString& name, TColor transparentColor, TImageList& imageList);

void StartUp();
void ShutDown();

}  // namespace Lumora::VirtualTreeData
