// A scan from a lossless recording of the generator's scene gives exactly the depths of the
// same scene scanned from its frames.

#include <gtest/gtest.h>

#include "session/FrameScan.h"
#include "platform/video/VideoFileFrameSource.h"
#include "platform/video/VideoFileWriter.h"
#include "tests/video/TestVideos.h"
#include "tools/SyntheticFrameSource.h"
#include "tools/SyntheticScene.h"

namespace orvan {
namespace {

using namespace orvan::testing;

void UseSceneMarkers(Scanner& scanner, const tools::SyntheticScene& scene)
{
    scanner.markers.MarkerLines = scene.markers;
    scanner.markers.MarkerLeftSet = scanner.markers.MarkerMiddleSet = scanner.markers.MarkerRightSet = true;
}

TEST(VideoScan, LosslessAviScansLikeTheFramesThemselves)
{
    TempFolder folder;
    tools::SceneOptions sceneOptions;
    sceneOptions.width = 320;
    sceneOptions.height = 240;
    sceneOptions.frame_count = 40;
    ASSERT_EQ(tools::CheckSceneOptions(sceneOptions), "");
    const tools::SyntheticScene scene = tools::BuildScene(sceneOptions);

    video::WriterOptions w;
    w.path = (folder.path / "scene.avi").string();
    w.container = "avi";
    w.encoder = "ffv1";
    w.width = sceneOptions.width;
    w.height = sceneOptions.height;
    {
        video::VideoFileWriter writer;
        std::string error;
        ASSERT_TRUE(writer.Open(w, error)) << error;
        tools::SceneRenderer renderer(scene);
        for (int32_t f = 0; f < sceneOptions.frame_count; ++f) {
            const Image& image = renderer.Render(f);
            ASSERT_TRUE(writer.Write(image.bgra.data(), image.width * 4));
        }
        ASSERT_TRUE(writer.Finish());
    }

    FrameScanOptions options;
    options.sweep_direction = sceneOptions.sweep_direction;
    FrameHooks hooks;
    SilentReporter reporter;
    std::string error;

    Scanner fromFrames;
    UseSceneMarkers(fromFrames, scene);
    tools::SyntheticFrameSource frames(scene);
    FrameScanSummary framesSummary;
    ASSERT_TRUE(ScanFrames(fromFrames, frames, options, reporter, hooks, framesSummary, error)) << error;

    Scanner fromVideo;
    UseSceneMarkers(fromVideo, scene);
    video::VideoFileFrameSource video;
    ASSERT_TRUE(video.Open(w.path, error)) << error;
    EXPECT_EQ(video.FrameCount(), 40);
    FrameScanSummary videoSummary;
    ASSERT_TRUE(ScanFrames(fromVideo, video, options, reporter, hooks, videoSummary, error)) << error;

    EXPECT_EQ(videoSummary.frames, 40);
    EXPECT_EQ(videoSummary.frames_accumulated, framesSummary.frames_accumulated);
    EXPECT_GT(framesSummary.frames_accumulated, 0);
    EXPECT_EQ(videoSummary.cells_with_depth, framesSummary.cells_with_depth);
    EXPECT_GT(framesSummary.cells_with_depth, 1000);
    const ScanGrid& a = fromFrames.scan.grid;
    const ScanGrid& b = fromVideo.scan.grid;
    ASSERT_EQ(a.CellCount(), b.CellCount());
    size_t differing = 0;
    for (size_t i = 0; i < a.CellCount(); ++i)
        if (a.Z[i] != b.Z[i] || a.Samples[i] != b.Samples[i])
            ++differing;
    EXPECT_EQ(differing, 0u);
}

} // namespace
} // namespace orvan
