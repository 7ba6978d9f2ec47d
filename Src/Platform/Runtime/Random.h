#pragma once

#include <cstdint>

namespace Lumora {

/// Seeds the program's one pseudo-random generator from the clock.
void Randomize();
/// The same seed gives the same sequence on every machine.
void SetRandSeed(std::uint64_t seed);

/// Uniform in 0 .. range - 1; 0 for a range below 1.
int Random(int range);
/// Uniform in [0, 1).
double Random();

}  // namespace Lumora
