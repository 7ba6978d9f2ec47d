#pragma once

#include "Platform/Graphics/Bitmap32.h"

namespace Lumora {

/// The pixels of a frame that something is about to cover, kept so that it can be erased again.
class TSavedBackground {
public:
    /// Where the pixels came from; empty when there are none.
    TRect Area() const { return m_area; }

    /// Keeps what lies in the rectangle and within the frame.
    void Save(const TBitmap32& frame, const TRect& rect);
    void Restore(TBitmap32& frame) const;
    /// Keeps only the part that lies in the rectangle.
    void Crop(const TRect& rect);
    void Free() { *this = {}; }

private:
    TBitmap32 m_pixels;  // may be larger than the area, so that an area that varies allocates rarely
    TRect m_area;
};

}  // namespace Lumora
