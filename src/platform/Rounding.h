#pragma once

#include <cmath>

// Nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline long long roundHalfEven(double value)
{
    return static_cast<long long>(std::nearbyint(value));
}
