#pragma once

#include "Platform/Runtime/Exception.h"
#include "Platform/Runtime/Numbers.h"

#include <QImage>

namespace Lumora {

/// Sizes come from files, so there is a limit to what is allocated for one picture.
inline constexpr Int64 MaxImagePixels = Int64(1) << 28;

class EImageTooLarge : public Exception {
public:
    EImageTooLarge(int width, int height);
};

/// An image whose pixels are not yet set; null when a side is below 1. Large ones ask for huge pages, which makes
/// filling them several times faster. Throws EImageTooLarge.
QImage AllocateImage(int width, int height, QImage::Format format);

/// Gives the image pixels of its own, allocated as above, when it shares them.
void DetachImage(QImage& image);

}  // namespace Lumora
