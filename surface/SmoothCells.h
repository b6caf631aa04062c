#pragma once
// The four smoothing kernels cell by cell, shared by the reference walks and the edges of the
// vector walks. Each writes the new depth of one cell in place; empty cells stay as they are.

#include <cstddef>
#include <cstdint>

#include "core/Vector3d.h"

namespace orvan {

inline double Or(double value, double fallback)
{
    return value != NoValue ? value : fallback;
}

// Cell x of a row z of w cells. The first column takes its previous neighbour from the last.
inline void HorzLowCell(double* z, int32_t x, int32_t w)
{
    const double c = z[x];
    if (c == NoValue)
        return;
    const double p = Or(x > 0 ? z[x - 1] : z[w - 1], c);
    const double n = x + 1 < w ? Or(z[x + 1], c) : c;
    z[x] = (p + c + n) / 3;
}

// Left of the first two columns the last two columns stand in.
inline void HorzHighCell(double* z, int32_t x, int32_t w)
{
    const double c = z[x];
    if (c == NoValue)
        return;
    const double p1 = x >= 1 ? Or(z[x - 1], c) : Or(z[w - 1], c);
    const double p2 = x >= 2 ? Or(z[x - 2], p1) : Or(w >= 2 ? z[w - 2] : NoValue, Or(z[w - 1], c));
    const double n1 = x + 1 < w ? Or(z[x + 1], c) : c;
    const double n2 = x + 2 < w ? Or(z[x + 2], n1) : c;
    z[x] = (p2 + p1 + c + n1 + n2) / 5;
}

// Cell i of the depth plane z, in row y of h; neighbours along y are i -/+ row.
inline void VertLowCell(double* z, size_t i, size_t row, int32_t y, int32_t h)
{
    const double c = z[i];
    if (c == NoValue)
        return;
    const double p = y > 0 ? Or(z[i - row], c) : c;
    const double n = y + 1 < h ? Or(z[i + row], c) : c;
    z[i] = (p + c + n) / 3;
}

inline void VertHighCell(double* z, size_t i, size_t row, int32_t y, int32_t h)
{
    const double c = z[i];
    if (c == NoValue)
        return;
    const double p1 = y >= 1 ? Or(z[i - row], c) : c;
    const double p2 = y >= 2 ? Or(z[i - 2 * row], p1) : p1;
    const double n1 = y + 1 < h ? Or(z[i + row], c) : c;
    const double n2 = y + 2 < h ? Or(z[i + 2 * row], n1) : n1;
    z[i] = (p2 + p1 + c + n1 + n2) / 5;
}

} // namespace orvan
