// The "Render", "Output" and "Point Size" lists: each item's mode, the depth map picture shown
// in place of the view, and "Surface" building the surface (after asking to pause a running
// scan session).

#include "session/RenderCommands.h"

#include <gtest/gtest.h>

#include "support/RecordingReporter.h"
#include "support/TempFolder.h"
#include "surface/SurfaceFixture.h"

namespace orvan {
namespace {

using testing::RecordingReporter;

// Builds a 40 x 30 grid with a 10 x 10 block at x and y 10 to 19, giving 100 points with depths (x
// + y) % 3, that is 0, 1 or 2.
Scanner BlockScan()
{
    Scanner s = testing::MakeScanner(40, 30);
    for (int32_t y = 10; y < 20; ++y)
        for (int32_t x = 10; x < 20; ++x)
            testing::SetPoint(s.scan, x, y, (x + y) % 3);
    return s;
}

TEST(RenderCommands, EachRenderItemSetsItsModeAndThePictureShown)
{
    struct Case {
        int item;
        int mode;
        bool depthImage;
    };
    // Item 2, Surface, is left out here and tested separately. In each case the mode is the item
    // plus one: 0 gives 1, 1 gives 2 and 3 gives 4.
    for (const Case c : {Case{0, 1, true}, Case{1, 2, false}, Case{3, 4, true}}) {
        SCOPED_TRACE(c.item);
        Scanner s = BlockScan();
        RecordingReporter reporter;
        // The grid revision is taken before the call; only item 0 redraws the depth map, so only
        // item 0 raises it.
        const uint64_t grid = s.revisions.grid;
        EXPECT_EQ(SelectRenderMode(s, c.item, reporter, {}), c.item);
        EXPECT_EQ(s.view.RenderMode, c.mode);
        EXPECT_EQ(s.modelPages.DepthImageVisible, c.depthImage);
        EXPECT_EQ(s.revisions.grid > grid, c.item == 0); // the depth map is drawn again
        EXPECT_TRUE(s.view.ViewDirty);
        EXPECT_FALSE(s.scan.SurfaceAllocated);
    }
}

TEST(RenderCommands, SurfaceOfAnOpenedFileIsBuilt)
{
    Scanner s = BlockScan();
    RecordingReporter reporter;
    // With no scan session running, Surface builds the surface at once without asking, and sets
    // mode 3.
    EXPECT_EQ(SelectRenderMode(s, 2, reporter, {}), 2);
    EXPECT_EQ(s.view.RenderMode, 3);
    EXPECT_TRUE(s.scan.SurfaceAllocated);
    EXPECT_GT(CountSurfaceTriangles(s.scan.surface), 0);
    EXPECT_TRUE(reporter.messages.empty());
}

TEST(RenderCommands, SurfaceDuringARunningScanAsksToPause)
{
    // Each answer gets its own scanner and folder. The session is marked active with a ready grid
    // and no loaded file, which is the state in which Surface asks to pause.
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Cancel, MessageAnswer::Yes}) {
        testing::TempFolder folder;
        Scanner s = BlockScan();
        s.acquire.DataFolder = folder.Path() + "/";
        s.file.ModelFileLoaded = false;
        s.acquire.GridReady = true;
        s.acquire.ScanSessionActive = true;
        RecordingReporter reporter;
        reporter.answers.push_back(answer);
        int pauses = 0;
        // The lambda counts calls to the pause callback. Other tests pass {}, which gives no
        // callback.
        const int shown = SelectRenderMode(s, 2, reporter, [&] { ++pauses; });
        // Only Yes goes on to load a texture, which adds a second box.
        ASSERT_EQ(reporter.messages.size(), answer == MessageAnswer::Yes ? 2u : 1u);
        EXPECT_EQ(reporter.messages[0].text, "This will Pause Scanning. Continue?");
        EXPECT_EQ(reporter.messages[0].buttons, MessageButtons::YesNoCancel);
        if (answer == MessageAnswer::Yes) {
            EXPECT_EQ(shown, 2);
            EXPECT_EQ(pauses, 1);
            EXPECT_EQ(reporter.status.front(),
                      std::make_pair(StatusField::AppStatus, std::string("Scan Session Paused")));
            EXPECT_EQ(s.view.RenderMode, 3);
            EXPECT_TRUE(s.scan.SurfaceAllocated);
            // No grabbed picture to take as texture: the load says so and none is present.
            EXPECT_EQ(reporter.messages[1].text, "Texture Loading Failed");
            EXPECT_FALSE(s.modelPages.texture.ModelTexturePresent);
        } else {
            // After No or Cancel the returned item 1 matches the RenderMode 2 left in place, and
            // no pause happens.
            EXPECT_EQ(shown, 1);
            EXPECT_EQ(pauses, 0);
            EXPECT_EQ(s.view.RenderMode, 2);
            EXPECT_FALSE(s.scan.SurfaceAllocated);
        }
    }
}

TEST(RenderCommands, SurfaceTooLargeIsRefusedUnlessTheEstimateFits)
{
    Scanner s = BlockScan();
    RecordingReporter reporter;
    // Once the surface estimate for these 100 points fits, the flag is cleared and the surface is
    // built.
    s.scan.SurfaceTooLarge = true; // set at video start for the frame size; 100 points fit
    EXPECT_EQ(SelectRenderMode(s, 2, reporter, {}), 2);
    EXPECT_FALSE(s.scan.SurfaceTooLarge);
    EXPECT_TRUE(s.scan.SurfaceAllocated);

    // A grid over the budget: the error, the mode stays.
    Scanner big = testing::MakeScanner(1100, 1000);
    for (int32_t y = 0; y < 1000; ++y)
        for (int32_t x = 0; x < 1100; ++x)
            testing::SetPoint(big.scan, x, y, 1.0);
    big.scan.SurfaceTooLarge = true;
    EXPECT_EQ(SelectRenderMode(big, 2, reporter, {}), 1);
    EXPECT_EQ(reporter.MessageTexts().back(), kSurfaceTooLargeText);
    EXPECT_EQ(big.view.RenderMode, 2);
    EXPECT_FALSE(big.scan.SurfaceAllocated);
}

TEST(RenderCommands, OutputAndPointSizeItems)
{
    Scanner s;
    // Output mode and point size are both the item plus one: 3 gives 4, 0 gives 1 and 4 gives 5.
    SelectOutputMode(s, 3);
    EXPECT_EQ(s.view.OutputMode, 4);
    SelectOutputMode(s, 0);
    EXPECT_EQ(s.view.OutputMode, 1);
    SelectPointSize(s, 4);
    EXPECT_EQ(s.view.PointSize, 5);
    SelectPointSize(s, 0);
    EXPECT_EQ(s.view.PointSize, 1);
    SetWireFrame(s, true);
    SetShowVolumeBox(s, true);
    EXPECT_TRUE(s.modelPages.WireFrame);
    EXPECT_TRUE(s.modelPages.ShowVolumeBox);
}

} // namespace
} // namespace orvan
