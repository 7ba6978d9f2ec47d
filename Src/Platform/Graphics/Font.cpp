#include "Platform/Graphics/Font.h"

#include <cmath>

namespace Lumora {

namespace {

constexpr double PixelsPerInch = 96;
constexpr double PointsPerInch = 72;
// What the font engine can still scale to.
constexpr int LargestPixelSize = 16000;

}  // namespace

// Points and pixels convert with halves rounded away from zero, as the fonts of stored documents were sized.
int TFont::Size() const
{
    return int(std::lround(-double(Height) * PointsPerInch / PixelsPerInch));
}

void TFont::SetSize(int points)
{
    Height = int(std::lround(-double(points) * PixelsPerInch / PointsPerInch));
}

QFont ToQFont(const TFont& font)
{
    QFont result(font.Name);
    result.setStyleHint(QFont::SansSerif);
    result.setPixelSize(int(std::clamp<Int64>(std::abs(Int64(font.Height)), 1, LargestPixelSize)));
    result.setBold(font.Style.Contains(fsBold));
    result.setItalic(font.Style.Contains(fsItalic));
    result.setUnderline(font.Style.Contains(fsUnderline));
    result.setStrikeOut(font.Style.Contains(fsStrikeOut));
    return result;
}

}  // namespace Lumora
