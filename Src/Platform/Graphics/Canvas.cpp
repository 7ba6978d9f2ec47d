/*
 * Opens a QPainter directly on pixels that already exist: a view over a bitmap's bits, or a QImage
 * itself. Construction ends in Begin, which puts a one-pixel image in place of a null one so that
 * the painter is still active.
 */
#include "Platform/Graphics/Canvas.h"

#include "Platform/Graphics/Bitmap.h"
#include "Platform/Graphics/Bitmap32.h"
#include "Platform/Graphics/PixelMemory.h"

namespace Lumora {

TCanvas::TCanvas(TBitmap32& bitmap)
    : m_view(reinterpret_cast<uchar*>(bitmap.Bits()), bitmap.Width(), bitmap.Height(), QImage::Format_ARGB32)
{
    Begin(m_view);
    setClipRect(ToQRect(bitmap.ClipRect()));
}

TCanvas::TCanvas(TBitmap& bitmap) : TCanvas(bitmap.PaintDevice()) {}

TCanvas::TCanvas(QImage& image)
{
    DetachImage(image);
    Begin(image);
}

TCanvas::~TCanvas()
{
    // The painter must end here, because m_view is destroyed before the QPainter base. A caller
    // may have ended it already.
    if (isActive())
        end();
}

void TCanvas::Begin(QImage& image)
{
    // Text can still be measured on an empty bitmap.
    if (image.isNull())
        m_view = QImage(1, 1, QImage::Format_ARGB32);
    begin(image.isNull() ? &m_view : &image);
}

void TCanvas::SetFont(const TFont& font)
{
    setFont(ToQFont(font));
    setPen(ToQColor(font.Color));
}

QSize TCanvas::TextExtent(const QString& text) const
{
    return {fontMetrics().horizontalAdvance(text), fontMetrics().height()};
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
    // Qt places text by its baseline, so with an ascent of 12 a top edge at 10 is drawn at 22.
    drawText(QPointF(x, qreal(y) + fontMetrics().ascent()), text);
}

}  // namespace Lumora
