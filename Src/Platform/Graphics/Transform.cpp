/*
 * Draws part of a bitmap through an affine matrix by working backwards: pixels of the destination
 * are mapped into the source by the inverse matrix and sampled there, so enlarging leaves no
 * holes. The matrix is built up step by step beforehand; Transform then gathers the samples of a
 * row and hands them to Combine.
 */
#include "Platform/Graphics/Transform.h"

namespace Lumora {

namespace {

/// The source's pixels inside an area; beyond it, the edge repeats.
struct TSampler {
    const TBitmap32& Source;
    TRect Area;

    TColor32 At(int x, int y) const
    {
        // Clamping needs an Area that is not empty; Transform ensures this by sampling only where
        // the nearest pixel lies inside it.
        return Source.ConstScanLine(std::clamp(y, Area.Top, Area.Bottom - 1))[std::clamp(x, Area.Left, Area.Right - 1)];
    }

    /// Weighs colours by their alpha, so that transparent pixels leave no fringe.
    TColor32 Between(QPointF point) const
    {
        // Rounds down below zero too: -0.3 gives -1, where truncating alone would give 0 and a
        // wrong weight.
        const int left = Trunc(std::floor(point.x()));
        const int top = Trunc(std::floor(point.y()));
        double red = 0, green = 0, blue = 0, alpha = 0;
        for (const int y : {top, top + 1}) {
            for (const int x : {left, left + 1}) {
                const TColor32 color = At(x, y);
                // At x = 2.25, columns 2 and 3 count 0.75 and 0.25. The four shares add up to 1,
                // so the sum of the weights is the interpolated alpha.
                const double weight =
                    (1 - std::abs(point.x() - x)) * (1 - std::abs(point.y() - y)) * AlphaComponent(color);
                red += weight * RedComponent(color);
                green += weight * GreenComponent(color);
                blue += weight * BlueComponent(color);
                alpha += weight;
            }
        }
        // Without any alpha the division below would be by zero.
        if (alpha <= 0)
            return At(left, top) & ~clBlack32;
        return Color32(Round(red / alpha), Round(green / alpha), Round(blue / alpha), Round(alpha));
    }
};

TRect RoundedRect(const QRectF& rect)
{
    // Each edge is rounded by itself, so 0.4 to 2.6 becomes 0 to 3, wider than the 2.2 it was.
    return {Round(rect.left()), Round(rect.top()), Round(rect.right()), Round(rect.bottom())};
}

}  // namespace

void TAffineTransformation::Translate(double dx, double dy)
{
    Matrix *= QTransform::fromTranslate(dx, dy);
}

void TAffineTransformation::Scale(double sx, double sy)
{
    Matrix *= QTransform::fromScale(sx, sy);
}

void TAffineTransformation::Rotate(double centerX, double centerY, double degrees)
{
    // The centre has to be at the origin while the matrix turns, as QTransform rotates about that
    // point.
    Translate(-centerX, -centerY);
    Matrix *= QTransform().rotate(-degrees);
    Translate(centerX, centerY);
}

TRect TAffineTransformation::GetTransformedBounds() const
{
    return RoundedRect(Matrix.mapRect(SrcRect));
}

void Transform(TBitmap32& dest, const TBitmap32& source, const TAffineTransformation& transformation)
{
    bool invertible = false;
    const QTransform inverse = transformation.Matrix.inverted(&invertible);
    // A scale of 0, for instance, has no inverse, and nothing is drawn.
    if (!invertible)
        return;

    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
    const TBitmap32 original = source;  // it may be the destination
    const TSampler sampler{original, RoundedRect(transformation.SrcRect).Intersected(source.BoundsRect())};
    // Pixel centres are whole numbers here, so columns 0 to 3 cover -0.5 to 3.5.
    const QRectF reach = QRectF(ToQRect(sampler.Area)).translated(-0.5, -0.5);
    const TRect area = RoundedRect(transformation.Matrix.mapRect(reach)).Inflated(1, 1).Intersected(dest.ClipRect());
    std::vector<TColor32> run;
    for (int y = area.Top; y < area.Bottom; ++y) {
        // The image of a rectangle is convex, so it meets each row in one run.
        run.clear();
        int end = 0;
        for (int x = area.Left; x < area.Right; ++x) {
            const QPointF point = inverse.map(QPointF(x, y));
            const TPoint nearest{Trunc(std::floor(point.x() + 0.5)), Trunc(std::floor(point.y() + 0.5))};
            if (!sampler.Area.Contains(nearest))
                continue;
            run.push_back(original.StretchFilter == sfNearest ? sampler.At(nearest.X, nearest.Y)
                                                              : sampler.Between(point));
            end = x + 1;
        }
        const int count = int(run.size());
        // Hits at x = 5 to 8 give end 9 and count 4, so the run starts at 5.
        original.Combine({run.data(), 0, dest.ScanLine(y) + (end - count), 0, count, 1});
    }
}

void SetBorderTransparent(TBitmap32& bitmap, const TRect& rect)
{
    const TRect last = bitmap.BoundsRect().Inflated(-1, -1);
    const int left = std::max(rect.Left, 0);
    const int top = std::max(rect.Top, 0);
    const int right = std::min(rect.Right, last.Right);
    const int bottom = std::min(rect.Bottom, last.Bottom);
    for (int y = top; y <= bottom && left <= right; ++y) {
        TColor32* row = bitmap.ScanLine(y);
        // Rows between the top and the bottom touch only both ends: 2 and 7 with a step of 5. The
        // minimum of 1 keeps the loop from standing still when left equals right.
        const int step = y == top || y == bottom ? 1 : std::max(right - left, 1);
        for (int x = left; x <= right; x += step)
            row[x] = SetAlpha(row[x], 0);
    }
}

}  // namespace Lumora
