#pragma once

#include <QImage>

namespace Lumora {

class TStream;

/// Decodes a TGA file in true colour, grey or with a palette, packed or not. Qt's reader knows only unpacked true
/// colour with a footer, which few programs write. Throws EInvalidGraphic or EImageTooLarge.
QImage DecodeTarga(TStream& stream);

}  // namespace Lumora
