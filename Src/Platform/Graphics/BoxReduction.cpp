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

/// How a box's sums are kept: as words of that type, each channel in a word of its own, or all of them in fields of
/// so many bits in one word. Alpha is left out of an opaque picture's.
template <typename Word, int FieldBits, bool Opaque>
struct TLayout {
    using TWord = Word;
    static constexpr bool IsOpaque = Opaque;
    static constexpr bool Packed = FieldBits > 0;
    static constexpr int Words = Packed ? 1 : Opaque ? 3 : 4;
    static constexpr Word FieldMask = Packed ? (Word(1) << FieldBits) - 1 : 0;

    /// Adds to a box's sums; what is added stays within a word, or a field.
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

    static void Set(Word* sums, Word blue, Word green, Word red, Word alpha)
    {
        std::fill_n(sums, Words, Word(0));
        Add(sums, blue, green, red, alpha);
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

/// A pixel's colours weighted by its alpha, and the alpha, or by 1 in an opaque picture: without transparency every
/// weight is the same, and counting each pixel once gives the same averages.
template <bool Opaque>
std::array<Cardinal, 4> Weighted(TColor32 pixel)
{
    const Cardinal weight = Opaque ? 1 : pixel >> 24;
    return {(pixel & 0xFF) * weight, (pixel >> 8 & 0xFF) * weight, (pixel >> 16 & 0xFF) * weight, weight};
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

TBoxSums::TBoxSums(std::size_t boxes, int factor, bool transparent, QSize sourceSize)
    : m_factor(std::max(factor, 1)), m_transparent(transparent)
{
    const std::size_t count = boxes * SumWords(m_factor, transparent);
    try {
        if (NarrowSums(m_factor, transparent))
            m_narrow = TZeroedArray<std::uint32_t>(count);
        else
            m_wide = TZeroedArray<std::uint64_t>(count);
    } catch (const std::bad_alloc&) {
        throw EImageTooLarge(sourceSize.width(), sourceSize.height());
    }
}

Int64 TBoxSums::Bytes(Int64 boxes, int factor, bool transparent)
{
    factor = std::max(factor, 1);
    return boxes * SumWords(factor, transparent) * (NarrowSums(factor, transparent) ? 4 : 8);
}

template <typename Function>
void TBoxSums::Visit(Function function)
{
    using std::uint32_t, std::uint64_t;
    if (m_factor == PackedFactor)
        m_transparent ? function(TLayout<uint64_t, PackedBits, false>(), m_wide.Data())
                      : function(TLayout<uint32_t, PackedOpaqueBits, true>(), m_narrow.Data());
    else if (NarrowSums(m_factor, m_transparent))
        m_transparent ? function(TLayout<uint32_t, 0, false>(), m_narrow.Data())
                      : function(TLayout<uint32_t, 0, true>(), m_narrow.Data());
    else
        m_transparent ? function(TLayout<uint64_t, 0, false>(), m_wide.Data())
                      : function(TLayout<uint64_t, 0, true>(), m_wide.Data());
}

void TBoxSums::Free()
{
    m_narrow = {};
    m_wide = {};
}

Int64 TBoxReduction::SumBytes(QSize sourceSize, int factor, bool transparent)
{
    return TBoxSums::Bytes(BoxCount(std::max(sourceSize.width(), 0), std::max(factor, 1)), factor, transparent);
}

TBoxReduction::TBoxReduction(QSize sourceSize, int factor, bool transparent)
    : m_sourceWidth(std::max(sourceSize.width(), 0)), m_sourceHeight(std::max(sourceSize.height(), 0)),
      m_factor(std::max(factor, 1)), m_opaque(!transparent), m_boxesPerRow(BoxCount(m_sourceWidth, m_factor)),
      m_sums(std::size_t(m_boxesPerRow), m_factor, transparent, sourceSize),
      m_image(AllocateImage(m_boxesPerRow, BoxCount(m_sourceHeight, m_factor),
                            transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32))
{
}

void TBoxReduction::AddRow(std::span<const TColor32> pixels, TColor32 rest)
{
    Add(
        int(std::min<std::size_t>(pixels.size(), std::size_t(m_sourceWidth))),
        [row = pixels.data()](int x) { return row[x]; }, rest);
}

void TBoxReduction::AddRow(std::span<const Byte> indices, const std::array<TColor32, 256>& palette)
{
    Add(
        int(std::min<std::size_t>(indices.size(), std::size_t(m_sourceWidth))),
        [row = indices.data(), colors = palette.data()](int x) { return colors[row[x]]; }, palette[0]);
}

template <typename Pixels>
void TBoxReduction::Add(int count, Pixels pixels, TColor32 rest)
{
    if (m_rowsAdded >= m_sourceHeight)
        return;
    m_sums.Visit(
        [&]<typename Layout>(Layout, typename Layout::TWord* sums) { AddToSums<Layout>(sums, count, pixels, rest); });
    const std::array<Cardinal, 4> weighted = m_opaque ? Weighted<true>(rest) : Weighted<false>(rest);
    for (std::size_t channel = 0; channel < weighted.size(); ++channel)
        m_restSums[channel] += weighted[channel];

    const int added = m_rowsAdded++;
    const int y = m_fromBottom ? m_sourceHeight - 1 - added : added;
    const int top = y - y % m_factor;
    const int rows = std::min(m_factor, m_sourceHeight - top);
    if (m_fromBottom ? y == top : y == top + rows - 1) {
        const std::span row(reinterpret_cast<TColor32*>(m_image.scanLine(y / m_factor)), std::size_t(m_image.width()));
        m_sums.Visit(
            [&]<typename Layout>(Layout, typename Layout::TWord* sums) { StoreAverages<Layout>(sums, row, rows); });
        m_reachedBoxes = 0;
        m_restSums = {};
    }
}

template <typename Layout, typename Pixels>
void TBoxReduction::AddToSums(typename Layout::TWord* sums, int count, Pixels pixels, TColor32 rest)
{
    using Word = typename Layout::TWord;
    constexpr bool Opaque = Layout::IsOpaque;
    constexpr int Words = Layout::Words;
    const int factor = m_factor;
    const auto boxWidth = [&](int box) { return Cardinal(std::min(factor, m_sourceWidth - box * factor)); };
    const std::array<Cardinal, 4> restColor = Weighted<Opaque>(rest);
    const auto addRest = [&](Word* boxSums, Cardinal columns) {
        Layout::Add(boxSums, restColor[0] * columns, restColor[1] * columns, restColor[2] * columns,
                    restColor[3] * columns);
    };

    // Boxes that this row is the first to reach have had the colour of the rest so far.
    const int reached = BoxCount(count, factor);
    for (int box = m_reachedBoxes; box < reached; ++box) {
        const std::uint64_t columns = boxWidth(box);
        Layout::Set(sums + std::size_t(box) * Words, Word(m_restSums[0] * columns), Word(m_restSums[1] * columns),
                    Word(m_restSums[2] * columns), Word(m_restSums[3] * columns));
    }

    // A row's share of one box stays within 32 bits: the factor is at most the shorter side, which the pixel limit
    // keeps below 2^14. Boxes of the row's own pixels alone come first, and need no edges worked out.
    const auto addPixels = [&](Word* boxSums, int start, int end) {
        Cardinal blue = 0;
        Cardinal green = 0;
        Cardinal red = 0;
        Cardinal alpha = 0;
        for (int x = start; x < end; ++x) {
            const TColor32 pixel = pixels(x);
            const Cardinal weight = Opaque ? 1 : pixel >> 24;
            blue += (pixel & 0xFF) * weight;
            green += (pixel >> 8 & 0xFF) * weight;
            red += (pixel >> 16 & 0xFF) * weight;
            alpha += weight;
        }
        Layout::Add(boxSums, blue, green, red, alpha);
    };
    const int whole = count / factor;
    Word* boxSums = sums;
    for (int start = 0; start < whole * factor; start += factor, boxSums += Words)
        addPixels(boxSums, start, start + factor);
    for (int box = whole; box < reached; ++box, boxSums += Words) {
        const int start = box * factor;
        const int end = start + int(boxWidth(box));
        const int own = std::min(end, count);
        addPixels(boxSums, start, own);
        if (own < end)
            addRest(boxSums, Cardinal(end - own));
    }
    for (int box = reached; box < m_reachedBoxes; ++box)
        addRest(sums + std::size_t(box) * Words, boxWidth(box));
    m_reachedBoxes = std::max(m_reachedBoxes, reached);
}

template <typename Layout>
void TBoxReduction::StoreAverages(const typename Layout::TWord* sums, std::span<TColor32> row, int rows) const
{
    for (int box = 0; box < m_boxesPerRow; ++box) {
        const std::uint64_t columns = std::min(m_factor, m_sourceWidth - box * m_factor);
        const std::uint64_t pixels = columns * std::uint64_t(rows);
        const std::array<std::uint64_t, 4> boxSums = box < m_reachedBoxes
                                                         ? Layout::Sums(sums + std::size_t(box) * Layout::Words)
                                                         : std::array{m_restSums[0] * columns, m_restSums[1] * columns,
                                                                      m_restSums[2] * columns, m_restSums[3] * columns};
        row[box] = Average(boxSums[0], boxSums[1], boxSums[2], m_opaque ? pixels : boxSums[3], pixels, m_opaque);
    }
}

QImage TBoxReduction::Take()
{
    m_sums.Free();
    return std::move(m_image);
}

Int64 TSpreadBoxReduction::SumBytes(QSize sourceSize, int factor, bool transparent)
{
    factor = std::max(factor, 1);
    const Int64 boxes =
        Int64(BoxCount(std::max(sourceSize.width(), 0), factor)) * BoxCount(std::max(sourceSize.height(), 0), factor);
    return TBoxSums::Bytes(boxes, factor, transparent);
}

TSpreadBoxReduction::TSpreadBoxReduction(QSize sourceSize, int factor, bool transparent)
    : m_sourceWidth(std::max(sourceSize.width(), 0)), m_sourceHeight(std::max(sourceSize.height(), 0)),
      m_factor(std::max(factor, 1)), m_opaque(!transparent), m_boxesPerRow(BoxCount(m_sourceWidth, m_factor)),
      m_image(AllocateImage(m_boxesPerRow, BoxCount(m_sourceHeight, m_factor),
                            transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32))
{
    m_sums = TBoxSums(std::size_t(m_boxesPerRow) * m_image.height(), m_factor, transparent, sourceSize);
}

void TSpreadBoxReduction::AddPixels(int y, int firstX, int stepX, std::span<const TColor32> pixels)
{
    if (y < 0 || y >= m_sourceHeight || firstX < 0 || firstX >= m_sourceWidth || stepX < 1)
        return;
    const int count = int(std::min<Int64>(Int64(pixels.size()), (m_sourceWidth - firstX + stepX - 1) / stepX));
    if (firstX != m_firstX || stepX != m_stepX || count != m_count)
        FindBoxes(firstX, stepX, count);
    pixels = pixels.first(std::size_t(count));
    m_sums.Visit([&]<typename Layout>(Layout, typename Layout::TWord* sums) {
        AddToSums<Layout>(sums + std::size_t(y / m_factor) * m_boxesPerRow * Layout::Words, pixels);
    });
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
    // A box's share of a row stays within a word, or a field.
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
    m_sums.Visit([&]<typename Layout>(Layout, typename Layout::TWord* sums) { StoreAverages<Layout>(sums); });
    m_sums.Free();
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
