#include "surface/Triangulate.h"

#include <gtest/gtest.h>

#include <cmath>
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

void ExpectTriangle(const Surface& s, size_t i, Corner a, Corner b, Corner c)
{
    EXPECT_EQ(s.SurfVertA[i].X, a.x);
    EXPECT_EQ(s.SurfVertA[i].Y, a.y);
    EXPECT_EQ(s.SurfVertB[i].X, b.x);
    EXPECT_EQ(s.SurfVertB[i].Y, b.y);
    EXPECT_EQ(s.SurfVertC[i].X, c.x);
    EXPECT_EQ(s.SurfVertC[i].Y, c.y);
}

TEST(TriangulateGrid, BlockOfFourGivesTwoTrianglesInEachWinding)
{
    Scanner s = MakeScanner(200, 150);
    for (int32_t y : {100, 101})
        for (int32_t x : {100, 101})
            SetPoint(s.scan, x, y, 7.0);

    ASSERT_EQ(TriangulateGrid(s.scan, Winding::Standard), 2);
    const Surface& surf = s.scan.surface;
    EXPECT_TRUE(s.scan.SurfaceAllocated);
    ExpectTriangle(surf, 0, {100, 100}, {101, 100}, {101, 101});
    ExpectTriangle(surf, 1, {100, 100}, {101, 101}, {100, 101});
    EXPECT_EQ(surf.SurfColumn[0], 100);
    EXPECT_EQ(surf.SurfColumn[1], 100);
    EXPECT_EQ(surf.SurfColumn[2], NoValueInt);
    EXPECT_EQ(surf.SurfVertA[2].X, NoValue);
    EXPECT_EQ(surf.SurfNormal[2].X, NoValue);
    EXPECT_EQ(surf.SurfTexA[2].U, NoValue);
    EXPECT_EQ(CountSurfaceTriangles(surf), 2);
    ComputeFaceNormals(s.scan.surface);
    const double standard_z = surf.SurfNormal[0].Z;

    ASSERT_EQ(TriangulateGrid(s.scan, Winding::Reversed), 2);
    ExpectTriangle(surf, 0, {100, 101}, {101, 101}, {101, 100});
    ExpectTriangle(surf, 1, {100, 101}, {101, 100}, {100, 100});
    EXPECT_EQ(surf.SurfColumn[2], NoValueInt);
    ComputeFaceNormals(s.scan.surface);
    EXPECT_EQ(std::abs(standard_z), 1.0);
    EXPECT_EQ(surf.SurfNormal[0].Z, -standard_z); // opposite sense
}

TEST(TriangulateGrid, VertexTakesStoredXGridRowAndDepth)
{
    Scanner s = MakeScanner(200, 150);
    for (int32_t y : {50, 51})
        for (int32_t x : {60, 61})
            SetPoint(s.scan, x, y, x + y);
    const size_t a = s.scan.grid.Index(60, 50);
    s.scan.grid.X[a] = 59.75; // sub-pixel x of a "Horizontal" sweep
    s.scan.grid.Y[a] = 49.5;  // the stored y is not used
    ASSERT_EQ(TriangulateGrid(s.scan, Winding::Standard), 2);
    EXPECT_EQ(s.scan.surface.SurfVertA[0].X, 59.75);
    EXPECT_EQ(s.scan.surface.SurfVertA[0].Y, 50.0);
    EXPECT_EQ(s.scan.surface.SurfVertA[0].Z, 110.0);
}

TEST(TriangulateGrid, WhichCornersMakeTriangles)
{
    // Quads of the 2 x 2 block at (x0, y0) with one cell removed, and blocks at the walk's edges.
    const int32_t w = 200, h = 150;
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

TEST(TriangulateGrid, ColumnsComeInWalkOrderAndTheListIsAlwaysTerminated)
{
    Scanner s = MakeScanner(40, 30);
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 40; ++x)
            SetPoint(s.scan, x, y, 0.0);
    const int32_t n = TriangulateGrid(s.scan, Winding::Standard);
    // Columns 5..35 (31 of them) with rows 5..25 (21 quads each).
    EXPECT_EQ(n, 31 * 21 * 2);
    const Surface& surf = s.scan.surface;
    ASSERT_LT(static_cast<size_t>(n), surf.SurfColumn.size());
    for (int32_t i = 1; i < n; ++i)
        EXPECT_LE(surf.SurfColumn[i - 1], surf.SurfColumn[i]);
    EXPECT_EQ(surf.SurfColumn[n], NoValueInt);

    // A second build on a smaller grid reuses the arrays and still ends the list right.
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 20; x < 40; ++x)
            s.scan.grid.X[s.scan.grid.Index(x, y)] = NoValue;
    const int32_t fewer = TriangulateGrid(s.scan, Winding::Standard);
    EXPECT_EQ(fewer, 14 * 21 * 2);
    for (size_t i = static_cast<size_t>(fewer); i < surf.SurfColumn.size(); ++i) {
        ASSERT_EQ(surf.SurfColumn[i], NoValueInt) << i;
        ASSERT_EQ(surf.SurfVertA[i].X, NoValue) << i;
        ASSERT_EQ(surf.SurfNormal[i].X, NoValue) << i;
        ASSERT_EQ(surf.SurfTexC[i].V, NoValue) << i;
    }
}

TEST(TriangulateGrid, EmptyGridGivesEmptyTerminatedList)
{
    Scanner s = MakeScanner(100, 80);
    EXPECT_EQ(TriangulateGrid(s.scan, Winding::Standard), 0);
    EXPECT_TRUE(s.scan.SurfaceAllocated);
    ASSERT_FALSE(s.scan.surface.SurfColumn.empty());
    EXPECT_EQ(s.scan.surface.SurfColumn[0], NoValueInt);
    EXPECT_EQ(CountSurfaceTriangles(s.scan.surface), 0);
}

TEST(TriangulateWithNormalsAndTexCoords, EqualsTheThreeStepsInTurn)
{
    for (Winding winding : {Winding::Standard, Winding::Reversed}) {
        Scanner s = MakeScanner(60, 40);
        for (int32_t y = 3; y < 38; ++y)
            for (int32_t x = 2; x < 58; ++x)
                if ((x * 7 + y * 3) % 11 != 0)
                    SetPoint(s.scan, x, y, std::sin(x * 0.3) * 4 + y * 0.1);
        s.file.ModelTextureSize = {800, 600};
        s.file.TextureOffsetX = 3;
        s.file.TextureOffsetY = -2;
        ScanData separate = s.scan;
        const int32_t n = TriangulateGrid(separate, winding);
        ComputeFaceNormals(separate.surface);
        ComputeSurfaceTexCoords(separate.surface, s.file, 60, 40);
        ASSERT_EQ(TriangulateWithNormalsAndTexCoords(s.scan, winding, s.file), n);
        ASSERT_GT(n, 1000);
        const Surface& a = separate.surface;
        const Surface& b = s.scan.surface;
        ASSERT_EQ(a.SurfColumn, b.SurfColumn);
        for (size_t i = 0; i < a.SurfColumn.size(); ++i) {
            for (auto arr : {&Surface::SurfVertA, &Surface::SurfVertB, &Surface::SurfVertC, &Surface::SurfNormal}) {
                ASSERT_EQ((a.*arr)[i].X, (b.*arr)[i].X) << i;
                ASSERT_EQ((a.*arr)[i].Y, (b.*arr)[i].Y) << i;
                ASSERT_EQ((a.*arr)[i].Z, (b.*arr)[i].Z) << i;
            }
            for (auto arr : {&Surface::SurfTexA, &Surface::SurfTexB, &Surface::SurfTexC}) {
                ASSERT_EQ((a.*arr)[i].U, (b.*arr)[i].U) << i;
                ASSERT_EQ((a.*arr)[i].V, (b.*arr)[i].V) << i;
            }
        }
    }
}

TEST(ComputeFaceNormals, UnitNormalsAndZeroForDegenerateTriangles)
{
    Surface surf;
    surf.SurfVertA = {{0, 0, 0}, {0, 0, 0}, {NoValue, NoValue, NoValue}};
    surf.SurfVertB = {{1, 0, 0}, {1, 1, 1}, {NoValue, NoValue, NoValue}};
    surf.SurfVertC = {{1, 1, 0}, {2, 2, 2}, {NoValue, NoValue, NoValue}};
    surf.SurfNormal.assign(3, {NoValue, NoValue, NoValue});
    ComputeFaceNormals(surf);
    // D1 = A - B = (-1, 0, 0), D2 = B - C = (0, -1, 0), D1 x D2 = (0, 0, 1).
    EXPECT_EQ(surf.SurfNormal[0].X, 0.0);
    EXPECT_EQ(surf.SurfNormal[0].Y, 0.0);
    EXPECT_EQ(surf.SurfNormal[0].Z, 1.0);
    // Collinear corners.
    EXPECT_EQ(surf.SurfNormal[1].X, 0.0);
    EXPECT_EQ(surf.SurfNormal[1].Y, 0.0);
    EXPECT_EQ(surf.SurfNormal[1].Z, 0.0);
    EXPECT_EQ(surf.SurfNormal[2].X, NoValue); // the walk ends at the first unwritten entry
}

} // namespace
} // namespace orvan
