/*
 * Tests of the laser line search and the row kernels behind it. A table of small column cases is
 * run in both sweeps, transposed for rows, and checks the weighted centre, the green mark and the
 * rejected count. The fused copy-and-search pass is compared with copy-then-search on noisy and
 * edge frames, and each fast kernel (row copy, sum counting, bright-row sums, row moments) with
 * its reference form over many widths, levels and row numbers. Last, a tall frame checks that
 * column sums too large for 32 bits come out exact.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "FrameFixture.h"
#include "acquire/FrameKernels.h"

namespace orvan {
namespace {

using testing::Pixel;
using testing::SizeScanner;
using testing::TestFrame;

// position is compared exactly, so each expected value is written as the same quotient the search
// forms.
struct SearchCase {
    const char* name;
    int32_t isolation;
    std::vector<Pixel> pixels; // in a column-sweep frame; transposed for the row sweep
    int32_t index;             // the column (row) looked at
    bool found;
    double position;  // when found
    int32_t markedAt; // row (column) marked green, when found
    int32_t rejected;
};

const std::vector<SearchCase>& SearchCases()
{
    // The weight sum starts at 1 and each counted pixel adds its R + G + B, so one white pixel in
    // row 100 gives 100 x 765 / 766. Two equal spots at rows 20 and 60 centre near row 40, a dark
    // pixel, so the column is rejected. Sums 100 and 121 at rows 10 and 11 give 2331 / 222 = 10.5,
    // which marks row 11.
    static const std::vector<SearchCase> cases = {
        {"one bright pixel in row 100", 0, {{3, 100, 255, 255, 255}}, 3, true, 100.0 * 765 / 766, 100, 0},
        {"bright pixels only in row 0", 0, {{3, 0, 255, 255, 255}}, 3, false, 0, 0, 0},
        {"two equal spots: centre on a dark pixel",
         0,
         {{3, 20, 255, 0, 0}, {3, 60, 255, 0, 0}},
         3,
         false,
         0,
         0,
         1},
        {"sum equal to the level does not count", 90, {{3, 50, 30, 30, 30}}, 3, false, 0, 0, 0},
        {"sums one above the level count",
         89,
         {{3, 50, 30, 30, 30}, {3, 51, 30, 30, 30}},
         3,
         true,
         (50.0 * 90 + 51 * 90) / 181,
         50,
         0},
        {"a centre of exactly x.5 rounds up",
         0,
         {{3, 10, 100, 0, 0}, {3, 11, 121, 0, 0}},
         3,
         true,
         10.5,
         11,
         0},
        {"weighted centre of a three-row stripe",
         10,
         {{5, 40, 100, 0, 0}, {5, 41, 200, 0, 0}, {5, 42, 100, 0, 0}},
         5,
         true,
         (40.0 * 100 + 41 * 200 + 42 * 100) / 401,
         41,
         0},
        {"level above every sum", 800, {{3, 50, 255, 255, 255}}, 3, false, 0, 0, 0},
        {"faint pixels: the weight's 1 pulls the centre onto a dark row",
         0,
         {{2, 10, 1, 0, 0}, {2, 11, 1, 0, 0}, {2, 12, 0, 0, 1}},
         2,
         false,
         0,
         0,
         1}, // 33 / 4 = 8.25
    };
    return cases;
}

class LaserSearch : public ::testing::TestWithParam<int32_t> {};

TEST_P(LaserSearch, FindsMarksOrRejectsEachColumnOrRow)
{
    // The sweep is the test parameter, so every case runs once for columns and once for rows.
    const int32_t sweep = GetParam();
    for (const SearchCase& c : SearchCases()) {
        // A tall frame for the column sweep, its transpose for the row sweep.
        const bool vertical = sweep == kSweepVertical;
        Scanner s;
        // 9 x 130 for columns and 130 x 9 for rows, so the looked-at line holds 130 pixels either
        // way.
        SizeScanner(s, vertical ? 9 : 130, vertical ? 130 : 9);
        s.acquire.SweepDirection = sweep;
        s.acquire.IsolationLevel = c.isolation;
        TestFrame frame(s.scan.FrameWidth, s.scan.FrameHeight);
        for (Pixel p : c.pixels) {
            // Swapping x and y mirrors each case's pixel about the diagonal, turning the column
            // case into the same row case.
            if (!vertical)
                std::swap(p.x, p.y);
            frame.Set(p);
        }
        // No sums pointer is passed here, so no counting is done.
        const int32_t rejected = CopyAndSearchLaserLine(frame.View(), s.scan, s.acquire);
        const ScanGrid& g = s.scan.grid;
        const ProfileCell& cell = vertical ? g.ColumnProfile[static_cast<size_t>(c.index)]
                                           : g.RowProfile[static_cast<size_t>(c.index)];
        const bool expectFound = c.found;
        EXPECT_EQ(rejected, c.rejected) << c.name;
        EXPECT_EQ(cell.LaserFound, expectFound ? 1 : 0) << c.name;
        if (expectFound) {
            EXPECT_EQ(cell.LaserPos, c.position) << c.name;
            const size_t marked = vertical ? g.Index(c.index, c.markedAt) : g.Index(c.markedAt, c.index);
            EXPECT_EQ(g.FrameR[marked], 0) << c.name;
            EXPECT_EQ(g.FrameG[marked], 255) << c.name;
            EXPECT_EQ(g.FrameB[marked], 0) << c.name;
        } else {
            EXPECT_EQ(cell.LaserPos, 0.0) << c.name;
        }
        // Nothing else is found, nothing outside the frame changes.
        int32_t found = 0;
        // Exactly one profile may report the laser, which catches a stray find anywhere in the
        // sweep's array.
        for (const ProfileCell& p : vertical ? g.ColumnProfile : g.RowProfile)
            found += p.LaserFound;
        EXPECT_EQ(found, expectFound ? 1 : 0) << c.name;
    }
}

// Names the two instantiations Columns and Rows after the sweep they run.
INSTANTIATE_TEST_SUITE_P(BothSweeps, LaserSearch, ::testing::Values(kSweepVertical, kSweepHorizontal),
                         [](const auto& param_info) {
                             return param_info.param == kSweepVertical ? "Columns" : "Rows";
                         });

TEST(CopyFrameColours, CopiesEveryPixelAndClearsTheProfilesOfTheSweep)
{
    Scanner s;
    SizeScanner(s, 21, 7);
    TestFrame frame(21, 7);
    frame.Set(20, 6, 255, 254, 253);
    frame.Set(0, 0, 1, 2, 3);
    s.scan.grid.ColumnProfile[4] = {12.0, 1};
    s.scan.grid.RowProfile[4] = {12.0, 1};
    CopyFrameColours(frame.View(), s.scan, kSweepVertical);
    const ScanGrid& g = s.scan.grid;
    // 255 + 254 + 253 = 762; untouched pixels keep the grey 0 of the constructor, so their sum is
    // 0.
    EXPECT_EQ(g.FrameSum[g.Index(20, 6)], 762);
    EXPECT_EQ(g.FrameR[g.Index(20, 6)], 255);
    EXPECT_EQ(g.FrameG[g.Index(20, 6)], 254);
    EXPECT_EQ(g.FrameB[g.Index(20, 6)], 253);
    EXPECT_EQ(g.FrameR[g.Index(0, 0)], 1);
    EXPECT_EQ(g.FrameB[g.Index(0, 0)], 3);
    EXPECT_EQ(g.FrameSum[g.Index(5, 5)], 0);
    // The margin keeps its reset values.
    EXPECT_EQ(g.FrameSum[g.Index(21, 6)], kResetFrameSum);
    EXPECT_EQ(g.FrameSum[g.Index(5, 7)], kResetFrameSum);
    EXPECT_EQ(g.ColumnProfile[4].LaserPos, 0.0);
    EXPECT_EQ(g.ColumnProfile[4].LaserFound, 0);
    EXPECT_EQ(g.RowProfile[4].LaserFound, 1); // the other sweep's profiles are left alone
}

// Runs the fused pass and copy-then-search on the same frame and expects the same planes,
// profiles and rejected count; with counting, also the sums of the copied FrameSum plane.
void ExpectFusedMatchesPlain(const TestFrame& frame, int32_t sweep, int32_t iso, bool counting,
                             const std::string& at)
{
    const int32_t w = frame.width;
    const int32_t h = frame.height;
    Scanner fused, plain;
    SizeScanner(fused, w, h);
    SizeScanner(plain, w, h);
    fused.acquire.SweepDirection = plain.acquire.SweepDirection = sweep;
    fused.acquire.IsolationLevel = plain.acquire.IsolationLevel = iso;
    SumCounts sums;
    // Filling with 99 checks that the fused pass replaces the counts rather than adding to them.
    sums.fill(99);
    const int32_t r1 =
        CopyAndSearchLaserLine(frame.View(), fused.scan, fused.acquire, counting ? &sums : nullptr);
    // The plain path runs the two steps separately on a second scanner of the same size, so any
    // difference comes from fusing them.
    CopyFrameColours(frame.View(), plain.scan, sweep);
    const int32_t r2 = SearchLaserLine(plain.scan, plain.acquire);
    EXPECT_EQ(r1, r2) << at;
    EXPECT_EQ(fused.scan.grid.FrameR, plain.scan.grid.FrameR) << at;
    EXPECT_EQ(fused.scan.grid.FrameG, plain.scan.grid.FrameG) << at;
    EXPECT_EQ(fused.scan.grid.FrameB, plain.scan.grid.FrameB) << at;
    EXPECT_EQ(fused.scan.grid.FrameSum, plain.scan.grid.FrameSum) << at;
    if (counting) {
        SumCounts expected{};
        // The expected counts come from the reference counter over the plain pass's FrameSum
        // plane, row by row, starting from zero.
        for (int32_t y = 0; y < h; ++y)
            CountSumRowReference(&plain.scan.grid.FrameSum[plain.scan.grid.Index(0, y)], w, expected);
        EXPECT_EQ(sums, expected) << at;
    }
    for (size_t i = 0; i < fused.scan.grid.ColumnProfile.size(); ++i) {
        EXPECT_EQ(fused.scan.grid.ColumnProfile[i].LaserPos, plain.scan.grid.ColumnProfile[i].LaserPos) << at;
        EXPECT_EQ(fused.scan.grid.ColumnProfile[i].LaserFound, plain.scan.grid.ColumnProfile[i].LaserFound)
            << at;
    }
    for (size_t i = 0; i < fused.scan.grid.RowProfile.size(); ++i) {
        EXPECT_EQ(fused.scan.grid.RowProfile[i].LaserPos, plain.scan.grid.RowProfile[i].LaserPos) << at;
        EXPECT_EQ(fused.scan.grid.RowProfile[i].LaserFound, plain.scan.grid.RowProfile[i].LaserFound) << at;
    }
}

// Noise and a wavy stripe: the fused pass must give exactly what copy-then-search gives, and
// the sums it counts on the way must be those of the copied FrameSum plane.
TEST(CopyAndSearchLaserLine, MatchesCopyThenSearch)
{
    // A fixed seed keeps the random frames the same on every run.
    std::mt19937 rng(11);
    for (const auto& [w, h] :
         std::vector<std::pair<int32_t, int32_t>>{{37, 23}, {64, 48}, {97, 71}, {1, 1}}) {
        TestFrame frame(w, h);
        std::uniform_int_distribution<int> noise(0, 60);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                frame.Set(x, y, static_cast<uint8_t>(noise(rng)), static_cast<uint8_t>(noise(rng)),
                          static_cast<uint8_t>(noise(rng)));
        // One bright pixel per column at row (x * 7 + 3) % h gives a stripe that jumps between
        // rows.
        for (int32_t x = 0; x < w; ++x)
            frame.Set(x, (x * 7 + 3) % h, 255, 200, 180);
        // Sweep 0 (none chosen) and levels below 0 and at the top sum 765 are compared too;
        // counting is switched off only at level 0.
        for (int32_t sweep : {kSweepVertical, kSweepHorizontal, 0})
            for (int32_t iso : {-5, 0, 90, 150, 765})
                ExpectFusedMatchesPlain(frame, sweep, iso, iso != 0,
                                        std::to_string(w) + "x" + std::to_string(h) + " sweep " +
                                            std::to_string(sweep) + " level " + std::to_string(iso));
    }
}

// Frames where a pass that skips dark stretches of a row, or works in steps of many pixels,
// could part from the plain one: bright pixels only at a row's ends, on either side of a step
// boundary or in a step's upper half, nothing bright at all, everything saturated, widths
// that leave a tail.
TEST(CopyAndSearchLaserLine, MatchesCopyThenSearchOnEdgeFrames)
{
    struct EdgeFrame {
        const char* name;
        int32_t width, height;
        uint8_t grey;                // every pixel
        std::vector<int32_t> bright; // columns lit (255, 250, 245) on rows y % 5 == x % 5
    };
    const std::vector<EdgeFrame> frames = {
        {"all dark", 64, 9, 0, {}},
        {"dim, below every level tried", 97, 7, 20, {}},
        {"saturated", 67, 6, 255, {}},
        {"first and last columns", 96, 11, 3, {0, 95}},
        {"either side of 16- and 32-pixel steps", 70, 8, 5, {15, 16, 31, 32, 63, 64}},
        {"upper half of a step only", 64, 5, 0, {17, 30, 49}},
        {"tail of an odd width only", 33, 6, 1, {32}},
        {"tail of a wide odd width", 1921, 5, 2, {0, 1919, 1920}},
    };
    for (const EdgeFrame& f : frames) {
        TestFrame frame(f.width, f.height, f.grey);
        // A listed column is lit only on rows with y % 5 == x % 5, so its lit rows shift from
        // column to column.
        for (int32_t x : f.bright)
            for (int32_t y = 0; y < f.height; ++y)
                if (y % 5 == x % 5)
                    frame.Set(x, y, 255, 250, 245);
        for (int32_t sweep : {kSweepVertical, kSweepHorizontal})
            for (int32_t iso : {-1, 0, 59, 60, 764, 765})
                ExpectFusedMatchesPlain(frame, sweep, iso, true,
                                        std::string(f.name) + " sweep " + std::to_string(sweep) + " level " +
                                            std::to_string(iso));
    }
}

TEST(FrameKernels, SumCountsGoPastTheRangeOfTheTablesCounters)
{
    // Rows of one sum (a counter of each table takes a quarter of every row), and one row
    // longer than a counting run, counted until each counter would have wrapped many times.
    for (const int32_t width : {1921, SumCountTables::kMaxRun + 1001}) {
        const std::vector<uint16_t> sums(static_cast<size_t>(width), 300);
        SumCountTables tables;
        // For width 1921 this is 524288 / 1921 + 2 = 274 rows, so 1921 x 274 = 526354 sums of 300
        // must be counted.
        const int32_t rows = 8 * 65536 / width + 2;
        for (int32_t y = 0; y < rows; ++y)
            CountSumRow(sums.data(), width, tables);
        SumCounts counted{};
        tables.Total(counted);
        EXPECT_EQ(counted[300], static_cast<uint32_t>(width) * static_cast<uint32_t>(rows)) << width;
        // The neighbouring sums stay zero, so no count leaks into another bin.
        EXPECT_EQ(counted[299] + counted[301], 0u);
    }
}

TEST(FrameKernels, FastFormsMatchTheReference)
{
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int32_t width = 0; width <= 75; ++width) {
        // One spare byte after the pixels; widths 0 to 75 include rows shorter than any step.
        std::vector<uint8_t> bgra(4 * static_cast<size_t>(width) + 1);
        for (auto& v : bgra)
            v = static_cast<uint8_t>(byte(rng));
        // Every output buffer has one element past the width, so a kernel that writes there
        // differs from the reference in that element.
        const auto n = static_cast<size_t>(width) + 1;
        std::vector<uint8_t> r1(n), g1(n), b1(n), r2(n), g2(n), b2(n);
        std::vector<uint16_t> s1(n), s2(n);
        CopyFrameRow(bgra.data(), width, r1.data(), g1.data(), b1.data(), s1.data());
        CopyFrameRowReference(bgra.data(), width, r2.data(), g2.data(), b2.data(), s2.data());
        EXPECT_EQ(r1, r2) << width;
        EXPECT_EQ(g1, g2) << width;
        EXPECT_EQ(b1, b2) << width;
        EXPECT_EQ(s1, s2) << width;

        // Counting into tables that already hold counts, with and without fetching a next row;
        // the row's ends carry the extreme sums.
        std::vector<uint16_t> sums(s1.begin(), s1.end() - 1);
        // The row's ends carry 765 and 0, the highest and lowest sums, where a table or tail could
        // count them wrongly.
        if (width > 0) {
            sums.front() = 765;
            sums.back() = 0;
        }
        for (bool fetching : {false, true}) {
            SumCountTables tables;
            SumCounts expected{};
            for (int32_t pass = 0; pass < 2; ++pass) {
                // Two passes into the same tables check that counting adds to counts already held;
                // the fetching variant passes the BGRA row as the next row.
                CountSumRow(sums.data(), width, tables, fetching ? bgra.data() : nullptr);
                CountSumRowReference(sums.data(), width, expected);
            }
            SumCounts counted;
            // Filled with 7 before Total, so the comparison checks that Total overwrites the
            // array.
            counted.fill(7);
            tables.Total(counted);
            EXPECT_EQ(counted, expected) << width << " " << fetching;
        }

        for (int32_t iso : {-1, 0, 300, 764, 765}) {
            for (uint32_t y : {0u, 1u, 777u, 65535u}) {
                // The partial sums start at 7 and 9 rather than 0, so the kernels must add to
                // them; y up to 65535 checks the products.
                std::vector<uint32_t> ws1(n, 7), w1(n, 9), ws2(n, 7), w2(n, 9);
                AddBrightRow(s1.data(), width, iso, y, ws1.data(), w1.data());
                AddBrightRowReference(s1.data(), width, iso, y, ws2.data(), w2.data());
                EXPECT_EQ(ws1, ws2) << width << " " << iso << " " << y;
                EXPECT_EQ(w1, w2) << width << " " << iso << " " << y;

                // Copy and add in one pass, from the same partial sums.
                std::vector<uint8_t> r3(n), g3(n), b3(n);
                std::vector<uint16_t> s3(n);
                std::vector<uint32_t> ws3(n, 7), w3(n, 9);
                // The fused kernel is compared with the separate reference copy (r2, g2, b2, s2)
                // and reference add (ws2, w2).
                CopyBrightRow(bgra.data(), width, r3.data(), g3.data(), b3.data(), s3.data(), iso, y,
                              ws3.data(), w3.data());
                EXPECT_EQ(r3, r2) << width << " " << iso << " " << y;
                EXPECT_EQ(g3, g2) << width << " " << iso << " " << y;
                EXPECT_EQ(b3, b2) << width << " " << iso << " " << y;
                EXPECT_EQ(s3, s2) << width << " " << iso << " " << y;
                EXPECT_EQ(ws3, ws2) << width << " " << iso << " " << y;
                EXPECT_EQ(w3, w2) << width << " " << iso << " " << y;
            }
        }
    }
}

TEST(FrameKernels, RowMomentsMatchTheReferenceOnShortAndVeryWideRows)
{
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> value(0, 765);
    // Short rows exercise the tails; 6000 makes the 32-bit lane sums flush; 40000 is beyond
    // what a 16-bit column index holds.
    std::vector<int32_t> widths;
    for (int32_t w = 0; w <= 70; ++w)
        widths.push_back(w);
    widths.insert(widths.end(), {1920, 6000, 40000});
    for (int32_t width : widths) {
        for (bool saturated : {false, true}) {
            std::vector<uint16_t> sum(static_cast<size_t>(width) + 1);
            for (auto& v : sum)
                v = static_cast<uint16_t>(saturated ? 765 : value(rng));
            for (int32_t iso : {-1, 0, 400, 765}) {
                // Different starting values (-1 and -2) check that both forms write their results
                // instead of leaving them.
                int64_t s1 = -1, w1 = -1, s2 = -2, w2 = -2;
                RowMoments(sum.data(), width, iso, s1, w1);
                RowMomentsReference(sum.data(), width, iso, s2, w2);
                EXPECT_EQ(s1, s2) << width << " " << iso;
                EXPECT_EQ(w1, w2) << width << " " << iso;
            }
            // The same from BGRA pixels, copied on the way (pixel x holds the sum of sum[x]).
            const auto n = static_cast<size_t>(width);
            std::vector<uint8_t> bgra(4 * n);
            // Splits each sum over blue, green and red so the three add back to it: 600 gives 255,
            // 255 and 90.
            for (size_t x = 0; x < n; ++x) {
                const int s = sum[x];
                bgra[4 * x] = static_cast<uint8_t>(std::min(s, 255));
                bgra[4 * x + 1] = static_cast<uint8_t>(std::clamp(s - 255, 0, 255));
                bgra[4 * x + 2] = static_cast<uint8_t>(std::max(s - 510, 0));
                bgra[4 * x + 3] = 0xAB;
            }
            std::vector<uint8_t> r1(n), g1(n), b1(n), r2(n), g2(n), b2(n);
            std::vector<uint16_t> sum1(n), sum2(n);
            for (int32_t iso : {-1, 0, 400, 765}) {
                int64_t s1 = -1, w1 = -1, s2 = -2, w2 = -2;
                CopyRowMoments(bgra.data(), width, r1.data(), g1.data(), b1.data(), sum1.data(), iso, s1, w1);
                CopyRowMomentsReference(bgra.data(), width, r2.data(), g2.data(), b2.data(), sum2.data(), iso,
                                        s2, w2);
                EXPECT_EQ(s1, s2) << width << " " << iso;
                EXPECT_EQ(w1, w2) << width << " " << iso;
                EXPECT_EQ(r1, r2) << width;
                EXPECT_EQ(g1, g2) << width;
                EXPECT_EQ(b1, b2) << width;
                EXPECT_EQ(sum1, sum2) << width;
            }
        }
    }
}

// A frame tall enough that y x FrameSum summed over a column overflows 32 bits.
TEST(SearchLaserLine, SumsOfATallFrameDoNotOverflow)
{
    // Two columns and 12000 rows; column 1 stays dark and is not found.
    Scanner s;
    const int32_t h = 12000;
    SizeScanner(s, 2, h);
    s.acquire.SweepDirection = kSweepVertical;
    TestFrame frame(2, h);
    // Column 0: every row from 6000 on fully bright: S = 765 x (6000 + ... + 11999) > 2^32.
    for (int32_t y = 6000; y < h; ++y)
        frame.Set(0, y, 255, 255, 255);
    EXPECT_EQ(CopyAndSearchLaserLine(frame.View(), s.scan, s.acquire), 0);
    // 765 x (6000 + 11999) x 6000 / 2 = 41,307,705,000, far above 2^32; the weight is 1 + 765 x
    // 6000 = 4,590,001, giving a centre near 8999.5 on a bright row, so nothing is rejected.
    const double sum = 765.0 * (6000.0 + 11999.0) * 6000.0 / 2.0;
    const double weight = 1.0 + 765.0 * 6000.0;
    EXPECT_EQ(s.scan.grid.ColumnProfile[0].LaserFound, 1);
    EXPECT_DOUBLE_EQ(s.scan.grid.ColumnProfile[0].LaserPos, sum / weight);
}

} // namespace
} // namespace orvan
