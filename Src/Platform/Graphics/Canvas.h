#pragma once

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Geometry.h"

#include <QPainter>

namespace Lumora {

class TBitmap;
class TBitmap32;

/// A QPainter on a bitmap's pixels, for text and whatever else Qt draws. The bitmap is not copied or resized while
/// the canvas lives. On an empty bitmap it draws nothing.
class TCanvas : public QPainter {
public:
    /// Keeps to the bitmap's clip rectangle.
    explicit TCanvas(TBitmap32& bitmap);
    explicit TCanvas(TBitmap& bitmap);
    explicit TCanvas(QImage& image);
    ~TCanvas();

    /// The font with its colour.
    void SetFont(const TFont& font);
    QSize TextExtent(const QString& text) const;
    /// One line of text whose top left corner is (x, y).
    void TextOut(int x, int y, const QString& text);

private:
    void Begin(QImage& image);

    QImage m_view;
};

}  // namespace Lumora
