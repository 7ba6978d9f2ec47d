/*
 * Paints the tree's small marks in memory and keeps them in one shared list that exists from
 * StartUp until ShutDown. VirtualTreeDataImageList asserts outside that span. Pictures from
 * resources can be added to any list the caller passes in.
 */
#include "GUI/TreeData/VirtualTreeDataImages.h"

#include "Platform/Graphics/Canvas.h"

#include <memory>

namespace Lumora::VirtualTreeData {

namespace {

constexpr int ImageSize = 16;
// The half-pixel offsets centre a one-pixel outline on whole pixels.
constexpr QRectF Badge(2.5, 2.5, 12, 12);

constinit std::unique_ptr<TImageList> Images;

TBitmap32 DrawImage(const std::function<void(QPainter&)>& draw)
{
    TBitmap32 image(ImageSize, ImageSize);
    {
        // The inner scope ends the canvas before the finished image is handed out.
        TCanvas canvas(image);
        canvas.setRenderHint(QPainter::Antialiasing);
        draw(canvas);
    }
    return image;
}

/// A minus in a box, or a plus.
TBitmap32 TreeButton(bool opened)
{
    return DrawImage([opened](QPainter& painter) {
        painter.setPen(QColor(0x60, 0x68, 0x70));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(Badge, 2, 2);
        painter.setPen(QColor(0x20, 0x24, 0x28));
        // When opened, the second arm has no length and falls on the first, which leaves a minus.
        for (const QPointF arm : {QPointF(3, 0), opened ? QPointF() : QPointF(0, 3)})
            painter.drawLine(Badge.center() - arm, Badge.center() + arm);
    });
}

/// A red ring with a stroke through it.
TBitmap32 DisabledMark()
{
    return DrawImage([](QPainter& painter) {
        painter.setPen(QPen(QColor(0xD0, 0x20, 0x20), 2));
        painter.setBrush(Qt::white);
        painter.drawEllipse(Badge.center(), 5.5, 5.5);
        painter.drawLine(Badge.center() - QPointF(3, 3), Badge.center() + QPointF(3, 3));
    });
}

}  // namespace

TImageList& VirtualTreeDataImageList()
{
    Assert(Images != nullptr, "The library has not been started.");
    return *Images;
}

int AddImageFromResource(const QString& name, TColor transparentColor, TImageList& imageList)
{
    const auto bitmap = TBitmap::FromResource(name);
    if (!bitmap)
        return -1;
    // The value -1 is a request, not a colour, so it is replaced by the bitmap's own transparent
    // colour.
    return imageList.AddMasked(*bitmap,
                               transparentColor == clBottomLeftPixel ? bitmap->TransparentColor() : transparentColor);
}

void StartUp()
{
    Images = std::make_unique<TImageList>(ImageSize, ImageSize);
    // The order has to match the index constants in the header: closed 0, opened 1, disabled 2.
    for (const TBitmap32& image : {TreeButton(false), TreeButton(true), DisabledMark()})
        Images->Add(image);
}

void ShutDown()
{
    Images.reset();
}

}  // namespace Lumora::VirtualTreeData
