/*
 * Keeps a set of enumerators as the bits of one integer, so that union, intersection and
 * difference are single bit operations. Include, Exclude and Contains turn the enumerator into a
 * mask with Bit, while the operators build their result with FromBits.
 */
#pragma once

#include <cstdint>
#include <initializer_list>

namespace Lumora {

/// A set of enumerators: the one with ordinal n is bit n of the stored value.
template <typename Enum, typename Storage = std::uint8_t>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<Enum> members)
    {
        for (const Enum member : members)
            Include(member);
    }

    static constexpr TSet FromBits(Storage bits)
    {
        TSet set;
        set.m_bits = bits;
        return set;
    }

    constexpr Storage Bits() const { return m_bits; }
    constexpr bool Empty() const { return m_bits == 0; }
    constexpr bool Contains(Enum member) const { return (m_bits & Bit(member)) != 0; }
    constexpr bool ContainsAny(TSet other) const { return (m_bits & other.m_bits) != 0; }

    constexpr void Include(Enum member) { m_bits |= Bit(member); }
    // The complement of a narrow type is computed as int, so the cast cuts it back: for ordinal 1
    // in eight bits it gives 0xFD.
    constexpr void Exclude(Enum member) { m_bits &= Storage(~Bit(member)); }
    constexpr void Set(Enum member, bool included) { included ? Include(member) : Exclude(member); }

    constexpr TSet operator|(TSet other) const { return FromBits(m_bits | other.m_bits); }
    constexpr TSet operator&(TSet other) const { return FromBits(m_bits & other.m_bits); }
    constexpr TSet operator-(TSet other) const { return FromBits(m_bits & Storage(~other.m_bits)); }
    constexpr bool operator==(const TSet&) const = default;

private:
    // The ordinal must be below the number of bits in Storage: with eight bits, ordinal 3 gives
    // 0x08, but ordinal 8 gives 0.
    static constexpr Storage Bit(Enum member) { return Storage(Storage(1) << int(member)); }

    Storage m_bits = 0;
};

}  // namespace Lumora
