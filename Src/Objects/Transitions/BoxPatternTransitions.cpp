/*
 * Gives each box of a grid its start time, by a formula of its row and column or at random. Each
 * Init hands such a function to InitGrid, which makes the grid before calling it, so the functions
 * can rely on Rows, Cols and Span(). FillBoxData then applies Invert and cuts starts that lie
 * behind the span. Formulas built on sines can turn negative, and Magnitude folds those times
 * back.
 */
#include "Objects/Transitions/BoxPatternTransitions.h"

#include "Platform/Runtime/Random.h"

#include <numbers>

namespace Lumora {

namespace {

constexpr Extended Pi = std::numbers::pi_v<Extended>;
// More than a turn, so a radar's sweep is over at four fifths of the span.
constexpr Extended FullSweep = 5 * Pi / 2;

int Magnitude(Extended time)
{
    return Round(std::abs(time));
}

Extended Length(Extended x, Extended y)
{
    return std::sqrt(x * x + y * y);
}

int Diagonal(const TBoxTransitionPlugin& grid, int steps, int span)
{
    // The largest steps is Rows + Cols - 2, so the last box starts short of the span: with 3 rows,
    // 6 columns and a span of 800, 7 / 8 gives 700. An integer division would yield 0 for every
    // box.
    return Trunc(Extended(steps) / (grid.Rows + grid.Cols - 1) * span);
}

/// From the centre box, in boxes.
Extended Distance(const TBoxTransitionPlugin& grid, int row, int col)
{
    // With an even count this is the box behind the middle, so no box lies farther away than (0,
    // 0), and Ring can take that distance as the largest.
    const int centerRow = grid.Rows / 2;
    const int centerCol = grid.Cols / 2;
    return Length(row - centerRow, col - centerCol);
}

int Ring(const TBoxTransitionPlugin& grid, int row, int col, int span)
{
    // Rounded distances give whole rings, and the lower limit of 1 keeps a single box from
    // dividing by 0. Rounding can pass the span: in an 8 by 8 grid the corner's 5.66 becomes 6,
    // which makes 1061 of a span of 1000.
    return Round(std::rint(Distance(grid, row, col)) / std::max(Distance(grid, 0, 0), 1.0L) * span);
}

/// The angle between the horizontal and the line from the grid's centre, whose length counts as at least shortest.
Extended Elevation(const TBoxTransitionPlugin& grid, int row, int col, Extended shortest)
{
    const Extended rise = std::abs(grid.Rows / 2.0L - row);
    const Extended length = std::max(Length(rise, grid.Cols / 2.0L - col), shortest);
    // A rise of 0 is settled first, since the length may then be 0 too. The limit of 1 keeps a
    // rounding error from leaving the domain of asin.
    return rise == 0 ? 0 : std::asin(std::min(rise / length, 1.0L));
}

/// Whether a clockwise sweep approaches the horizontal in the box's quadrant.
bool Descending(const TBoxTransitionPlugin& grid, int row, int col)
{
    return (col > grid.Cols / 2) != (row > grid.Rows / 2);
}

/// Clockwise from twelve o'clock.
Extended RadarAngle(const TBoxTransitionPlugin& grid, int row, int col)
{
    // Three or nine o'clock. At an elevation of 60 degrees the four quadrants give 30, 150, 210
    // and 330 degrees.
    const Extended horizontal = col > grid.Cols / 2 ? Pi / 2 : 3 * Pi / 2;
    const Extended elevation = Elevation(grid, row, col, 0);
    return Descending(grid, row, col) ? horizontal - elevation : horizontal + elevation;
}

/// Clockwise from the start of the box's quadrant.
Extended QuarterAngle(const TBoxTransitionPlugin& grid, int row, int col)
{
    const Extended elevation = Elevation(grid, row, col, 1);
    return Descending(grid, row, col) ? Pi / 2 - elevation : elevation;
}

}  // namespace

bool TBoxTopLeftToBottomRightTransitionPlugin::Init(const TRect& destRect, TBitmap32& bitmap)
{
    return InitGrid(destRect, bitmap, [this](int row, int col) { return Diagonal(*this, row + col, Span()); });
}

bool TBoxTopRightToBottomLeftTransitionPlugin::Init(const TRect& destRect, TBitmap32& bitmap)
{
    return InitGrid(destRect, bitmap,
                    [this](int row, int col) { return Diagonal(*this, row + (Cols - 1 - col), Span()); });
}

bool TBoxBottomLeftToTopRightTransitionPlugin::Init(const TRect& destRect, TBitmap32& bitmap)
{
    return InitGrid(destRect, bitmap,
                    [this](int row, int col) { return Diagonal(*this, (Rows - 1 - row) + col, Span()); });
}

bool TBoxBottomRightToTopLeftTransitionPlugin::Init(const TRect& destRect, TBitmap32& bitmap)
{
    return InitGrid(destRect, bitmap,
                    [this](int row, int col) { return Diagonal(*this, (Rows - 1 - row) + (Cols - 1 - col), Span()); });
}

bool TBoxRandomTransitionPlugin::Init(const TRect& destRect, TBitmap32& bitmap)
{
    return InitGrid(destRect, bitmap, [this](int, int) { return Random(Span()); });
}

bool TBoxAllSimultaneousTransitionPlugin::Init(const TRect& destRect, TBitmap32& bitmap)
{
    return InitGrid(destRect, bitmap, [](int, int) { return 0; });
}

bool TBoxCircleGrowTransitionPlugin::Init(const TRect& destRect, TBitmap32& bitmap)
{
    return InitGrid(destRect, bitmap, [this](int row, int col) { return Ring(*this, row, col, Span()); });
}

bool TBoxCircleShrinkTransitionPlugin::Init(const TRect& destRect, TBitmap32& bitmap)
{
    return InitGrid(destRect, bitmap,
                    [this](int row, int col) { return Saturate(Int64(Span()) - Ring(*this, row, col, Span())); });
}

bool TBoxCircleRingTransitionPlugin::Init(const TRect& destRect, TBitmap32& bitmap)
{
    // The start is 0 at the centre, nears the span about 16 boxes out and is back near 0 at about
    // 31.
    return InitGrid(destRect, bitmap,
                    [this](int row, int col) { return Magnitude(std::sin(Distance(*this, row, col) / 10) * Span()); });
}

bool TBoxSmallCirclesTransitionPlugin::Init(const TRect& destRect, TBitmap32& bitmap)
{
    return InitGrid(destRect, bitmap, [this](int row, int col) {
        return Magnitude((std::sin(row / 5.0L) + std::sin(col / 5.0L)) / 2 * Span());
    });
}

bool TBoxMODEffectTransitionPlugin::Init(const TRect& destRect, TBitmap32& bitmap)
{
    return InitGrid(destRect, bitmap, [this](int row, int col) {
        // The row's quotient stays below 5 and the divisor is 6, so the magnitude does not pass
        // the span. Sine aside, row 50 with 100 columns gives 2.5 / 6, or 500 of 1200.
        return Magnitude((std::sin(Distance(*this, row, col) / 10) - (row % Cols) / (0.2L * Cols))
                         / (Cols / (0.2L * Cols) + 1) * Span());
    });
}

bool TBoxRadarTransitionPlugin::Init(const TRect& destRect, TBitmap32& bitmap)
{
    return InitGrid(destRect, bitmap,
                    [this](int row, int col) { return Round(RadarAngle(*this, row, col) / FullSweep * Span()); });
}

bool TBoxSpiralRadarTransitionPlugin::Init(const TRect& destRect, TBitmap32& bitmap)
{
    return InitGrid(destRect, bitmap, [this](int row, int col) {
        return Magnitude(std::sin(Distance(*this, row, col) / 5) * RadarAngle(*this, row, col) / FullSweep * Span());
    });
}

bool TBoxQuarterRadarTransitionPlugin::Init(const TRect& destRect, TBitmap32& bitmap)
{
    // The angle is at most a quarter turn, so the starts lie in the first half of the span, and
    // the four quadrants are swept at once.
    return InitGrid(destRect, bitmap,
                    [this](int row, int col) { return Round(QuarterAngle(*this, row, col) / Pi * Span()); });
}

bool TBoxQuarterSpiralRadarTransitionPlugin::Init(const TRect& destRect, TBitmap32& bitmap)
{
    return InitGrid(destRect, bitmap, [this](int row, int col) {
        return Magnitude(std::sin(Distance(*this, row, col) / 5) * QuarterAngle(*this, row, col) / Pi * Span());
    });
}

}  // namespace Lumora
