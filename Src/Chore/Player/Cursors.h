#pragma once

#include <vector>

namespace Lumora {

class TSlideShowObject;

/// A look-ahead cursor. One follows the show's main line, and one more each child of a parallel group.
struct TNextSlideShowObjectItem {
    /// The next object of its chain that has not been taken into preparation.
    TSlideShowObject* SlideShowObject = nullptr;

    /// Releases whatever the object has prepared.
    void DeInit() const;
};

class TPlayerSlideShowObjectItemList : public std::vector<TNextSlideShowObjectItem> {
public:
    const TNextSlideShowObjectItem& GetItem(int index) const;
    void Clear(bool deInit);
};

}  // namespace Lumora
