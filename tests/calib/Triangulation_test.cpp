#include "calib/Triangulation.h"

#include <cmath>
#include <gtest/gtest.h>

namespace orvan {
namespace {

ScanData SmallScan(int32_t width = 200, int32_t height = 150)
{
    ScanData scan;
    scan.FrameWidth = width;
    scan.FrameHeight = height;
    AllocateScanGrid(scan, width + GridMargin, height + GridMargin);
    return scan;
}

TEST(PlaneNormalFromPoints, IsTheCrossProductOfTheEdgesFromPointTwo)
{
    const TVector3d n = PlaneNormalFromPoints({1, 0, 0}, {0, 0, 0}, {0, 1, 0});
    EXPECT_EQ(n.X, 0.0);
    EXPECT_EQ(n.Y, 0.0);
    EXPECT_EQ(n.Z, 1.0);
    const TVector3d m = PlaneNormalFromPoints({0, 0, 0}, {100, 0, 100}, {0, 100, 0});
    // U = (-100, 0, -100), V = (-100, 100, -100)
    EXPECT_EQ(m.X, 0 * -100.0 - (-100.0) * 100.0);
    EXPECT_EQ(m.Y, -100.0 * -100.0 - (-100.0) * -100.0);
    EXPECT_EQ(m.Z, -100.0 * 100.0 - 0.0);
}

TEST(PlaneDepthAt, SolvesThePlaneAtTheImagePoint)
{
    struct Case {
        TVector3d p1, p2, p3, q;
        double depth;
    };
    const Case cases[] = {
        {{0, 0, 10}, {100, 0, 10}, {0, 100, 10}, {37, 512, 0}, 10.0},
        {{0, 0, 10}, {100, 0, 10}, {0, 100, 10}, {-5, 0.25, 0}, 10.0},
        {{0, 0, 0}, {100, 0, 100}, {0, 100, 0}, {50, 7, 0}, 50.0},
        {{0, 0, 5}, {10, 0, 5}, {0, 10, 25}, {3, 4, 0}, 13.0}, // depth = 5 + 2y
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(PlaneDepthAt(c.p1, c.p2, c.p3, c.q), c.depth);
}

TEST(PlaneDepthAt, APlaneWithoutDepthComponentGivesNoFiniteDepth)
{
    // All three points on one image line: N.Z = 0.
    EXPECT_FALSE(std::isfinite(PlaneDepthAt({0, 0, 1}, {10, 0, 2}, {20, 0, 5}, {5, 5, 0})));
}

// Flat plane at depth `d`.
struct Plane {
    TVector3d p1, p2, p3;
};
Plane Flat(double d)
{
    return {{0, 0, d}, {100, 0, d}, {0, 100, d}};
}

TEST(AccumulateColumnDepths, AveragesSamplesIntoTheCellUnderTheLaser)
{
    ScanData scan = SmallScan();
    ScanGrid& g = scan.grid;
    g.ColumnProfile[40] = {57.5, 1};
    const ScanArea none;
    const size_t cell = g.Index(40, 58); // 57.5 rounds half up
    for (double d : {10.0, 20.0, 30.0}) {
        const Plane p = Flat(d);
        EXPECT_TRUE(AccumulateColumnDepths(scan, p.p1, p.p2, p.p3, 40, none));
    }
    EXPECT_DOUBLE_EQ(g.Z[cell], 20.0);
    EXPECT_EQ(g.Samples[cell], 3);
    EXPECT_EQ(g.HasData[cell], 1);
    EXPECT_EQ(g.X[cell], 40.0);
    EXPECT_EQ(g.Y[cell], 57.5);

    g.ColumnProfile[41] = {57.49, 1};
    const Plane p = Flat(10);
    AccumulateColumnDepths(scan, p.p1, p.p2, p.p3, 41, none);
    EXPECT_EQ(g.Samples[g.Index(41, 57)], 1);
    EXPECT_EQ(g.Z[g.Index(41, 57)], 10.0);
}

TEST(AccumulateColumnDepths, TwoSamplesGiveTheirMean)
{
    ScanData scan = SmallScan();
    scan.grid.ColumnProfile[9] = {20.0, 1};
    const Plane a = Flat(10);
    const Plane b = Flat(20);
    AccumulateColumnDepths(scan, a.p1, a.p2, a.p3, 9, ScanArea{});
    EXPECT_EQ(scan.grid.Z[scan.grid.Index(9, 20)], 10.0);
    EXPECT_EQ(scan.grid.Samples[scan.grid.Index(9, 20)], 1);
    AccumulateColumnDepths(scan, b.p1, b.p2, b.p3, 9, ScanArea{});
    EXPECT_EQ(scan.grid.Z[scan.grid.Index(9, 20)], 15.0);
    EXPECT_EQ(scan.grid.Samples[scan.grid.Index(9, 20)], 2);
}

// Which columns (rows) of a frame take a sample, for laser position `pos` everywhere.
struct BoundsCase {
    const char* name;
    ScanArea area;
    double pos;
    int32_t index; // column for the column sweep, row for the row sweep
    bool accepted;
};

TEST(AccumulateDepths, StrictBoundsOfFrameAndScanArea)
{
    const BoundsCase cases[] = {
        {"first column never", {}, 20.0, 0, false},
        {"second column", {}, 20.0, 1, true},
        {"last column", {}, 20.0, 149, true},
        {"laser at row 0 (not found)", {}, 0.0, 10, false},
        {"laser rounding to 0", {}, 0.49, 10, false},
        {"laser rounding to 1", {}, 0.5, 10, true},
        {"reversed area: lower edge", {100, 100, 50, 50}, 70.0, 50, false},
        {"reversed area: inside", {100, 100, 50, 50}, 70.0, 51, true},
        {"reversed area: last inside", {100, 100, 50, 50}, 70.0, 99, true},
        {"reversed area: upper edge", {100, 100, 50, 50}, 70.0, 100, false},
        {"area: laser on its top edge", {20, 20, 90, 90}, 20.0, 60, false},
        {"area: laser on its bottom edge", {20, 20, 90, 90}, 90.0, 60, false},
        {"area: laser just inside", {20, 20, 90, 90}, 89.4, 60, true},
        {"area beyond the frame: laser beyond", {-50, -50, 5000, 5000}, 150.0, 60, false},
        {"area beyond the frame: laser inside", {-50, -50, 5000, 5000}, 149.0, 0, true},
        {"negative laser position", {}, -3.0, 10, false},
        {"NaN laser position", {}, std::nan(""), 10, false},
    };
    for (const BoundsCase& c : cases) {
        // A square frame and square areas, so one table serves both sweeps.
        ScanData scan = SmallScan(150, 150);
        scan.grid.ColumnProfile[static_cast<size_t>(c.index)] = {c.pos, 1};
        scan.grid.RowProfile[static_cast<size_t>(c.index)] = {c.pos, 1};
        const Plane p = Flat(7);
        EXPECT_EQ(AccumulateColumnDepths(scan, p.p1, p.p2, p.p3, c.index, c.area), c.accepted) << c.name;
        EXPECT_EQ(AccumulateRowDepths(scan, p.p1, p.p2, p.p3, c.index, c.area), c.accepted)
            << c.name << " (row)";
        EXPECT_EQ(CountPopulatedCells(scan.grid, scan.grid.columns, scan.grid.rows) - 10, c.accepted ? 2 : 0)
            << c.name;
    }
}

TEST(AccumulateDepths, IndexOutsideTheProfilesWritesNothing)
{
    ScanData scan = SmallScan(20, 10);
    const Plane p = Flat(1);
    const ScanArea wide{-100, -100, 1000, 1000};
    for (int32_t i : {-1, 30, 1000000}) {
        EXPECT_FALSE(AccumulateColumnDepths(scan, p.p1, p.p2, p.p3, i, wide));
        EXPECT_FALSE(AccumulateRowDepths(scan, p.p1, p.p2, p.p3, i, wide));
    }
    // A profile cell in the margin (column 25 exists in the grid but not in the frame).
    scan.grid.ColumnProfile[25] = {5.0, 1};
    EXPECT_FALSE(AccumulateColumnDepths(scan, p.p1, p.p2, p.p3, 25, wide));
    EXPECT_EQ(CountPopulatedCells(scan.grid, scan.grid.columns, scan.grid.rows), 10);
}

TEST(AccumulateRowDepths, UsesTheRowProfileAndSwapsTheRoles)
{
    ScanData scan = SmallScan();
    scan.grid.RowProfile[30] = {12.5, 1};
    // depth = x
    const TVector3d p1{0, 0, 0}, p2{100, 0, 100}, p3{0, 100, 0};
    EXPECT_TRUE(AccumulateRowDepths(scan, p1, p2, p3, 30, ScanArea{}));
    const size_t cell = scan.grid.Index(13, 30);
    EXPECT_DOUBLE_EQ(scan.grid.Z[cell], 12.5);
    EXPECT_EQ(scan.grid.X[cell], 12.5);
    EXPECT_EQ(scan.grid.Y[cell], 30.0);
}

TEST(AccumulateDepths, APlaneWithoutDepthComponentAddsNoSample)
{
    ScanData scan = SmallScan();
    scan.grid.ColumnProfile[10] = {20.0, 1};
    EXPECT_FALSE(AccumulateColumnDepths(scan, {0, 0, 1}, {10, 0, 2}, {20, 0, 5}, 10, ScanArea{}));
    const size_t cell = scan.grid.Index(10, 20);
    EXPECT_EQ(scan.grid.Z[cell], NoValue);
    EXPECT_EQ(scan.grid.X[cell], NoValue);
    EXPECT_EQ(scan.grid.HasData[cell], 0);
}

} // namespace
} // namespace orvan
