#pragma once
// The two real-to-integer roundings of the scanner.

#include <cmath>
#include <cstdint>
#include <limits>

namespace orvan {

// Out-of-range and NaN inputs give INT32_MIN, which every grid bounds test rejects.
inline int32_t ClampToInt32(double t)
{
    if (!(t >= -2147483648.0 && t <= 2147483647.0))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(t);
}

// Truncates, then adds one when the fraction is at least one half. Halves go up for x >= 0;
// for negative x the result is Trunc(x) (-2.7 gives -2). Used wherever a position becomes a
// grid index or a colour byte.
inline int32_t RoundHalfUp(double x)
{
    const double t = std::trunc(x);
    return ClampToInt32(t + 0.5 <= x ? t + 1.0 : t);
}

// Round to nearest, halves to even (2.5 gives 2, 3.5 gives 4).
inline int32_t RoundHalfEven(double x)
{
    return ClampToInt32(std::nearbyint(x));
}

} // namespace orvan
