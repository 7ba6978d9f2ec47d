// Draws the small and the large glyph of every kind of object into Resources/Glyphs.

#include <QImage>
#include <QPainter>

namespace {

// Everything is drawn on a square of 16 units. Pure white is the glyphs' transparent colour, so Paper is not white.
constexpr int Units = 16;
// The values carry no alpha byte. QColor's constructor from a QRgb ignores alpha, so the brushes
// and pens made from them are opaque.
constexpr QRgb Ink = 0x34495E, Paper = 0xF8FAFC, Sky = 0x8EC9F0, Hill = 0x3E9B63, Sun = 0xFFC940, Accent = 0xE8703A,
               Night = 0x27496D, Folder = 0xF2C261;

// A QRectF also converts to a polygon, which is how Picture gets a sky with sharp corners where
// Box would round them. Without a pen, no outline widens the shape.
void Fill(QPainter& painter, QRgb color, const QPolygonF& corners)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(color));
    painter.drawPolygon(corners);
}

void Box(QPainter& painter, QRgb color, const QRectF& rect)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(color));
    painter.drawRoundedRect(rect, 0.7, 0.7);
}

void Dot(QPainter& painter, QRgb color, QPointF center, double radius)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(color));
    painter.drawEllipse(center, radius, radius);
}

/// Draws a whole glyph into a part of the square.
void Inset(QPainter& painter, const QRectF& rect, void (*glyph)(QPainter&))
{
    // Saving and restoring keeps the caller's scale, pen and brush. The translation must come
    // before the scaling, so that it counts in the caller's units: with {7, 7, 9, 9} the glyph's
    // centre (8, 8) lands on 7 + 8 * 9 / 16 = 11.5. Calls nest, because each transform builds on
    // the current one.
    painter.save();
    painter.translate(rect.topLeft());
    painter.scale(rect.width() / Units, rect.height() / Units);
    glyph(painter);
    painter.restore();
}

void Picture(QPainter& painter)
{
    Box(painter, Ink, {1, 2, 14, 12});
    // The sky leaves one unit of the Ink box visible on each side as a frame.
    Fill(painter, Sky, QRectF(2, 3, 12, 10));
    Dot(painter, Sun, {11, 6}, 1.6);
    Fill(painter, Hill, QPolygonF({{2, 13}, {2, 11}, {6, 6.5}, {9.5, 10.5}, {11, 9}, {14, 12}, {14, 13}}));
}

void Sparkle(QPainter& painter)
{
    Fill(painter, Accent, QPolygonF({{8, 0}, {10, 6}, {16, 8}, {10, 10}, {8, 16}, {6, 10}, {0, 8}, {6, 6}}));
}

void PictureWithEffects(QPainter& painter)
{
    Picture(painter);
    Inset(painter, {7, 7, 9, 9}, Sparkle);
}

void Text(QPainter& painter)
{
    Box(painter, Ink, {2, 2, 12, 3});
    Box(painter, Ink, {6.5, 2, 3, 12});
    Box(painter, Accent, {4, 13, 8, 2});
}

void Sound(QPainter& painter)
{
    Fill(painter, Ink, QPolygonF({{1, 6}, {4, 6}, {8, 2}, {8, 14}, {4, 10}, {1, 10}}));
    // Angles count in sixteenths of a degree, anticlockwise from three o'clock, so each arc opens
    // 45 degrees to both sides of the horizontal. The pen stays set afterwards; Fill, Box and Dot
    // therefore set their own.
    painter.setPen(QPen(QColor(Accent), 1.4, Qt::SolidLine, Qt::RoundCap));
    for (const double radius : {3.5, 6.5})
        painter.drawArc(QRectF(7.5 - radius, 8 - radius, 2 * radius, 2 * radius), -45 * 16, 90 * 16);
}

void PictureTextSound(QPainter& painter)
{
    // The negative origin cancels the empty margin inside Picture: its frame starts at -0.8 + 1 *
    // 13 / 16, just right of 0. Sound overlaps the picture's lower right corner and has to come
    // last.
    Inset(painter, {-0.8, -1.2, 13, 13}, Picture);
    Inset(painter, {0, 10, 6, 6}, Text);
    Inset(painter, {8, 8.5, 8, 8}, Sound);
}

void Particles(QPainter& painter)
{
    Box(painter, Night, {1, 2, 14, 12});
    // The first point names its type because the list's element type is deduced from it; bare
    // braces give none.
    for (const QPointF center : {QPointF(4, 5), {8.5, 7.5}, {12, 11}, {4.5, 11}})
        Dot(painter, Paper, center, 1.2);
    for (const QPointF center : {QPointF(8, 4), {12, 5.5}, {8, 11.5}, {3, 8}})
        Dot(painter, Sky, center, 0.7);
}

void Collage(QPainter& painter)
{
    Inset(painter, {-0.5, -0.5, 11, 11}, Picture);
    Inset(painter, {5.5, 5.5, 11, 11}, Picture);
}

void Group(QPainter& painter)
{
    // The tab goes first, since the front covers its lower half.
    Box(painter, Accent, {1, 2, 6, 4});
    Box(painter, Folder, {1, 4, 14, 10});
}

void Parallel(QPainter& painter)
{
    Box(painter, Sky, {1, 2, 11, 3});
    Box(painter, Hill, {4, 6.5, 11, 3});
    Box(painter, Accent, {2, 11, 8, 3});
}

void Placeholder(QPainter& painter)
{
    QPen pen(QColor(Ink), 1);
    // Dashes are measured in pen widths. The pen is one unit wide, so they scale with the glyph.
    pen.setDashPattern({2, 1.5});
    painter.setPen(pen);
    painter.setBrush(QColor(Paper));
    // Half the pen lies outside the rectangle, so the outline covers 1 to 15 by 2 to 14, like the
    // boxes of Picture and Show.
    painter.drawRect(QRectF(1.5, 2.5, 13, 11));
}

void Show(QPainter& painter)
{
    Box(painter, Night, {1, 2, 14, 12});
    Fill(painter, Sun, QPolygonF({{6, 4.5}, {11.5, 8}, {6, 11.5}}));
}

bool Save(const QString& name, int size, int margin, void (*glyph)(QPainter&))
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // This turns units into pixels: the small glyph has 1 pixel per unit, the big one (100 - 2 *
    // 10) / 16 = 5.
    Inset(painter, image.rect().adjusted(margin, margin, -margin, -margin), glyph);
    painter.end();
    // The path is relative to the working directory, and saving fails if the folder doesn't exist.
    // Only the name is put in capitals, not the extension.
    return image.save("Resources/Glyphs/" + name.toUpper() + ".png");
}

}  // namespace

int main()
{
    const std::pair<QString, void (*)(QPainter&)> glyphs[] = {
        {"TCollectionSlideShowObject", Group},
        {"TContainerSlideShowObject", Group},
        {"TDummySlideShowObject", Placeholder},
        {"TExtPicSlideShowObject", PictureWithEffects},
        {"TMergeSlideShowObject", Collage},
        {"TParallelSlideShowObject", Parallel},
        {"TParticleSlideShowObject", Particles},
        {"TPicSlideShowObject", Picture},
        {"TPicTextSoundCompositeSlideShowObject", PictureTextSound},
        {"TSimpleTextSlideShowObject", Text},
        {"TSlideShowSlideShowObject", Show},
        {"TSoundSlideShowObject", Sound},
        {"TTextSlideShowObject", Text},
    };
    for (const auto& [name, glyph] : glyphs) {
        // The first failure ends the run with exit code 1; glyphs saved before it stay on disk.
        if (!Save(name, 16, 0, glyph) || !Save(name + "Big", 100, 10, glyph))
            return 1;
    }
    return 0;
}
