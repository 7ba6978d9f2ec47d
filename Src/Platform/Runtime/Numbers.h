#pragma once

#include "Platform/Runtime/Exception.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

namespace Lumora {

using Byte = std::uint8_t;
using Word = std::uint16_t;
using Cardinal = std::uint32_t;
using Int64 = std::int64_t;
using Extended = long double;

inline constexpr int MaxInt = std::numeric_limits<int>::max();
inline constexpr int MinInt = std::numeric_limits<int>::min();

/// The nearest int; for sums and products of values from outside, computed in 64 bits.
constexpr int Saturate(Int64 value)
{
    return int(std::clamp<Int64>(value, MinInt, MaxInt));
}

/// Toward zero. Values beyond the result's range give its nearest end, NaN gives 0.
template <std::signed_integral Result = int, std::floating_point Real>
constexpr Result Trunc(Real value)
{
    using Limits = std::numeric_limits<Result>;
    if (value >= -Real(Limits::min()))
        return Limits::max();
    if (value > Real(Limits::min()))
        return Result(value);
    return value < 0 ? Limits::min() : 0;
}

/// To the nearest, ties to even; otherwise as Trunc.
template <std::signed_integral Result = int, std::floating_point Real>
Result Round(Real value)
{
    return Trunc<Result>(std::rint(value));
}

/// Toward zero. Throws EZeroDivide; the one quotient that does not fit gives the largest value.
template <std::signed_integral Integer>
constexpr Integer Div(Integer dividend, std::type_identity_t<Integer> divisor)
{
    if (divisor == 0)
        throw EZeroDivide();
    if (divisor == -1 && dividend == std::numeric_limits<Integer>::min())
        return std::numeric_limits<Integer>::max();
    return dividend / divisor;
}

/// The quotient in extended precision. Throws EZeroDivide, so it is never infinite or NaN for finite values.
inline Extended Quotient(Extended dividend, Extended divisor)
{
    if (divisor == 0)
        throw EZeroDivide();
    return dividend / divisor;
}

/// The stored form of an Extended: a 64-bit significand with its integer bit, then exponent and sign.
using TExtendedBytes = std::array<Byte, 10>;
TExtendedBytes EncodeExtended(Extended value);
Extended DecodeExtended(const TExtendedBytes& bytes);

}  // namespace Lumora
