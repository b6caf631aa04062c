// A whole scan session without a window: the synthetic scene played as a stepped video file,
// Reset, Grab Texture on the scene's laser-off picture, Start, the sweep stepped to the end,
// the session's own finish saving the scan file.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "session/ScanFileCommands.h"
#include "session/IdleVideoSource.h"
#include "session/ScanRun.h"
#include "session/ScanWorkflow.h"
#include "support/RecordingReporter.h"
#include "tools/SyntheticFrameSource.h"

namespace orvan {
namespace {

// The scene as a player file: capturing frame n renders it and hands it to the frame event.
class SceneVideoSource : public IdleVideoSource {
public:
    // Keeps a reference to the scene, so the scene must outlive the source, as it does in the
    // test, where it is declared first.
    explicit SceneVideoSource(const tools::SyntheticScene& scene) : scene_(scene), renderer_(scene) {}

    bool CaptureFrameAt(int64_t number) override
    {
        // A number outside [0, frame_count) returns false before rendering, so it is neither
        // recorded in `captured` nor delivered.
        if (number < 0 || number >= scene_.options.frame_count)
            return false;
        const Image& image = renderer_.Render(static_cast<int32_t>(number));
        // Numbers are recorded in capture order, before delivery, so the test can require every
        // frame 0..39 exactly once and in order.
        captured.push_back(static_cast<int32_t>(number));
        // The view borrows the rendered image's pixels, with the stride taken from the image,
        // rather than copying them.
        deliver({image.bgra.data(), image.width, image.height, static_cast<int32_t>(image.StrideBytes())},
                static_cast<int32_t>(number));
        return true;
    }

    std::function<void(const FrameView&, int32_t)> deliver;
    std::vector<int32_t> captured;

private:
    const tools::SyntheticScene& scene_;
    tools::SceneRenderer renderer_;
};

// 200 by 150 pixels and 40 frames; the session run and the reference frame scan both use this one
// scene.
tools::SyntheticScene SmallScene()
{
    tools::SceneOptions o;
    o.width = 200;
    o.height = 150;
    o.frame_count = 40;
    return tools::BuildScene(o);
}

TEST(ScanSessionScene, ASteppedSessionGivesTheDepthsOfTheFrameScanAndSavesTheTexture)
{
    const tools::SyntheticScene scene = SmallScene();
    // A fixed folder name, cleared first so that a saved file or texture left by an earlier run
    // cannot affect this one.
    const auto folder = std::filesystem::temp_directory_path() / "orvan_session_scene";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string saved = (folder / "sweep.osc").string();

    Scanner scanner;
    scanner.scan.FrameWidth = scene.options.width;
    scanner.scan.FrameHeight = scene.options.height;
    AllocateScanGrid(scanner.scan, scene.options.width + GridMargin, scene.options.height + GridMargin);
    AcquireState& st = scanner.acquire;
    st.SweepDirection = kSweepVertical;
    st.ScanMode = kScanModePre;
    SetScanAngleBand(st, kBandWide);
    st.DataFolder = folder.string() + "/";
    st.PlayerActive = true;
    st.PlayerFileName = "sweep.avi";
    // The slider's end equals the scene's frame count, so the last position matches the file's
    // last frame.
    scanner.video.controls.PlayerPositionMax = scene.options.frame_count;
    scanner.video.controls.PlayerPosition = 0;
    MarkerSet& markers = scanner.markers;
    markers.MarkerLines = scene.markers;
    markers.MarkerLeftSet = markers.MarkerMiddleSet = markers.MarkerRightSet = true;
    markers.ZEditTexts = ExactZEditTexts(markers);

    SceneVideoSource source(scene);
    testing::RecordingReporter reporter;
    IndicatorSignals indicators;
    bool savedOk = false;
    // The listener is the only place the scan file gets saved; if no SaveRequested notice arrives,
    // savedOk stays false and the assertion after the sweep fails.
    const SessionListening saving(scanner.events, [&](const SessionNotice& notice) {
        if (notice.event == SessionEvent::SaveRequested)
            savedOk = SaveScanFile(scanner, saved, reporter);
    });
    ScanWorkflow workflow(scanner, source, reporter, indicators);
    // No view here: the grid is compared as scanned, before a surface build patches it.
    workflow.session.showsFinishedScan = false;
    // Every captured frame goes straight into the workflow's frame handler, as a live player's
    // frame event would.
    source.deliver = [&](const FrameView& frame, int32_t n) { workflow.OnFrame(frame, n, true); };

    workflow.session.PressReset();
    ASSERT_TRUE(st.ScanSessionActive);
    workflow.session.PressGrabTexture();
    const FrameView ambient{scene.ambient.data(), scene.options.width, scene.options.height,
                            4 * scene.options.width};
    // These frames go to the workflow directly, not through the source, so they never appear in
    // `captured` and the comparison with 0..39 holds.
    for (int32_t n = 0; n < 10; ++n) // the player runs while the session waits
        workflow.OnFrame(ambient, n, true);
    ASSERT_FALSE(st.TextureGrabPending);
    workflow.session.PressStartScan();
    ASSERT_EQ(workflow.session.page.StartButton.caption, "Pause Scan");
    // Stops as soon as the session ends; 1000 ticks is far more than 40 frames need and only
    // bounds a session that never finishes.
    for (int tick = 0; tick < 1000 && st.ScanSessionActive; ++tick)
        workflow.session.FrameSparkTick();

    EXPECT_FALSE(st.ScanSessionActive);
    std::vector<int32_t> all(static_cast<size_t>(scene.options.frame_count));
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<int32_t>(i);
    EXPECT_EQ(source.captured, all);
    ASSERT_TRUE(savedOk);

    // The same frames through the frame scan.
    Scanner reference;
    reference.markers.MarkerLines = scene.markers;
    tools::SyntheticFrameSource frames(scene);
    FrameScanOptions options;
    FrameScanSummary summary;
    FrameHooks hooks;
    SilentReporter quiet;
    std::string error;
    // The reference uses default scan options and the same markers, and must match the session's
    // grid cell by cell.
    ASSERT_TRUE(ScanFrames(reference, frames, options, quiet, hooks, summary, error)) << error;
    ASSERT_GT(summary.frames_accumulated, 10);

    const ScanGrid& a = scanner.scan.grid;
    const ScanGrid& b = reference.scan.grid;
    int32_t withDepth = 0;
    for (int32_t y = 0; y < scene.options.height; ++y) {
        for (int32_t x = 0; x < scene.options.width; ++x) {
            // One index serves both grids, so the session's and the reference's grid layouts must
            // agree.
            const size_t i = a.Index(x, y);
            ASSERT_EQ(a.Z[i], b.Z[i]) << x << ", " << y;
            ASSERT_EQ(a.X[i], b.X[i]) << x << ", " << y;
            ASSERT_EQ(a.Samples[i], b.Samples[i]) << x << ", " << y;
            withDepth += a.Z[i] != NoValue ? 1 : 0;
        }
    }
    // Counts only cells inside the frame area whose depth is not NoValue, which must match the
    // frame scan's own count.
    EXPECT_EQ(withDepth, summary.cells_with_depth);

    // The file holds the points and the grabbed picture as the texture.
    Scanner loaded;
    ASSERT_TRUE(LoadScanFile(loaded, saved, quiet));
    EXPECT_EQ(CountCellsWithDepth(loaded.scan), withDepth);
    for (const auto& [x, y] : {std::pair{5, 5}, std::pair{100, 70}, std::pair{199, 149}}) {
        // The ambient picture is BGRA with 4 * width bytes per row, so px[2] is red, px[1] green
        // and px[0] blue; for (100, 70) the offset is (70 * 200 + 100) * 4 = 56400.
        const uint8_t* px = &scene.ambient[(static_cast<size_t>(y) * scene.options.width + x) * 4];
        const size_t i = loaded.scan.grid.Index(x, y);
        EXPECT_EQ(loaded.scan.grid.TexR[i], px[2]);
        EXPECT_EQ(loaded.scan.grid.TexG[i], px[1]);
        EXPECT_EQ(loaded.scan.grid.TexB[i], px[0]);
    }
    EXPECT_TRUE(std::filesystem::exists(TextureFilePath(st.DataFolder)));
    // Reached only when every assertion passed; otherwise the folder stays until the next run
    // clears it.
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace orvan
