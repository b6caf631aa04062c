// What the 3D view shows after a file is opened: texture from the grid, render mode, clip box,
// start view.

#include <filesystem>

#include <gtest/gtest.h>

#include "session/OpenScanSteps.h"
#include "support/RecordingReporter.h"
#include "support/TempFolder.h"

namespace orvan {
namespace {

// A 20 x 10 frame full of points on a slope, each cell's texture red = its column; the data
// folder takes the working texture file.
void FillSlope(Scanner& s, const testing::TempFolder& data)
{
    std::filesystem::create_directories(data.Path() + "/data");
    s.acquire.DataFolder = data.Path() + "/";
    ASSERT_TRUE(StartEmptyScan(s.scan, 20, 10));
    ScanGrid& g = s.scan.grid;
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 20; ++x) {
            const size_t i = g.Index(x, y);
            g.X[i] = x;
            g.Y[i] = y;
            g.Z[i] = x + y;
            g.Samples[i] = 1;
            g.HasData[i] = 1;
            g.TexR[i] = x;
            g.TexG[i] = 7;
            g.TexB[i] = 9;
        }
}

TEST(OpenScanView, DepthMapBecomesPointsAndTheViewStartsOver)
{
    for (int32_t mode : {1, 2, 4}) {
        Scanner s;
        testing::TempFolder data;
        FillSlope(s, data);
        s.view.RenderMode = mode;
        ZoomIn(s.modelView.navigation.Ortho);
        s.modelView.navigation.ViewTransform[1] = 0.5f;
        s.surfaceEdit.Clip = ClipLimits{3, 4, 5, 6, 7, 8};
        testing::RecordingReporter reporter;
        FinishScanOpen(s, reporter);
        EXPECT_EQ(s.view.RenderMode, 2) << mode;
        EXPECT_FALSE(s.modelView.IntroActive);
        EXPECT_TRUE(s.acquire.GridReady);
        EXPECT_TRUE(s.view.ViewDirty);
        EXPECT_EQ(s.modelView.navigation.Ortho, FrameOrtho(20, 10));
        EXPECT_EQ(s.modelView.navigation.ViewTransform, kIdentity4f);
        EXPECT_EQ(s.surfaceEdit.Clip.RowMax, 10);
        EXPECT_EQ(s.surfaceEdit.Clip.ColMax, 20);
        EXPECT_FALSE(s.scan.SurfaceAllocated);

        // The model texture carries the grid's colours at row y, column x; grey beyond.
        ASSERT_TRUE(s.modelPages.texture.ModelTexturePresent);
        const std::vector<uint8_t>& image = s.modelPages.texture.Image(TextureSlot::Model);
        ASSERT_EQ(image.size(), kTextureSlotBytes);
        const size_t cell = (size_t{3} * kTextureSlotSide + 13) * 3;
        EXPECT_EQ(image[cell], 13);
        EXPECT_EQ(image[cell + 1], 7);
        EXPECT_EQ(image[(size_t{3} * kTextureSlotSide + 20) * 3], kTextureGrey);
        EXPECT_EQ(s.file.ModelTextureSize.Width, 20);
    }
}

TEST(OpenScanView, SurfaceModeBuildsTheSurface)
{
    Scanner s;
    testing::TempFolder data;
    FillSlope(s, data);
    s.view.RenderMode = kRenderModeSurface;
    s.file.TextureModeRecord = -1;
    const uint64_t before = s.revisions.surface;
    testing::RecordingReporter reporter;
    FinishScanOpen(s, reporter);
    EXPECT_EQ(s.view.RenderMode, kRenderModeSurface);
    EXPECT_GT(s.surfaceEdit.TriangleCount, 0);
    EXPECT_GT(s.revisions.surface, before);
    EXPECT_FALSE(s.modelPages.texture.Modulate); // the file's decal mode
}

} // namespace
} // namespace orvan
