#include "Objects/Base/Raster.h"

namespace Lumora {

namespace {

/// The lines along one side, which measures 1 / stretch of the longer one.
std::vector<Extended> GridLines(int cells, Extended stretch, bool withBorders)
{
    std::vector<Extended> lines;
    if (withBorders)
        lines = {0, 0.5, 1};
    for (int i = 1; i < cells; ++i) {
        if (const Extended line = Extended(i) / cells * stretch; line < 1)
            lines.push_back(line);
    }
    std::ranges::sort(lines);
    // A line that is there twice would make a cell without width, in which nothing snaps.
    const auto doubled = std::ranges::unique(lines, [](Extended a, Extended b) { return b - a < 1e-9; });
    lines.erase(doubled.begin(), doubled.end());
    return lines;
}

}  // namespace

void TRaster::SetSize(int width, int height, bool withBorders)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    const int across = std::max(LineCount, 1);
    const int down = Round(height / (Extended(width) / across));
    const Extended longerSide = across > down ? width : height;
    Cells = std::max(across, down);

    VerticalLines = GridLines(Cells, longerSide / width, withBorders);
    HorizontalLines = GridLines(Cells, longerSide / height, withBorders);
    Area = {0, 0, 1, 1};
    RectTools::InflateDoubleRect(Area, double(longerSide / width / Cells * Tolerance),
                                 double(longerSide / height / Cells * Tolerance));
}

void TRaster::SetSize(int width, int height, Extended aspectX, Extended aspectY, bool withBorders)
{
    if (aspectX == 0 || aspectY == 0)
        aspectX = aspectY = 1;
    SetSize(width != 0 ? width : Round(aspectX / aspectY * height),
            height != 0 ? height : Round(aspectY / aspectX * width), withBorders);
}

Extended TRaster::Snap(Extended value, const std::vector<Extended>& lines, double low, double high) const
{
    if (!Enabled || value < low || value > high || lines.empty())
        return value;
    const auto nearest = std::ranges::min_element(lines, {}, [&](Extended line) { return std::abs(line - value); });

    // Beyond the outermost line, the cell is as wide as its inner neighbour.
    const bool before = value < *nearest;
    Extended cell = before ? *nearest : 0.1L;
    if (lines.size() > 1) {
        const bool towardsStart = before ? nearest != lines.begin() : nearest + 1 == lines.end();
        cell = towardsStart ? nearest[0] - nearest[-1] : nearest[1] - nearest[0];
    }
    const Extended distance = std::abs(value - *nearest);
    return cell != 0 && std::min(distance, cell - distance) / (cell / 2) <= Tolerance ? *nearest : value;
}

Extended TRaster::CorrectHorz(Extended x) const
{
    return Snap(x, VerticalLines, Area.Left, Area.Right);
}

Extended TRaster::CorrectVert(Extended y) const
{
    return Snap(y, HorizontalLines, Area.Top, Area.Bottom);
}

int TRaster::CorrectHorz(int x, int width) const
{
    return width != 0 ? Round(CorrectHorz(Extended(x) / width) * width) : x;
}

int TRaster::CorrectVert(int y, int height) const
{
    return height != 0 ? Round(CorrectVert(Extended(y) / height) * height) : y;
}

TPoint TRaster::CorrectPoint(TPoint point, int width, int height) const
{
    return {CorrectHorz(point.X, width), CorrectVert(point.Y, height)};
}

TRect TRaster::CorrectRect(const TRect& rect, const TRect& reference) const
{
    const TPoint corner = CorrectPoint(rect.TopLeft(), reference.Width(), reference.Height());
    return Bounds(corner.X, corner.Y, rect.Width(), rect.Height());
}

}  // namespace Lumora
