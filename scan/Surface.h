#pragma once
// The surface: triangles over shared vertices. A vertex is a grid cell (X, y, Z) with its texture
// coordinate and unit shading normal; a triangle names its corners A, B, C by vertex number
// (three 32-bit numbers per triangle). Triangles are listed in the order the writers write them.
//
// A triangle's own normal is not stored: it is the face normal of its corners, or, once the
// normals are softened, the normal of its first corner's vertex.

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/LargeBlockAllocator.h"
#include "core/Vector3d.h"

namespace orvan {

// The unit normal of the triangle a, b, c: (a - b) x (b - c) divided by its length, (0, 0, 0)
// for a degenerate triangle.
inline TVector3d FaceNormal(const TVector3d& a, const TVector3d& b, const TVector3d& c)
{
    const TVector3d d1{a.X - b.X, a.Y - b.Y, a.Z - b.Z};
    const TVector3d d2{b.X - c.X, b.Y - c.Y, b.Z - c.Z};
    const TVector3d m{d1.Y * d2.Z - d1.Z * d2.Y, d1.Z * d2.X - d1.X * d2.Z, d1.X * d2.Y - d1.Y * d2.X};
    double length = std::sqrt(m.X * m.X + m.Y * m.Y + m.Z * m.Z);
    if (length == 0)
        length = 1;
    return {m.X / length, m.Y / length, m.Z / length};
}

struct Surface {
    Plane<TVector3d> Vertices;
    Plane<TTexCoord> TexCoords; // per vertex
    Plane<TVector3d> Normals;   // per vertex
    Plane<uint32_t> Corners;    // A, B, C of each triangle
    int32_t Triangles = 0;
    // Set by Soften: each triangle takes the normal of its first corner instead of its face normal.
    bool NormalsSoftened = false;

    uint32_t CornerA(size_t i) const { return Corners[3 * i]; }
    const TVector3d& A(size_t i) const { return Vertices[Corners[3 * i]]; }
    const TVector3d& B(size_t i) const { return Vertices[Corners[3 * i + 1]]; }
    const TVector3d& C(size_t i) const { return Vertices[Corners[3 * i + 2]]; }
    const TTexCoord& TexA(size_t i) const { return TexCoords[Corners[3 * i]]; }
    const TTexCoord& TexB(size_t i) const { return TexCoords[Corners[3 * i + 1]]; }
    const TTexCoord& TexC(size_t i) const { return TexCoords[Corners[3 * i + 2]]; }
    TVector3d Normal(size_t i) const
    {
        if (NormalsSoftened)
            return Normals[Corners[3 * i]];
        return FaceNormal(A(i), B(i), C(i));
    }
};

// Bytes the surface's arrays hold (their capacity, not only the listed part).
inline size_t SurfaceBytes(const Surface& s)
{
    return s.Vertices.capacity() * sizeof(TVector3d) + s.TexCoords.capacity() * sizeof(TTexCoord) +
           s.Normals.capacity() * sizeof(TVector3d) + s.Corners.capacity() * sizeof(uint32_t);
}

} // namespace orvan
