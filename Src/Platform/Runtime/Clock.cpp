/*
 * Returns milliseconds from a replaceable function, or from the steady clock while none is set.
 */
#include "Platform/Runtime/Clock.h"

#include <chrono>

namespace Lumora {

namespace {

std::function<Int64()>& TickSource()
{
    // Built on first use, so static initialisers elsewhere can already read the clock.
    static std::function<Int64()> source;
    return source;
}

}  // namespace

Int64 GetTickCount()
{
    using namespace std::chrono;
    if (const auto& source = TickSource())
        return source();
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SetTickSource(std::function<Int64()> source)
{
    TickSource() = std::move(source);
}

}  // namespace Lumora
