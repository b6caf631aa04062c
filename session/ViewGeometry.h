#pragma once
// The arrays the 3D view hands to GL in one call each: the grid's points with their colours and
// the surface's triangles with normals and texture coordinates, in view coordinates. They are
// built once per change of the grid, the surface or a setting they depend on, not per frame.

#include <cstdint>
#include <vector>

#include "core/ColorScheme.h"
#include "scan/ScanData.h"
#include "surface/ClipLimits.h"

namespace orvan {

struct PointArrays {
    std::vector<float> positions; // x, y, z per point
    std::vector<float> colors;    // r, g, b per point, 0 .. 1
    int32_t Count() const { return static_cast<int32_t>(positions.size() / 3); }
};

// The grid's points inside the clip box (row 0 never), coloured by the output mode: 2 the live
// frame, 3 the texture, 4 the texture with the laser line (pure green in the frame) in white,
// anything else the Points colour. A point sits at (X - W/2, H/2 - Y, Z).
void BuildPointArrays(const ScanData& scan, int32_t outputMode, const ClipLimits& clip,
                      const ColorEntity& pointColor, PointArrays& out);

struct SurfaceArrays {
    // Per corner, three corners per triangle in the order A, B, C: the vertex (x, -y, z), the
    // triangle's normal as stored and the corner's texture coordinate.
    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<float> texCoords;
    int32_t Triangles() const { return static_cast<int32_t>(positions.size() / 9); }
};

// The surface's triangles up to the first NoValue column.
void BuildSurfaceArrays(const Surface& surface, SurfaceArrays& out);

// The same written straight into caller memory (a mapped GL buffer): SurfaceTriangleCount(surface)
// triangles, 9 floats each to positions and normals, 6 to texCoords.
int32_t SurfaceTriangleCount(const Surface& surface);
void WriteSurfaceArrays(const Surface& surface, int32_t triangles, float* positions, float* normals,
                        float* texCoords);

} // namespace orvan
