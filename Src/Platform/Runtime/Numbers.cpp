/*
 * Converts a long double to and from ten little-endian bytes by arithmetic: eight for the
 * significand, then two for the biased exponent with the sign in the top bit. Subnormal numbers
 * and the sign of zero are kept.
 */
#include "Platform/Runtime/Numbers.h"

#include <QtEndian>

namespace Lumora {

namespace {

constexpr int ExponentBias = 16383;
constexpr int SpecialExponent = 0x7FFF;
constexpr quint64 IntegerBit = quint64(1) << 63;

}  // namespace

// Computed rather than copied: a long double is not this format on every processor, and a file may hold bit
// patterns that the processor does not accept.
TExtendedBytes EncodeExtended(Extended value)
{
    quint64 significand = 0;
    int exponent = 0;
    if (!std::isfinite(value)) {
        significand = std::isnan(value) ? IntegerBit | IntegerBit >> 1 : IntegerBit;
        exponent = SpecialExponent;
    } else if (value != 0) {
        const Extended fraction = std::frexp(std::fabs(value), &exponent);
        // frexp gives a fraction from 0.5 up to 1, hence the 1 taken off: 1.0 comes as 0.5 and 1,
        // and is stored as 16383.
        exponent += ExponentBias - 1;
        // Below the normal range the significand shifts right and loses its integer bit, to go
        // with a stored exponent of 0.
        significand = quint64(std::ldexp(fraction, exponent > 0 ? 64 : 63 + exponent));
        exponent = std::max(exponent, 0);
    }

    TExtendedBytes bytes;
    qToLittleEndian(significand, bytes.data());
    qToLittleEndian(quint16(exponent | (std::signbit(value) ? 0x8000 : 0)), bytes.data() + 8);
    return bytes;
}

Extended DecodeExtended(const TExtendedBytes& bytes)
{
    using Limits = std::numeric_limits<Extended>;
    const auto significand = qFromLittleEndian<quint64>(bytes.data());
    const auto high = qFromLittleEndian<quint16>(bytes.data() + 8);
    const int exponent = high & SpecialExponent;

    Extended magnitude = 0;
    if (exponent == SpecialExponent)
        magnitude = (significand & ~IntegerBit) != 0 ? Limits::quiet_NaN() : Limits::infinity();
    else
        magnitude = std::ldexp(Extended(significand), std::max(exponent, 1) - ExponentBias - 63);
    return (high & 0x8000) != 0 ? -magnitude : magnitude;
}

}  // namespace Lumora
