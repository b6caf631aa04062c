#include "surface/OutlierFilters.h"

#include <gtest/gtest.h>

#include "tests/surface/SurfaceFixture.h"

namespace orvan {
namespace {

using testing::MakeScanner;
using testing::SetPoint;
using testing::Z;

// Three cells in a line starting at (100, 100), along x or along y, on a 720 x 120 frame
// (jump threshold 72, ramp threshold 36).
struct LineCase {
    const char* name;
    double a, b, c;
    bool keepA, keepB, keepC;
};

void RunLine(void (*filter)(ScanData&), const LineCase& lc, bool alongX)
{
    Scanner s = MakeScanner(720, 120);
    const auto at = [&](int k) { return alongX ? std::pair{100 + k, 100} : std::pair{100, 100 + k}; };
    const double depths[3] = {lc.a, lc.b, lc.c};
    for (int k = 0; k < 3; ++k) {
        SetPoint(s.scan, at(k).first, at(k).second, depths[k]);
        s.scan.grid.FillCreated[s.scan.grid.Index(at(k).first, at(k).second)] = 1;
    }
    filter(s.scan);
    const bool keep[3] = {lc.keepA, lc.keepB, lc.keepC};
    for (int k = 0; k < 3; ++k) {
        const size_t i = s.scan.grid.Index(at(k).first, at(k).second);
        const char* dir = alongX ? "x" : "y";
        if (keep[k]) {
            EXPECT_EQ(s.scan.grid.Z[i], depths[k]) << lc.name << " along " << dir << " cell " << k;
        } else {
            EXPECT_EQ(s.scan.grid.Z[i], NoValue) << lc.name << " along " << dir << " cell " << k;
            EXPECT_EQ(s.scan.grid.X[i], NoValue);
            EXPECT_EQ(s.scan.grid.Y[i], NoValue);
            EXPECT_EQ(s.scan.grid.FillCreated[i], 0);
        }
    }
}

TEST(RemoveDepthJumps, EmptiesTheCellAfterAJumpAndSkipsIt)
{
    const LineCase cases[] = {
        {"0 100 0: the third is not compared", 0, 100, 0, true, false, true},
        {"jump of exactly 72 stays", 0, 72, 144, true, true, true},
        {"jump of 72.5 down", 100, 27.5, 27.5, true, false, true},
        {"0 73 146: second removed, third kept", 0, 73, 146, true, false, true},
    };
    for (const auto& c : cases) {
        RunLine(RemoveDepthJumps, c, true);
        RunLine(RemoveDepthJumps, c, false);
    }
}

TEST(RemoveSteepRamps, EmptiesOnlyRisingRampsSteeperThanTheThreshold)
{
    const LineCase cases[] = {
        {"0 50 100 rising", 0, 50, 100, true, false, true},
        {"100 50 0 falling", 100, 50, 0, true, true, true},
        {"0 36 72: exactly the threshold", 0, 36, 72, true, true, true},
        {"0 36.5 73", 0, 36.5, 73, true, false, true},
    };
    for (const auto& c : cases) {
        RunLine(RemoveSteepRamps, c, true);
        RunLine(RemoveSteepRamps, c, false);
    }
}

TEST(RemoveDepthJumps, LeavesCellsOutsideTheWalkAlone)
{
    // The walk starts at column 5: a jump between columns 3 and 4 is never looked at, a jump
    // from column 5 to 6 is.
    Scanner s = MakeScanner(720, 120);
    SetPoint(s.scan, 3, 100, 0);
    SetPoint(s.scan, 4, 100, 500);
    SetPoint(s.scan, 5, 100, 500);
    SetPoint(s.scan, 6, 100, 0);
    RemoveDepthJumps(s.scan);
    EXPECT_EQ(Z(s.scan, 4, 100), 500);
    EXPECT_EQ(Z(s.scan, 6, 100), NoValue);
}

TEST(OutlierFilters, UnallocatedGridIsLeftAlone)
{
    ScanData scan;
    RemoveDepthJumps(scan);
    RemoveSteepRamps(scan);
    EXPECT_FALSE(scan.GridAllocated);
}

} // namespace
} // namespace orvan
