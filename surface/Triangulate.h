#pragma once
// Connects neighbouring populated cells of the grid into triangles, two per grid quad, over
// shared vertices.

#include <cstdint>

#include "scan/ScanData.h"
#include "scan/ScanFileState.h"
#include "surface/KernelForm.h"

namespace orvan {

// Standard: y ascending, triangles (x,y) (x+1,y) (x+1,y+1) and (x,y) (x+1,y+1) (x,y+1).
// Reversed: y descending with the mirror-image diagonal and the opposite vertex order, i.e.
// normals of the opposite sense (some export formats want it).
enum class Winding { Standard, Reversed };

// Re-makes the surface from the populated cells of the frame: a cell (x, y) with X <> NoValue
// that a triangle uses becomes the vertex (X, y, Z), shared by all its triangles, with a unit
// shading normal from its grid neighbours. The triangles are listed column by column, columns x
// from 5 to FrameWidth - 5, each in the winding's row order. A quad gets no triangle when its
// corner (x + 1, y) is empty. Returns the number of triangles. Texture coordinates are left
// NoValue; the triangles take their face normals.
int32_t TriangulateGrid(ScanData& scan, Winding winding);

// TriangulateGrid with the texture coordinates of the vertices (ComputeSurfaceTexCoords) made
// in the same walk. Both kernel forms give the same surface.
int32_t TriangulateWithNormalsAndTexCoords(ScanData& scan, Winding winding, const ScanFileState& texture,
                                           KernelForm form = KernelForm::Fast);

// Makes the triangle list empty; the arrays keep their memory for the next build.
void ClearTriangleList(Surface& surface);

} // namespace orvan
