#include "Platform/Graphics/BoxReduction.h"

#include "Platform/Graphics/PixelMemory.h"

#include <algorithm>

namespace Lumora {

namespace {

/// The largest factor that gives no fewer than the needed pixels along a side of that length, or the length itself
/// when any factor would do.
Int64 LargestFactor(Int64 length, int needed)
{
    return needed <= 1 ? length : (length - 1) / (needed - 1);
}

int BoxCount(Int64 length, int factor)
{
    return int((length + factor - 1) / factor);
}

}  // namespace

int ReductionFactor(QSize size, QSize needed)
{
    const Int64 factor =
        std::min(LargestFactor(size.width(), needed.width()), LargestFactor(size.height(), needed.height()));
    return int(std::clamp<Int64>(factor, 1, std::max({size.width(), size.height(), 1})));
}

TBoxReduction::TBoxReduction(QSize sourceSize, int factor, bool transparent)
    : m_sourceWidth(sourceSize.width()), m_sourceHeight(sourceSize.height()), m_factor(std::max(factor, 1)),
      m_opaque(!transparent), m_sums(std::size_t(BoxCount(m_sourceWidth, m_factor))),
      m_image(AllocateImage(BoxCount(m_sourceWidth, m_factor), BoxCount(m_sourceHeight, m_factor),
                            transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32))
{
}

void TBoxReduction::AddRow(std::span<const TColor32> row)
{
    if (m_rowsAdded >= m_sourceHeight)
        return;
    // Without transparency every weight is the same, and counting each pixel once gives the same averages.
    if (m_opaque)
        AddToSums<true>(row);
    else
        AddToSums<false>(row);
    const int added = m_rowsAdded++;
    const int y = m_fromBottom ? m_sourceHeight - 1 - added : added;
    const int top = y - y % m_factor;
    const int rows = std::min(m_factor, m_sourceHeight - top);
    if (m_fromBottom ? y == top : y == top + rows - 1)
        StoreAverages({reinterpret_cast<TColor32*>(m_image.scanLine(y / m_factor)), std::size_t(m_image.width())},
                      rows);
}

template <bool Opaque>
void TBoxReduction::AddToSums(std::span<const TColor32> row)
{
    const int factor = m_factor;
    for (std::size_t box = 0; box < m_sums.size(); ++box) {
        const std::size_t start = box * factor;
        const std::size_t end = std::min<std::size_t>(start + factor, m_sourceWidth);
        Cardinal blue = 0;
        Cardinal green = 0;
        Cardinal red = 0;
        Cardinal alpha = 0;
        for (std::size_t x = start; x < end; ++x) {
            const TColor32 pixel = row[x];
            const Cardinal weight = Opaque ? 1 : pixel >> 24;
            blue += (pixel & 0xFF) * weight;
            green += (pixel >> 8 & 0xFF) * weight;
            red += (pixel >> 16 & 0xFF) * weight;
            alpha += weight;
        }
        TSums& sums = m_sums[box];
        sums.Blue += blue;
        sums.Green += green;
        sums.Red += red;
        sums.Alpha += alpha;
    }
}

void TBoxReduction::StoreAverages(std::span<TColor32> row, int rowsAdded)
{
    for (std::size_t box = 0; box < m_sums.size(); ++box) {
        const std::size_t width = std::min<std::size_t>(m_factor, m_sourceWidth - box * m_factor);
        const std::uint64_t pixels = width * std::uint64_t(rowsAdded);
        const TSums& sums = m_sums[box];
        const std::uint64_t weight = sums.Alpha;
        const auto average = [&](std::uint64_t sum) { return weight == 0 ? 0 : (sum + weight / 2) / weight; };
        const std::uint64_t alpha = m_opaque ? 255 : (sums.Alpha + pixels / 2) / pixels;
        row[box] = TColor32(alpha << 24 | average(sums.Red) << 16 | average(sums.Green) << 8 | average(sums.Blue));
    }
    std::ranges::fill(m_sums, TSums{});
}

}  // namespace Lumora
