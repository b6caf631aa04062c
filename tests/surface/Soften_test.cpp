#include "surface/Soften.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "surface/FaceNormals.h"
#include "surface/Triangulate.h"
#include "tests/surface/SurfaceFixture.h"

namespace orvan {
namespace {

using testing::MakeScanner;
using testing::SetPoint;

// A bumpy 6 x 6 patch triangulated, with face normals.
Scanner SurfaceScan()
{
    Scanner s = MakeScanner(40, 30);
    for (int32_t y = 8; y < 14; ++y)
        for (int32_t x = 8; x < 14; ++x)
            SetPoint(s.scan, x, y, ((x * 5 + y * 3) % 7) * 0.5);
    s.surfaceEdit.TriangleCount = TriangulateGrid(s.scan, Winding::Standard);
    ComputeFaceNormals(s.scan.surface);
    return s;
}

std::vector<TVector3d> Normals(const Scanner& s)
{
    std::vector<TVector3d> normals;
    for (int32_t i = 0; i < s.surfaceEdit.TriangleCount; ++i)
        normals.push_back(s.scan.surface.Normal(static_cast<size_t>(i)));
    return normals;
}

// What a pass that changes no cell gives: each triangle gets the normal of the last triangle
// that shares its first vertex.
std::vector<TVector3d> SharedByFirstVertex(const Scanner& s, const std::vector<TVector3d>& normals)
{
    const Surface& surf = s.scan.surface;
    std::map<std::pair<double, double>, TVector3d> last;
    for (size_t i = 0; i < normals.size(); ++i)
        last[{surf.A(i).X, surf.A(i).Y}] = normals[i];
    std::vector<TVector3d> shared;
    for (size_t i = 0; i < normals.size(); ++i)
        shared.push_back(last[{surf.A(i).X, surf.A(i).Y}]);
    return shared;
}

void ExpectSameNormals(const std::vector<TVector3d>& a, const std::vector<TVector3d>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_DOUBLE_EQ(a[i].X, b[i].X) << i;
        EXPECT_DOUBLE_EQ(a[i].Y, b[i].Y) << i;
        EXPECT_DOUBLE_EQ(a[i].Z, b[i].Z) << i;
    }
}

TEST(Soften, SubtractDataAfterPrimeLeavesTheNormals)
{
    Scanner s = SurfaceScan();
    ASSERT_GT(s.surfaceEdit.TriangleCount, 0);
    PrimeNormals(s.scan, s.surfaceEdit);
    const auto shared = SharedByFirstVertex(s, Normals(s));
    s.surfaceEdit.SoftenBoxes.SubtractData = true;
    Soften(s.scan, s.surfaceEdit, s.soften);
    ExpectSameNormals(Normals(s), shared);
}

TEST(Soften, AppliesKernelsAndUndoBringsBackTheNormals)
{
    Scanner s = SurfaceScan();
    // The normal grid is made on first use: no prime needed.
    s.surfaceEdit.SoftenBoxes.HorzLow = true;
    s.surfaceEdit.SoftenBoxes.VertHigh = true;
    const auto before = Normals(s);
    Soften(s.scan, s.surfaceEdit, s.soften);
    EXPECT_TRUE(s.surfaceEdit.Normals.Allocated());
    EXPECT_EQ(s.soften.Count, 1);
    const SoftenHistoryEntry ran{1, -1, -1, 1, -1};
    EXPECT_EQ(s.soften.Entries[0], ran);
    const auto after = Normals(s);
    bool changed = false;
    for (size_t i = 0; i < after.size(); ++i)
        changed = changed || after[i].X != before[i].X || after[i].Z != before[i].Z;
    EXPECT_TRUE(changed);

    UndoSoften(s.scan, s.surfaceEdit, s.soften);
    // Back to the normals the cells held before the pass.
    ExpectSameNormals(Normals(s), SharedByFirstVertex(s, before));
    const SoftenHistoryEntry blank{NoValueInt, NoValueInt, NoValueInt, NoValueInt, NoValueInt};
    EXPECT_EQ(s.soften.Entries[0], blank);
    EXPECT_EQ(s.soften.Count, 1); // the count is not lowered
}

TEST(Soften, UndoBeforeAnyPassKeepsTheNormals)
{
    Scanner s = SurfaceScan();
    const auto before = Normals(s);
    UndoSoften(s.scan, s.surfaceEdit, s.soften);
    ExpectSameNormals(Normals(s), before);
}

TEST(Soften, HistoryStopsAt127AndTheLastEntryIsRewritten)
{
    Scanner s = SurfaceScan();
    s.surfaceEdit.SoftenBoxes.VertLow = true;
    for (int pass = 0; pass < 130; ++pass) {
        s.surfaceEdit.SoftenBoxes.SubtractData = pass == 129;
        Soften(s.scan, s.surfaceEdit, s.soften);
    }
    EXPECT_EQ(s.soften.Count, 127);
    const SoftenHistoryEntry vert_low{-1, 1, -1, -1, -1};
    const SoftenHistoryEntry last{-1, 1, -1, -1, 1};
    EXPECT_EQ(s.soften.Entries[126], vert_low);
    EXPECT_EQ(s.soften.Entries[127], last);

    // A pass with no box writes an all -1 entry without moving on.
    Scanner t = SurfaceScan();
    Soften(t.scan, t.surfaceEdit, t.soften);
    EXPECT_EQ(t.soften.Count, 0);
    const SoftenHistoryEntry none{-1, -1, -1, -1, -1};
    EXPECT_EQ(t.soften.Entries[0], none);

    ResetSoftenHistory(s.soften);
    EXPECT_EQ(s.soften.Entries[127][4], NoValueInt);
    EXPECT_EQ(s.soften.Count, 127);
}

TEST(SoftenKernels, LowAndHighOnThreeCells)
{
    NormalGrid g;
    AllocateNormalGrid(g, 20, 20);
    const auto set = [&](int32_t x, int32_t y, TVector3d n) { g.cells[g.Index(x, y)].N = n; };
    const auto at = [&](int32_t x, int32_t y) { return g.cells[g.Index(x, y)].N; };
    set(0, 3, {1, 0, 0});
    set(1, 3, {0, 1, 0});
    set(2, 3, {0, 0, 1});
    SoftenNormalsHorzLow(g, 10, 10);
    // Cell 0: no wrap, the previous neighbour is C.
    EXPECT_DOUBLE_EQ(at(0, 3).X, 2.0 / 3);
    EXPECT_DOUBLE_EQ(at(0, 3).Y, 1.0 / 3);
    // Cell 1 uses the new cell 0.
    EXPECT_DOUBLE_EQ(at(1, 3).X, (2.0 / 3) / 3);
    EXPECT_DOUBLE_EQ(at(1, 3).Y, (1.0 / 3 + 1) / 3);
    EXPECT_DOUBLE_EQ(at(1, 3).Z, 1.0 / 3);

    NormalGrid h;
    AllocateNormalGrid(h, 20, 20);
    h.cells[h.Index(4, 0)].N = {10, 0, 0};
    h.cells[h.Index(4, 1)].N = {20, 0, 0};
    SoftenNormalsVertHigh(h, 10, 10);
    // Row 0: P1, P2 are C; N1 is row 1; N2 (row 2, empty) falls back to N1.
    EXPECT_DOUBLE_EQ(h.cells[h.Index(4, 0)].N.X, (10.0 + 10 + 10 + 20 + 20) / 5);
    // Row 1: P1 is the new row 0; P2 lies before the first row, so it is C, not P1.
    EXPECT_DOUBLE_EQ(h.cells[h.Index(4, 1)].N.X, (20.0 + 14 + 20 + 20 + 20) / 5);
}

TEST(SoftenKernels, SubtractDataSkipsCellsNeverPrimed)
{
    NormalGrid g;
    AllocateNormalGrid(g, 10, 10);
    g.cells[g.Index(1, 1)].N = {0, 0, 1};
    g.cells[g.Index(1, 1)].PrimeN = {1, 0, 0};
    g.cells[g.Index(2, 1)].N = {0, 0, 1}; // never primed
    SubtractPrimedNormals(g, 5, 5);
    EXPECT_DOUBLE_EQ(g.cells[g.Index(1, 1)].N.X, 2.0 / 3);
    EXPECT_DOUBLE_EQ(g.cells[g.Index(1, 1)].N.Z, 1.0 / 3);
    EXPECT_EQ(g.cells[g.Index(2, 1)].N.Z, 1.0);
    EXPECT_EQ(g.cells[g.Index(3, 1)].N.X, NoValue);
}

TEST(Soften, NeedsASurface)
{
    Scanner s = MakeScanner(40, 30);
    s.surfaceEdit.SoftenBoxes.HorzLow = true;
    Soften(s.scan, s.surfaceEdit, s.soften);
    PrimeNormals(s.scan, s.surfaceEdit);
    UndoSoften(s.scan, s.surfaceEdit, s.soften);
    EXPECT_FALSE(s.surfaceEdit.Normals.Allocated());
    EXPECT_EQ(s.soften.Count, 0);
}

} // namespace
} // namespace orvan
