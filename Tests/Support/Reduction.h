#pragma once

#include "Platform/Graphics/Bitmap32.h"
#include "Platform/Runtime/Stream.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace Lumora::Testing {

/// A graphic of that class read from the bytes of a file at its full size.
template <typename Graphic>
Graphic FullGraphic(const QByteArray& file)
{
    TMemoryStream stream(file);
    Graphic graphic;
    graphic.LoadFromStream(stream);
    return graphic;
}

/// The same, shrunk while it is read to no fewer than the needed pixels.
template <typename Graphic>
Graphic ReducedGraphic(const QByteArray& file, QSize needed)
{
    TMemoryStream stream(file);
    Graphic graphic;
    graphic.LoadReducedFromStream(stream, [=](QSize) { return needed; });
    return graphic;
}

/// The plain way to shrink: each box's colours weighted by their alpha, in floating point.
inline TBitmap32 BoxAverage(const TBitmap32& full, int factor)
{
    TBitmap32 reduced((full.Width() + factor - 1) / factor, (full.Height() + factor - 1) / factor);
    for (int y = 0; y < reduced.Height(); ++y) {
        for (int x = 0; x < reduced.Width(); ++x) {
            std::array<double, 4> sums{};
            int count = 0;
            for (int v = y * factor; v < std::min(full.Height(), (y + 1) * factor); ++v) {
                for (int u = x * factor; u < std::min(full.Width(), (x + 1) * factor); ++u, ++count) {
                    const TColor32 pixel = full.Pixel(u, v);
                    const double alpha = AlphaComponent(pixel);
                    sums[0] += RedComponent(pixel) * alpha;
                    sums[1] += GreenComponent(pixel) * alpha;
                    sums[2] += BlueComponent(pixel) * alpha;
                    sums[3] += alpha;
                }
            }
            const auto color = [&](double sum) { return sums[3] == 0 ? 0 : int(std::lround(sum / sums[3])); };
            reduced.SetPixel(
                x, y, Color32(color(sums[0]), color(sums[1]), color(sums[2]), int(std::lround(sums[3] / count))));
        }
    }
    return reduced;
}

/// The largest difference in a channel; colours count only where the reference is not wholly transparent. Pictures
/// of different sizes differ by 256.
inline int LargestDifference(const TBitmap32& actual, const TBitmap32& expected)
{
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height())
        return 256;
    int largest = 0;
    for (int y = 0; y < expected.Height(); ++y) {
        for (int x = 0; x < expected.Width(); ++x) {
            const TColor32 a = actual.Pixel(x, y);
            const TColor32 b = expected.Pixel(x, y);
            largest = std::max(largest, std::abs(AlphaComponent(a) - AlphaComponent(b)));
            if (AlphaComponent(b) == 0)
                continue;
            for (const auto channel : {RedComponent, GreenComponent, BlueComponent})
                largest = std::max(largest, std::abs(channel(a) - channel(b)));
        }
    }
    return largest;
}

}  // namespace Lumora::Testing
