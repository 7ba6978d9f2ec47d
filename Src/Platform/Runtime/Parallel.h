#pragma once

#include <functional>

namespace Lumora {

/// Calls work(begin, end) for pieces of 0 .. count that hold grain items each, on all cores, and returns when all
/// are done. A single piece runs on the caller's thread alone. An exception from work passes on to the caller.
void ParallelFor(int count, int grain, const std::function<void(int begin, int end)>& work);

}  // namespace Lumora
