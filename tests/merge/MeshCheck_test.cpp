#include <gtest/gtest.h>

#include "merge/MeshCheck.h"

namespace orvan::merge {
namespace {

IndexedMesh Tetrahedron(uint32_t first = 0)
{
    IndexedMesh m;
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    m.triangles = {{first + 0, first + 2, first + 1}, {first + 0, first + 1, first + 3}, {first + 1, first + 2, first + 3},
                   {first + 0, first + 3, first + 2}};
    return m;
}

TEST(MeshShape, ClosedOpenNonManifoldAndPieces)
{
    IndexedMesh open = Tetrahedron();
    open.triangles.pop_back();
    IndexedMesh two = Tetrahedron();
    two.vertices.insert(two.vertices.end(), two.vertices.begin(), two.vertices.end());
    for (const auto& t : Tetrahedron(4).triangles)
        two.triangles.push_back(t);
    IndexedMesh fin = Tetrahedron();
    fin.vertices.push_back({1, 1, 1});
    fin.triangles.push_back({1, 2, 4}); // a third triangle on edge 1-2
    struct Case {
        const char* name;
        IndexedMesh mesh;
        bool closed;
        size_t border, nonManifold, pieces;
    } cases[] = {
        {"tetrahedron", Tetrahedron(), true, 0, 0, 1},
        {"one face gone", open, false, 3, 0, 1},
        {"two tetrahedra", two, true, 0, 0, 2},
        {"a fin on an edge", fin, false, 2, 1, 1},
    };
    for (const Case& c : cases) {
        const MeshShape s = CheckMeshShape(c.mesh);
        EXPECT_EQ(s.Closed(), c.closed) << c.name;
        EXPECT_EQ(s.border_edges, c.border) << c.name;
        EXPECT_EQ(s.non_manifold_edges, c.nonManifold) << c.name;
        EXPECT_EQ(s.components, c.pieces) << c.name;
    }
}

TEST(MeshShape, ASmallHoleIsClosedFacingItsNeighbours)
{
    IndexedMesh m = Tetrahedron();
    const auto gone = m.triangles.back();
    m.triangles.pop_back();
    EXPECT_EQ(CloseSmallHoles(m, 2), 0u); // larger than allowed
    EXPECT_EQ(CloseSmallHoles(m, 12), 1u);
    EXPECT_TRUE(CheckMeshShape(m).Closed());
    // The same orientation as the face that was removed (a rotation of its corners).
    const auto& added = m.triangles.back();
    bool same = false;
    for (int r = 0; r < 3; ++r)
        same = same || (added[0] == gone[static_cast<size_t>(r)] && added[1] == gone[static_cast<size_t>((r + 1) % 3)] &&
                        added[2] == gone[static_cast<size_t>((r + 2) % 3)]);
    EXPECT_TRUE(same);
}

} // namespace
} // namespace orvan::merge
