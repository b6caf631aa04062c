/*
 * Turns the scan grid and a meshed surface into flat float and index arrays for a 3D view. Points
 * are centred on the frame with y turned upward and coloured by the output mode. Surfaces are
 * copied with their counts clamped to the shortest of their arrays, so the copies stay within the
 * sizes built here.
 */
#include "session/ViewGeometry.h"

#include <algorithm>
#include <cstring>

namespace orvan {

void BuildPointArrays(const ScanData& scan, int32_t outputMode, const ClipLimits& clip,
                      const ColorEntity& pointColor, PointArrays& out)
{
    out.positions.clear();
    out.colors.clear();
    const ScanGrid& g = scan.grid;
    // Only cells inside both the frame and the grid are read.
    const int32_t w = std::min(scan.FrameWidth, g.columns);
    const int32_t h = std::min(scan.FrameHeight, g.rows);
    // Centres positions on the frame, e.g. a 640x480 frame maps grid point (320, 0) to (0, 240).
    const float halfW = static_cast<float>(scan.FrameWidth * 0.5);
    const float halfH = static_cast<float>(scan.FrameHeight * 0.5);
    constexpr float k = 1.0f / 255.0f;
    // Mode 2 takes frame colours, 3 and 4 texture colours, with 4 also turning pure green (0, 255,
    // 0) frame pixels white; any other mode uses the fixed point colour.
    const bool frameColours = outputMode == 2;
    const bool textureColours = outputMode == 3 || outputMode == 4;
    const bool laserWhite = outputMode == 4;
    // Row 0 is never emitted, and rows at or beyond the clip rows are skipped.
    for (int32_t y = 1; y < h; ++y) {
        if (y <= clip.RowMin || y >= clip.RowMax)
            continue;
        for (int32_t x = 0; x < w; ++x) {
            const size_t i = g.Index(x, y);
            // Cells whose X is NoValue or outside the clip box are skipped, so positions and
            // colours each grow by three floats per kept point.
            if (g.X[i] == NoValue || !InsideClipBox(clip, x, y, g.Z[i]))
                continue;
            out.positions.insert(out.positions.end(),
                                 {static_cast<float>(g.X[i]) - halfW, halfH - static_cast<float>(g.Y[i]),
                                  static_cast<float>(g.Z[i])});
            if (frameColours) {
                out.colors.insert(out.colors.end(), {g.FrameR[i] * k, g.FrameG[i] * k, g.FrameB[i] * k});
            } else if (laserWhite && g.FrameR[i] == 0 && g.FrameG[i] == 255 && g.FrameB[i] == 0) {
                out.colors.insert(out.colors.end(), {1.0f, 1.0f, 1.0f});
            } else if (textureColours) {
                out.colors.insert(out.colors.end(),
                                  {static_cast<float>(g.TexR[i]) * k, static_cast<float>(g.TexG[i]) * k,
                                   static_cast<float>(g.TexB[i]) * k});
            } else {
                out.colors.insert(out.colors.end(),
                                  {static_cast<float>(pointColor.Red), static_cast<float>(pointColor.Green),
                                   static_cast<float>(pointColor.Blue)});
            }
        }
    }
}

int32_t SurfaceTriangleCount(const Surface& s)
{
    // Clamped to 0..Corners.size()/3, e.g. 10 triangles with 24 corner indices give 8.
    return std::min(std::max(s.Triangles, 0), static_cast<int32_t>(s.Corners.size() / 3));
}

int32_t SurfaceVertexCount(const Surface& s)
{
    // The shortest of the three per-vertex arrays, so each index the copy reads exists in all of
    // them.
    return static_cast<int32_t>(std::min({s.Vertices.size(), s.Normals.size(), s.TexCoords.size()}));
}

void WriteSurfaceVertices(const Surface& s, float* p, float* nm, float* t)
{
    const auto n = static_cast<size_t>(SurfaceVertexCount(s));
    const TVector3d* v = s.Vertices.data();
    const TVector3d* normal = s.Normals.data();
    const TTexCoord* tex = s.TexCoords.data();
    for (size_t i = 0; i < n; ++i) {
        p[3 * i] = static_cast<float>(v[i].X);
        // y is negated, like the flipped y of the point positions.
        p[3 * i + 1] = static_cast<float>(-v[i].Y);
        p[3 * i + 2] = static_cast<float>(v[i].Z);
        nm[3 * i] = static_cast<float>(normal[i].X);
        nm[3 * i + 1] = static_cast<float>(normal[i].Y);
        nm[3 * i + 2] = static_cast<float>(normal[i].Z);
        t[2 * i] = static_cast<float>(tex[i].U);
        t[2 * i + 1] = static_cast<float>(tex[i].V);
    }
}

void WriteSurfaceIndices(const Surface& s, int32_t triangles, uint32_t* indices)
{
    if (triangles <= 0)
        return; // an empty surface: no index array to copy from, nor to copy into
    std::memcpy(indices, s.Corners.data(), 3 * static_cast<size_t>(triangles) * sizeof(uint32_t));
}

void BuildSurfaceArrays(const Surface& s, SurfaceArrays& out)
{
    const auto vertices = static_cast<size_t>(SurfaceVertexCount(s));
    const int32_t triangles = SurfaceTriangleCount(s);
    // The outputs are sized first, so the writes below fill buffers exactly as long as the counts
    // they use.
    out.positions.resize(vertices * 3);
    out.normals.resize(vertices * 3);
    out.texCoords.resize(vertices * 2);
    out.indices.resize(static_cast<size_t>(triangles) * 3);
    WriteSurfaceVertices(s, out.positions.data(), out.normals.data(), out.texCoords.data());
    WriteSurfaceIndices(s, triangles, out.indices.data());
}

} // namespace orvan
