/*
 * Tests of frame analysis on small synthetic frames: a whole frame turned into grid depths, the
 * states that decide whether a frame is copied, searched and accumulated, and the outcomes for
 * failed or mismatched frames. Further tests cover the plane estimate from the three marker lines,
 * the strict band test on the plane normal, the angle indicator hooks, and depth accumulation
 * without a plane, with coincident markers, and in a horizontal sweep. A RecordingHooks or
 * RecordingReporter records what each call triggered, and the tests compare those records with
 * expected hook sequences and status texts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "FrameFixture.h"
#include "support/RecordingReporter.h"

namespace orvan {
namespace {

using testing::RecordingHooks;
using testing::RecordingReporter;
using testing::SizeScanner;
using testing::TestFrame;

// A corner-shaped background under a laser plane y = 15 + z: the laser crosses column x at the
// integer row 15 + depth(x), drawn three rows thick. Markers at columns 10, 20, 45 carry the
// background's depths (off the corner, where the mean of three columns would not lie on the line). The
// plane's unit normal is (0, 0.707, -0.707): inside every band.
constexpr int32_t kWidth = 60;
constexpr int32_t kHeight = 40;
// Peaks at column 30 with depth 20 and falls one per column on either side, e.g. Depth(10) = 0 and
// Depth(0) = -10.
int32_t Depth(int32_t x)
{
    return 20 - std::abs(x - 30);
}
// LaserRow(30) = 35 and LaserRow(0) = 5, so the three-row stripe spans rows 4 to 36 and stays
// inside the 40-row frame.
int32_t LaserRow(int32_t x)
{
    return 15 + Depth(x);
}

// Grey 10 gives every background pixel the sum 30, which stays below the isolation level 100 set
// in SetUpSession, so only the white stripe (sum 765) counts.
TestFrame SceneFrame()
{
    TestFrame frame(kWidth, kHeight, 10);
    for (int32_t x = 0; x < kWidth; ++x)
        for (int32_t dy = -1; dy <= 1; ++dy)
            frame.Set(x, LaserRow(x) + dy, 255, 255, 255);
    return frame;
}

// A pre-scan session in a vertical sweep with the narrow band, the scene's background under
// markers 0 to 2 at columns 10, 20 and 45 (rows 15, 10 and 20, depths 0, -5 and 15), and the data
// folder ending in a slash.
void SetUpSession(Scanner& s)
{
    SizeScanner(s, kWidth, kHeight);
    AcquireState& a = s.acquire;
    a.SweepDirection = kSweepVertical;
    a.ScanMode = kScanModePre;
    a.ScanSessionActive = true;
    a.IsolationLevel = 100;
    a.DataFolder = "home/";
    SetScanAngleBand(a, kBandNarrow);
    int i = 0;
    for (int32_t x : {10, 20, 45}) {
        TMarkerLine& m = s.markers.MarkerLines[static_cast<size_t>(i++)];
        m.XA = x;
        m.YA = LaserRow(x);
        m.ZA = Depth(x);
    }
}

// Counts populated cells over the grid's whole allocated extent, margin included, then subtracts a
// fixed 10.
int32_t CellsWithDepth(const Scanner& s)
{
    return CountPopulatedCells(s.scan.grid, s.scan.grid.columns, s.scan.grid.rows) - 10;
}

TEST(AnalyseFrame, TurnsTheLaserLineIntoTheDepthsOfTheScene)
{
    Scanner s;
    SetUpSession(s);
    const TestFrame frame = SceneFrame();
    RecordingReporter reporter;
    RecordingHooks hooks;
    // The success flag is true and the frame matches the scanner's size, so the frame is handled
    // in full.
    EXPECT_EQ(AnalyseFrame(s, frame.View(), 1, true, reporter, hooks), FrameOutcome::Handled);
    EXPECT_TRUE(s.acquire.LastFrameAccumulated);
    EXPECT_NEAR(std::fabs(s.acquire.LaserPlaneNormal.Y), std::sqrt(0.5), 1e-3);
    EXPECT_NEAR(s.acquire.LaserPlaneNormal.Y, -s.acquire.LaserPlaneNormal.Z, 1e-3);
    EXPECT_NEAR(s.acquire.LaserPlaneNormal.X, 0.0, 1e-3);
    const ScanGrid& g = s.scan.grid;
    // Column 0 lies on the strict lower bound; every other column takes one sample.
    EXPECT_EQ(CellsWithDepth(s), kWidth - 1);
    for (int32_t x = 1; x < kWidth; ++x) {
        const size_t cell = g.Index(x, LaserRow(x));
        ASSERT_EQ(g.Samples[cell], 1) << x;
        // The stripe's centre sits 1/2296 of its row above the row (the weight sum starts at 1).
        EXPECT_NEAR(g.Z[cell], Depth(x), 0.03) << x;
        EXPECT_EQ(g.X[cell], x);
    }
    // The found pixels are marked green.
    EXPECT_EQ(g.FrameG[g.Index(30, LaserRow(30))], 255);
    EXPECT_EQ(g.FrameR[g.Index(30, LaserRow(30))], 0);
    // The order of the calls is checked as well as their set; the sound path joins "home/" and
    // "data/snr0" without a doubled separator.
    EXPECT_EQ(hooks.Joined(),
              "step, texture, histogram, isolation 0, "
              "hide 1, hide 2, hide 3, show 4, start home/data/snr0, hide 6, hide 7, show 10, "
              "show 8 at 0, show 9 at 0, show 5 at 20, preview, dirty");
    EXPECT_EQ(s.acquire.ProcessedFrameCount, 1);
    EXPECT_TRUE(reporter.status.empty());

    // A second identical frame averages to the same depths with two samples.
    AnalyseFrame(s, frame.View(), 2, true, reporter, hooks);
    // The first frame's samples stay in the cell, so the second adds to them rather than replacing
    // them.
    EXPECT_EQ(g.Samples[g.Index(30, LaserRow(30))], 2);
    EXPECT_NEAR(g.Z[g.Index(30, LaserRow(30))], 20.0, 0.03);
}

// Which states analyse, which accumulate, and which hooks run.
TEST(AnalyseFrame, StatesDecideWhatAFrameDoes)
{
    // copied and accumulated are the expected effects; a null calls pointer means the hook
    // sequence for that case is not checked.
    struct Case {
        const char* name;
        void (*change)(Scanner&);
        bool copied;
        bool accumulated;
        const char* calls;
    };
    // Each case starts from the full SetUpSession state and changes one thing, so the one change
    // alone decides the outcome.
    const Case cases[] = {
        {"grid not ready", [](Scanner& s) { s.acquire.GridReady = false; }, false, false,
         "step, texture, histogram, preview, dirty"},
        {"grid ready but never allocated", [](Scanner& s) { FreeScanGrid(s.scan); }, false, false,
         "step, texture, histogram, preview, dirty"},
        {"texture grab pending", [](Scanner& s) { s.acquire.TextureGrabPending = true; }, false, false,
         "step, texture, histogram, preview, dirty"},
        {"session paused", [](Scanner& s) { s.acquire.ScanPaused = true; }, true, false,
         "step, texture, histogram, isolation 0, preview, dirty"},
        {"no session", [](Scanner& s) { s.acquire.ScanSessionActive = false; }, true, false,
         "step, texture, histogram, isolation 0, preview, dirty"},
        {"main scan", [](Scanner& s) { s.acquire.ScanMode = kScanModeMain; }, true, false,
         "step, texture, histogram, isolation 0, preview, dirty"},
        {"scan mode not chosen", [](Scanner& s) { s.acquire.ScanMode = 0; }, true, false,
         "step, texture, histogram, isolation 0, preview, dirty"},
        {"band not chosen: indicators but no depths", [](Scanner& s) { SetScanAngleBand(s.acquire, 0); },
         true, false, nullptr},
        {"sweep direction not chosen: searched per row, nothing accumulated",
         [](Scanner& s) { s.acquire.SweepDirection = 0; }, true, false, nullptr},
    };
    for (const Case& c : cases) {
        Scanner s;
        SetUpSession(s);
        c.change(s);
        RecordingReporter reporter;
        RecordingHooks hooks;
        const TestFrame frame = SceneFrame();
        EXPECT_EQ(AnalyseFrame(s, frame.View(), 1, true, reporter, hooks), FrameOutcome::Handled) << c.name;
        const ScanGrid& g = s.scan.grid;
        // A copied frame leaves the background sum 30 at cell (0, 0); the emptiness check keeps
        // the case with no allocated grid from indexing an empty plane.
        EXPECT_EQ(!g.FrameSum.empty() && g.FrameSum[g.Index(0, 0)] == 30, c.copied) << c.name;
        EXPECT_EQ(CellsWithDepth(s) > 0, c.accumulated) << c.name;
        EXPECT_EQ(s.acquire.LastFrameAccumulated, c.accumulated) << c.name;
        if (c.calls) {
            EXPECT_EQ(hooks.Joined(), c.calls) << c.name;
        }
        // Every handled frame is counted, whether or not it was copied or accumulated.
        EXPECT_EQ(s.acquire.ProcessedFrameCount, 1) << c.name;
    }
}

TEST(AnalyseFrame, IgnoresFailedAndMismatchedFrames)
{
    Scanner s;
    SetUpSession(s);
    RecordingReporter reporter;
    RecordingHooks hooks;
    const TestFrame frame = SceneFrame();
    // A false success flag is reported before the size is looked at.
    EXPECT_EQ(AnalyseFrame(s, frame.View(), 1, false, reporter, hooks), FrameOutcome::NotSucceeded);
    const TestFrame narrow(kWidth - 1, kHeight);
    const TestFrame tall(kWidth, kHeight + 1);
    EXPECT_EQ(AnalyseFrame(s, narrow.View(), 1, true, reporter, hooks), FrameOutcome::SizeMismatch);
    EXPECT_EQ(AnalyseFrame(s, tall.View(), 1, true, reporter, hooks), FrameOutcome::SizeMismatch);
    // A stride one byte short of four bytes per pixel is rejected like a wrong width or height, as
    // is an empty FrameView.
    FrameView shortStride = frame.View();
    shortStride.stride_bytes = 4 * kWidth - 1;
    EXPECT_EQ(AnalyseFrame(s, shortStride, 1, true, reporter, hooks), FrameOutcome::SizeMismatch);
    EXPECT_EQ(AnalyseFrame(s, FrameView{}, 1, true, reporter, hooks), FrameOutcome::SizeMismatch);
    // None of the five rejected frames reaches a hook, the frame counter or the grid, whose first
    // FrameSum cell keeps its reset value.
    EXPECT_TRUE(hooks.calls.empty());
    EXPECT_EQ(s.acquire.ProcessedFrameCount, 0);
    EXPECT_EQ(s.scan.grid.FrameSum[0], kResetFrameSum);
}

TEST(AnalyseFrame, ReadsABottomUpPictureThroughANegativeStride)
{
    Scanner s;
    SetUpSession(s);
    const TestFrame frame = SceneFrame();
    // The same picture stored bottom-up.
    std::vector<uint8_t> flipped(frame.bytes.size());
    // Stored row y goes to row kHeight - 1 - y, so the last stored row holds the picture's top.
    for (int32_t y = 0; y < kHeight; ++y)
        std::copy_n(&frame.bytes[static_cast<size_t>(y) * frame.stride], frame.stride,
                    &flipped[static_cast<size_t>(kHeight - 1 - y) * frame.stride]);
    // The view starts at the last stored row and steps back one stride per row, so its row 0 is
    // the picture's top again and the depths match the top-down frame.
    const FrameView view{flipped.data() + static_cast<size_t>(kHeight - 1) * frame.stride, kWidth, kHeight,
                         -frame.stride};
    RecordingReporter reporter;
    // The plain FrameHooks base is passed, so only the outcome and the grid are checked here.
    FrameHooks hooks;
    EXPECT_EQ(AnalyseFrame(s, view, 1, true, reporter, hooks), FrameOutcome::Handled);
    EXPECT_EQ(CellsWithDepth(s), kWidth - 1);
}

TEST(AnalyseFrame, ShowsTheFrameNumberWhileAWmvFilePlays)
{
    struct Case {
        const char* file;
        bool player;
        bool paused;
        bool shown;
    };
    // Only a lowercase ".wmv" at the very end of the name counts, the name "wmv" alone does not,
    // and the player must be active and not paused.
    const Case cases[] = {
        {"scan.wmv", true, false, true},  {"dir.x/scan.wmv", true, false, true},
        {"scan.WMV", true, false, false}, {"scan.wmv.avi", true, false, false},
        {"scan.avi", true, false, false}, {"scan.wmv", false, false, false},
        {"scan.wmv", true, true, false},  {"wmv", true, false, false},
    };
    for (const Case& c : cases) {
        Scanner s;
        SetUpSession(s);
        s.acquire.ScanSessionActive = false; // also without a session
        s.acquire.PlayerActive = c.player;
        s.acquire.PlayerFileName = c.file;
        s.acquire.ScanPaused = c.paused;
        RecordingReporter reporter;
        FrameHooks hooks;
        const TestFrame frame = SceneFrame();
        AnalyseFrame(s, frame.View(), 1234, true, reporter, hooks);
        // The status carries the frame number passed to AnalyseFrame; when no status is shown the
        // field is expected to read empty.
        EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus), c.shown ? " Processing Scan Frame: 1234" : "")
            << c.file;
    }
}

// --- plane estimate -------------------------------------------------------------------------

void Found(ScanGrid& g, int32_t sweep, int32_t index, double pos)
{
    // The sweep picks the profile array; the index is a column in a vertical sweep and a row in a
    // horizontal one.
    auto& profiles = sweep == kSweepVertical ? g.ColumnProfile : g.RowProfile;
    profiles[static_cast<size_t>(index)] = {pos, 1};
}

// Each marker's three profile cells hold 20 + i - 0.3, 20 + i and 20 + i + 0.3, whose mean is 20 +
// i, so the measured coordinate is that mean.
TEST(EstimateLaserPlane, TakesTheMeanOfAMarkersColumnAndBothNeighbours)
{
    for (int32_t sweep : {kSweepVertical, kSweepHorizontal}) {
        Scanner s;
        SizeScanner(s, 50, 50);
        s.acquire.SweepDirection = sweep;
        const bool vertical = sweep == kSweepVertical;
        const double at[3] = {10.4, 25.5, 40.0}; // columns (rows) 10, 26, 40
        for (int i = 0; i < 3; ++i) {
            TMarkerLine& m = s.markers.MarkerLines[static_cast<size_t>(i)];
            (vertical ? m.XA : m.YA) = at[i];
            (vertical ? m.YA : m.XA) = 999; // not used
            m.ZA = 5.0 * i;
            // Rounds the marker coordinate half up: 10.4 gives 10, 25.5 gives 26 and 40.0 gives
            // 40, as the comment on at notes.
            const int32_t centre = static_cast<int32_t>(std::floor(at[i] + 0.5));
            for (int32_t d = -1; d <= 1; ++d)
                Found(s.scan.grid, sweep, centre + d, 20.0 + i + d * 0.3);
        }
        ASSERT_TRUE(EstimateLaserPlane(s.scan, s.markers, s.acquire));
        const TVector3d* p[3] = {&s.acquire.LaserPlanePoint1, &s.acquire.LaserPlanePoint2,
                                 &s.acquire.LaserPlanePoint3};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(vertical ? p[i]->X : p[i]->Y, at[i]);
            EXPECT_DOUBLE_EQ(vertical ? p[i]->Y : p[i]->X, 20.0 + i);
            EXPECT_EQ(p[i]->Z, 5.0 * i);
        }

        // A missing neighbour loses the marker; its measured coordinate stays from before.
        auto& profiles = vertical ? s.scan.grid.ColumnProfile : s.scan.grid.RowProfile;
        // Cell 27 is the right neighbour of marker 1's centre 26.
        profiles[27].LaserFound = 0;
        s.markers.MarkerLines[1].ZA = 77;
        EXPECT_FALSE(EstimateLaserPlane(s.scan, s.markers, s.acquire));
        EXPECT_DOUBLE_EQ(vertical ? p[1]->Y : p[1]->X, 21.0);
        // The marker's Z is taken up even though the estimate fails, while its measured coordinate
        // keeps the value from the first estimate.
        EXPECT_EQ(p[1]->Z, 77.0);
    }
}

TEST(EstimateLaserPlane, AMarkerOnTheFirstOrLastColumnIsNeverFound)
{
    // In a 50-column frame columns 0 and 49 are the edges; -0.4 and 49.4 round onto them, and the
    // far-out values and NaN must be rejected as well.
    for (double column : {0.0, 49.0, -0.4, 49.4, -7.0, 1e12, 2147483647.0, -2147483648.0, std::nan("")}) {
        Scanner s;
        SizeScanner(s, 50, 30);
        s.acquire.SweepDirection = kSweepVertical;
        // Every profile cell reads as found, so the failure can come only from where marker 1
        // lies.
        for (auto& p : s.scan.grid.ColumnProfile) // margin cells too
            p = {10.0, 1};
        s.markers.MarkerLines = {TMarkerLine{20, 0, 0, 0, 0, 0}, TMarkerLine{column, 0, 0, 0, 0, 0},
                                 TMarkerLine{30, 0, 0, 0, 0, 0}};
        EXPECT_FALSE(EstimateLaserPlane(s.scan, s.markers, s.acquire)) << column;
    }
}

// --- band gate and indicators -----------------------------------------------------------------

TEST(NormalInBand, AllComparisonsAreStrict)
{
    struct Case {
        int32_t band, sweep;
        TVector3d normal;
        bool in;
    };
    // For a vertical sweep Y is the main component and X the cross one; the two horizontal cases
    // show the roles swapped, since the same normal with X and Y exchanged fails.
    const Case cases[] = {
        {kBandMid, kSweepVertical, {0.0, 0.7, 0.71}, true},
        {kBandMid, kSweepVertical, {0.0, 0.85, 0.5}, false},  // on the upper limit
        {kBandMid, kSweepVertical, {0.0, 0.55, 0.8}, false},  // on the lower limit
        {kBandMid, kSweepVertical, {0.45, 0.7, 0.5}, false},  // on the cross limit
        {kBandMid, kSweepVertical, {-0.44, -0.7, 0.5}, true}, // signs do not matter
        {kBandMid, kSweepHorizontal, {0.7, 0.0, 0.71}, true},
        {kBandMid, kSweepHorizontal, {0.0, 0.7, 0.71}, false},
        {kBandWide, kSweepVertical, {0.59, 0.45, 0.6}, true},
        {kBandNarrow, kSweepVertical, {0.0, 0.6, 0.8}, false},
        {0, kSweepVertical, {0.0, 0.7, 0.71}, false}, // no band chosen
        {kBandMid, 0, {0.0, 0.7, 0.71}, false},       // no direction chosen
    };
    for (const Case& c : cases) {
        AcquireState a;
        SetScanAngleBand(a, c.band);
        a.SweepDirection = c.sweep;
        EXPECT_EQ(NormalInBand(a, c.normal), c.in) << c.band << " " << c.normal.X << " " << c.normal.Y;
    }
}

TEST(UpdateAngleIndicators, ShowsWhereTheSweepAngleLies)
{
    struct Case {
        const char* name;
        TVector3d normal;
        bool hidden;
        const char* calls;
        int32_t sweep = kSweepVertical;
    };
    // Frame height 576, cross scale 40 px, main pointer 100 px, "Mid Band".
    // Cross pointers around base 6 + 20 = 26; the main pointer at (476 / 2 + |a| 50).
    const Case cases[] = {
        {"in band",
         {0.1, 0.7, 0.707},
         false,
         "hide 1, hide 2, hide 3, show 4, start data/data/snr0, hide 6, hide 7, show 10, "
         "show 8 at 24, show 9 at 28, show 5 at 273"},
        {"too steep",
         {0.1, 0.9, 0.4},
         false,
         "hide 1, hide 3, hide 4, show 2, stop, hide 6, hide 7, show 10, show 8 at 24, show 9 at 28, show 5 "
         "at 283"},
        {"too flat, looking back",
         {0.0, -0.5, -0.86},
         false,
         "hide 1, hide 2, hide 4, show 3, stop, hide 6, hide 7, show 10, show 8 at 26, show 9 at 26, show 5 "
         "at 313"},
        {"crossed",
         {-0.5, 0.7, 0.5},
         false,
         "hide 1, hide 2, hide 3, show 4, start data/data/snr0, hide 6, hide 10, show 7, stop, "
         "show 8 at 36, show 9 at 16, show 5 at 273"},
        {"hidden graphics: sounds only",
         {0.1, 0.7, 0.707},
         true,
         "hide 1, hide 2, hide 3, start data/data/snr0, hide 6, hide 7"},
        {"horizontal sweep: main axis x, cross axis y",
         {0.7, -0.5, 0.5},
         false,
         "hide 1, hide 2, hide 3, show 4, start data/data/snr0, hide 6, hide 10, show 7, stop, "
         "show 8 at 36, show 9 at 16, show 5 at 273",
         kSweepHorizontal},
    };
    // Cross pointers 8 and 9 sit at 26 - 20 x cross and 26 + 20 x cross: a cross component of 0.1
    // gives 24 and 28, -0.5 gives 36 and 16. A main component of 0.7 puts pointer 5 at 238 + 35 =
    // 273.
    for (const Case& c : cases) {
        AcquireState a;
        SetScanAngleBand(a, kBandMid);
        a.SweepDirection = c.sweep;
        a.DataFolder = "data";
        a.Indicators = {40, 100};
        a.HideGraphics = c.hidden;
        a.LaserPlaneNormal = c.normal;
        RecordingHooks hooks;
        UpdateAngleIndicators(a, 576, hooks);
        EXPECT_EQ(hooks.Joined(), c.calls) << c.name;
    }
}

TEST(AccumulateFrameDepths, WithoutAPlaneShowsTheNeutralIndicators)
{
    for (bool hidden : {false, true}) {
        Scanner s;
        SetUpSession(s);
        s.acquire.HideGraphics = hidden;
        s.acquire.LaserPlaneNormal = {0.1, 0.2, 0.3};
        RecordingHooks hooks;
        // A fresh grid has no profile marked found, so no plane can be estimated and the normal is
        // reset.
        EXPECT_FALSE(AccumulateFrameDepths(s.scan, s.markers, s.acquire, hooks)); // no laser found anywhere
        EXPECT_EQ(s.acquire.LaserPlaneNormal.Z, 1.0);
        // The same hides come first either way; only the two final overlays switch between shown
        // and hidden with HideGraphics.
        EXPECT_EQ(hooks.Joined(),
                  hidden ? "stop, hide 4, hide 2, hide 3, hide 5, hide 7, hide 8, hide 9, hide 10, "
                           "hide 1, hide 6"
                         : "stop, hide 4, hide 2, hide 3, hide 5, hide 7, hide 8, hide 9, hide 10, "
                           "show 1, show 6");
    }
}

TEST(AccumulateFrameDepths, CoincidentMarkersSkipTheFrame)
{
    Scanner s;
    SetUpSession(s);
    // Marker 1 is a copy of marker 0, so the three points span no plane even though every column
    // reports the laser.
    s.markers.MarkerLines[1] = s.markers.MarkerLines[0]; // two markers at one point
    for (auto& p : s.scan.grid.ColumnProfile)
        p = {12.0, 1};
    RecordingHooks hooks;
    EXPECT_FALSE(AccumulateFrameDepths(s.scan, s.markers, s.acquire, hooks));
    // The normal is left at the reset (0, ?, 1) form and no cell gains a depth.
    EXPECT_EQ(s.acquire.LaserPlaneNormal.X, 0.0);
    EXPECT_EQ(s.acquire.LaserPlaneNormal.Z, 1.0);
    EXPECT_EQ(CellsWithDepth(s), 0);
    EXPECT_EQ(hooks.calls.front(), "stop");
}

TEST(AccumulateFrameDepths, AHorizontalSweepAccumulatesPerRowInsideTheScanArea)
{
    Scanner s;
    SizeScanner(s, 40, 60);
    AcquireState& a = s.acquire;
    a.SweepDirection = kSweepHorizontal;
    SetScanAngleBand(a, kBandMid);
    // The area is exclusive at its bounds: of rows 20 to 30 only 21 to 29 are accumulated, which
    // the count of 9 below checks.
    a.Area = {0, 20, 39, 30}; // rows 21..29
    // The plane x = 10 + z over a background whose laser column is 15 + 0.2 |y - 30|; markers on
    // rows 10, 25 and 50 carry the background's depths.
    auto column = [](int32_t y) { return 15.0 + 0.2 * std::abs(y - 30); };
    for (int32_t y = 0; y < 60; ++y)
        s.scan.grid.RowProfile[static_cast<size_t>(y)] = {column(y), 1};
    int i = 0;
    for (int32_t row : {10, 25, 50}) {
        TMarkerLine& m = s.markers.MarkerLines[static_cast<size_t>(i++)];
        m.YA = row;
        // With the plane x = 10 + z, a marker's depth is its laser column minus 10, e.g. row 10
        // gives 15 + 4 - 10 = 9.
        m.ZA = column(row) - 10.0;
    }
    RecordingHooks hooks;
    EXPECT_TRUE(AccumulateFrameDepths(s.scan, s.markers, s.acquire, hooks));
    EXPECT_EQ(CellsWithDepth(s), 9);
    for (int32_t y = 21; y < 30; ++y) {
        // The cell is chosen by the rounded column while X keeps the exact one: row 21 gives 16.8,
        // stored in column 17 with X = 16.8 and Z = 6.8.
        const size_t cell = s.scan.grid.Index(static_cast<int32_t>(std::floor(column(y) + 0.5)), y);
        EXPECT_NEAR(s.scan.grid.Z[cell], column(y) - 10.0, 1e-12) << y;
        EXPECT_EQ(s.scan.grid.Y[cell], y);
        EXPECT_EQ(s.scan.grid.X[cell], column(y));
    }
}

} // namespace
} // namespace orvan
