#include "Platform/Graphics/BoxReduction.h"

#include "Platform/Graphics/PixelMemory.h"

#include <algorithm>
#include <array>
#include <new>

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

/// A box's average, its colours weighted by the sum of their alphas; in an opaque picture that is the number of pixels.
TColor32 Average(std::uint64_t blue, std::uint64_t green, std::uint64_t red, std::uint64_t weight, std::uint64_t pixels,
                 bool opaque)
{
    const auto average = [&](std::uint64_t sum) { return weight == 0 ? 0 : (sum + weight / 2) / weight; };
    const std::uint64_t alpha = opaque ? 255 : (weight + pixels / 2) / pixels;
    return TColor32(alpha << 24 | average(red) << 16 | average(green) << 8 | average(blue));
}

/// Whether 32 bits hold the sums of a box, its colours weighted by alpha unless the picture is opaque.
bool SumsFit32Bits(int factor, bool transparent)
{
    const std::uint64_t side = std::uint64_t(std::max(factor, 1));
    return side <= 0xFFFF && side * side * 255 * (transparent ? 255 : 1) <= 0xFFFFFFFF;
}

}  // namespace

int ReductionFactor(QSize size, QSize needed)
{
    const Int64 factor =
        std::min(LargestFactor(size.width(), needed.width()), LargestFactor(size.height(), needed.height()));
    return int(std::clamp<Int64>(factor, 1, std::max({size.width(), size.height(), 1})));
}

Int64 ReducedImageBytes(QSize sourceSize, int factor)
{
    factor = std::max(factor, 1);
    return Int64(BoxCount(std::max(sourceSize.width(), 0), factor)) * BoxCount(std::max(sourceSize.height(), 0), factor)
           * Int64(sizeof(TColor32));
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
        row[box] = Average(sums.Blue, sums.Green, sums.Red, sums.Alpha, pixels, m_opaque);
    }
    std::ranges::fill(m_sums, TSums{});
}

namespace {

/// At a factor of 2 the weighted colours of a box stay within 18 bits and its alpha within 10, so that a word of 64
/// bits holds them; without alpha the colours stay within 10 bits, and a word of 32 bits holds them.
constexpr int PackedFactor = 2;
constexpr int PackedBits = 18;
constexpr int PackedOpaqueBits = 10;

/// Words a box for a picture of that kind.
int SumWords(int factor, bool transparent)
{
    return factor == PackedFactor ? 1 : transparent ? 4 : 3;
}

/// Whether the sums are words of 32 bits.
bool NarrowSums(int factor, bool transparent)
{
    return factor == PackedFactor ? !transparent : SumsFit32Bits(factor, transparent);
}

}  // namespace

template <typename Word, int FieldBits, bool Opaque>
struct TSpreadBoxReduction::TLayout {
    using TWord = Word;
    static constexpr bool Packed = FieldBits > 0;
    static constexpr bool IsOpaque = Opaque;
    static constexpr int Words = Packed ? 1 : Opaque ? 3 : 4;
    static constexpr Word FieldMask = Packed ? (Word(1) << FieldBits) - 1 : 0;

    /// Adds a box's share of a row, which stays within a word, to its sums.
    static void Add(Word* sums, Word blue, Word green, Word red, Word alpha)
    {
        if constexpr (Packed) {
            sums[0] += blue | green << FieldBits | red << 2 * FieldBits | (Opaque ? 0 : alpha << 3 * FieldBits);
        } else {
            sums[0] += blue;
            sums[1] += green;
            sums[2] += red;
            if constexpr (!Opaque)
                sums[3] += alpha;
        }
    }

    /// Blue, green, red and alpha; alpha is nothing in an opaque picture.
    static std::array<std::uint64_t, 4> Sums(const Word* sums)
    {
        if constexpr (Packed) {
            const Word word = sums[0];
            return {word & FieldMask, word >> FieldBits & FieldMask, word >> 2 * FieldBits & FieldMask,
                    Opaque ? 0 : word >> 3 * FieldBits};
        } else {
            return {sums[0], sums[1], sums[2], Opaque ? 0 : sums[3]};
        }
    }
};

Int64 TSpreadBoxReduction::SumBytes(QSize sourceSize, int factor, bool transparent)
{
    factor = std::max(factor, 1);
    const Int64 boxes =
        Int64(BoxCount(std::max(sourceSize.width(), 0), factor)) * BoxCount(std::max(sourceSize.height(), 0), factor);
    return boxes * SumWords(factor, transparent) * (NarrowSums(factor, transparent) ? 4 : 8);
}

TSpreadBoxReduction::TSpreadBoxReduction(QSize sourceSize, int factor, bool transparent)
    : m_sourceWidth(std::max(sourceSize.width(), 0)), m_sourceHeight(std::max(sourceSize.height(), 0)),
      m_factor(std::max(factor, 1)), m_opaque(!transparent), m_packed(m_factor == PackedFactor),
      m_words(SumWords(m_factor, transparent)), m_boxesPerRow(BoxCount(m_sourceWidth, m_factor)),
      m_image(AllocateImage(m_boxesPerRow, BoxCount(m_sourceHeight, m_factor),
                            transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32))
{
    const std::size_t count = std::size_t(m_boxesPerRow) * m_image.height() * m_words;
    try {
        if (NarrowSums(m_factor, transparent))
            m_sums = TZeroedArray<std::uint32_t>(count);
        else
            m_wideSums = TZeroedArray<std::uint64_t>(count);
    } catch (const std::bad_alloc&) {
        throw EImageTooLarge(m_sourceWidth, m_sourceHeight);
    }
}

void TSpreadBoxReduction::AddPixels(int y, int firstX, int stepX, std::span<const TColor32> pixels)
{
    if (y < 0 || y >= m_sourceHeight || firstX < 0 || firstX >= m_sourceWidth || stepX < 1)
        return;
    const int count = int(std::min<Int64>(Int64(pixels.size()), (m_sourceWidth - firstX + stepX - 1) / stepX));
    if (firstX != m_firstX || stepX != m_stepX || count != m_count)
        FindBoxes(firstX, stepX, count);
    const std::size_t row = std::size_t(y / m_factor) * m_boxesPerRow * m_words;
    pixels = pixels.first(std::size_t(count));
    if (m_packed)
        m_opaque ? AddToSums<TLayout<std::uint32_t, PackedOpaqueBits, true>>(m_sums.Data() + row, pixels)
                 : AddToSums<TLayout<std::uint64_t, PackedBits, false>>(m_wideSums.Data() + row, pixels);
    else if (m_sums)
        m_opaque ? AddToSums<TLayout<std::uint32_t, 0, true>>(m_sums.Data() + row, pixels)
                 : AddToSums<TLayout<std::uint32_t, 0, false>>(m_sums.Data() + row, pixels);
    else
        m_opaque ? AddToSums<TLayout<std::uint64_t, 0, true>>(m_wideSums.Data() + row, pixels)
                 : AddToSums<TLayout<std::uint64_t, 0, false>>(m_wideSums.Data() + row, pixels);
}

void TSpreadBoxReduction::FindBoxes(int firstX, int stepX, int count)
{
    m_firstX = firstX;
    m_stepX = stepX;
    m_count = count;
    m_boxEnds.resize(std::size_t(m_boxesPerRow));
    for (int box = 0; box < m_boxesPerRow; ++box) {
        const Int64 limit = Int64(box + 1) * m_factor - firstX;  // the first column of the next box, from firstX
        m_boxEnds[box] = limit <= 0 ? 0 : int(std::min<Int64>(count, (limit + stepX - 1) / stepX));
    }
}

template <typename Layout>
void TSpreadBoxReduction::AddToSums(typename Layout::TWord* sums, std::span<const TColor32> pixels) const
{
    using Word = typename Layout::TWord;
    constexpr bool Opaque = Layout::IsOpaque;
    const TColor32* pixel = pixels.data();
    const TColor32* const rowEnd = pixel + pixels.size();
    for (const int end : m_boxEnds) {
        const TColor32* const boxEnd = pixels.data() + end;
        if (pixel != boxEnd) {
            Word blue = 0;
            Word green = 0;
            Word red = 0;
            Word alpha = 0;
            for (; pixel != boxEnd; ++pixel) {
                const TColor32 value = *pixel;
                const Word weight = Opaque ? 1 : value >> 24;
                blue += (value & 0xFF) * weight;
                green += (value >> 8 & 0xFF) * weight;
                red += (value >> 16 & 0xFF) * weight;
                alpha += weight;
            }
            Layout::Add(sums, blue, green, red, alpha);
        }
        if (pixel == rowEnd)
            return;
        sums += Layout::Words;
    }
}

QImage TSpreadBoxReduction::Take()
{
    if (m_packed)
        m_opaque ? StoreAverages<TLayout<std::uint32_t, PackedOpaqueBits, true>>(m_sums.Data())
                 : StoreAverages<TLayout<std::uint64_t, PackedBits, false>>(m_wideSums.Data());
    else if (m_sums)
        m_opaque ? StoreAverages<TLayout<std::uint32_t, 0, true>>(m_sums.Data())
                 : StoreAverages<TLayout<std::uint32_t, 0, false>>(m_sums.Data());
    else
        m_opaque ? StoreAverages<TLayout<std::uint64_t, 0, true>>(m_wideSums.Data())
                 : StoreAverages<TLayout<std::uint64_t, 0, false>>(m_wideSums.Data());
    m_sums = {};
    m_wideSums = {};
    return std::move(m_image);
}

template <typename Layout>
void TSpreadBoxReduction::StoreAverages(const typename Layout::TWord* box)
{
    for (int y = 0; y < m_image.height(); ++y) {
        const std::uint64_t height = std::min(m_factor, m_sourceHeight - y * m_factor);
        auto* row = reinterpret_cast<TColor32*>(m_image.scanLine(y));
        for (int x = 0; x < m_boxesPerRow; ++x, box += Layout::Words) {
            const std::uint64_t pixels = std::min(m_factor, m_sourceWidth - x * m_factor) * height;
            const auto [blue, green, red, alpha] = Layout::Sums(box);
            row[x] = Average(blue, green, red, m_opaque ? pixels : alpha, pixels, m_opaque);
        }
    }
}

}  // namespace Lumora
