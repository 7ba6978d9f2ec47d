/*
 * Gives each box of a grid its start time from the brightness of a grey mask. Init has the grid
 * built, loads the JPEG named like the class and samples one pixel per box, whose blue component
 * is scaled to the time span.
 */
#include "Objects/Transitions/MaskTransitions.h"

#include "Platform/Runtime/Resources.h"

namespace Lumora {

TJPEGImage ResourceLoading::LoadJPEGFromResource(const QString& name)
{
    const QByteArray file = LoadResource(name);
    if (file.isEmpty())
        throw EInvalidGraphic(Format("Ressource %s nicht gefunden", name));
    return TJPEGImage(file);
}

TBitmap32 TBoxPictureTransitionPlugin::GetBitmap() const
{
    return ResourceLoading::LoadJPEGFromResource(ClassName()).ToBitmap32();
}

bool TBoxPictureTransitionPlugin::Init(const TRect& destRect, TBitmap32& bitmap)
{
    // The grid is made first: a mask that cannot be loaded leaves it until DeInit.
    TTransitionPlugin::Init(destRect, bitmap);
    MakeBoxData(0, 0);
    const TBitmap32 mask = GetBitmap();
    const double timePerLevel = Span() / 255.0;
    FillBoxData([&](int row, int col) {
        // With 10 columns and a mask 200 wide, column 0 reads x = 19 and column 9 reads x = 199,
        // the last pixel.
        const int x = Round(Extended(col + 1) / Cols * mask.Width()) - 1;
        const int y = Round(Extended(row + 1) / Rows * mask.Height()) - 1;
        return Round(Extended(BlueComponent(mask.Pixel(x, y))) * timePerLevel);
    });
    return true;
}

}  // namespace Lumora
