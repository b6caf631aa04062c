#pragma once
// Connects neighbouring populated cells of the grid into triangles, two per grid quad.

#include <cstdint>

#include "scan/ScanData.h"
#include "scan/ScanFileState.h"
#include "surface/KernelForm.h"

namespace orvan {

// Standard: y ascending, triangles (x,y) (x+1,y) (x+1,y+1) and (x,y) (x+1,y+1) (x,y+1).
// Reversed: y descending with the mirror-image diagonal and the opposite vertex order, i.e.
// normals of the opposite sense (some export formats want it).
enum class Winding { Standard, Reversed };

// Re-makes the surface arrays for the populated cells of the frame and fills the triangle list:
// a cell (x, y) with X <> NoValue becomes the vertex (X, y, Z). Columns x from 5 to
// FrameWidth - 5 are walked in order; each triangle records its x in SurfColumn. A quad gets
// no triangle when its corner (x + 1, y) is empty. Returns the number of triangles.
//
// Every entry after the list is reset (NoValue) so the list ends where the consumers expect.
// The normals and texture coordinates of the listed triangles are left for ComputeFaceNormals
// and ComputeSurfaceTexCoords, which always follow.
int32_t TriangulateGrid(ScanData& scan, Winding winding);

// TriangulateGrid, ComputeFaceNormals and ComputeSurfaceTexCoords in one walk: each triangle's
// normal and texture coordinates are computed while its corners are at hand instead of reading
// the whole list twice more. The arrays come out the same as from the three in turn.
int32_t TriangulateWithNormalsAndTexCoords(ScanData& scan, Winding winding, const ScanFileState& texture,
                                           KernelForm form = KernelForm::Fast);

// Sizes the eight surface arrays for the current grid (room for two triangles per populated
// cell and the terminator), keeping their memory when it already fits, and sets
// SurfaceAllocated. On an allocation failure the flag keeps its value and the arrays stay empty.
void PrepareSurfaceArrays(ScanData& scan);

// Makes the triangle list empty without touching the rest of the arrays: consumers stop at
// the first entry, which now holds the terminator.
void ClearTriangleList(Surface& surface);

} // namespace orvan
