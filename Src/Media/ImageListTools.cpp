/*
 * Puts bitmaps into an image list, fitted to its cell size if wanted, and looks up image indexes
 * by class. Pictures with transparent pixels go in with their alpha channel, the others with a
 * mask colour.
 */
#include "Media/ImageListTools.h"

#include "MiscUnits/RectTools.h"

#include <algorithm>

namespace Lumora {

namespace {

bool IsOpaque(const TBitmap32& image)
{
    // The scan line after the last row serves as the end of the pixels. A single pixel with an
    // alpha below 255 makes the picture count as transparent.
    return std::all_of(image.ConstBits(), image.ConstScanLine(image.Height()),
                       [](TColor32 pixel) { return AlphaComponent(pixel) == 255; });
}

TBitmap32 Fitted(const TBitmap32& image, const TRect& cell, TColor32 padding)
{
    const TRect cover = RectTools::ProportionalScaleMax(cell, image.BoundsRect(), false);
    TBitmap32 padded(cover.Width(), cover.Height(), padding);
    // Drawn from a copy because the draw mode has to be set. Blending lets the padding show
    // through transparent pixels. In a cover of 32x32, an image of 32x20 lands at (0, 6).
    TBitmap32 front = image;
    front.DrawMode = dmBlend;
    padded.Draw((cover.Width() - image.Width()) / 2, (cover.Height() - image.Height()) / 2, front);
    return padded.Scaled(cell.Width(), cell.Height(), sfMitchell);
}

}  // namespace

int TImageIndexList::GetIndex(const TClass* pluginClass) const
{
    const auto found = m_indexes.find(pluginClass);
    return found == m_indexes.end() ? -1 : found->second;
}

int ImageListTools::AddBitmapToImageList(const TBitmap* bitmap, TImageList& imageList, bool fit,
                                         TColor transparentColor)
{
    if (!bitmap)
        return -1;
    const TRect cell{0, 0, imageList.Width(), imageList.Height()};
    const bool resize = fit && bitmap->BoundsRect() != cell;
    // The padding 0 is fully transparent, so the added border stays invisible. The mask colour
    // plays no part here.
    if (const TBitmap32 pixels = bitmap->ToBitmap32(); !IsOpaque(pixels))
        return imageList.Add(resize ? Fitted(pixels, cell, 0) : pixels);

    const TColor color = ColorToRGB(transparentColor);
    if (!resize)
        return imageList.AddMasked(*bitmap, bitmap->Transparent ? bitmap->TransparentColor() : color);
    // The bitmap's own transparent colour is made see-through first, so that Fitted fills those
    // places and the border with the one colour that is then masked.
    const TBitmap32 visible = bitmap->Masked(bitmap->Transparent ? bitmap->TransparentColor() : clNone);
    return imageList.AddMasked(TBitmap(Fitted(visible, cell, Color32(color))), color);
}

}  // namespace Lumora
