#include "MiscUnits/NumberTools.h"

#include <numbers>
#include <numeric>

namespace Lumora {

int TIntegerList::Average() const
{
    return empty() ? 0 : int(std::accumulate(begin(), end(), Int64(0)) / Count());
}

int Tools::IntegerSortProc(int a, int b)
{
    return (a > b) - (a < b);
}

int Tools::ExtendedSortProc(Extended a, Extended b)
{
    return a < b ? -1 : a != b;
}

int Tools::RoundUp(Extended value)
{
    return Trunc(std::ceil(value));
}

float Tools::DegreeToRad(float degrees)
{
    return float(Extended(degrees) / 180 * std::numbers::pi_v<Extended>);
}

float Tools::RadToDegree(float radians)
{
    return float(radians / std::numbers::pi_v<Extended> * 180);
}

}  // namespace Lumora
