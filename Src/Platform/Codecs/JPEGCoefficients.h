#pragma once

#include "Platform/Runtime/Numbers.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace Lumora {

/// A bit for each of a block's 64 coefficients, in their natural order.
using TCoefficientSet = std::uint64_t;
inline constexpr TCoefficientSet AllCoefficients = ~TCoefficientSet(0);
/// A block of coefficients as the codec library holds it.
using TCoefficientBlock = short[64];

/// Those that a block keeps when its inverse transform gives a side of this many pixels. The small transforms read only
/// some and leave out the rows and columns whose weight is zero at their size; that of 4 pixels reads 49 of them, too
/// many to be worth packing, and the others all.
TCoefficientSet PackedCoefficients(int transformSize);

/// The coefficients of one component of a picture whose scans each pass over all of it, kept for a decode at a reduced
/// size. The codec library would keep all 64 of every block, yet a reduced inverse transform reads only some, and a
/// later scan needs to know of the others no more than whether they are zero. So a block keeps the first kind as they
/// are and a bit for each of the rest. The library is handed whole blocks, a few rows at a time: unpacked before it
/// reads them and packed again once it has written them.
///
/// Everything here runs inside the library's calls, which no exception may leave.
class TPackedCoefficients {
public:
    /// What a component of so many blocks takes, with a window of so many rows.
    static Int64 Bytes(Int64 columns, Int64 rows, Int64 windowRows, TCoefficientSet kept);

    /// Rows of blocks in rows of sampling units of unitRows each; the library asks for windowRows at a time at the
    /// most. False when there is no memory.
    bool Allocate(unsigned columns, unsigned rows, unsigned unitRows, unsigned windowRows, TCoefficientSet kept);
    unsigned Rows() const { return m_rows; }
    unsigned WindowRows() const { return m_windowRows; }

    /// The rows for the library to read, or for a scan to write that sends the DC coefficients alone or any others.
    /// Valid until the next access.
    TCoefficientBlock** Access(unsigned start, unsigned count, bool writable, bool dcOnly);

private:
    struct TFree {
        void operator()(void* block) const { std::free(block); }
    };
    template <typename Item>
    using TBuffer = std::unique_ptr<Item[], TFree>;
    enum TWritten : Byte { wNothing, wDC, wAll };

    void PackWindow();

    unsigned m_columns = 0;
    unsigned m_rows = 0;
    unsigned m_unitRows = 0;
    unsigned m_windowRows = 0;
    TCoefficientSet m_kept = 0;
    /// The positions in m_kept, in order; the first is that of the DC coefficient.
    std::array<Byte, 64> m_keptAt{};
    int m_keptCount = 0;
    TBuffer<short> m_values;
    /// Of each block, which of the coefficients that are not kept are other than zero.
    TBuffer<TCoefficientSet> m_nonZero;
    TBuffer<TCoefficientBlock> m_window;
    TBuffer<TCoefficientBlock*> m_windowRowStarts;
    unsigned m_windowStart = 0;
    unsigned m_windowCount = 0;
    TWritten m_written = wNothing;
};

}  // namespace Lumora
