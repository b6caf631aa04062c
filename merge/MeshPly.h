#pragma once
// The fused mesh as a binary little-endian PLY: shared vertices (float x y z, uchar red green
// blue) and triangles as lists of 32-bit indices; a comment gives the unit.

#include <string>

#include "merge/MergeTypes.h"

namespace orvan::merge {

bool WriteMeshPly(const IndexedMesh& mesh, const std::string& path, std::string& error);

} // namespace orvan::merge
