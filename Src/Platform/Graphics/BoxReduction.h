#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/PixelMemory.h"
#include "Platform/Runtime/Numbers.h"

#include <QImage>

#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <vector>

namespace Lumora {

/// The largest whole factor by which a picture of that size may shrink and still give no fewer than the needed pixels
/// on either side; at least 1.
int ReductionFactor(QSize size, QSize needed);

/// An array of zeros that takes memory only as it is written (AllocateZeroedBytes).
template <typename Value>
class TZeroedArray {
public:
    TZeroedArray() = default;
    /// Throws std::bad_alloc.
    explicit TZeroedArray(std::size_t count)
    {
        if (count > SIZE_MAX / sizeof(Value))
            throw std::bad_alloc();
        m_bytes = AllocateZeroedBytes(count * sizeof(Value));
    }

    Value* Data() const { return reinterpret_cast<Value*>(m_bytes.get()); }

private:
    TZeroedBytes m_bytes;
};

/// What the result of shrinking a picture of that size holds.
Int64 ReducedImageBytes(QSize sourceSize, int factor);

/// What a decoder that may shrink gives: the pixels, and the picture's size in its file.
struct TReducedImage {
    QImage Image;
    QSize FullSize;
};

/// The sums of boxes, in words of 32 or 64 bits, whichever their factor needs.
class TBoxSums {
public:
    TBoxSums() = default;
    /// Throws EImageTooLarge for the picture of that size when there is no memory for them.
    TBoxSums(std::size_t boxes, int factor, bool transparent, QSize sourceSize);

    /// What so many of them hold.
    static Int64 Bytes(Int64 boxes, int factor, bool transparent);

    /// Calls the function with the layout of the sums as its one argument, and with their first word; the layout
    /// (BoxReduction.cpp) tells how a box's sums are kept.
    template <typename Function>
    void Visit(Function function);

    void Free();

private:
    int m_factor = 1;
    bool m_transparent = false;
    /// One of them, the other null. Pages of sums that no pixel has reached yet are not taken from the system.
    TZeroedArray<std::uint32_t> m_narrow;
    TZeroedArray<std::uint64_t> m_wide;
};

/// Shrinks a picture that a decoder reads row by row, each pixel of the result the average of a square of factor x
/// factor pixels (cut short at the right and bottom edges), so that the picture is never held at its full size.
///
/// Colours are weighted by their alpha, so that a transparent pixel lends its box none of its colour; alpha comes out
/// straight. The result is RGB32 for an opaque picture, else ARGB32.
///
/// The sums of a row of boxes are 32 bits each where the factor allows, three for an opaque picture, and share one
/// word at a factor of 2. A row may give its first pixels and one colour for all the rest, as a run-length coded
/// file does for the pixels that its data leaves out; boxes that no row has reached with pixels of its own have no
/// sums, so that a row that its file leaves out takes no memory for them.
class TBoxReduction {
public:
    /// What the sums for a picture of that kind hold, for a caller that reserves them.
    static Int64 SumBytes(QSize sourceSize, int factor, bool transparent);

    /// Throws EImageTooLarge when the result or the sums cannot be allocated.
    TBoxReduction(QSize sourceSize, int factor, bool transparent);

    /// The next row from the top, as many pixels as the picture is wide.
    void AddRow(std::span<const TColor32> row) { AddRow(row, 0); }
    /// The next row from the top: its first pixels, no more than the picture is wide, and the colour of the rest.
    void AddRow(std::span<const TColor32> pixels, TColor32 rest);
    /// The same for indices into a palette; the rest of the row has the colour of the first entry.
    void AddRow(std::span<const Byte> indices, const std::array<TColor32, 256>& palette);
    /// Before the first row: they come from the bottom up, as in most BMP files. The boxes stay where they are.
    void AddRowsFromBottom() { m_fromBottom = true; }
    /// Once every row is added.
    QImage Take();

private:
    template <typename Layout, typename Pixels>
    void AddToSums(typename Layout::TWord* sums, int count, Pixels pixels, TColor32 rest);
    template <typename Layout>
    void StoreAverages(const typename Layout::TWord* sums, std::span<TColor32> row, int rows) const;
    template <typename Pixels>
    void Add(int count, Pixels pixels, TColor32 rest);

    int m_sourceWidth;
    int m_sourceHeight;
    int m_factor;
    bool m_opaque;
    int m_boxesPerRow;
    int m_rowsAdded = 0;
    bool m_fromBottom = false;
    /// For one row of boxes, as far as its rows have reached.
    TBoxSums m_sums;
    int m_reachedBoxes = 0;
    /// Blue, green, red and alpha of one column beyond them, over the rows of the row of boxes so far.
    std::array<std::uint64_t, 4> m_restSums{};
    QImage m_image;
};

/// The same for a picture whose pixels arrive in passes that each span the whole picture, as those of an interlaced
/// file do: every pixel comes once, anywhere, so the sums of every box are held until the end. At a factor of 2 all
/// the sums of a box share one word, so that they and the result together hold no more than the picture would at its
/// full size; otherwise they are 32 bits each where the factor allows, and three of them for an opaque picture.
class TSpreadBoxReduction {
public:
    /// What the sums for a picture of that kind hold, for a caller that reserves them.
    static Int64 SumBytes(QSize sourceSize, int factor, bool transparent);

    /// Throws EImageTooLarge when the result or the sums cannot be allocated.
    TSpreadBoxReduction(QSize sourceSize, int factor, bool transparent);

    /// The pixels of row y at the columns firstX, firstX + stepX, and so on. A caller that adds many rows with the
    /// same columns one after another saves the work of finding their boxes again.
    void AddPixels(int y, int firstX, int stepX, std::span<const TColor32> pixels);
    /// Once every pixel is added.
    QImage Take();

private:
    template <typename Layout>
    void AddToSums(typename Layout::TWord* sums, std::span<const TColor32> pixels) const;
    template <typename Layout>
    void StoreAverages(const typename Layout::TWord* sums);
    void FindBoxes(int firstX, int stepX, int count);

    int m_sourceWidth;
    int m_sourceHeight;
    int m_factor;
    bool m_opaque;
    int m_boxesPerRow;
    /// Of every box of the picture.
    TBoxSums m_sums;
    /// For the columns of the last call: where in its pixels each box of a row ends.
    int m_firstX = -1;
    int m_stepX = 0;
    int m_count = 0;
    std::vector<int> m_boxEnds;
    QImage m_image;
};

}  // namespace Lumora
