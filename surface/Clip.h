#pragma once
// Clipping the scan to the box of ClipLimits, with one level of undo.

#include "core/Reporter.h"
#include "surface/SurfaceParts.h"

namespace orvan {

// UndoX/UndoY/UndoZ := X/Y/Z for every cell of the frame.
void SaveGridForUndo(ScanData& scan);
// The reverse copy.
void RestoreGridFromUndo(ScanData& scan);

// Removes the point of every cell of rows 1 .. FrameHeight - 1 that lies outside the box (its
// flags and colours stay), after saving the grid for undo; rebuilds the surface in the
// "Surface" render mode.
void ApplyClip(const SurfaceParts& parts, Reporter& reporter);
// Brings back the grid saved by the last clip and rebuilds the surface.
void UndoClip(const SurfaceParts& parts, Reporter& reporter);

} // namespace orvan
