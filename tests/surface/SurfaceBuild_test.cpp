/*
 * Drives BuildSurface and RebuildSurfaceAfterUndo on small scans and checks what they report and
 * what they leave behind. A RecordingReporter captures every progress and status call, so each
 * test can compare the step texts and percents in order, count begin and end calls, and then
 * inspect the grid, the surface lists and the view flag. BlockScan gives a 10 by 10 block of
 * points, so a full build makes 9 * 9 * 2 = 162 triangles. FailingReporter throws at a chosen step
 * to show that the build still closes its progress. Other tests cover the data-source gate,
 * outlier removal before patching, unpatching on the next build, and the undo rebuild in two
 * render modes.
 */
#include "session/SurfaceCommands.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "session/AdjustActions.h"
#include "tests/support/RecordingReporter.h"
#include "tests/surface/SurfaceFixture.h"

namespace orvan {
namespace {

using testing::MakeScanner;
using testing::RecordingReporter;
using testing::SetPoint;
using testing::Z;

// Points fill cells 10..19 both ways, so 10 × 10 points give 9 × 9 quads and 162 triangles. The
// depth 1 + x * 0.01 rises along x, so cell (10, 10) holds 1.1, which the undo test checks.
Scanner BlockScan()
{
    Scanner s = MakeScanner(100, 80);
    for (int32_t y = 10; y < 20; ++y)
        for (int32_t x = 10; x < 20; ++x)
            SetPoint(s.scan, x, y, 1 + x * 0.01);
    return s;
}

// Joins each message to its percent with "@", so "Triangulating Data " at 60 becomes
// "Triangulating Data @60", with the message's trailing space kept. The test also fails if any
// step carries a different title.
std::vector<std::string> ProgressMessages(const RecordingReporter& r)
{
    std::vector<std::string> out;
    for (const auto& p : r.progress) {
        EXPECT_EQ(p.title, "Model Surface Process Progress");
        out.push_back(p.message + "@" + std::to_string(p.percent));
    }
    return out;
}

// Keeps only the texts sent to the given field, in the order they were sent.
std::vector<std::string> StatusTexts(const RecordingReporter& r, StatusField field)
{
    std::vector<std::string> out;
    for (const auto& [f, text] : r.status)
        if (f == field)
            out.push_back(text);
    return out;
}

TEST(BuildSurface, ReportsEveryStepWithItsTexts)
{
    // Percents go in steps of 20 from 0 to 100. In the first case there is no surface to reset, so
    // "Reseting Surface Map" is missing from the status even though progress still shows it at 0.
    // AutoPatch off makes the 20 % step unpatch. Only the Smooth tab adds the step at 40.
    const struct {
        const char* name;
        bool surfaceBefore, autoPatch;
        AdjustTab tab;
        std::vector<std::string> progress, status;
    } cases[] = {
        {"first build, unpatch", false, false, AdjustTab::Patch,
         {"Reseting Surface Map @0", "Unpatching Data @20", "Triangulating Data @60",
          "Setting Polyhex Normals @80", "Rendering Model Surface @100"},
         {"Unpatching Data ", "Triangulating Data ", "Setting Polyhex Normals ", "Rendering Model Surface ",
          "Build Completed "}},
        {"rebuild with patch and smooth", true, true, AdjustTab::Smooth,
         {"Reseting Surface Map @0", "Patching Data @20", "Smoothing Data @40", "Triangulating Data @60",
          "Setting Polyhex Normals @80", "Rendering Model Surface @100"},
         {"Reseting Surface Map", "Patching Data ", "Smoothing Data ", "Triangulating Data ",
          "Setting Polyhex Normals ", "Rendering Model Surface ", "Build Completed "}},
    };
    for (const auto& c : cases) {
        Scanner s = BlockScan();
        if (c.surfaceBefore)
            AllocateSurface(s.scan);
        s.surfaceEdit.AutoPatch = c.autoPatch;
        s.surfaceEdit.ActiveTab = c.tab;
        // A marker entry: the check below expects the build to set it to NoValueInt only when a
        // surface existed before the build.
        s.soften.Entries[3][0] = 1;
        RecordingReporter r;
        BuildSurface(s, r, Winding::Standard);
        EXPECT_EQ(ProgressMessages(r), c.progress) << c.name;
        EXPECT_EQ(StatusTexts(r, StatusField::AppStatus), c.status) << c.name;
        EXPECT_EQ(r.begins, 1);
        EXPECT_EQ(r.ends, 1);
        EXPECT_TRUE(s.view.ViewDirty);
        EXPECT_EQ(s.surfaceEdit.TriangleCount, 9 * 9 * 2) << c.name;
        EXPECT_EQ(CountSurfaceTriangles(s.scan.surface), 9 * 9 * 2);
        EXPECT_EQ(s.soften.Entries[3][0], c.surfaceBefore ? NoValueInt : 1) << c.name;
        // Normals and texture coordinates are filled for every triangle.
        EXPECT_NE(s.scan.surface.Normals[0].X, NoValue);
        // Index 161 is the last of the 162 triangles, so texture coordinates reach the end of the
        // list.
        EXPECT_NE(s.scan.surface.TexA(161).U, NoValue);
    }
}

TEST(BuildSurface, RunsOnlyWithASourceOfData)
{
    const struct {
        const char* source;
        bool runs;
    } cases[] = {{"none", false}, {"video", true}, {"player", true}, {"grid ready", true}, {"file", true}};
    for (const auto& c : cases) {
        Scanner s = BlockScan();
        const std::string source = c.source;
        // MakeScanner sets ModelFileLoaded, so each flag is assigned here to leave just the named
        // source set.
        s.file.ModelFileLoaded = source == "file";
        s.acquire.PlayerActive = source == "player";
        s.acquire.GridReady = source == "grid ready";
        s.video.VideoLive = source == "video";
        RecordingReporter r;
        BuildSurface(s, r, Winding::Standard);
        EXPECT_EQ(s.scan.SurfaceAllocated, c.runs);
        EXPECT_EQ(r.begins, c.runs ? 1 : 0);
    }
}

// Fails when a given progress message is shown.
class FailingReporter : public RecordingReporter {
public:
    // The message must match in full, trailing space included, as at the construction below.
    explicit FailingReporter(std::string failAt) : failAt_(std::move(failAt)) {}
    void ReportProgress(const std::string& title, const std::string& message, int percent) override
    {
        // Records before throwing, so the failing step still shows up in the progress list.
        RecordingReporter::ReportProgress(title, message, percent);
        if (message == failAt_)
            throw std::runtime_error("step failed");
    }

private:
    std::string failAt_;
};

TEST(BuildSurface, ClosesTheProgressAlsoWhenAStepFails)
{
    Scanner s = BlockScan();
    FailingReporter r("Setting Polyhex Normals ");
    EXPECT_THROW(BuildSurface(s, r, Winding::Standard), std::runtime_error);
    // One end call for the one begin call, even though the normals step threw, and the final
    // status is still the completion text.
    EXPECT_EQ(r.ends, 1);
    EXPECT_EQ(r.LastStatus(StatusField::AppStatus), "Build Completed ");
    EXPECT_FALSE(s.view.ViewDirty); // no frame drawn from half-built arrays
}

TEST(BuildSurface, RemovesOutliersBeforePatching)
{
    Scanner s = MakeScanner(200, 100);
    // A column with a gap and a spike: the spike goes before the gap is filled.
    SetPoint(s.scan, 50, 20, 10);
    // The cell after the spike is empty, so the spike sits between a measured point and a gap.
    SetPoint(s.scan, 50, 21, 500);
    SetPoint(s.scan, 50, 24, 16);
    s.surfaceEdit.AutoPatch = true;
    s.surfaceEdit.PatchDistanceLimit = 100;
    RecordingReporter r;
    BuildSurface(s, r, Winding::Standard);
    // The spike of 500 at row 21 is removed first. Rows 21..23 are then filled linearly from 10 at
    // row 20 to 16 at row 24, a step of (16 - 10) / 4 = 1.5, giving 11.5, 13 and 14.5. Had the
    // spike stayed, row 21 would not read 11.5.
    EXPECT_DOUBLE_EQ(Z(s.scan, 50, 21), 11.5);
    EXPECT_DOUBLE_EQ(Z(s.scan, 50, 22), 13);

    // Unpatch on the next build removes the created cells again.
    s.surfaceEdit.AutoPatch = false;
    BuildSurface(s, r, Winding::Standard);
    // Row 21 also reads NoValue afterwards: the removed spike is not brought back.
    for (int32_t y = 21; y <= 23; ++y)
        EXPECT_EQ(Z(s.scan, 50, y), NoValue) << y;
    EXPECT_EQ(Z(s.scan, 50, 20), 10);
    EXPECT_EQ(Z(s.scan, 50, 24), 16);
}

TEST(RebuildSurfaceAfterUndo, RestoresDepthsAndRebuildsInSurfaceMode)
{
    // Runs once in a render mode other than kRenderModeSurface and once in kRenderModeSurface;
    // only the second rebuilds the triangles.
    for (int32_t mode : {2, kRenderModeSurface}) {
        Scanner s = BlockScan();
        RecordingReporter r;
        // SelectAdjustTab makes smoothing part of the build, and HorzHigh turns on one smoothing
        // kernel, so the depths change.
        SelectAdjustTab(s, AdjustTab::Smooth);
        s.surfaceEdit.SmoothBoxes.HorzHigh = true;
        BuildSurface(s, r, Winding::Standard);
        // The depth at the first triangle's corner A, cell (10, 10), after smoothing.
        const double smoothed = s.scan.surface.A(0).Z;
        s.view.RenderMode = mode;
        RecordingReporter undo;
        RebuildSurfaceAfterUndo(s, undo);
        // In both modes the undo restores the measured grid depth 1 + 10 * 0.01.
        EXPECT_DOUBLE_EQ(Z(s.scan, 10, 10), 1.1);
        EXPECT_EQ(undo.ends, 1);
        EXPECT_TRUE(s.view.ViewDirty);
        if (mode == kRenderModeSurface) {
            // The surface-mode rebuild has only reset, triangulation, normals and rendering. It
            // has no patch or smooth step, so the percents 20 and 40 are absent.
            EXPECT_EQ(ProgressMessages(undo),
                      (std::vector<std::string>{"Reseting Surface Map @0", "Triangulating Data @60",
                                                "Setting Polyhex Normals @80", "Rendering Model Surface @100"}));
            EXPECT_EQ(StatusTexts(undo, StatusField::AppStatus),
                      (std::vector<std::string>{"Reseting Surface Map", "Triangulating Data ",
                                                "Setting Polyhex Normals ", "Rendering Model Surface ",
                                                "Build Completed "}));
            EXPECT_DOUBLE_EQ(s.scan.surface.A(0).Z, 1.1);
        } else {
            // In the other mode nothing is reported and the surface keeps the smoothed depth; only
            // the grid is restored.
            EXPECT_TRUE(undo.progress.empty());
            EXPECT_EQ(s.scan.surface.A(0).Z, smoothed);
        }
    }
}

} // namespace
} // namespace orvan
