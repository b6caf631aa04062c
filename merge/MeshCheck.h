#pragma once
// Whether a mesh is closed (every edge shared by exactly two triangles) and how many connected
// pieces it has; closing small holes.

#include <cstddef>

#include "merge/MergeTypes.h"

namespace orvan::merge {

struct MeshShape {
    size_t edges = 0;
    size_t border_edges = 0;      // used by one triangle
    size_t non_manifold_edges = 0; // used by three or more
    size_t components = 0;        // pieces connected through shared edges
    bool Closed() const { return edges > 0 && border_edges == 0 && non_manifold_edges == 0; }
};

MeshShape CheckMeshShape(const IndexedMesh& mesh);

// Closes every hole bounded by at most maxEdges border edges with a fan of triangles facing as
// their neighbours (the clean-up of a reconstruction can leave a few such pinholes). Returns the
// number of holes closed.
size_t CloseSmallHoles(IndexedMesh& mesh, size_t maxEdges);

} // namespace orvan::merge
