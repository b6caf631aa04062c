#pragma once
// Smooth: neighbourhood filters on the depths of the grid, run inside the surface build when the
// Smooth tab is active. Each kernel writes its result at once, so the neighbours before a cell
// along the kernel's direction already hold their new values.

#include "scan/ScanData.h"
#include "surface/KernelForm.h"
#include "surface/SurfaceEditState.h"

namespace orvan {

// Saves the depths for undo when any box is checked, then runs the checked kernels in the
// order Vert. Low, Horz. Low, Vert. High, Horz. High, Subtract Data.
void Smooth(ScanData& scan, const FilterBoxes& boxes, KernelForm form = KernelForm::Fast);

// PrimeZ := Z for every cell of the frame ("Prime", and switching to the Smooth tab).
void PrimeDepths(ScanData& scan);
// UndoZ := Z for every cell of the frame.
void SaveDepthsForUndo(ScanData& scan);

// The kernels. Along x the previous neighbours of the first columns come from the last columns.
// Without a form they run in the fast form.
void SmoothDepthsVertLow(ScanData& scan);
void SmoothDepthsVertLow(ScanData& scan, KernelForm form);
void SmoothDepthsHorzLow(ScanData& scan);
void SmoothDepthsHorzLow(ScanData& scan, KernelForm form);
void SmoothDepthsVertHigh(ScanData& scan);
void SmoothDepthsVertHigh(ScanData& scan, KernelForm form);
void SmoothDepthsHorzHigh(ScanData& scan);
void SmoothDepthsHorzHigh(ScanData& scan, KernelForm form);
// Z := (2 x PrimeZ + 3 x Z) / 5 where both the cell and its primed copy hold a depth.
void SubtractPrimedDepths(ScanData& scan);

} // namespace orvan
