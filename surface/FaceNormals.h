#pragma once
// The triangles' own normals: face normals (FaceNormal, with the surface), or the softened
// normals of their first corners.

#include "scan/Surface.h"

namespace orvan {

// Every listed triangle takes its face normal again: N = (A - B) x (B - C), divided by its
// length (a length of 0 counts as 1, so a degenerate triangle gets (0, 0, 0)).
void ComputeFaceNormals(Surface& surface);

} // namespace orvan
