#pragma once
// Soften: neighbourhood filters on per-cell normals that change the shading of the surface
// without moving a vertex. The normals of the triangles go into the cells of their first
// vertices, are filtered there and come back as the normals of those vertices, which the
// triangles take from then on. They are not re-normalised.

#include "scan/ScanData.h"
#include "surface/SoftenHistory.h"
#include "surface/SurfaceEditState.h"

namespace orvan {

// One soften pass with state.SoftenBoxes, recorded in the soften history.
void Soften(ScanData& scan, SurfaceEditState& state, SoftenHistory& history);
// Brings back the normals from before the last pass and blanks its history entry.
void UndoSoften(ScanData& scan, SurfaceEditState& state, SoftenHistory& history);
// Re-creates the normal grid and primes each triangle's first-vertex cell with its normal.
void PrimeNormals(ScanData& scan, SurfaceEditState& state);

// The kernels over the cells of the frame (no wrap at the borders).
void SoftenNormalsHorzLow(NormalGrid& normals, int32_t frameWidth, int32_t frameHeight);
void SoftenNormalsVertLow(NormalGrid& normals, int32_t frameWidth, int32_t frameHeight);
void SoftenNormalsHorzHigh(NormalGrid& normals, int32_t frameWidth, int32_t frameHeight);
void SoftenNormalsVertHigh(NormalGrid& normals, int32_t frameWidth, int32_t frameHeight);
// N := (2 x PrimeN + N) / 3 where both the cell and its primed copy hold a normal.
void SubtractPrimedNormals(NormalGrid& normals, int32_t frameWidth, int32_t frameHeight);

} // namespace orvan
