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
    // Per vertex: the vertex (x, -y, z), its normal and its texture coordinate; per triangle the
    // numbers of its corners A, B, C.
    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<float> texCoords;
    std::vector<uint32_t> indices;
    int32_t Triangles() const { return static_cast<int32_t>(indices.size() / 3); }
    int32_t Vertices() const { return static_cast<int32_t>(positions.size() / 3); }
};

// The surface's listed triangles and all its vertices.
void BuildSurfaceArrays(const Surface& surface, SurfaceArrays& out);

// The same written straight into caller memory (mapped GL buffers): SurfaceVertexCount(surface)
// vertices, 3 floats each to positions and normals, 2 to texCoords; SurfaceTriangleCount(surface)
// triangles, 3 indices each.
int32_t SurfaceTriangleCount(const Surface& surface);
int32_t SurfaceVertexCount(const Surface& surface);
void WriteSurfaceVertices(const Surface& surface, float* positions, float* normals, float* texCoords);
void WriteSurfaceIndices(const Surface& surface, int32_t triangles, uint32_t* indices);

} // namespace orvan
