#pragma once

#include "Platform/Graphics/Bitmap.h"

#include <QIcon>

#include <vector>

namespace Lumora {

/// Small pictures of one size, which controls name by their index. An index that does not exist, such as -1, stands
/// for no picture.
class TImageList {
public:
    explicit TImageList(int width = 16, int height = 16) : m_width(width), m_height(height) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Count() const { return int(m_images.size()); }

    /// Returns the new index. Alpha is kept; a picture of another size is cut or padded at its right and bottom.
    int Add(const TBitmap32& image);
    /// Pixels of the colour become transparent.
    int AddMasked(const TBitmap& image, TColor maskColor) { return Add(image.Masked(maskColor)); }
    void Clear() { m_images.clear(); }

    /// Set to dmBlend; empty when there is no such picture.
    TBitmap32 Image(int index) const;
    QIcon Icon(int index) const;
    /// A picture that is not enabled is drawn in pale greys.
    void Draw(QPainter& painter, int x, int y, int index, bool enabled = true) const;

private:
    int m_width;
    int m_height;
    std::vector<TBitmap32> m_images;
};

}  // namespace Lumora
