/*
 * Checks the scan data helpers: the two rounding functions, what allocating, resetting and freeing
 * the cell grid and the surface leave behind, the count of populated cells, and the surface size
 * budget. SmallScan makes every grid here, sizing it to the frame plus GridMargin on each axis, so
 * each test also covers the margin cells.
 */
#include "scan/ScanData.h"

#include <gtest/gtest.h>

namespace orvan {
namespace {

// The cases show negatives truncating toward zero before rounding (-0.5 gives 0, -2.7 gives -2),
// and a value beyond the int32_t range in either direction gives INT32_MIN.
TEST(RoundHalfUp, TruncatesThenRoundsHalvesUp)
{
    const struct {
        double x;
        int32_t expected;
    } cases[] = {{2.5, 3}, {2.4999, 2}, {0.0, 0}, {-0.5, 0}, {-2.7, -2}, {57.5, 58}, {57.49, 57},
                 {1e300, INT32_MIN}, {-1e300, INT32_MIN}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfUp(c.x), c.expected) << c.x;
    EXPECT_EQ(RoundHalfUp(std::nan("")), INT32_MIN);
    // RoundHalfEven rounds halves to the even neighbour, so 2.5 goes down to 2 and 3.5 goes up to
    // 4.
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
}

// The 6 x 4 frame below gets a 16 x 14 grid, so each axis gains GridMargin cells.
ScanData SmallScan(int32_t width, int32_t height)
{
    ScanData scan;
    scan.FrameWidth = width;
    scan.FrameHeight = height;
    AllocateScanGrid(scan, width + GridMargin, height + GridMargin);
    return scan;
}

TEST(ScanGrid, AllocationResetsEveryCellIncludingMarginsAndProfiles)
{
    ScanData scan = SmallScan(6, 4);
    const ScanGrid& g = scan.grid;
    ASSERT_TRUE(scan.GridAllocated);
    ASSERT_EQ(g.columns, 16);
    ASSERT_EQ(g.rows, 14);
    for (size_t i = 0; i < g.CellCount(); ++i) {
        EXPECT_EQ(g.X[i], NoValue);
        EXPECT_EQ(g.Y[i], NoValue);
        EXPECT_EQ(g.Z[i], NoValue);
        EXPECT_EQ(g.UndoZValue(i), NoValue);
        EXPECT_EQ(g.PrimeZValue(i), 0.0);
        // These reset values hold for margin cells as well as frame cells, since the loop runs
        // over the whole allocation.
        EXPECT_EQ(g.FrameSum[i], 64000);
        EXPECT_EQ(g.FrameR[i], 32);
        EXPECT_EQ(g.TexB[i], 32);
        EXPECT_EQ(g.Samples[i], -10000);
        EXPECT_EQ(g.HasData[i] | g.FilledAlongX[i] | g.FilledAlongY[i] | g.FillCreated[i], 0);
    }
    ASSERT_EQ(g.ColumnProfile.size(), 16u);
    ASSERT_EQ(g.RowProfile.size(), 14u);
    EXPECT_EQ(g.ColumnProfile[7].LaserPos, NoValue);
    EXPECT_EQ(g.RowProfile[3].LaserFound, 0);
}

TEST(ScanGrid, ResetKeepsPrimedDepthsAndReallocationEmpties)
{
    ScanData scan = SmallScan(4, 4);
    ScanGrid& g = scan.grid;
    const size_t i = g.Index(2, 3);
    g.X[i] = 2;
    // The prime plane is set up before PrimeZ is written; a freshly allocated grid reads 0.0 from
    // PrimeZValue.
    EnsurePrimePlane(g);
    g.PrimeZ[i] = 5;
    g.ColumnProfile[1] = {3.5, 1};
    // A reset clears positions and profiles but keeps primed depths.
    ResetScanGrid(g, g.columns, g.rows);
    EXPECT_EQ(g.X[i], NoValue);
    EXPECT_EQ(g.PrimeZValue(i), 5.0);
    EXPECT_EQ(g.ColumnProfile[1].LaserFound, 0);
    // Reallocating at the same 14 x 14 size still empties the prime plane, unlike the reset above.
    AllocateScanGrid(scan, 14, 14);
    EXPECT_EQ(g.PrimeZValue(i), 0.0);
}

TEST(ScanGrid, CountsPopulatedCellsInsideTheFrameOnly)
{
    ScanData scan = SmallScan(4, 3);
    ScanGrid& g = scan.grid;
    // The count runs 10 above the populated cells: 10 with none, 12 after the two in-frame cells
    // below.
    EXPECT_EQ(CountPopulatedCells(g, 4, 3), 10);
    g.X[g.Index(0, 0)] = 0;
    g.X[g.Index(3, 2)] = 3;
    g.X[g.Index(4, 2)] = 4; // margin: outside the frame
    EXPECT_EQ(CountPopulatedCells(g, 4, 3), 12);
    // A 100 x 100 frame is cut to the 14 x 13 allocation, so the margin cell (4, 2) now counts
    // too, giving 13.
    EXPECT_EQ(CountPopulatedCells(g, 100, 100), 13); // clamped to the allocation
}

TEST(Surface, AllocatedSurfaceListsNoTrianglesUntilABuild)
{
    ScanData scan = SmallScan(8, 8);
    ASSERT_TRUE(AllocateSurface(scan));
    EXPECT_TRUE(scan.SurfaceAllocated);
    EXPECT_EQ(CountSurfaceTriangles(scan.surface), 0);
    // The count never goes beyond the triangles the corner list holds.
    scan.surface.Corners.assign(6, 0);
    scan.surface.Vertices.assign(1, {});
    scan.surface.Triangles = 5;
    // Triangles says 5, but 6 corners hold only 2 triangles, so the count is 2.
    EXPECT_EQ(CountSurfaceTriangles(scan.surface), 2);
    scan.surface.Triangles = 1;
    EXPECT_EQ(CountSurfaceTriangles(scan.surface), 1);
}

TEST(Surface, FreeTwiceIsHarmless)
{
    ScanData scan = SmallScan(8, 8);
    AllocateSurface(scan);
    // Freeing twice leaves the flags false and the arrays empty, with no failure on the second
    // call.
    FreeSurface(scan);
    FreeSurface(scan);
    FreeScanGrid(scan);
    FreeScanGrid(scan);
    EXPECT_FALSE(scan.SurfaceAllocated);
    EXPECT_FALSE(scan.GridAllocated);
    EXPECT_TRUE(scan.surface.Corners.empty());
    EXPECT_TRUE(scan.grid.X.empty());
}

TEST(SurfaceBudget, EstimateClearsTheFlagOnlyBelowTheLimit)
{
    // 1024 x 1024 populated cells give exactly 6,291,456 entries: still too large.
    ScanData scan = SmallScan(1024, 1025);
    ScanGrid& g = scan.grid;
    for (int32_t y = 0; y < 1024; ++y)
        for (int32_t x = 0; x < 1024; ++x)
            g.X[g.Index(x, y)] = x;
    scan.SurfaceTooLarge = true;
    // Each populated cell adds 6 entries, so 1024 x 1024 cells give 6,291,456, and removing one
    // cell gives 6,291,450.
    EXPECT_EQ(EstimateSurfaceSize(scan, true), 6291456);
    EXPECT_TRUE(scan.SurfaceTooLarge);
    g.X[g.Index(0, 0)] = NoValue;
    // With false as the second argument the flag is left alone, even though the estimate changed.
    EXPECT_EQ(EstimateSurfaceSize(scan, false), 6291450);
    EXPECT_TRUE(scan.SurfaceTooLarge);
    EstimateSurfaceSize(scan, true);
    EXPECT_FALSE(scan.SurfaceTooLarge);
}

// Only the frame size decides the budget here: 1280 x 1024 fits, while 1600 x 1200 and 1920 x 1080
// are too large.
TEST(SurfaceBudget, WorstCaseOfTheFrameSize)
{
    const struct {
        int32_t w, h;
        bool tooLarge;
    } cases[] = {{720, 576, false}, {1280, 1024, false}, {1600, 1200, true}, {1920, 1080, true}};
    for (const auto& c : cases) {
        ScanData scan;
        scan.FrameWidth = c.w;
        scan.FrameHeight = c.h;
        UpdateSurfaceBudget(scan);
        EXPECT_EQ(scan.SurfaceTooLarge, c.tooLarge) << c.w << "x" << c.h;
    }
}

} // namespace
} // namespace orvan
