#pragma once
// Per-cell normals for softening: one cell per grid cell, indexed like the scan grid. A cell
// holds a normal when N.X is not NoValue.

#include <cstddef>
#include <cstdint>

#include "core/LargeBlockAllocator.h"
#include "core/Vector3d.h"

namespace orvan {

struct TNormalCell {
    TVector3d N{NoValue, NoValue, NoValue};      // working normal
    TVector3d UndoN{NoValue, NoValue, NoValue};  // copy taken before a soften pass
    TVector3d PrimeN{NoValue, NoValue, NoValue}; // primed copy for "Subtract Data"
};

struct NormalGrid {
    int32_t columns = 0;
    int32_t rows = 0;
    Plane<TNormalCell> cells;

    size_t Index(int32_t x, int32_t y) const
    {
        return static_cast<size_t>(y) * static_cast<size_t>(columns) + static_cast<size_t>(x);
    }
    bool Contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < columns && y < rows; }
    bool Allocated() const { return !cells.empty(); }
};

// Releases and allocates columns x rows cells with every component NoValue.
void AllocateNormalGrid(NormalGrid& grid, int32_t columns, int32_t rows);
// Allocates when the grid does not exist yet or has another size; otherwise leaves it alone.
void EnsureNormalGrid(NormalGrid& grid, int32_t columns, int32_t rows);

} // namespace orvan
