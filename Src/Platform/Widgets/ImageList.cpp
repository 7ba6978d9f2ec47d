#include "Platform/Widgets/ImageList.h"

#include <QPainter>
#include <QPixmap>

#include <span>

namespace Lumora {

namespace {

TBitmap32 Greyed(TBitmap32 image)
{
    for (TColor32& pixel : std::span(image.Bits(), std::size_t(image.Width()) * image.Height())) {
        const Byte grey = 128 + Intensity(pixel) * 3 / 8;
        pixel = Color32(grey, grey, grey, AlphaComponent(pixel));
    }
    return image;
}

}  // namespace

int TImageList::Add(const TBitmap32& image)
{
    TBitmap32 entry(m_width, m_height);
    entry.CopyFrom(0, 0, image.BoundsRect(), image);
    entry.DrawMode = dmBlend;
    m_images.push_back(entry);
    return Count() - 1;
}

TBitmap32 TImageList::Image(int index) const
{
    return index >= 0 && index < Count() ? m_images[index] : TBitmap32();
}

QIcon TImageList::Icon(int index) const
{
    const TBitmap32 image = Image(index);
    return image.Empty() ? QIcon() : QIcon(QPixmap::fromImage(image.Image()));
}

void TImageList::Draw(QPainter& painter, int x, int y, int index, bool enabled) const
{
    painter.drawImage(x, y, (enabled ? Image(index) : Greyed(Image(index))).Image());
}

}  // namespace Lumora
