#pragma once

#include "Platform/Graphics/Geometry.h"
#include "Platform/Runtime/Set.h"

#include <QString>

namespace Lumora {

/// A side of a rectangle; alClient is its centre.
enum TAlign : Byte { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

/// Named after the lines between neighbours: with doHorizontal they are stacked, with doVertical side by side.
enum TDockOrientation : Byte { doNoOrient, doHorizontal, doVertical };

enum TViewSizeMode : Byte { vsmWidth, vsmHeight };
/// The extents of a docked control that follow the size of its site.
using TViewSizeModes = TSet<TViewSizeMode>;

inline constexpr TViewSizeModes AllViewSizeModes{vsmWidth, vsmHeight};

/// All that a layout knows of the things it arranges; none of it needs a window.
class IDockClient {
public:
    /// That of the neighbours it is docked among.
    TDockOrientation DockOrientation = doNoOrient;

    /// What stored layouts know it by.
    virtual QString Name() const = 0;
    virtual bool Visible() const = 0;
    virtual TViewSizeModes GetSizeModes() const = 0;
    virtual TRect BoundsRect() const = 0;
    virtual void SetBoundsRect(const TRect& bounds) = 0;

protected:
    ~IDockClient() = default;
};

/// The half of the rectangle at that side; all of it for any other alignment.
constexpr TRect HalfAtSide(TRect rect, TAlign side)
{
    const TPoint middle{rect.Left + rect.Width() / 2, rect.Top + rect.Height() / 2};
    switch (side) {
    case alLeft: rect.Right = middle.X; break;
    case alRight: rect.Left = middle.X; break;
    case alTop: rect.Bottom = middle.Y; break;
    case alBottom: rect.Top = middle.Y; break;
    default: break;
    }
    return rect;
}

}  // namespace Lumora
