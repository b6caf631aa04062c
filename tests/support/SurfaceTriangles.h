#pragma once
// Surfaces made by hand for tests: each triangle gets three vertices of its own, so that its
// corners' texture coordinates and its normal can be anything.

#include <cstdint>
#include <vector>

#include "scan/Surface.h"

namespace orvan::testing {

struct Triangle {
    TVector3d a, b, c, normal;
    TTexCoord ta{}, tb{}, tc{};
};

// The surface lists exactly the given triangles; each takes the given normal (as a softened
// surface's triangles take their first corner's).
inline void SetSurfaceTriangles(Surface& s, const std::vector<Triangle>& triangles)
{
    s.Vertices.clear();
    s.TexCoords.clear();
    s.Normals.clear();
    s.Corners.clear();
    for (const Triangle& t : triangles) {
        for (const auto& [v, tex] : {std::pair{t.a, t.ta}, std::pair{t.b, t.tb}, std::pair{t.c, t.tc}}) {
            s.Corners.push_back(static_cast<uint32_t>(s.Vertices.size()));
            s.Vertices.push_back(v);
            s.TexCoords.push_back(tex);
            s.Normals.push_back(t.normal);
        }
    }
    s.Triangles = static_cast<int32_t>(triangles.size());
    s.NormalsSoftened = true;
}

} // namespace orvan::testing
