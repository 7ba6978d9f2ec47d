// Draws the host's logo. The lettering is made of strokes, so the result depends on no font.

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

// The sun, the inner points of the hills and the base line are fixed numbers chosen for this size,
// so they must change with it.
constexpr QSize Size(480, 270);
constexpr QRgb Night = 0x16223F;
constexpr QRgb Dusk = 0x7A4F7D;
constexpr QRgb Glow = 0xF29E5C;
constexpr QRgb Sun = 0xFFE2A0;

// Paints from back to front: the hills come last and hide the lower part of the sun.
void DrawSunrise(QPainter& painter)
{
    QLinearGradient sky(0, 0, 0, 170);
    sky.setStops({{0, Night}, {0.6, Dusk}, {1, Glow}});
    painter.fillRect(QRect({}, Size), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Sun));
    painter.drawEllipse(QPointF(240, 135), 46, 46);

    QPainterPath hills({0, 125});
    hills.cubicTo(90, 85, 170, 165, 250, 155);
    // The control points (170, 165) and (330, 145) lie opposite each other around (250, 155),
    // which keeps the ridge free of a kink there.
    hills.cubicTo(330, 145, 390, 95, Size.width(), 130);
    hills.lineTo(Size.width(), Size.height());
    hills.lineTo(0, Size.height());
    painter.fillPath(hills, QColor(Night));
}

/// "Lumora" on the base line y = 0, with small letters 30 high.
QPainterPath Lettering()
{
    QPainterPath path({0, -46});
    path.lineTo(0, 0);
    path.lineTo(24, 0);

    path.moveTo(38, -30);
    // arcTo first draws a line from the current point to the start of the arc, which makes the
    // left stem. Positive sweeps run anticlockwise, here through the bottom.
    path.arcTo(38, -26, 26, 26, 180, 180);
    path.lineTo(64, -30);

    for (const qreal left : {80, 102}) {
        path.moveTo(left, 0);
        // Negative sweeps run clockwise, over the top. The second arch starts at 80 + 22 = 102, on
        // the right stem of the first.
        path.arcTo(left, -30, 22, 22, 180, -180);
        path.lineTo(left + 22, 0);
    }

    path.addEllipse(139, -30, 30, 30);

    path.moveTo(184, 0);
    path.arcTo(184, -30, 30, 30, 180, -100);

    path.addEllipse(212, -30, 30, 30);
    path.moveTo(242, -30);
    path.lineTo(242, 0);
    return path;
}

}  // namespace

int main()
{
    QImage image(Size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A new QImage has undefined pixels; the sky fills them all, so it must be painted first.
    DrawSunrise(painter);
    const QPainterPath lettering = Lettering();
    // The path spans 0 to 242, so it moves right by 240 - 121 = 119. Its top, at 238 - 46 = 192,
    // stays below the ridge, on the dark hills.
    painter.translate(Size.width() / 2.0 - lettering.boundingRect().center().x(), 238);
    painter.strokePath(lettering, QPen(QColor(Sun), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.end();
    return image.save("Host/Logo.png") ? 0 : 1;
}
