/*
 * Turns one character of a font into contours of 16.16 points and their rounded measures. The text
 * becomes a painter path at the origin, and the matrix is applied to it before the box and the
 * contours are read, so that both describe the mapped shape. The advance goes through the same
 * matrix.
 */
#include "Platform/Graphics/GlyphOutline.h"

#include "Platform/Graphics/Font.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QTransform>

namespace Lumora {

namespace {

double ToReal(FIXED number)
{
    // The fraction always adds, even to a negative value: -0.25 is value -1 with fract 0xC000.
    return number.value + FixedToFloat(number.fract);
}

QFont OutlineFont(const TFont& font)
{
    QFont result = ToQFont(font);
    result.setUnderline(false);
    result.setStrikeOut(false);
    result.setHintingPreference(QFont::PreferNoHinting);
    result.setStyleStrategy(QFont::ForceOutline);
    return result;
}

TGlyphOutline ToOutline(const QPainterPath& path)
{
    TGlyphOutline outline;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        const TFixedPoint point{Fixed(element.x), Fixed(element.y)};
        if (element.isMoveTo()) {
            outline.push_back({point, {}});
            continue;
        }
        std::vector<TGlyphCurve>& curves = outline.back().Curves;
        // A path has no quadratic elements. A cubic curve comes as three elements, none a move or
        // a line, so its two control points and its end join the same run.
        const TCurveType type = element.isLineTo() ? ctLines : ctCubic;
        if (curves.empty() || curves.back().Type != type)
            curves.push_back({type, {}});
        curves.back().Points.push_back(point);
    }
    // Fonts keep single points as anchors for accents; they are no part of the shape.
    std::erase_if(outline, [](const TGlyphContour& contour) { return contour.Curves.empty(); });
    return outline;
}

}  // namespace

TGlyph GetGlyphOutline(const TFont& font, char32_t character, const MAT2& matrix)
{
    const QFont face = OutlineFont(font);
    const QString text = QString::fromUcs4(&character, 1);
    // Negating the second column turns y upwards: the identity takes (3, -5) to (3, 5).
    const QTransform map(ToReal(matrix.eM11), -ToReal(matrix.eM12), ToReal(matrix.eM21), -ToReal(matrix.eM22), 0, 0);

    QPainterPath path;
    path.addText(0, 0, face, text);
    path = map.map(path);

    const QRectF box = path.boundingRect();
    const QPointF advance = map.map(QPointF(QFontMetricsF(face).horizontalAdvance(text), 0));
    // With y upwards, bottom() is the greatest y, the top of the glyph.
    return {{Round(box.width()),
             Round(box.height()),
             {Round(box.left()), Round(box.bottom())},
             Round(advance.x()),
             Round(-advance.y())},
            ToOutline(path)};
}

}  // namespace Lumora
