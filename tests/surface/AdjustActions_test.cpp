#include "session/AdjustActions.h"

#include <gtest/gtest.h>

#include "session/PatchUndo.h"
#include "session/SurfaceCommands.h"
#include "tests/support/RecordingReporter.h"
#include "tests/surface/SurfaceFixture.h"

namespace orvan {
namespace {

using testing::MakeScanner;
using testing::RecordingReporter;
using testing::SetPoint;

enum class Outcome { Nothing, Build, NothingSelected, Soften, Clip, Texture };

struct ApplyCase {
    AdjustTab tab;
    bool boxChecked;
    bool surface;
    Outcome outcome;
    bool undoEnabled;
};

Scanner BlockScan()
{
    Scanner s = MakeScanner(100, 80);
    for (int32_t y = 10; y < 20; ++y)
        for (int32_t x = 10; x < 20; ++x)
            SetPoint(s.scan, x, y, (x * 3 + y) % 5);
    s.view.RenderMode = kRenderModeSurface;
    return s;
}

TEST(AdjustApply, ActsByTabBoxesAndSurface)
{
    const ApplyCase cases[] = {
        // Every press that edits enables "Undo" (a patch too); one with nothing selected leaves
        // it off, as it has nothing to bring back.
        {AdjustTab::Patch, false, true, Outcome::Build, true},
        {AdjustTab::Patch, false, false, Outcome::Nothing, true},
        {AdjustTab::Smooth, true, true, Outcome::Build, true},
        {AdjustTab::Smooth, true, false, Outcome::Build, true},
        {AdjustTab::Smooth, false, true, Outcome::NothingSelected, false},
        {AdjustTab::Soften, true, true, Outcome::Soften, true},
        {AdjustTab::Soften, true, false, Outcome::Nothing, true},
        {AdjustTab::Soften, false, true, Outcome::NothingSelected, false},
        {AdjustTab::Edit, false, true, Outcome::Clip, true},
        {AdjustTab::Edit, false, false, Outcome::Clip, true},
        {AdjustTab::Texture, false, true, Outcome::Texture, true},
        {AdjustTab::Texture, false, false, Outcome::Nothing, true},
    };
    for (const auto& c : cases) {
        Scanner s = BlockScan();
        if (c.surface) {
            RecordingReporter quiet;
            BuildSurface(s, quiet, Winding::Standard);
        }
        s.surfaceEdit.ActiveTab = c.tab;
        s.surfaceEdit.SmoothBoxes.HorzLow = c.boxChecked;
        s.surfaceEdit.SoftenBoxes.HorzLow = c.boxChecked;
        s.surfaceEdit.Clip.ColMax = 15;
        RecordingReporter r;
        AdjustApply(s, r);
        // The texture adjustments start by reloading the working file.
        const bool textured = !r.status.empty() && r.status.front().second == "Reloading Texture ";

        const int triangles_after_clip = 4 * 9 * 2;
        const bool built = r.begins == 1;
        const auto label = static_cast<int>(c.tab) * 100 + c.boxChecked * 10 + c.surface;
        // The clip rebuilds in the "Surface" render mode whether or not a surface exists.
        EXPECT_EQ(built, c.outcome == Outcome::Build || c.outcome == Outcome::Clip) << label;
        EXPECT_EQ(r.LastStatus(StatusField::AppMessage),
                  c.outcome == Outcome::NothingSelected ? "Nothing Selected" : "")
            << label;
        EXPECT_EQ(s.soften.Count, c.outcome == Outcome::Soften ? 1 : 0) << label;
        EXPECT_EQ(textured, c.outcome == Outcome::Texture) << label;
        if (c.outcome == Outcome::Clip) {
            EXPECT_EQ(s.scan.grid.X[s.scan.grid.Index(17, 12)], NoValue) << label;
        }
        if (c.outcome == Outcome::Clip) {
            EXPECT_TRUE(s.scan.SurfaceAllocated) << label;
            EXPECT_EQ(s.surfaceEdit.TriangleCount, triangles_after_clip) << label;
        }
        EXPECT_EQ(s.surfaceEdit.UndoEnabled, c.undoEnabled) << label;
        EXPECT_TRUE(s.view.ViewDirty) << label;
    }
}

TEST(AdjustUndo, UndoesTheActiveTabsLastStep)
{
    // Edit: a clip is undone.
    {
        Scanner s = BlockScan();
        RecordingReporter r;
        BuildSurface(s, r, Winding::Standard);
        s.surfaceEdit.ActiveTab = AdjustTab::Edit;
        s.surfaceEdit.Clip.ColMax = 15;
        AdjustApply(s, r);
        EXPECT_TRUE(s.surfaceEdit.UndoEnabled);
        AdjustUndo(s, r);
        EXPECT_FALSE(s.surfaceEdit.UndoEnabled);
        EXPECT_EQ(s.surfaceEdit.TriangleCount, 9 * 9 * 2);
    }
    // Smooth: depths come back from before the smoothing.
    {
        Scanner s = BlockScan();
        RecordingReporter r;
        BuildSurface(s, r, Winding::Standard);
        SelectAdjustTab(s, AdjustTab::Smooth);
        s.surfaceEdit.SmoothBoxes.VertHigh = true;
        AdjustApply(s, r);
        EXPECT_NE(s.scan.grid.Z[s.scan.grid.Index(12, 12)], (12 * 3 + 12) % 5);
        AdjustUndo(s, r);
        EXPECT_EQ(s.scan.grid.Z[s.scan.grid.Index(12, 12)], (12 * 3 + 12) % 5);
    }
    // Soften: the normals come back; without a surface nothing happens.
    {
        Scanner s = BlockScan();
        RecordingReporter r;
        BuildSurface(s, r, Winding::Standard);
        SelectAdjustTab(s, AdjustTab::Soften);
        EXPECT_TRUE(s.surfaceEdit.Normals.Allocated());
        s.surfaceEdit.SoftenBoxes.VertLow = true;
        AdjustApply(s, r);
        AdjustUndo(s, r);
        EXPECT_EQ(s.soften.Entries[0][0], NoValueInt);
    }
    {
        Scanner s = BlockScan();
        RecordingReporter r;
        s.surfaceEdit.ActiveTab = AdjustTab::Edit;
        s.surfaceEdit.Clip.ColMax = 15;
        AdjustApply(s, r); // clips (and builds, in Surface mode)
        FreeSurface(s.scan);
        AdjustUndo(s, r); // no surface: the clip stays
        EXPECT_EQ(s.scan.grid.X[s.scan.grid.Index(17, 12)], NoValue);
    }
}

// "Undo" after "Apply" on the "Patch" tab takes the patch away again, without patching anew.
TEST(AdjustUndo, UndoesAPatch)
{
    Scanner s = BlockScan();
    // A hole in the block that Patch fills.
    const size_t hole = s.scan.grid.Index(14, 14);
    s.scan.grid.X[hole] = s.scan.grid.Y[hole] = s.scan.grid.Z[hole] = NoValue;
    RecordingReporter r;
    BuildSurface(s, r, Winding::Standard);
    const int32_t before = s.surfaceEdit.TriangleCount;

    s.surfaceEdit.ActiveTab = AdjustTab::Patch;
    s.surfaceEdit.AutoPatch = true;
    s.surfaceEdit.PatchDistanceLimit = 10;
    AdjustApply(s, r);
    ASSERT_NE(s.scan.grid.Z[hole], NoValue);
    ASSERT_GT(s.surfaceEdit.TriangleCount, before);
    EXPECT_TRUE(s.surfaceEdit.UndoEnabled);

    AdjustUndo(s, r);
    EXPECT_FALSE(s.surfaceEdit.UndoEnabled);
    EXPECT_EQ(s.scan.grid.Z[hole], NoValue);
    EXPECT_EQ(s.scan.grid.FillCreated[hole], 0);
    EXPECT_EQ(s.surfaceEdit.TriangleCount, before);
}

// Another scan or file: nothing of the last model can be undone over it.
TEST(ForgetAdjustUndo, DisablesUndoAndDropsThePatchCopy)
{
    Scanner s = BlockScan();
    RecordingReporter r;
    BuildSurface(s, r, Winding::Standard);
    s.surfaceEdit.ActiveTab = AdjustTab::Patch;
    AdjustApply(s, r);
    ASSERT_TRUE(s.surfaceEdit.UndoEnabled);
    ForgetAdjustUndo(s);
    EXPECT_FALSE(s.surfaceEdit.UndoEnabled);
    EXPECT_EQ(s.patchUndo.width, 0);
    EXPECT_FALSE(UndoPatch(s, r));
}

TEST(SelectAdjustTab, PrimesTheTabAndDisablesUndo)
{
    Scanner s = BlockScan();
    s.surfaceEdit.UndoEnabled = true;
    SelectAdjustTab(s, AdjustTab::Smooth);
    EXPECT_FALSE(s.surfaceEdit.UndoEnabled);
    EXPECT_EQ(s.surfaceEdit.ActiveTab, AdjustTab::Smooth);
    EXPECT_EQ(s.scan.grid.PrimeZ[s.scan.grid.Index(12, 12)], s.scan.grid.Z[s.scan.grid.Index(12, 12)]);
    SelectAdjustTab(s, AdjustTab::Soften); // no surface yet: no normal grid
    EXPECT_FALSE(s.surfaceEdit.Normals.Allocated());
    EXPECT_TRUE(s.view.ViewDirty);
}

} // namespace
} // namespace orvan
