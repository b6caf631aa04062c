#pragma once
// Vector forms of the smoothing kernels (AVX2), with the same depths as the cell-by-cell walks:
// each lane does the same operations in the same order as the cell it stands for.
//
// Along y a row's cells do not depend on each other, so a row is done four cells at a time.
// Along x each cell waits for the new depth of the one before it, so four rows go side by side
// in the lanes of a vector, and six such groups of rows in turn to keep the divider busy.

#include <cstdint>

#include "scan/ScanData.h"
#include "surface/SurfaceEditState.h"

namespace orvan {

// False when the processor lacks AVX2; the functions below must not be called then.
bool SmoothRowsAvailable();

// With undo, every cell's depth is also copied to undo (a plane like Z) before it changes.
void SmoothVertLowRows(ScanData& scan, double* undo = nullptr);
void SmoothVertHighRows(ScanData& scan);

// Smooth the rows from 0 up to a multiple of the block height and return that count; the
// caller walks the rows that remain.
int32_t SmoothHorzLowRows(ScanData& scan);
int32_t SmoothHorzHighRows(ScanData& scan);

// The checked kernels of boxes (not Subtract Data) in their order, in one sweep over the grid,
// with the same depths as running them one after the other. With undo, Vert. Low copies every
// cell's depth to undo before it changes (so it must be checked).
void SmoothAllRows(ScanData& scan, const FilterBoxes& boxes, double* undo);

} // namespace orvan
