#include "session/ViewGeometry.h"

#include <algorithm>

namespace orvan {

void BuildPointArrays(const ScanData& scan, int32_t outputMode, const ClipLimits& clip,
                      const ColorEntity& pointColor, PointArrays& out)
{
    out.positions.clear();
    out.colors.clear();
    const ScanGrid& g = scan.grid;
    const int32_t w = std::min(scan.FrameWidth, g.columns);
    const int32_t h = std::min(scan.FrameHeight, g.rows);
    const float halfW = static_cast<float>(scan.FrameWidth * 0.5);
    const float halfH = static_cast<float>(scan.FrameHeight * 0.5);
    constexpr float k = 1.0f / 255.0f;
    const bool frameColours = outputMode == 2;
    const bool textureColours = outputMode == 3 || outputMode == 4;
    const bool laserWhite = outputMode == 4;
    for (int32_t y = 1; y < h; ++y) {
        if (y <= clip.RowMin || y >= clip.RowMax)
            continue;
        for (int32_t x = 0; x < w; ++x) {
            const size_t i = g.Index(x, y);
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
    const size_t limit =
        std::min({s.SurfColumn.size(), s.SurfVertA.size(), s.SurfVertB.size(), s.SurfVertC.size(),
                  s.SurfNormal.size(), s.SurfTexA.size(), s.SurfTexB.size(), s.SurfTexC.size()});
    size_t n = 0;
    while (n < limit && s.SurfColumn[n] != NoValueInt)
        ++n;
    return static_cast<int32_t>(n);
}

void WriteSurfaceArrays(const Surface& s, int32_t triangles, float* p, float* nm, float* t)
{
    for (size_t i = 0; i < static_cast<size_t>(triangles); ++i) {
        const TVector3d* corners[3] = {&s.SurfVertA[i], &s.SurfVertB[i], &s.SurfVertC[i]};
        const TTexCoord* tex[3] = {&s.SurfTexA[i], &s.SurfTexB[i], &s.SurfTexC[i]};
        const auto nx = static_cast<float>(s.SurfNormal[i].X);
        const auto ny = static_cast<float>(s.SurfNormal[i].Y);
        const auto nz = static_cast<float>(s.SurfNormal[i].Z);
        for (int c = 0; c < 3; ++c) {
            *p++ = static_cast<float>(corners[c]->X);
            *p++ = static_cast<float>(-corners[c]->Y);
            *p++ = static_cast<float>(corners[c]->Z);
            *nm++ = nx;
            *nm++ = ny;
            *nm++ = nz;
            *t++ = static_cast<float>(tex[c]->U);
            *t++ = static_cast<float>(tex[c]->V);
        }
    }
}

void BuildSurfaceArrays(const Surface& s, SurfaceArrays& out)
{
    const int32_t n = SurfaceTriangleCount(s);
    out.positions.resize(static_cast<size_t>(n) * 9);
    out.normals.resize(static_cast<size_t>(n) * 9);
    out.texCoords.resize(static_cast<size_t>(n) * 6);
    WriteSurfaceArrays(s, n, out.positions.data(), out.normals.data(), out.texCoords.data());
}

} // namespace orvan
