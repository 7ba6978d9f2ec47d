/*
 * Creates tool bars and paints their icons in code. Icon sets up the pixmap, the pen and the
 * scale, then Draw chooses the shapes for the glyph. The drawing functions depend on that setup:
 * they work in units of a 16 by 16 square and outline with the current pen.
 */
#include "GUI/Views/ViewToolBar.h"

#include <QPainter>
#include <QToolBar>

namespace Lumora::ViewToolBar {

namespace {

constexpr int IconSize = 16;
/// Sharp on dense screens too.
constexpr int PixelRatio = 2;
constexpr QColor Outline(0x50, 0x58, 0x60);
constexpr QColor Accent(0x2F, 0x7F, 0xD0);
constexpr QColor Folder(0xF2, 0xC1, 0x4E);

void DrawPage(QPainter& painter, const QColor& paper, const QColor& ink)
{
    painter.setBrush(paper);
    painter.drawRect(QRectF(1.5, 1.5, 13, 13));
    for (const int y : {4, 7, 10})
        painter.fillRect(QRectF(4, y + 0.5, 8, 1.5), ink);
}

void Draw(QPainter& painter, TGlyph glyph)
{
    switch (glyph) {
    case TGlyph::AllLines: DrawPage(painter, Qt::white, Accent); break;
    case TGlyph::SelectAll: DrawPage(painter, Accent, Qt::white); break;
    case TGlyph::Open:
        painter.setBrush(Folder);
        painter.drawPolygon(QPolygonF({{1.5, 2.5}, {6, 2.5}, {7.5, 4.5}, {14.5, 4.5}, {14.5, 13.5}, {1.5, 13.5}}));
        break;
    case TGlyph::NewWindow:
        painter.setBrush(Qt::white);
        // The order matters, as the second window is painted over the first.
        for (const QPointF corner : {QPointF(1.5, 1.5), QPointF(4.5, 5.5)}) {
            painter.drawRect(QRectF(corner, QSizeF(10, 9)));
            painter.fillRect(QRectF(corner, QSizeF(10, 2.5)), Accent);
        }
        break;
    case TGlyph::GoTo:
        painter.setBrush(Accent);
        painter.drawPolygon(QPolygonF({{1.5, 6}, {8, 6}, {8, 2}, {14.5, 8}, {8, 14}, {8, 10}, {1.5, 10}}));
    }
}

}  // namespace

// A parent owns the bar; without one, the caller must delete it.
QToolBar* Create(QWidget* parent)
{
    auto* bar = new QToolBar(parent);
    bar->setIconSize({IconSize, IconSize});
    return bar;
}

QIcon Icon(TGlyph glyph)
{
    // At ratio 2 this is 32 by 32 pixels. A pen one unit wide centred on 1.5 covers 1 to 2,
    // exactly two device pixels, so straight edges stay sharp.
    QPixmap pixmap(IconSize * PixelRatio, IconSize * PixelRatio);
    pixmap.setDevicePixelRatio(PixelRatio);
    // A new pixmap has undefined content until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Outline);
    Draw(painter, glyph);
    painter.end();
    return pixmap;
}

}  // namespace Lumora::ViewToolBar
