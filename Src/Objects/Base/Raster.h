#pragma once

#include "MiscUnits/RectTools.h"

namespace Lumora {

/// A preview's snap grid of square cells. Its lines are fractions of the slide's width and height.
class TRaster {
public:
    /// The cells asked for across the width; takes effect at the next SetSize.
    int LineCount = 24;
    /// The share of half a cell within which a value snaps.
    Extended Tolerance = 0.5;
    bool Enabled = true;

    /// @name Made by SetSize
    /// @{

    /// Along the longer side.
    int Cells = 0;
    /// Only values in here snap.
    TDoubleRect Area{0, 0, 1, 1};
    /// Ascending.
    std::vector<Extended> VerticalLines;
    std::vector<Extended> HorizontalLines;
    /// @}

    virtual ~TRaster() = default;

    /// With borders there are also lines on the edges and through the centre.
    virtual void SetSize(int width, int height, bool withBorders);
    /// A side that is 0 follows from the other one and the aspect ratio.
    virtual void SetSize(int width, int height, Extended aspectX, Extended aspectY, bool withBorders);

    /// @name Snapping fractions
    /// @{
    Extended CorrectHorz(Extended x) const;
    Extended CorrectVert(Extended y) const;
    /// @}

    /// @name Snapping pixels of a slide of the given size
    /// @{
    int CorrectHorz(int x, int width) const;
    int CorrectVert(int y, int height) const;
    TPoint CorrectPoint(TPoint point, int width, int height) const;
    /// The top left corner snaps; the size stays.
    TRect CorrectRect(const TRect& rect, const TRect& reference) const;
    /// @}

private:
    Extended Snap(Extended value, const std::vector<Extended>& lines, double low, double high) const;
};

}  // namespace Lumora
