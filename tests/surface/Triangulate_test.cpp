/*
 * Tests how the scan grid is turned into a surface of shared vertices, corner indices, normals and
 * texture coordinates. Small grids pin down which cells make which triangles, where the walk
 * starts and stops near the frame edges, how the two windings differ, and that a second build
 * replaces the lists rather than extending them. ColumnWalk rebuilds the expected triangles one by
 * one, with one vertex per corner. The large test compares TriangulateWithNormalsAndTexCoords
 * against it bit for bit: positions, normals and texture coordinates. The last tests cover
 * FaceNormal and how ComputeFaceNormals replaces softened normals.
 */
#include "surface/Triangulate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "surface/FaceNormals.h"
#include "surface/TexCoords.h"
#include "tests/surface/SurfaceFixture.h"

namespace orvan {
namespace {

using testing::MakeScanner;
using testing::SetPoint;

struct Corner {
    double x, y;
};

// Compares only X and Y of the three corners; depth is checked separately.
void ExpectTriangle(const Surface& s, size_t i, Corner a, Corner b, Corner c)
{
    EXPECT_EQ(s.A(i).X, a.x);
    EXPECT_EQ(s.A(i).Y, a.y);
    EXPECT_EQ(s.B(i).X, b.x);
    EXPECT_EQ(s.B(i).Y, b.y);
    EXPECT_EQ(s.C(i).X, c.x);
    EXPECT_EQ(s.C(i).Y, c.y);
}

TEST(TriangulateGrid, BlockOfFourGivesTwoTrianglesInEachWinding)
{
    Scanner s = MakeScanner(200, 150);
    for (int32_t y : {100, 101})
        for (int32_t x : {100, 101})
            SetPoint(s.scan, x, y, 7.0);

    // The standard winding pairs row y with row y + 1. The first triangle runs (x, y), (x + 1, y),
    // (x + 1, y + 1), and the second closes the quad through (x, y + 1).
    ASSERT_EQ(TriangulateGrid(s.scan, Winding::Standard), 2);
    const Surface& surf = s.scan.surface;
    EXPECT_TRUE(s.scan.SurfaceAllocated);
    ExpectTriangle(surf, 0, {100, 100}, {101, 100}, {101, 101});
    ExpectTriangle(surf, 1, {100, 100}, {101, 101}, {100, 101});
    // Four shared vertices; the texture coordinates wait for a texture.
    EXPECT_EQ(surf.Vertices.size(), 4u);
    // Both triangles start at the same vertex index, so the corners share one vertex list.
    EXPECT_EQ(surf.CornerA(0), surf.CornerA(1));
    EXPECT_EQ(surf.TexA(0).U, NoValue);
    EXPECT_EQ(CountSurfaceTriangles(surf), 2);
    const double standard_z = surf.Normal(0).Z;
    // The vertex normals point to the same side as the face normals.
    for (const TVector3d& n : surf.Normals)
        EXPECT_EQ(n.Z, standard_z);

    // The reversed winding pairs row y + 1 with row y, so the triangles start at (100, 101) and
    // the flat quad's normals flip sign.
    ASSERT_EQ(TriangulateGrid(s.scan, Winding::Reversed), 2);
    ExpectTriangle(surf, 0, {100, 101}, {101, 101}, {101, 100});
    ExpectTriangle(surf, 1, {100, 101}, {101, 100}, {100, 100});
    EXPECT_EQ(std::abs(standard_z), 1.0);
    EXPECT_EQ(surf.Normal(0).Z, -standard_z); // opposite sense
    for (const TVector3d& n : surf.Normals)
        EXPECT_EQ(n.Z, -standard_z);
}

TEST(TriangulateGrid, VertexTakesStoredXGridRowAndDepth)
{
    Scanner s = MakeScanner(200, 150);
    for (int32_t y : {50, 51})
        for (int32_t x : {60, 61})
            SetPoint(s.scan, x, y, x + y);
    const size_t a = s.scan.grid.Index(60, 50);
    // The stored X is used as given, Y comes from the grid row, and Z is the stored depth: 60 + 50
    // = 110.
    s.scan.grid.X[a] = 59.75; // sub-pixel x of a "Horizontal" sweep
    s.scan.grid.Y[a] = 49.5;  // the stored y is not used
    ASSERT_EQ(TriangulateGrid(s.scan, Winding::Standard), 2);
    EXPECT_EQ(s.scan.surface.A(0).X, 59.75);
    EXPECT_EQ(s.scan.surface.A(0).Y, 50.0);
    EXPECT_EQ(s.scan.surface.A(0).Z, 110.0);
}

TEST(TriangulateGrid, WhichCornersMakeTriangles)
{
    // Quads of the 2 x 2 block at (x0, y0) with one cell removed, and blocks at the walk's edges.
    const int32_t w = 200, h = 150;
    // A triangle needs (x, y), (x + 1, y) and (x + 1, o), where o is y + 1 in the standard walk
    // and y - 1 in the reversed one. The second triangle also needs (x, o) and is tried only after
    // the first. So with (x, y + 1) missing, standard still makes one triangle, while reversed,
    // which starts from row y + 1, makes none.
    const struct {
        const char* name;
        int32_t x0, y0;
        int missing; // index into the four corners (x0,y0) (x0+1,y0) (x0,y0+1) (x0+1,y0+1); -1 none
        int standard, reversed;
    } cases[] = {
        {"full block", 100, 100, -1, 2, 2},
        {"(x+1, y) empty", 100, 100, 1, 0, 0},
        {"(x, y+1) empty", 100, 100, 2, 1, 0},
        {"(x+1, y+1) empty", 100, 100, 3, 0, 0},
        {"(x, y) empty", 100, 100, 0, 0, 1},
        {"last rows of the standard walk", 100, h - 5, -1, 2, 0},
        {"below the standard walk", 100, h - 4, -1, 0, 0},
        {"rows 4 and 5: reversed only", 100, 4, -1, 0, 2},
        {"rows 5 and 6", 100, 5, -1, 2, 2},
        {"columns 4 and 5", 4, 100, -1, 0, 0},
        {"columns 5 and 6", 5, 100, -1, 2, 2},
        {"last columns", w - 5, 100, -1, 2, 2},
        {"beyond the last columns", w - 4, 100, -1, 0, 0},
    };
    // The walk starts quads in columns 5..w - 5 and rows 5..h - 5, using the next cell on. A block
    // on rows h - 5 and h - 4 is reached only by standard. A block on rows 4 and 5 is reached only
    // by reversed, which steps up from row 5.
    for (const auto& c : cases) {
        Scanner s = MakeScanner(w, h);
        const int32_t corners[4][2] = {{c.x0, c.y0}, {c.x0 + 1, c.y0}, {c.x0, c.y0 + 1}, {c.x0 + 1, c.y0 + 1}};
        for (int k = 0; k < 4; ++k)
            if (k != c.missing)
                SetPoint(s.scan, corners[k][0], corners[k][1], 1.0);
        EXPECT_EQ(TriangulateGrid(s.scan, Winding::Standard), c.standard) << c.name;
        EXPECT_EQ(TriangulateGrid(s.scan, Winding::Reversed), c.reversed) << c.name;
    }
}

TEST(TriangulateGrid, ColumnsComeInWalkOrderAndASecondBuildFitsTheList)
{
    Scanner s = MakeScanner(40, 30);
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 40; ++x)
            SetPoint(s.scan, x, y, 0.0);
    const int32_t n = TriangulateGrid(s.scan, Winding::Standard);
    // Columns 5..35 (31 of them) with rows 5..25 (21 quads each); each quad's cells are vertices.
    EXPECT_EQ(n, 31 * 21 * 2);
    const Surface& surf = s.scan.surface;
    // Vertices come only from the cells that join quads, x 5..36 and y 5..26, so 32 × 22 rather
    // than all 1200 set cells.
    EXPECT_EQ(surf.Vertices.size(), 32u * 22u);
    // Corner A never moves back in X, and within a column never back in Y: triangles are listed
    // column by column, with rows ascending in the standard winding.
    for (int32_t i = 1; i < n; ++i) {
        const TVector3d& before = surf.A(static_cast<size_t>(i - 1));
        const TVector3d& a = surf.A(static_cast<size_t>(i));
        ASSERT_TRUE(before.X < a.X || (before.X == a.X && before.Y <= a.Y)) << i;
    }

    // A second build on a smaller grid lists only its own triangles and vertices.
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 20; x < 40; ++x)
            s.scan.grid.X[s.scan.grid.Index(x, y)] = NoValue;
    // Only X is set to NoValue, yet those cells drop out, so presence is read from X. Cells x
    // 0..19 remain, quads start at x 5..18 (14 columns), and the vertices cover x 5..19, 15 × 22.
    const int32_t fewer = TriangulateGrid(s.scan, Winding::Standard);
    EXPECT_EQ(fewer, 14 * 21 * 2);
    EXPECT_EQ(CountSurfaceTriangles(surf), fewer);
    // Three corner indices per triangle, each within the smaller vertex list, so no entries from
    // the first build remain.
    EXPECT_EQ(surf.Corners.size(), 3u * static_cast<size_t>(fewer));
    EXPECT_EQ(surf.Vertices.size(), 15u * 22u);
    for (const uint32_t corner : surf.Corners)
        ASSERT_LT(corner, surf.Vertices.size());
}

TEST(TriangulateGrid, EmptyGridGivesEmptyList)
{
    Scanner s = MakeScanner(100, 80);
    // An empty grid still marks the surface allocated, with no triangles and no vertices.
    EXPECT_EQ(TriangulateGrid(s.scan, Winding::Standard), 0);
    EXPECT_TRUE(s.scan.SurfaceAllocated);
    EXPECT_EQ(CountSurfaceTriangles(s.scan.surface), 0);
    EXPECT_TRUE(s.scan.surface.Vertices.empty());
}

// The triangles as the writers see them, built by walking each column in the winding's row
// order with one vertex per corner: what the surface has to list, corner for corner.
struct SoupTriangle {
    TVector3d a, b, c, normal;
    TTexCoord ta, tb, tc;
};

// Walks each column x from 5 to FrameWidth - 5. Rows go upward from 5 in the standard winding and
// downward from FrameHeight - 5 in the reversed one, each paired with the next row o in that
// direction. A cell is present when its X is not NoValue, and a vertex takes the stored X, the row
// as Y and the stored Z. Each triangle gets FaceNormal and map.At of each corner.
std::vector<SoupTriangle> ColumnWalk(const ScanData& scan, Winding winding, const TexCoordMapping& map)
{
    const ScanGrid& g = scan.grid;
    const bool standard = winding == Winding::Standard;
    std::vector<SoupTriangle> out;
    auto vertex = [&](int32_t x, int32_t y) { return TVector3d{g.X[g.Index(x, y)], double(y), g.Z[g.Index(x, y)]}; };
    auto has = [&](int32_t x, int32_t y) { return g.X[g.Index(x, y)] != NoValue; };
    auto add = [&](const TVector3d& a, const TVector3d& b, const TVector3d& c) {
        out.push_back({a, b, c, FaceNormal(a, b, c), map.At(a), map.At(b), map.At(c)});
    };
    const int32_t first_y = 5, last_y = scan.FrameHeight - 5;
    for (int32_t x = 5; x <= scan.FrameWidth - 5; ++x)
        for (int32_t step = 0; step <= last_y - first_y; ++step) {
            const int32_t y = standard ? first_y + step : last_y - step;
            const int32_t o = standard ? y + 1 : y - 1;
            // Skipping here also skips the second triangle, so a quad with only (x, y), (x + 1, o)
            // and (x, o) set gives nothing.
            if (!has(x, y) || !has(x + 1, y) || !has(x + 1, o))
                continue;
            add(vertex(x, y), vertex(x + 1, y), vertex(x + 1, o));
            if (has(x, o))
                add(vertex(x, y), vertex(x + 1, o), vertex(x, o));
        }
    return out;
}

// memcmp compares the bytes, so values must be identical; == would treat 0.0 and -0.0 as equal and
// NaN as unequal.
bool SameBits(const TVector3d& a, const TVector3d& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameBits(const TTexCoord& a, const TTexCoord& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(TriangulateWithNormalsAndTexCoords, ListsTheColumnWalksTrianglesBitForBit)
{
    for (Winding winding : {Winding::Standard, Winding::Reversed}) {
        Scanner s = MakeScanner(60, 40);
        // The modulo leaves scattered holes, about one cell in eleven, so both partial and missing
        // quads occur over a wavy depth.
        for (int32_t y = 3; y < 38; ++y)
            for (int32_t x = 2; x < 58; ++x)
                if ((x * 7 + y * 3) % 11 != 0)
                    SetPoint(s.scan, x, y, std::sin(x * 0.3) * 4 + y * 0.1);
        // A sub-pixel X that must pass through to its vertex and its texture coordinate.
        s.scan.grid.X[s.scan.grid.Index(30, 20)] = 30.4; // sub-pixel x
        s.file.ModelTextureSize = {800, 600};
        s.file.TextureOffsetX = 3;
        s.file.TextureOffsetY = -2;
        // The expected list is built before triangulating, from the same grid and a mapping for
        // the 60 × 40 frame.
        const std::vector<SoupTriangle> expected = ColumnWalk(s.scan, winding, TexCoordMapping(s.file, 60, 40));
        const int32_t n = TriangulateWithNormalsAndTexCoords(s.scan, winding, s.file);
        ASSERT_EQ(static_cast<size_t>(n), expected.size());
        // More than 1000 triangles, so the holes leave enough of the grid for the comparison to
        // mean something.
        ASSERT_GT(n, 1000);
        const Surface& surf = s.scan.surface;
        for (size_t i = 0; i < expected.size(); ++i) {
            const SoupTriangle& e = expected[i];
            ASSERT_TRUE(SameBits(surf.A(i), e.a) && SameBits(surf.B(i), e.b) && SameBits(surf.C(i), e.c)) << i;
            ASSERT_TRUE(SameBits(surf.Normal(i), e.normal)) << i;
            ASSERT_TRUE(SameBits(surf.TexA(i), e.ta) && SameBits(surf.TexB(i), e.tb) && SameBits(surf.TexC(i), e.tc))
                << i;
        }
        // The texture coordinates made in the walk are those ComputeSurfaceTexCoords gives.
        ScanData again = s.scan;
        // Clears every texture coordinate of a copy and recomputes them separately; each must
        // equal the one written during the walk.
        std::fill(again.surface.TexCoords.begin(), again.surface.TexCoords.end(), TTexCoord{});
        ComputeSurfaceTexCoords(again.surface, s.file, 60, 40);
        for (size_t v = 0; v < surf.TexCoords.size(); ++v)
            ASSERT_TRUE(SameBits(again.surface.TexCoords[v], surf.TexCoords[v])) << v;
        // Every vertex is used, once.
        std::vector<int> uses(surf.Vertices.size(), 0);
        // Counts how many corners refer to each vertex; a zero count would mean a listed vertex
        // that no triangle uses.
        for (const uint32_t corner : surf.Corners)
            ++uses[corner];
        for (size_t v = 0; v < uses.size(); ++v)
            ASSERT_GT(uses[v], 0) << v;
    }
}

TEST(FaceNormal, UnitNormalsAndZeroForDegenerateTriangles)
{
    // D1 = A - B = (-1, 0, 0), D2 = B - C = (0, -1, 0), D1 x D2 = (0, 0, 1).
    const TVector3d n = FaceNormal({0, 0, 0}, {1, 0, 0}, {1, 1, 0});
    EXPECT_EQ(n.X, 0.0);
    EXPECT_EQ(n.Y, 0.0);
    EXPECT_EQ(n.Z, 1.0);
    // Collinear corners.
    const TVector3d zero = FaceNormal({0, 0, 0}, {1, 1, 1}, {2, 2, 2});
    EXPECT_EQ(zero.X, 0.0);
    EXPECT_EQ(zero.Y, 0.0);
    EXPECT_EQ(zero.Z, 0.0);
}

TEST(ComputeFaceNormals, TakesBackSoftenedNormals)
{
    Scanner s = MakeScanner(200, 150);
    for (int32_t y : {100, 101})
        for (int32_t x : {100, 101})
            SetPoint(s.scan, x, y, x == 101 ? 1.0 : 0.0);
    ASSERT_EQ(TriangulateGrid(s.scan, Winding::Standard), 2);
    Surface& surf = s.scan.surface;
    const TVector3d face = surf.Normal(0);
    // With NormalsSoftened set, Normal(i) reads the vertex normal at corner A, so changing that
    // one vertex changes what both triangles report.
    surf.Normals[surf.CornerA(0)] = {0, 0, 1};
    surf.NormalsSoftened = true;
    EXPECT_EQ(surf.Normal(0).X, 0.0);
    EXPECT_EQ(surf.Normal(1).X, 0.0); // both triangles start at the same vertex
    // Recomputes the face normals, bringing back exactly the value from before the softening.
    ComputeFaceNormals(surf);
    EXPECT_TRUE(SameBits(surf.Normal(0), face));
    EXPECT_NE(surf.Normal(0).X, 0.0);
}

} // namespace
} // namespace orvan
