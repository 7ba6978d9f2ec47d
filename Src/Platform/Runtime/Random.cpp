/*
 * Draws pseudo-random numbers from one atomic state that all threads share; seeding replaces that
 * state.
 */
#include "Platform/Runtime/Random.h"

#include <atomic>
#include <chrono>

namespace Lumora {

namespace {

constinit std::atomic<std::uint64_t> State = 0;

// SplitMix64: one atomic addition per number, so any thread may draw.
std::uint64_t NextBits()
{
    std::uint64_t bits = State += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

}  // namespace

void Randomize()
{
    SetRandSeed(std::chrono::system_clock::now().time_since_epoch().count());
}

void SetRandSeed(std::uint64_t seed)
{
    State = seed;
}

int Random(int range)
{
    // Scales the upper 32 bits instead of dividing: with range 6, upper bits of 0x80000000 give 3.
    return range < 1 ? 0 : int((NextBits() >> 32) * std::uint64_t(range) >> 32);
}

double Random()
{
    // 53 bits fit a double exactly, so rounding cannot reach 1.
    return double(NextBits() >> 11) * 0x1p-53;
}

}  // namespace Lumora
