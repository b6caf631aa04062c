#include "surface/Smooth.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/surface/SurfaceFixture.h"

namespace orvan {
namespace {

using testing::MakeScanner;
using testing::SetPoint;
using testing::Z;

TEST(Smooth, VertLowUsesTheNewValueOfThePreviousCell)
{
    Scanner s = MakeScanner(40, 30);
    SetPoint(s.scan, 10, 5, 10);
    SetPoint(s.scan, 10, 6, 20);
    SetPoint(s.scan, 10, 7, 30);
    SmoothDepthsVertLow(s.scan);
    const double first = (10.0 + 10 + 20) / 3;
    const double second = (first + 20 + 30) / 3;
    const double third = (second + 30 + 30) / 3;
    EXPECT_DOUBLE_EQ(Z(s.scan, 10, 5), first);
    EXPECT_DOUBLE_EQ(Z(s.scan, 10, 6), second);
    EXPECT_DOUBLE_EQ(Z(s.scan, 10, 7), third);
    EXPECT_NEAR(Z(s.scan, 10, 5), 13.33, 0.005);
    EXPECT_NEAR(Z(s.scan, 10, 6), 21.11, 0.005);
    EXPECT_NEAR(Z(s.scan, 10, 7), 27.04, 0.005);
    EXPECT_EQ(Z(s.scan, 10, 4), NoValue); // empty cells stay empty
    EXPECT_EQ(Z(s.scan, 10, 8), NoValue);
}

// One row (or column) of a 40 x 30 frame with the given cells, run through a kernel; the
// expected depths of the same cells afterwards.
struct KernelCase {
    const char* name;
    void (*kernel)(ScanData&);
    bool alongX;
    std::vector<std::pair<int32_t, double>> cells; // position along the kernel, depth
    std::vector<double> expected;
};

TEST(Smooth, KernelsAtTheBorders)
{
    const int32_t w = 40, h = 30;
    const std::vector<KernelCase> cases = {
        {"Horz. Low: the first column's previous cell is the last column", SmoothDepthsHorzLow, true,
         {{0, 10}, {w - 1, 40}}, {(40.0 + 10 + 10) / 3, 40}},
        {"Vert. Low: no wrap along y", SmoothDepthsVertLow, false, {{0, 10}, {h - 1, 40}}, {10, 40}},
        {"Horz. High: wrap for both left neighbours, far right neighbour is C at the edge",
         SmoothDepthsHorzHigh, true, {{0, 10}, {w - 2, 50}, {w - 1, 100}},
         {(50.0 + 100 + 10 + 10 + 10) / 5, 60, (60.0 + 60 + 100 + 100 + 100) / 5}},
        {"Horz. High: P2 of column 1 falls back to the last column", SmoothDepthsHorzHigh, true,
         {{1, 10}, {w - 1, 100}}, {(100.0 + 10 + 10 + 10 + 10) / 5, 100}},
        {"Horz. High: N2 beyond the last column is C", SmoothDepthsHorzHigh, true,
         {{w - 2, 10}, {w - 1, 20}}, {(10.0 + 10 + 10 + 20 + 10) / 5, (12.0 + 12 + 20 + 20 + 20) / 5}},
        {"Vert. High: N2 beyond the last row falls back to N1", SmoothDepthsVertHigh, false,
         {{h - 2, 10}, {h - 1, 20}}, {(10.0 + 10 + 10 + 20 + 20) / 5, (14.0 + 14 + 20 + 20 + 20) / 5}},
        {"Vert. High: far neighbours and their fallbacks", SmoothDepthsVertHigh, false,
         {{0, 10}, {2, 30}}, {(10.0 + 10 + 10 + 10 + 30) / 5, (14.0 + 30 + 30 + 30 + 30) / 5}},
    };
    for (const auto& c : cases) {
        Scanner s = MakeScanner(w, h);
        for (const auto& [at, depth] : c.cells)
            SetPoint(s.scan, c.alongX ? at : 7, c.alongX ? 7 : at, depth);
        c.kernel(s.scan);
        for (size_t k = 0; k < c.cells.size(); ++k) {
            const int32_t at = c.cells[k].first;
            EXPECT_DOUBLE_EQ(Z(s.scan, c.alongX ? at : 7, c.alongX ? 7 : at), c.expected[k])
                << c.name << " cell " << at;
        }
    }
}

TEST(Smooth, SubtractDataRightAfterPrimingChangesNothing)
{
    Scanner s = MakeScanner(40, 30);
    SetPoint(s.scan, 10, 10, 17.3);
    SetPoint(s.scan, 11, 10, -4.1);
    PrimeDepths(s.scan);
    FilterBoxes boxes;
    boxes.SubtractData = true;
    Smooth(s.scan, boxes);
    EXPECT_DOUBLE_EQ(Z(s.scan, 10, 10), 17.3);
    EXPECT_DOUBLE_EQ(Z(s.scan, 11, 10), -4.1);
    EXPECT_EQ(Z(s.scan, 12, 10), NoValue);
    EXPECT_EQ(Z(s.scan, 0, 0), NoValue);
}

TEST(Smooth, SubtractDataBlendsWithThePrimeAndLeavesEmptiedCellsEmpty)
{
    Scanner s = MakeScanner(40, 30);
    SetPoint(s.scan, 10, 10, 10);
    SetPoint(s.scan, 11, 10, 50);
    PrimeDepths(s.scan);
    s.scan.grid.Z[s.scan.grid.Index(10, 10)] = 20;
    s.scan.grid.Z[s.scan.grid.Index(11, 10)] = NoValue; // removed since the prime
    SetPoint(s.scan, 12, 10, 30);                       // appeared since the prime
    SubtractPrimedDepths(s.scan);
    EXPECT_DOUBLE_EQ(Z(s.scan, 10, 10), (2 * 10.0 + 3 * 20.0) / 5);
    EXPECT_EQ(Z(s.scan, 11, 10), NoValue);
    EXPECT_EQ(Z(s.scan, 12, 10), 30);
}

TEST(Smooth, SavesForUndoAndRunsTheBoxesInOrder)
{
    Scanner s = MakeScanner(40, 30);
    for (int32_t y = 5; y < 12; ++y)
        for (int32_t x = 5; x < 12; ++x)
            SetPoint(s.scan, x, y, (x * 7 + y * 13) % 11);
    Scanner by_hand = s;
    FilterBoxes boxes;
    boxes.VertLow = boxes.HorzLow = boxes.VertHigh = boxes.HorzHigh = true;
    Smooth(s.scan, boxes);
    SmoothDepthsVertLow(by_hand.scan);
    SmoothDepthsHorzLow(by_hand.scan);
    SmoothDepthsVertHigh(by_hand.scan);
    SmoothDepthsHorzHigh(by_hand.scan);
    for (int32_t y = 5; y < 12; ++y)
        for (int32_t x = 5; x < 12; ++x) {
            const size_t i = s.scan.grid.Index(x, y);
            EXPECT_EQ(s.scan.grid.Z[i], by_hand.scan.grid.Z[i]);
            EXPECT_EQ(s.scan.grid.UndoZ[i], (x * 7 + y * 13) % 11);
        }

    // No box: nothing is saved or changed.
    Scanner untouched = MakeScanner(40, 30);
    SetPoint(untouched.scan, 10, 10, 5);
    Smooth(untouched.scan, FilterBoxes{});
    EXPECT_EQ(Z(untouched.scan, 10, 10), 5);
    EXPECT_EQ(untouched.scan.grid.UndoZValue(untouched.scan.grid.Index(10, 10)), NoValue);
}

} // namespace
} // namespace orvan
