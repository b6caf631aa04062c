// What the 3D view shows of a scan session: the intro gives way when the session starts, the
// points follow the growing grid a few times a second, and "Finish Scan" shows the surface.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/BmpImage.h"
#include "session/RenderCommands.h"
#include "session/ScanWorkflowFixture.h"
#include "session/SurfaceCommands.h"
#include "session/ViewGeometry.h"
#include "support/TempFolder.h"

namespace orvan::testing {
namespace {

using namespace std::chrono_literals;

class ScanViewTest : public ScanWorkflowTest {
protected:
    // A running camera session whose grid holds a block of points, as frames leave it.
    void ScanBlock()
    {
        UseCamera();
        session.PressReset();
        session.PressGrabTexture();
        scanner.acquire.TextureGrabPending = false;
        session.PressStartScan();
        ScanGrid& g = scanner.scan.grid;
        for (int32_t y = 2; y < 10; ++y)
            for (int32_t x = 2; x < 14; ++x) {
                const size_t i = g.Index(x, y);
                g.X[i] = x;
                g.Y[i] = y;
                g.Z[i] = 40.0 + x;
                g.Samples[i] = 1;
                g.HasData[i] = 1;
            }
        ++scanner.revisions.grid;
    }
};

TEST_F(ScanViewTest, ResetEndsTheIntroAndFinishShowsTheSurface)
{
    EXPECT_TRUE(scanner.modelView.IntroActive);
    // Without video the reset initialises nothing, and the globe stays.
    session.PressReset();
    EXPECT_TRUE(scanner.modelView.IntroActive);

    ScanBlock();
    EXPECT_FALSE(scanner.modelView.IntroActive); // also in the small panel: the state is one
    EXPECT_EQ(scanner.view.RenderMode, kRenderModePoints);
    EXPECT_FALSE(scanner.scan.SurfaceAllocated);

    const uint64_t surfaceBefore = scanner.revisions.surface;
    session.PressFinishScan();
    EXPECT_FALSE(scanner.modelView.IntroActive);
    EXPECT_EQ(scanner.view.RenderMode, kRenderModeSurface);
    EXPECT_GT(SurfaceTriangleCount(scanner.scan.surface), 20);
    EXPECT_GT(scanner.revisions.surface, surfaceBefore);
    EXPECT_TRUE(scanner.view.ViewDirty);
    // No texture was grabbed in this session: the surface is plain.
    EXPECT_FALSE(scanner.modelPages.texture.ModelTexturePresent);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus), "Scan Session Finalized");
}

// The video was the large view during the scan (and its panel goes black at "Video Off"); the
// small panel is hidden. The finished scan must come to the front, as an opened file does, and
// the "Adjust" page must be there to patch it.
TEST_F(ScanViewTest, FinishBringsTheModelToTheLargeViewWithTheAdjustPage)
{
    int relayouts = 0;
    const SessionListening counting(scanner.events, [&](const SessionNotice& notice) {
        relayouts += notice.event == SessionEvent::LayoutChanged;
    });
    for (const bool renderChosen : {false, true}) {
        ScanBlock();
        scanner.video.ViewArrangement = 2; // as the video's start left it
        scanner.display.PipHidden = true;
        scanner.video.controls.AdjustTabVisible = false;
        scanner.modelView.RenderChosen = renderChosen; // "Points" picked during the scan
        const int before = relayouts;
        session.PressFinishScan();
        EXPECT_EQ(scanner.video.ViewArrangement, 1) << renderChosen;
        EXPECT_TRUE(scanner.display.ModelViewVisible) << renderChosen;
        EXPECT_TRUE(scanner.video.controls.AdjustTabVisible) << renderChosen;
        EXPECT_TRUE(scanner.video.controls.ApplyEnabled) << renderChosen;
        EXPECT_GT(relayouts, before) << renderChosen;
    }
    // Already the large view: it stays so (no switch back to the video).
    ScanBlock();
    session.PressFinishScan();
    EXPECT_EQ(scanner.video.ViewArrangement, 1);
}

TEST_F(ScanViewTest, FinishKeepsARenderChoiceTheUserMadeDuringTheScan)
{
    struct Case {
        int item; // "Render" list: 0 Depth Map, 1 Points, 2 Surface, 3 No Rendering
        int32_t shown;
    };
    for (const Case c : {Case{0, kRenderModeDepthMap}, Case{1, kRenderModePoints},
                         Case{2, kRenderModeSurface}, Case{3, kRenderModeNone}}) {
        ScanBlock();
        reporter.answers.push_back(MessageAnswer::Yes); // "Surface" pauses the scan
        SelectRenderMode(scanner, c.item, reporter, [this] { session.PauseScan(); });
        session.PressFinishScan();
        EXPECT_EQ(scanner.view.RenderMode, c.shown) << c.item;
        EXPECT_FALSE(scanner.modelView.IntroActive);
    }
    // The next session starts without a choice: its finish shows the surface again.
    ScanBlock();
    session.PressFinishScan();
    EXPECT_EQ(scanner.view.RenderMode, kRenderModeSurface);
}

TEST_F(ScanViewTest, AGrabbedTextureCoversTheFinishedSurface)
{
    TempFolder data;
    scanner.acquire.DataFolder = data.Path() + "/";
    scanner.modelPages.texture.FormShown = true;
    ScanBlock();
    // The grab of this session wrote its picture, as TextureGrab does.
    std::filesystem::create_directories(data.Path() + "/data");
    ASSERT_TRUE(WriteBmp24(TextureFilePath(scanner.acquire.DataFolder), Image(kWidth, kHeight, 10, 200, 30)));
    workflow.texture.state.FirstTextureOfSession = false;

    session.PressFinishScan();
    EXPECT_EQ(scanner.view.RenderMode, kRenderModeSurface);
    EXPECT_TRUE(scanner.modelPages.texture.ModelTexturePresent);
    EXPECT_EQ(scanner.view.OutputMode, 4); // "Texture + Live Scan Line": the surface is textured
    const std::vector<uint8_t>& slot = scanner.modelPages.texture.Image(TextureSlot::Model);
    ASSERT_EQ(slot.size(), kTextureSlotBytes);
    EXPECT_EQ(slot[1], 200); // green of the picture's first pixel
}

TEST_F(ScanViewTest, ARunWithoutAViewSavesTheGridAsScanned)
{
    session.showsFinishedScan = false;
    ScanBlock();
    const double z = scanner.scan.grid.Z[scanner.scan.grid.Index(5, 5)];
    session.PressFinishScan();
    EXPECT_EQ(scanner.view.RenderMode, kRenderModePoints);
    EXPECT_FALSE(scanner.scan.SurfaceAllocated);
    EXPECT_EQ(scanner.scan.grid.Z[scanner.scan.grid.Index(5, 5)], z);
}

TEST_F(ScanViewTest, PointsFollowTheGrowingGridAFewTimesASecond)
{
    ScanBlock(); // running
    using Clock = std::chrono::steady_clock;
    Clock::time_point now{};
    now += 1h;
    ASSERT_TRUE(FollowGrid(scanner, now)); // the first change shows at once
    ScanGrid& g = scanner.scan.grid;
    PointArrays points;
    ColorEntity color{};
    const auto shown = [&] {
        BuildPointArrays(scanner.scan, scanner.view.OutputMode, scanner.surfaceEdit.Clip, color, points);
        return points.Count();
    };
    const int32_t first = shown();
    // Frames every 40 ms, each adding a point: the points move at most every 250 ms.
    int moves = 0;
    for (int frame = 0; frame < 25; ++frame) { // one second
        g.X[g.Index(frame % 12 + 2, 10)] = frame % 12 + 2;
        g.Y[g.Index(frame % 12 + 2, 10)] = 10;
        g.Z[g.Index(frame % 12 + 2, 10)] = 5; // inside the clip box of the 16-pixel frame
        ++scanner.revisions.grid;
        now += 40ms;
        moves += FollowGrid(scanner, now) ? 1 : 0;
    }
    EXPECT_EQ(moves, 3); // at 280, 560 and 840 ms
    EXPECT_NE(scanner.modelView.PointsGrid, scanner.revisions.grid);
    EXPECT_GT(shown(), first);

    // Paused (or finished), the grid's last change shows at once.
    session.PressStartScan();
    ASSERT_TRUE(scanner.acquire.ScanPaused);
    EXPECT_TRUE(FollowGrid(scanner, now + 1ms));
    EXPECT_EQ(scanner.modelView.PointsGrid, scanner.revisions.grid);
    EXPECT_FALSE(FollowGrid(scanner, now + 2ms)); // nothing new
}

TEST_F(ScanViewTest, ABuiltSurfaceOrAnOpenedFileEndsTheIntro)
{
    ScanGrid& g = scanner.scan.grid;
    const size_t i = g.Index(3, 3);
    g.X[i] = 3;
    g.Y[i] = 3;
    g.Z[i] = 1;
    scanner.file.ModelFileLoaded = true; // an opened file, before its view steps
    BuildSurface(scanner, reporter, Winding::Standard);
    EXPECT_FALSE(scanner.modelView.IntroActive);
}

} // namespace
} // namespace orvan::testing
