#pragma once
// Patch fills holes of the grid by linear interpolation of depth between measured cells; Unpatch
// removes every cell Patch created.

#include <cstdint>
#include <string>

#include "scan/ScanData.h"
#include "surface/KernelForm.h"

namespace orvan {

// FillAlongY, FillAlongX, PruneFillsAlongX, PruneFillsAlongY, in this order. A created cell
// survives only when it differs by at most patchDistanceLimit from the neighbours visited
// before it.
void Patch(ScanData& scan, int32_t patchDistanceLimit, KernelForm form = KernelForm::Fast);
// Empties every cell with FillCreated (also its UndoZ). End cells of filled runs stay.
void Unpatch(ScanData& scan);

void FillAlongY(ScanData& scan, KernelForm form = KernelForm::Fast);
// Fills the gap of column x that starts after row s, unless it runs to the last row.
void FillGapAlongY(ScanData& scan, int32_t x, int32_t s);
void FillAlongX(ScanData& scan, KernelForm form = KernelForm::Fast);
// Re-interpolates the run of row y that starts after column s (see the definition).
void FillGapAlongX(ScanData& scan, int32_t s, int32_t y);
void PruneFillsAlongX(ScanData& scan, int32_t patchDistanceLimit, KernelForm form = KernelForm::Fast);
void PruneFillsAlongY(ScanData& scan, int32_t patchDistanceLimit, KernelForm form = KernelForm::Fast);

// The label of the "Patch Distance Limit" track bar at a position.
std::string PatchDistanceLimitText(int32_t position);

} // namespace orvan
