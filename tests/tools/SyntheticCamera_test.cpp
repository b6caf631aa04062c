#include "tools/SyntheticCamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "calib/MarkerFile.h"
#include "session/DataFolderContent.h"
#include "session/FrameScan.h"
#include "support/RecordingReporter.h"
#include "support/TempFolder.h"

namespace orvan::tools {
namespace {

// Some frames of a scene, picked by number.
class PickedFrames : public FrameSource {
public:
    PickedFrames(const SyntheticScene& scene, std::vector<int32_t> frames)
        : renderer_(scene), frames_(std::move(frames))
    {
    }
    int32_t FrameCount() const override { return static_cast<int32_t>(frames_.size()); }
    FrameRead Next(FrameView& frame, std::string&) override
    {
        if (next_ >= frames_.size())
            return FrameRead::End;
        const Image& image = renderer_.Render(frames_[next_++]);
        frame = {image.bgra.data(), image.width, image.height, static_cast<int32_t>(image.StrideBytes())};
        return FrameRead::Frame;
    }
    std::string FrameName() const override { return "frame " + std::to_string(frames_[next_ - 1]); }

private:
    SceneRenderer renderer_;
    std::vector<int32_t> frames_;
    size_t next_ = 0;
};

// "Use Previous" on a new data folder loads markers that fit the camera's picture: frames of the
// camera at its start size, scanned with them as a session does by default (the "Brightness"
// finder at the first isolation level), give every frame's plane and the true depths.
TEST(SyntheticCamera, ANewDataFoldersMarkersScanTheCamerasScene)
{
    testing::TempFolder temp;
    const std::string data = temp.Path() + "/";
    std::string error;
    ASSERT_TRUE(EnsureDataFolder(data, error)) << error;
    Scanner scanner;
    int32_t sweep = 0;
    testing::RecordingReporter reporter;
    ASSERT_EQ(LoadDefaultMarkerFile(data, true, sweep, scanner.markers, reporter), MarkerFileResult::Done);
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_EQ(sweep, kSweepVertical);

    const SyntheticScene scene =
        BuildScene(CameraSceneOptions(kCameraStartSize.width, kCameraStartSize.height));
    for (size_t i = 0; i < scene.markers.size(); ++i) {
        const TMarkerLine& a = scanner.markers.MarkerLines[i];
        const TMarkerLine& b = scene.markers[i];
        EXPECT_EQ((std::vector<double>{a.XA, a.YA, a.ZA, a.XB, a.YB, a.ZB}),
                  (std::vector<double>{b.XA, b.YA, b.ZA, b.XB, b.YB, b.ZB}))
            << "marker " << i;
    }

    // Every eighth frame of the first pass (the very ends of a pass may lose a marker).
    std::vector<int32_t> frames;
    for (int32_t f = 4; f < kCameraPassFrames - 4; f += 8)
        frames.push_back(f);
    PickedFrames source(scene, frames);
    FrameScanOptions options; // "Brightness", kDefaultIsolationLevel
    FrameScanSummary summary;
    FrameHooks hooks;
    SilentReporter quiet;
    ASSERT_TRUE(ScanFrames(scanner, source, options, quiet, hooks, summary, error)) << error;
    EXPECT_EQ(summary.frames_accumulated, static_cast<int32_t>(frames.size()));

    const ScanGrid& g = scanner.scan.grid;
    std::vector<double> errors;
    int32_t onObject = 0;
    for (int32_t y = 0; y < scene.options.height; ++y)
        for (int32_t x = 0; x < scene.options.width; ++x)
            if (const size_t i = g.Index(x, y); g.HasPoint(i)) {
                const size_t truth = static_cast<size_t>(y) * scene.options.width + x;
                errors.push_back(std::abs(g.Z[i] - scene.depth[truth]));
                onObject += scene.object_mask[truth];
            }
    ASSERT_GT(errors.size(), frames.size() * scene.options.width * 8 / 10);
    EXPECT_GT(onObject, 1000);
    std::nth_element(errors.begin(), errors.begin() + errors.size() / 2, errors.end());
    EXPECT_LT(errors[errors.size() / 2], 0.5);
}

// The lamp shows the object in its colours against dimmer walls, and the room stays below the
// isolation level, so the "Brightness" finder sees the laser alone.
TEST(SyntheticCamera, TheLampShowsTheObjectInColourBelowTheIsolationLevel)
{
    const SyntheticScene scene = BuildScene(CameraSceneOptions(240, 192));
    SceneRenderer renderer(scene);
    double objectSum = 0.0, wallSum = 0.0;
    int64_t objectPixels = 0, wallPixels = 0;
    int64_t dominant[3] = {}; // object pixels whose blue, green or red leads by 10 levels
    int32_t brightest = 0;
    for (int32_t f : {0, 200, 499}) {
        const Image& frame = renderer.Render(f, false);
        for (int32_t y = 0; y < frame.height; ++y)
            for (int32_t x = 0; x < frame.width; ++x) {
                const uint8_t* p = frame.Pixel(x, y);
                const int32_t sum = p[0] + p[1] + p[2];
                brightest = std::max(brightest, sum);
                if (scene.object_mask[static_cast<size_t>(y) * frame.width + x] == 0) {
                    wallSum += sum;
                    ++wallPixels;
                    continue;
                }
                objectSum += sum;
                ++objectPixels;
                for (int c = 0; c < 3; ++c)
                    dominant[c] += p[c] >= std::max(p[(c + 1) % 3], p[(c + 2) % 3]) + 10 ? 1 : 0;
            }
    }
    EXPECT_LT(brightest, kDefaultIsolationLevel);
    EXPECT_GT(objectSum / objectPixels, 1.4 * (wallSum / wallPixels));
    for (int c = 0; c < 3; ++c)
        EXPECT_GT(dominant[c], objectPixels / 10) << "channel " << c;
}

// Each pass sweeps the whole picture, and together they lay lines between each other's: the
// rows where the laser crosses the object's middle column, pass by pass. The laser comes from
// above, so the object's underside stays dark: the lowest row it lights is the bound below.
TEST(SyntheticCamera, EveryPassCoversTheObjectAndThePassesFillEachOthersGaps)
{
    const SceneOptions options = CameraSceneOptions(240, 192);
    const SyntheticScene scene = BuildScene(options);
    SceneRenderer renderer(scene);
    const int32_t column = options.width * 6 / 10; // through the sphere's centre
    int32_t top = options.height, bottom = -1;
    for (int32_t y = 0; y < options.height; ++y)
        if (scene.object_mask[static_cast<size_t>(y) * options.width + column] != 0) {
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    ASSERT_GE(bottom, 0);

    std::vector<std::vector<double>> passes(kCameraPasses);
    for (int32_t f = 0; f < options.frame_count; ++f) {
        renderer.Render(f);
        const double centre = TrueLineCentres(scene, renderer.LaserLight())[static_cast<size_t>(column)];
        if (std::isfinite(centre) && centre >= top && centre <= bottom)
            passes[static_cast<size_t>(f / kCameraPassFrames)].push_back(centre);
    }
    const auto widestGap = [](std::vector<double> rows) {
        std::sort(rows.begin(), rows.end());
        double widest = 0.0;
        for (size_t i = 1; i < rows.size(); ++i)
            widest = std::max(widest, rows[i] - rows[i - 1]);
        return widest;
    };
    std::vector<double> all;
    for (const std::vector<double>& rows : passes)
        all.insert(all.end(), rows.begin(), rows.end());
    const double lowest = *std::max_element(all.begin(), all.end());
    EXPECT_GT(lowest - top, 0.75 * (bottom - top));
    for (size_t pass = 0; pass < passes.size(); ++pass) {
        const std::vector<double>& rows = passes[pass];
        ASSERT_FALSE(rows.empty()) << "pass " << pass;
        // Within a frame's step: up to 5 rows where the stripe grazes the object's lower part.
        EXPECT_LT(*std::min_element(rows.begin(), rows.end()) - top, 5.0) << "pass " << pass;
        EXPECT_LT(lowest - *std::max_element(rows.begin(), rows.end()), 5.0) << "pass " << pass;
    }
    std::printf("widest gap: one pass %.2f, all %.2f rows\n", widestGap(passes[0]), widestGap(all));
    EXPECT_LT(widestGap(all), 0.5 * widestGap(passes[0]));
}

} // namespace
} // namespace orvan::tools
