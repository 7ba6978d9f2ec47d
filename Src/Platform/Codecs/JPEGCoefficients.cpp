/*
 * Holds the coefficients of a multi-scan JPEG component in packed form and lends them to the codec
 * library as whole blocks of 64. Allocate sets up the zeroed packed storage and a small window of
 * full blocks. Access first packs what was written to the previous window, then unpacks the rows
 * asked for into the same window and hands out its row pointers. Writes therefore reach the packed
 * storage only at the next Access. The loops between blocks and bits are compiled for several
 * instruction sets, and one is chosen at run time.
 */
#include "Platform/Codecs/JPEGCoefficients.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <initializer_list>

#undef HWY_TARGET_INCLUDE
// foreach_target.h includes this path again for each further instruction set, so it must name this
// very file and change when the file moves.
#define HWY_TARGET_INCLUDE "Platform/Codecs/JPEGCoefficients.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

// The bits of a coefficient set are stored and loaded as bytes, lowest first.
static_assert(std::endian::native == std::endian::little);

HWY_BEFORE_NAMESPACE();
namespace Lumora::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

/// Every coefficient of the blocks becomes 1 where its bit is set, else 0.
void UnpackNonZero(TCoefficientBlock* blocks, const TCoefficientSet* sets, std::size_t count)
{
#if HWY_TARGET == HWY_SCALAR
    for (std::size_t block = 0; block < count; ++block) {
        for (int position = 0; position < 64; ++position)
            blocks[block][position] = short(sets[block] >> position & 1);
    }
#else
    // The cap of 64 keeps a vector within one block. With at least 8 lanes each step starts on a
    // whole byte of the set: at 16, byte 2 supplies bits 16 to 23. The scalar target has a single
    // lane, hence its own loop.
    const hn::CappedTag<int16_t, 64> d;
    const std::size_t lanes = hn::Lanes(d);
    const auto one = hn::Set(d, 1);
    for (std::size_t block = 0; block < count; ++block) {
        const auto* bits = reinterpret_cast<const uint8_t*>(&sets[block]);
        for (std::size_t at = 0; at < 64; at += lanes)
            hn::StoreU(hn::IfThenElseZero(hn::LoadMaskBits(d, bits + at / 8), one), d, blocks[block] + at);
    }
#endif
}

/// Which coefficients of the blocks are other than zero, of those in others.
void PackNonZero(const TCoefficientBlock* blocks, TCoefficientSet* sets, std::size_t count, TCoefficientSet others)
{
#if HWY_TARGET == HWY_SCALAR
    for (std::size_t block = 0; block < count; ++block) {
        TCoefficientSet set = 0;
        for (int position = 0; position < 64; ++position)
            set |= TCoefficientSet(blocks[block][position] != 0) << position;
        sets[block] = set & others;
    }
#else
    const hn::CappedTag<int16_t, 64> d;
    const std::size_t lanes = hn::Lanes(d);
    for (std::size_t block = 0; block < count; ++block) {
        TCoefficientSet set = 0;
        auto* bits = reinterpret_cast<uint8_t*>(&set);
        for (std::size_t at = 0; at < 64; at += lanes)
            hn::StoreMaskBits(d, hn::Ne(hn::LoadU(d, blocks[block] + at), hn::Zero(d)), bits + at / 8);
        sets[block] = set & others;
    }
#endif
}

}  // namespace Lumora::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace Lumora {

HWY_EXPORT(UnpackNonZero);
HWY_EXPORT(PackNonZero);

namespace {

TCoefficientSet Square(std::initializer_list<int> lines)
{
    TCoefficientSet set = 0;
    for (const int row : lines) {
        for (const int column : lines)
            set |= TCoefficientSet(1) << (row * 8 + column);
    }
    return set;
}

}  // namespace

TCoefficientSet PackedCoefficients(int transformSize)
{
    switch (transformSize) {
    case 1: return 1;
    // Every pairing of these five rows and columns gives 25 positions; row 3, column 5 is bit 29.
    // Position 2 is left out, as column 2 is not listed.
    case 2: return Square({0, 1, 3, 5, 7});
    default: return AllCoefficients;
    }
}

Int64 TPackedCoefficients::Bytes(Int64 columns, Int64 rows, Int64 windowRows, TCoefficientSet kept)
{
    // With 25 kept a block takes 25 * 2 + 8 = 58 bytes instead of 128. 100 by 50 blocks and a
    // window of 2 rows come to 290000 + 25616 = 315616 bytes.
    return columns * rows * (std::popcount(kept) * Int64(sizeof(short)) + Int64(sizeof(TCoefficientSet)))
           + windowRows * (columns * Int64(sizeof(TCoefficientBlock)) + Int64(sizeof(TCoefficientBlock*)));
}

bool TPackedCoefficients::Allocate(unsigned columns, unsigned rows, unsigned unitRows, unsigned windowRows,
                                   TCoefficientSet kept)
{
    m_columns = columns;
    m_rows = rows;
    m_unitRows = unitRows;
    m_windowRows = std::max(windowRows, 1U);
    m_kept = kept;
    m_keptCount = 0;
    for (int position = 0; position < 64; ++position) {
        if (kept >> position & 1)
            m_keptAt[m_keptCount++] = Byte(position);
    }
    const std::size_t blocks = std::size_t(columns) * rows;
    // Zeroed, because the first scan that writes already unpacks these buffers, and a coefficient
    // that no scan sends has to read as zero.
    m_values.reset(static_cast<short*>(std::calloc(blocks * m_keptCount, sizeof(short))));
    m_nonZero.reset(static_cast<TCoefficientSet*>(std::calloc(blocks, sizeof(TCoefficientSet))));
    m_window.reset(static_cast<TCoefficientBlock*>(std::malloc(std::size_t(m_windowRows) * columns * 128)));
    m_windowRowStarts.reset(static_cast<TCoefficientBlock**>(std::malloc(m_windowRows * sizeof(void*))));
    if (!m_values || !m_nonZero || !m_window || !m_windowRowStarts)
        return false;
    for (unsigned row = 0; row < m_windowRows; ++row)
        m_windowRowStarts[row] = m_window.get() + std::size_t(row) * columns;
    return true;
}

TCoefficientBlock** TPackedCoefficients::Access(unsigned start, unsigned count, bool writable, bool dcOnly)
{
    // Must come first: the rows below overwrite the window, and may be the very ones that wait
    // there to be packed.
    PackWindow();
    // Smoothing, the only reader that asks for more than a row of sampling units, reads a row beyond those it asks for
    // near the top of the picture: the library's own arrays, held whole, have it.
    if (!writable && count > m_unitRows)
        count = std::min(m_windowRows, m_rows - start);
    for (unsigned row = 0; row < count; ++row) {
        TCoefficientBlock* blocks = m_windowRowStarts[row];
        const std::size_t first = std::size_t(start + row) * m_columns;
        const short* values = &m_values[first * m_keptCount];
        // Only entry 0 of each block is loaded; the other 63 keep whatever the window held. wDC
        // makes PackWindow take back that entry alone, so none of the rest is stored. This needs
        // bit 0 in the kept set, which puts the DC value first.
        if (writable && dcOnly) {
            for (unsigned column = 0; column < m_columns; ++column)
                blocks[column][0] = values[std::size_t(column) * m_keptCount];
            continue;
        }
        // A coefficient that is not kept comes out as 1 where it is other than zero: a scan that refines it only asks
        // whether it is, and the transforms never read it.
        if (writable)
            HWY_DYNAMIC_DISPATCH(UnpackNonZero)(blocks, &m_nonZero[first], m_columns);
        else
            std::memset(blocks, 0, std::size_t(m_columns) * sizeof(TCoefficientBlock));
        for (unsigned column = 0; column < m_columns; ++column, values += m_keptCount) {
            for (int kept = 0; kept < m_keptCount; ++kept)
                blocks[column][m_keptAt[kept]] = values[kept];
        }
    }
    m_windowStart = start;
    m_windowCount = count;
    m_written = !writable ? wNothing : dcOnly ? wDC : wAll;
    return m_windowRowStarts.get();
}

void TPackedCoefficients::PackWindow()
{
    for (unsigned row = 0; row < m_windowCount && m_written != wNothing; ++row) {
        const TCoefficientBlock* blocks = m_windowRowStarts[row];
        const std::size_t first = std::size_t(m_windowStart + row) * m_columns;
        short* values = &m_values[first * m_keptCount];
        if (m_written == wDC) {
            for (unsigned column = 0; column < m_columns; ++column)
                values[std::size_t(column) * m_keptCount] = blocks[column][0];
            continue;
        }
        // The mask limits the bits to positions that are not kept. With the set for 2 pixels, a 37
        // at position 2 is stored as bit 2 and unpacked as 1 next time.
        HWY_DYNAMIC_DISPATCH(PackNonZero)(blocks, &m_nonZero[first], m_columns, ~m_kept);
        for (unsigned column = 0; column < m_columns; ++column, values += m_keptCount) {
            for (int kept = 0; kept < m_keptCount; ++kept)
                values[kept] = blocks[column][m_keptAt[kept]];
        }
    }
    m_written = wNothing;
}

}  // namespace Lumora
#endif
