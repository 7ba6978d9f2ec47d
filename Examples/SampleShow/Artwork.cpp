/*
 * Paints the sample show's pictures in code and writes them to a folder. MakePictures hands each
 * scene and a seed to Landscape, which has PaintLand draw sky, mountains and firs down to the
 * shore and then builds the lake from a copy of that. One random generator passes through all
 * these steps, so an added or reordered draw changes everything painted after it. Moon and
 * snowflake are sprites on a transparent ground.
 */
#include "Media.h"
#include "Platform/Runtime/Exception.h"

#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <cmath>

namespace SampleShow {

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr int Shore = 760;

// The colours are plain 0xRRGGBB values: QColor ignores the alpha byte of a QRgb, so they come out
// opaque.
struct TScene {
    const char* Name;
    QRgb Zenith, Sky, Horizon, Land, Light;
    /// In fractions of the picture; below the shore at night.
    QPointF Sun;
};

QColor Mix(QColor a, QColor b, float share)
{
    return QColor::fromRgbF(std::lerp(a.redF(), b.redF(), share), std::lerp(a.greenF(), b.greenF(), share),
                            std::lerp(a.blueF(), b.blueF(), share));
}

QColor Faint(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

QLinearGradient Downwards(double top, double bottom, const QGradientStops& stops)
{
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setStops(stops);
    return gradient;
}

/// A disc of a sixth of the radius in its halo.
void PaintGlow(QPainter& painter, QPointF center, double radius, QColor color)
{
    // The narrow step from 0.155 to 0.165 gives the disc a soft edge: at a radius of 460 it lies
    // between about 71 and 76 pixels.
    QRadialGradient glow(center, radius);
    glow.setStops(
        {{0, color}, {0.155, color}, {0.165, Faint(color, 130)}, {0.4, Faint(color, 45)}, {1, Faint(color, 0)}});
    painter.setBrush(glow);
    painter.drawEllipse(center, radius, radius);
}

/// A mountain range, made by displacing midpoints.
QPainterPath Ridge(QRandomGenerator& random, double level, double height)
{
    constexpr int Points = 512;
    std::vector<double> ys(Points + 1, level);
    // Steps run 64, 32 and so on to 1, each round setting the points midway between those already
    // set, with about half the displacement. Multiples of 128 stay at the level. Subtracting 0.6
    // rather than 0.5 favours smaller y, so the ridge tends upwards.
    for (int step = Points / 8; step > 0; step /= 2, height *= 0.52) {
        for (int i = step; i < Points; i += 2 * step)
            ys[i] = (ys[i - step] + ys[i + step]) / 2 + height * (random.generateDouble() - 0.6);
    }
    QPainterPath ridge({0, Shore});
    for (int i = 0; i <= Points; ++i)
        ridge.lineTo(double(Width) * i / Points, std::min<double>(ys[i], Shore - 4));
    ridge.lineTo(Width, Shore);
    return ridge;
}

void PaintFir(QPainter& painter, QPointF foot, double height)
{
    // Seven tiers from the foot up, each narrower than the last but equally tall, so they overlap.
    // At a height of 100 the lowest is 40 wide and the highest, 78 above the foot, ends at 110.
    for (double part = 1; part > 0.2; part -= 0.13) {
        const QPointF base = foot - QPointF(0, height * (1 - part));
        const QPointF bough(0.2 * height * part, 0);
        painter.drawPolygon(QPolygonF({base - bough, base - QPointF(0, 0.32 * height), base + bough}));
    }
}

void PaintLand(QPainter& painter, QRandomGenerator& random, const TScene& scene)
{
    painter.fillRect(0, 0, Width, Shore,
                     Downwards(0, Shore, {{0, scene.Zenith}, {0.45, scene.Sky}, {0.85, scene.Horizon}}));
    if (scene.Sun.y() < 1) {
        PaintGlow(painter, {scene.Sun.x() * Width, scene.Sun.y() * Height}, 460, scene.Light);
    } else {
        for (int star = 0; star < 500; ++star) {
            const double size = 0.5 + 1.6 * std::pow(random.generateDouble(), 4);
            painter.setBrush(Faint(scene.Light, random.bounded(70, 255)));
            painter.drawEllipse(QPointF{random.bounded(1.0) * Width, random.bounded(1.0) * Shore}, size, size);
        }
    }
    // From back to front, since each range covers the one before: levels sink from 520 to 740,
    // peaks get lower, and the colour nears that of the land.
    for (int range = 0; range < 5; ++range) {
        const double level = 520 + 55 * range;
        const QColor color = Mix(Mix(scene.Horizon, scene.Sky, 0.5), scene.Land, 0.25f + 0.18f * range);
        painter.fillPath(Ridge(random, level, 300 - 50 * range),
                         Downwards(level - 120, level + 140, {{0, color}, {1, Mix(color, scene.Horizon, 0.45)}}));
    }
    painter.setBrush(QColor(scene.Land));
    for (int fir = 0; fir < 170; ++fir) {
        // The power crowds the firs towards the picture's sides, where they are also tallest, and
        // leaves the middle open.
        const double inwards = std::pow(random.generateDouble(), 1.7);
        const double x = fir % 2 == 0 ? inwards * 640 : Width - inwards * 480;
        PaintFir(painter, {x, Shore + 1}, (1.15 - inwards) * random.bounded(60, 170));
    }
}

QImage Landscape(const TScene& scene, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage image(Width, Height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    PaintLand(painter, random, scene);

    // The lake mirrors the land row by row, with ripples that grow towards the viewer.
    const QImage land = image.copy();
    // Source row 320 of the mirrored copy is row 759 of the land, the last above the shore. This
    // layer shows wherever a shifted row below leaves a strip at the side uncovered.
    painter.drawImage(0, Shore, land.mirrored(), 0, Height - Shore);
    // Reads three land rows for every two of water, which flattens the reflection: the last depth,
    // 319, takes row 281, still inside the picture. The shift grows with depth to at most about 21
    // pixels.
    for (int depth = 0; depth < Height - Shore; ++depth) {
        const double ripple = std::sin(9 * std::sqrt(depth)) + random.generateDouble() - 0.5;
        painter.drawImage(int(ripple * depth / 22), Shore + depth, land, 0, Shore - 1 - depth * 3 / 2, Width, 1);
    }
    painter.fillRect(0, Shore, Width, Height,
                     Downwards(Shore, Height, {{0, Faint(scene.Land, 50)}, {1, Faint(scene.Zenith, 190)}}));
    return image;
}

QImage Sprite(int size, const std::function<void(QPainter&, QPointF center)>& paint)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    paint(painter, QRectF(image.rect()).center());
    return image;
}

void PaintFlake(QPainter& painter, QPointF center)
{
    QRadialGradient flake(center, center.x());
    flake.setStops({{0.2, Faint(Qt::white, 230)}, {1, Faint(Qt::white, 0)}});
    painter.fillRect(QRectF({}, 2 * center), flake);
}

void Save(const QImage& image, const QString& fileName)
{
    // With no format given, Qt chooses it by the file's extension.
    if (!image.save(fileName, nullptr, 93))
        throw Lumora::Exception("Die Datei kann nicht geschrieben werden: " + fileName);
}

}  // namespace

void MakePictures(const QString& folder)
{
    const TScene scenes[] = {
        {"Morgen.jpg", 0x3A4A8C, 0xC58BB0, 0xFFD9A8, 0x23203F, 0xFFF4D6, {0.70, 0.42}},
        {"Mittag.jpg", 0x1769C2, 0x6DB6EE, 0xE3F4FA, 0x0F3D3A, 0xFFFFF4, {0.26, 0.17}},
        {"Herbst.jpg", 0x2E7C8F, 0x9CCBC0, 0xFFE7A3, 0x4A2412, 0xFFFBE0, {0.58, 0.27}},
        {"Abend.jpg", 0x241A52, 0xB83C6B, 0xFF9E45, 0x1B0C26, 0xFFE6A0, {0.40, 0.41}},
        {"Nacht.jpg", 0x040718, 0x12224D, 0x3D6399, 0x030612, 0xFFFFFF, {0, 2}},
    };
    // Seeds follow the order of the list, so moving a scene gives it another landscape. The folder
    // must end with a separator, as names are simply appended.
    for (quint32 seed = 11; const TScene& scene : scenes)
        Save(Landscape(scene, seed++), folder + scene.Name);
    Save(Sprite(640, [](QPainter& painter, QPointF center) { PaintGlow(painter, center, center.x(), 0xF2F5FF); }),
         folder + "Mond.png");
    Save(Sprite(48, PaintFlake), folder + "Flocke.png");
}

}  // namespace SampleShow
