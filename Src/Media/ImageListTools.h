#pragma once

#include "Platform/Widgets/ImageList.h"

#include <unordered_map>

namespace Lumora {

/// Remembers which picture of an image list belongs to which class.
class TImageIndexList {
public:
    /// A class keeps the first index that it was given.
    void Add(const TClass* pluginClass, int imageIndex) { m_indexes.try_emplace(pluginClass, imageIndex); }
    /// -1 unless exactly this class has been added.
    int GetIndex(const TClass* pluginClass) const;
    void Clear() { m_indexes.clear(); }

private:
    std::unordered_map<const TClass*, int> m_indexes;
};

}  // namespace Lumora

namespace Lumora::ImageListTools {

/// Returns the new index, -1 for no bitmap. With fit, a bitmap of another size is centred and scaled to the list's.
/// The colour is masked, unless the bitmap has a transparent colour or transparent pixels of its own.
int AddBitmapToImageList(const TBitmap* bitmap, TImageList& imageList, bool fit, TColor transparentColor);

}  // namespace Lumora::ImageListTools
