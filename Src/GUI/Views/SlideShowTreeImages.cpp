/*
 * Draws the check mark and the check boxes that the object trees show, and keeps them in two
 * globals. NeedImages adds the mark to the shared small plug-in images and has LoadImageStrip cut
 * the boxes out of a strip. CheckImages doubles as the sign that both exist, so ShutDown, by
 * resetting it, lets a later NeedImages build them again.
 */
#include "GUI/Views/SlideShowTreeImages.h"

#include "Media/SlideShowImageLists.h"
#include "Platform/Graphics/Canvas.h"

namespace Lumora::SlideShowTree {

constinit int CheckMarkImageIndex = -1;
constinit std::unique_ptr<TImageList> CheckImages;

namespace {

constexpr int ImageSize = 16;
constexpr QRect Box(2, 2, 12, 12);
constexpr QPoint Tick[] = {{5, 8}, {7, 11}, {12, 5}};
constexpr int TickWidth = 2;

TBitmap32 CheckMark()
{
    // The inner block ends the painting before the bitmap is returned.
    TBitmap32 image(ImageSize, ImageSize);
    {
        TCanvas canvas(image);
        canvas.setRenderHint(QPainter::Antialiasing);
        // The rim sets it off from a selected row.
        canvas.setPen(QPen(Qt::white, 2 * TickWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        canvas.drawPolyline(Tick, std::size(Tick));
        canvas.setPen(QPen(QColor(0x2E, 0xA0, 0x43), TickWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        canvas.drawPolyline(Tick, std::size(Tick));
    }
    return image;
}

/// Without anti-aliasing, so that every pixel has one of the colours that follow the desktop's.
TBitmap32 CheckBoxStrip()
{
    // Fuchsia is the transparent colour here, since Box starts at 2 and leaves the top left pixel
    // untouched.
    TBitmap32 strip(2 * ImageSize, ImageSize, Color32(clFuchsia));
    {
        TCanvas canvas(strip);
        canvas.setPen(ToQColor(clGray));
        canvas.setBrush(Qt::white);
        canvas.drawRect(Box);
        // Moves the origin to the second square, so that the same coordinates draw the ticked box.
        canvas.translate(ImageSize, 0);
        canvas.drawRect(Box);
        canvas.setPen(QPen(Qt::black, TickWidth));
        canvas.drawPolyline(Tick, std::size(Tick));
    }
    return strip;
}

// Only exact matches are replaced, so a blended shade would keep its fixed colour.
TColor DesktopColor(TColor color)
{
    switch (color) {
    case clWhite: return clWindow;
    case clSilver: return clBtnFace;
    case clGray: return clBtnShadow;
    case clBlack: return clBtnText;
    default: return color;
    }
}

}  // namespace

void LoadImageStrip(TImageList& imageList, const TBitmap32& strip)
{
    const int size = strip.Height();
    imageList = TImageList(size, size);
    // The height is the side of a square: a strip of 32 by 16 gives images at 0 and 16, and a
    // remainder narrower than a square is ignored. Without the test for size, an empty strip would
    // loop forever, as left would not advance.
    for (int left = 0; size > 0 && left + size <= strip.Width(); left += size) {
        TBitmap32 image(size, size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (const TColor32 pixel = strip.Pixel(left + x, y); pixel != strip.Pixel(0, 0))
                    image.SetPixel(x, y, Color32(DesktopColor(WinColor(pixel))));
            }
        }
        imageList.Add(image);
    }
}

void NeedImages()
{
    if (CheckImages)
        return;
    CheckMarkImageIndex = SlideShowImageLists::SlideShowPluginImagesSmall().Add(CheckMark());
    CheckImages = std::make_unique<TImageList>();
    LoadImageStrip(*CheckImages, CheckBoxStrip());
}

void ShutDown()
{
    CheckImages.reset();
    CheckMarkImageIndex = -1;
}

}  // namespace Lumora::SlideShowTree
