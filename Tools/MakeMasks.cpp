// Draws the masks of the mask transitions into Resources/Masks.

#include <QImage>
#include <QImageWriter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace {

using std::numbers::pi;

/// When a point appears; only the order of the values counts. y runs downwards from -1 to 1, x at the same scale.
using TField = std::function<double(double x, double y)>;

/// A fixed number in [0, 1) for each pair.
double Hash(int a, int b)
{
    // Unsigned arithmetic wraps, so negative cell numbers work too, and each run gives the same
    // masks. The final factor is 2 to the power of -32, which keeps the result below 1.
    quint32 bits = quint32(a) * 0x9E3779B1 ^ (quint32(b) + 0x7F4A7C15) * 0x85EBCA77;
    bits = (bits ^ bits >> 15) * 0x2C1B3C6D;
    bits = (bits ^ bits >> 13) * 0x297A2D39;
    return (bits ^ bits >> 16) * 0x1p-32;
}

int Cell(double position)
{
    // A plain cast would round towards zero and merge the cells on both sides of it: -0.3 belongs
    // to cell -1, not 0.
    return int(std::floor(position));
}

double Fraction(double position)
{
    return position - std::floor(position);
}

/// Smooth, from -0.5 to 0.5.
double Noise(double x, double y)
{
    const auto ease = [](double t) { return t * t * (3 - 2 * t); };
    // Blends the fixed values at the corners of the unit cell around the point, first along x,
    // then between the two rows. The easing is flat at both ends, so no creases show along the
    // cell borders.
    const auto row = [&](int j) { return std::lerp(Hash(Cell(x), j), Hash(Cell(x) + 1, j), ease(Fraction(x))); };
    return std::lerp(row(Cell(y)), row(Cell(y) + 1), ease(Fraction(y))) - 0.5;
}

double Clouds(double x, double y)
{
    // Each layer is twice as fine and half as strong as the one before; the sum stays within
    // 0.9375 of zero.
    return Noise(x, y) + Noise(2 * x, 2 * y) / 2 + Noise(4 * x, 4 * y) / 4 + Noise(8 * x, 8 * y) / 8;
}

/// Clockwise from twelve o'clock, 0 to 1.
double Turns(double x, double y)
{
    // Since y runs downwards, -y points to twelve o'clock. Nine o'clock gives -0.25, which
    // Fraction turns into 0.75.
    return Fraction(std::atan2(x, -y) / (2 * pi));
}

/// Circles that spread from scattered points, each after the delay for its place.
TField Drops(int count, TField delay)
{
    // Captures by value, because the returned function outlives the parameters.
    return [=](double x, double y) {
        double first = INFINITY;
        for (int i = 0; i < count; ++i) {
            // The points scatter slightly beyond a mask 240 high, which spans about 1.33 by 1 to
            // each side of the centre. As count feeds the hash, another count gives another
            // pattern, not just more drops.
            const double dropX = 2.8 * Hash(i, count) - 1.4;
            const double dropY = 2.2 * Hash(count, i + 1000) - 1.1;
            first = std::min(first, std::hypot(x - dropX, y - dropY) + delay(dropX, dropY));
        }
        return first;
    };
}

/// A front that moves downwards with the given outline.
TField Curtain(TField outline)
{
    // Where the outline is larger, the front lags: with 0.15, y = 0.2 appears only when a column
    // with outline 0 has reached 0.35.
    return [=](double x, double y) { return y + outline(x, y); };
}

/// Grows from the centre; twist bends the points.
TField Star(int points, double innerRadius, double twist = 0, double ragged = 0)
{
    return [=](double x, double y) {
        const double radius = std::hypot(x, y);
        const double sector = pi / points;
        // The angle to the nearest tip, from 0 to sector; one tip points to twelve o'clock. A
        // twist of 0.07 shifts the tips by 0.07 turns at radius 1.
        const double angle = std::abs(Fraction((Turns(x, y) + twist * radius) * points + 0.5) - 0.5) * 2 * sector;
        const double outline =
            innerRadius * std::sin(sector) / (std::sin(angle) + innerRadius * std::sin(sector - angle));
        return radius / outline * (1 + ragged * Clouds(6 * x, 6 * y));
    };
}

/// The size of the smallest heart that holds the point.
double Heart(double x, double y)
{
    double small = 0;
    double large = 10;
    // Halves the range 30 times, down to about 1e-8. This needs every larger heart to hold the
    // point as well.
    for (int i = 0; i < 30; ++i) {
        const double size = (small + large) / 2;
        const double u = x / size;
        const double v = 0.15 - y / size;
        // The heart is a unit circle whose sides are lifted by the root of |u|: its top is at v =
        // 0.78 in the middle but at 1.16 for u = 0.5, which leaves the notch between two lobes.
        const double rise = 1.15 * v - 0.8 * std::sqrt(std::abs(u)) + 0.1;
        (u * u + rise * rise < 1 ? large : small) = size;
    }
    return large;
}

/// The hand is a front of drops.
double DropRadar(double x, double y)
{
    // Static, so that the function is built once and not for each pixel. Without a delay it gives
    // the distance to the nearest point.
    static const TField drops = Drops(110, [](double, double) { return 0; });
    return Turns(x, y) + 1.5 * drops(x, y);
}

double Basket(double x, double y)
{
    // Comparing with 0 also works for negative sums, where an odd one leaves -1. Neighbouring
    // cells swap x and y, so the strands, two to a cell, seem to pass over and under each other.
    const bool across = (Cell(4 * x) + Cell(4 * y)) % 2 == 0;
    return 0.35 * y - std::abs(std::sin(8 * pi * (across ? y : x)))
           - 0.5 * std::sin(pi * Fraction(4 * (across ? x : y)));
}

double SpiderNet(double x, double y)
{
    constexpr int Spokes = 12;
    const double radius = std::hypot(x, y);
    const double between = Fraction(Turns(x, y) * Spokes);
    // The arc length to the nearest spoke: halfway between two spokes at radius 0.6 it is 0.5 * 2
    // * pi / 12 * 0.6 = 0.157.
    const double toSpoke = std::min(between, 1 - between) * 2 * pi / Spokes * radius;
    const double sagging = radius * (1 + 0.12 * std::sin(pi * between));
    // Rings lie 0.25 apart; dividing by 4 gives the distance to the nearest one in the same units
    // as toSpoke. The factor 9 lets the threads appear well before the gaps.
    return 9 * std::min(toSpoke, std::abs(Fraction(4 * sagging) - 0.5) / 4) + 0.3 * radius;
}

double Wood(double x, double y)
{
    // Squeezing x stretches the rings into ellipses about 4.5 times as wide as high.
    const double grain = std::hypot(0.22 * (x + 0.3), y - 0.1) + 0.08 * Clouds(1.5 * x, 3 * y);
    return Fraction(6 * grain) + 0.3 * Noise(4 * x, 70 * y);
}

struct TMask {
    const char* Name;
    TField Field;
    bool Progressive = true;
    int Height = 240;
};

/// Spreads the values evenly over all greys, so that every transition advances at a steady pace.
bool Save(const TMask& mask)
{
    QImage image(320, mask.Height, QImage::Format_RGB32);
    std::vector<double> values;
    for (int y = 0; y < image.height(); ++y) {
        // Samples pixel centres. Both axes are divided by the height, so circles stay round.
        for (int x = 0; x < image.width(); ++x)
            values.push_back(mask.Field((2 * x + 1.0 - image.width()) / mask.Height, (2 * y + 1.0) / mask.Height - 1));
    }
    std::vector<double> sorted = values;
    std::ranges::sort(sorted);
    // Writes straight through the pixel memory. This relies on values being in row order and on
    // RGB32 rows having no padding.
    std::ranges::transform(values, reinterpret_cast<QRgb*>(image.bits()), [&](double value) {
        // The grey is the value's rank scaled to 0 to 255, and equal values share one. With 320 *
        // 240 = 76800 pixels, rank 38400 gives 128. A field must not return NaN, which would upset
        // the sorting.
        const int grey = int((std::ranges::lower_bound(sorted, value) - sorted.begin()) * 256 / std::ssize(sorted));
        return qRgb(grey, grey, grey);
    });

    QImageWriter writer("Resources/Masks/TBOX" + QString(mask.Name).toUpper() + "TRANSITIONPLUGIN.jpg");
    writer.setQuality(85);
    writer.setProgressiveScanWrite(mask.Progressive);
    return writer.write(image);
}

}  // namespace

int main()
{
    using std::abs, std::hypot, std::sin;
    // Entries that stop early take the defaults of TMask. In the swirls Turns needs a whole
    // factor: the jump from 3 to 0 at twelve o'clock then vanishes in Fraction or sin.
    const TMask masks[] = {
        {"Drops", Drops(40, [](double x, double y) { return 0.3 * Noise(9 * x, 9 * y); }), false},
        {"DropsFade", Drops(130, [](double x, double y) { return 0.2 * x + 0.25 * y; }), false},
        {"DownEffect1", Curtain([](double x, double) { return 0.15 * sin(9 * x); })},
        {"DownEffect2", Curtain([](double x, double) { return 0.9 * abs(Fraction(2.25 * x) - 0.5); })},
        {"DownEffect3", Curtain([](double x, double) { return 0.8 * Hash(Cell(7.5 * x), 3); })},
        {"DownEffect4", Curtain([](double x, double y) { return 0.9 * Clouds(3 * x, 3 * y); })},
        {"DownEffect5", Curtain([](double x, double) { return -0.3 * abs(sin(7 * x)) + 0.35 * x * x; })},
        {"DownEffect6", Curtain([](double x, double y) { return 0.35 * sin(14 * x) * sin(14 * y); })},
        {"DownEffect7", Curtain([](double x, double y) { return 1.2 * Noise(11 * x, 0.8 * y); })},
        {"DownEffectKorb", Basket},
        {"DownHairWavy",
         Curtain([](double x, double y) { return 1.3 * Noise(32 * (x + 0.13 * sin(5 * y + 2 * x)), y); })},
        {"DownHairSmooth", Curtain([](double x, double y) { return 1.3 * Noise(40 * x / (1.3 + 0.2 * y), 0.5 * y); })},
        {"Heart", Heart},
        {"Marble", [](double x, double y) { return abs(sin(2 * x + 1.4 * y + 3.5 * Clouds(2 * x, 2 * y))); }},
        {"DropRadar", DropRadar},
        {"SmallCirclesWild", Drops(220, [](double x, double y) { return 0.12 * Noise(30 * x, 30 * y); }), true, 200},
        {"SpiderNet", SpiderNet, true, 200},
        {"Star4Edges", Star(4, 0.35)},
        {"Star8Edges", Star(8, 0.5)},
        {"Star14Edges", Star(14, 0.6)},
        {"Star8EdgesWild", Star(8, 0.4, 0.07, 0.35)},
        {"SwirlSharp",
         [](double x, double y) { return Fraction(3 * Turns(x, y) + 2 * hypot(x, y)) - 0.5 * hypot(x, y); }},
        {"SwirlSmooth",
         [](double x, double y) { return 0.3 * sin(2 * pi * (3 * Turns(x, y) + 2 * hypot(x, y))) - hypot(x, y); },
         false},
        {"Wood", Wood},
    };
    // Stops at the first mask that can't be written.
    return std::ranges::all_of(masks, Save) ? 0 : 1;
}
