#include "surface/NormalGrid.h"

#include <algorithm>

namespace orvan {

void AllocateNormalGrid(NormalGrid& grid, int32_t columns, int32_t rows)
{
    Plane<TNormalCell>().swap(grid.cells);
    grid.columns = std::max(columns, 0);
    grid.rows = std::max(rows, 0);
    grid.cells.assign(static_cast<size_t>(grid.columns) * static_cast<size_t>(grid.rows), TNormalCell{});
}

void EnsureNormalGrid(NormalGrid& grid, int32_t columns, int32_t rows)
{
    if (!grid.Allocated() || grid.columns != columns || grid.rows != rows)
        AllocateNormalGrid(grid, columns, rows);
}

} // namespace orvan
