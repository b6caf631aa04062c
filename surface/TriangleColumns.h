#pragma once
// The fast form of the triangle walk, one grid column at a time. X and Z of a block of columns
// are copied out of the grid together (each grid line read once); the cells of the column and of
// its right neighbour then become whole vertex and texture coordinate entries in small
// row-ordered buffers, and four rows at a time the normals of their triangles are computed in
// vector lanes and the listed triangles copied out entry by entry. Every value is computed with
// the same operations in the same order as FaceNormal and TexCoordMapping::At.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "scan/ScanData.h"
#include "surface/TexCoords.h"

namespace orvan {

enum class Winding;

class TriangleColumns {
public:
    virtual ~TriangleColumns() = default;

    // Null when the processor lacks AVX2. Rows kWalkBorder .. frameHeight - kWalkBorder are walked.
    static std::unique_ptr<TriangleColumns> Make(const ScanGrid& g, Surface& s, const TexCoordMapping& shading,
                                                 Winding winding, int32_t frameHeight);

    // Writes the triangles of column x from entry `count` on, in the winding's row order, and
    // returns the new count. The caller keeps room for two triangles per row of the column plus
    // one more entry: the walk may leave scratch in the entry after the last triangle.
    virtual size_t Column(int32_t x, size_t count) = 0;
};

} // namespace orvan
