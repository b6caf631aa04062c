#pragma once
// Small helpers shared by the surface filters.

#include <cstddef>

#include "scan/ScanData.h"

namespace orvan {

// The filters visit x in kWalkBorder .. FrameWidth - kWalkBorder and the same for y, so that
// their neighbour reads (at most one cell away) never leave the frame and its margin.
inline constexpr int32_t kWalkBorder = 5;

// True when the grid is allocated for the frame with its margin, so that every walk of the
// filters stays inside it. Filters do nothing otherwise.
inline bool GridCoversFrame(const ScanData& scan)
{
    return scan.GridAllocated && scan.FrameWidth > 0 && scan.FrameHeight > 0 &&
           scan.grid.columns >= scan.FrameWidth + GridMargin &&
           scan.grid.rows >= scan.FrameHeight + GridMargin;
}

// Removes the point of a cell and the marks Patch left on it; colours and undo copies stay.
inline void EmptyCell(ScanGrid& g, size_t i)
{
    g.X[i] = NoValue;
    g.Y[i] = NoValue;
    g.Z[i] = NoValue;
    g.FilledAlongY[i] = 0;
    g.FilledAlongX[i] = 0;
    g.FillCreated[i] = 0;
}

} // namespace orvan
