#include "surface/Patch.h"

#include <gtest/gtest.h>

#include "tests/surface/SurfaceFixture.h"

namespace orvan {
namespace {

using testing::Cell;
using testing::MakeScanner;
using testing::SetPoint;
using testing::Z;

TEST(Patch, FillsAGapAlongYByLinearInterpolation)
{
    Scanner s = MakeScanner(200, 120);
    SetPoint(s.scan, 100, 20, 10);
    SetPoint(s.scan, 100, 23, 16);
    s.scan.grid.X[Cell(s.scan, 100, 20)] = 100.25; // sub-pixel x, lost by the fill
    Patch(s.scan, 5);
    const ScanGrid& g = s.scan.grid;
    EXPECT_EQ(Z(s.scan, 100, 21), 12);
    EXPECT_EQ(Z(s.scan, 100, 22), 14);
    for (int32_t y = 20; y <= 23; ++y) {
        const size_t i = Cell(s.scan, 100, y);
        EXPECT_EQ(g.FilledAlongY[i], 1) << y;
        EXPECT_EQ(g.FilledAlongX[i], 0) << y;
        EXPECT_EQ(g.FillCreated[i], (y == 21 || y == 22) ? 1 : 0) << y;
        EXPECT_EQ(g.X[i], 100.0) << y;
        EXPECT_EQ(g.Y[i], y);
    }
    EXPECT_EQ(Z(s.scan, 100, 24), NoValue);
}

TEST(Patch, GapReachingTheLastRowIsNotFilled)
{
    Scanner s = MakeScanner(200, 120);
    const int32_t last = 119;
    SetPoint(s.scan, 100, last - 15, 10);
    SetPoint(s.scan, 100, last, 30); // the last row holds a depth, but the gap "reaches" it
    Patch(s.scan, 100);
    for (int32_t y = last - 14; y < last; ++y)
        EXPECT_EQ(Z(s.scan, 100, y), NoValue) << y;
    EXPECT_EQ(s.scan.grid.FilledAlongY[Cell(s.scan, 100, last - 15)], 0);

    SetPoint(s.scan, 150, last - 15, 10);
    SetPoint(s.scan, 150, last - 1, 38); // one row before the last: filled
    Patch(s.scan, 100);
    EXPECT_EQ(Z(s.scan, 150, last - 8), 24);
}

TEST(Patch, DistanceLimitPrunesCreatedCells)
{
    const struct {
        int32_t limit;
        bool kept;
    } cases[] = {{0, false}, {1, false}, {2, true}, {5, true}};
    for (const auto& c : cases) {
        Scanner s = MakeScanner(200, 120);
        SetPoint(s.scan, 100, 20, 10);
        SetPoint(s.scan, 100, 23, 16); // steps of 2 between neighbours
        Patch(s.scan, c.limit);
        for (int32_t y : {21, 22}) {
            const size_t i = Cell(s.scan, 100, y);
            EXPECT_EQ(s.scan.grid.Z[i] != NoValue, c.kept) << "limit " << c.limit << " y " << y;
            if (!c.kept) {
                EXPECT_EQ(s.scan.grid.FillCreated[i], 0);
                EXPECT_EQ(s.scan.grid.FilledAlongY[i], 0);
            }
        }
        EXPECT_EQ(Z(s.scan, 100, 20), 10); // measured cells are never pruned
        EXPECT_EQ(Z(s.scan, 100, 23), 16);
    }
}

// A 4 x 3 hole inside a patch of measured depth 0, with depth 10 in the column right of the hole.
Scanner HoleScan()
{
    Scanner s = MakeScanner(200, 120);
    for (int32_t y = 47; y <= 55; ++y)
        for (int32_t x = 96; x <= 107; ++x)
            SetPoint(s.scan, x, y, 0);
    for (int32_t y = 50; y <= 52; ++y) {
        for (int32_t x = 100; x <= 103; ++x) {
            const size_t i = Cell(s.scan, x, y);
            s.scan.grid.X[i] = s.scan.grid.Y[i] = s.scan.grid.Z[i] = NoValue;
        }
        s.scan.grid.Z[Cell(s.scan, 104, y)] = 10;
    }
    return s;
}

TEST(Patch, RunsAlongXAreAveragedWithTheLineBetweenTheirEnds)
{
    Scanner s = HoleScan();
    Patch(s.scan, 1000);
    const ScanGrid& g = s.scan.grid;
    // Along y every hole column is filled with 0; along x the row runs from the measured 0 at
    // column 99 to the 10 at column 104, so the line gives 2, 4, 6, 8 and the mean 1, 2, 3, 4.
    for (int32_t y = 50; y <= 52; ++y) {
        for (int32_t x = 100; x <= 103; ++x) {
            const size_t i = Cell(s.scan, x, y);
            EXPECT_DOUBLE_EQ(g.Z[i], x - 99.0) << x << "," << y;
            EXPECT_EQ(g.FilledAlongY[i], 1);
            EXPECT_EQ(g.FilledAlongX[i], 1);
            EXPECT_EQ(g.FillCreated[i], 1);
        }
        EXPECT_EQ(g.FilledAlongX[Cell(s.scan, 99, y)], 1);
        EXPECT_EQ(g.FilledAlongX[Cell(s.scan, 104, y)], 1);
        EXPECT_EQ(Z(s.scan, 99, y), 0);
        EXPECT_EQ(Z(s.scan, 104, y), 10);
    }
}

TEST(Unpatch, EmptiesExactlyTheCreatedCellsAndNeverAMeasuredOne)
{
    Scanner s = HoleScan();
    Patch(s.scan, 1000);
    Unpatch(s.scan);
    const ScanGrid& g = s.scan.grid;
    for (int32_t y = 47; y <= 55; ++y) {
        for (int32_t x = 96; x <= 107; ++x) {
            const size_t i = Cell(s.scan, x, y);
            const bool hole = y >= 50 && y <= 52 && x >= 100 && x <= 103;
            EXPECT_EQ(g.Z[i] == NoValue, hole) << x << "," << y;
            EXPECT_EQ(g.FillCreated[i], 0);
            if (hole) {
                EXPECT_EQ(g.UndoZValue(i), NoValue);
                EXPECT_EQ(g.FilledAlongY[i], 0);
            }
        }
    }
    // The end cells of the along-y runs (rows 49 and 53) are measured points: they keep their
    // marks and integer coordinates, and survive even though they lay inside along-x runs.
    for (int32_t x = 100; x <= 103; ++x) {
        for (int32_t y : {49, 53}) {
            const size_t i = Cell(s.scan, x, y);
            EXPECT_EQ(g.FilledAlongY[i], 1);
            EXPECT_EQ(g.X[i], x);
            EXPECT_EQ(g.Y[i], y);
        }
    }
}

TEST(FillGapAlongX, RunToTheRightBorderStaysInsideTheGrid)
{
    // Along-y marks from a file can reach the right border; the run stops at FrameWidth - 2.
    Scanner s = MakeScanner(40, 30);
    for (int32_t x = 20; x < 40; ++x)
        SetPoint(s.scan, x, 10, x);
    for (int32_t x = 21; x < 40; ++x)
        s.scan.grid.FilledAlongY[Cell(s.scan, x, 10)] = 1;
    FillGapAlongX(s.scan, 20, 10);
    EXPECT_EQ(s.scan.grid.FilledAlongX[Cell(s.scan, 38, 10)], 1);
    EXPECT_EQ(s.scan.grid.FilledAlongX[Cell(s.scan, 39, 10)], 0);
    EXPECT_EQ(Z(s.scan, 30, 10), 30);
    // Out-of-range calls do nothing.
    FillGapAlongX(s.scan, 38, 10);
    FillGapAlongX(s.scan, -1, 10);
    FillGapAlongY(s.scan, 10, 29);
    FillGapAlongY(s.scan, 50, 5);
}

TEST(Patch, LabelText)
{
    EXPECT_EQ(PatchDistanceLimitText(25), "Patch Distance Limit 25");
}

} // namespace
} // namespace orvan
