#pragma once

#include "Platform/Runtime/Numbers.h"

#include <functional>

namespace Lumora {

/// Milliseconds on a monotonic clock. Every clock of the library reads this one.
Int64 GetTickCount();

/// Puts another clock in its place, for tests; an empty function brings back the real one.
void SetTickSource(std::function<Int64()> source);

}  // namespace Lumora
