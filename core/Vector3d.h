#pragma once
// The small value types shared by the grid, the surface and the writers.

#include <cstdint>

namespace orvan {

// The "empty / not set" sentinel, always tested by exact equality.
inline constexpr double NoValue = -10000.0;
inline constexpr int32_t NoValueInt = -10000;

struct TVector3d {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};

struct TTexCoord {
    double U = 0.0;
    double V = 0.0;
};

} // namespace orvan
