// The synthetic camera as the window runs it: its frames cross to the owner's thread through a
// queue, and the texture grab switches its laser off and on again.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "platform/video/FfmpegVideoSource.h"
#include "session/FrameScan.h"
#include "session/ScanWorkflow.h"
#include "tests/video/TestVideos.h"
#include "tools/SyntheticCamera.h"

namespace orvan {
namespace {

// Copies every delivered frame into a queue the test's thread empties, as the window's mailbox
// does: frames already queued when the laser goes off still show it.
struct FrameQueue : VideoListener {
    struct Frame {
        int64_t number;
        int32_t width, height;
        std::vector<uint8_t> bgra;
        FrameView View() const { return {bgra.data(), width, height, width * 4}; }
    };
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<Frame> frames;

    void OnFrame(const VideoFrame& frame) override
    {
        Frame copy{frame.number, frame.width, frame.height, {}};
        for (int32_t y = 0; y < frame.height; ++y)
            copy.bgra.insert(copy.bgra.end(), frame.Row(y), frame.Row(y) + 4 * frame.width);
        std::lock_guard lock(mutex);
        frames.push_back(std::move(copy));
        arrived.notify_all();
    }
    bool Pop(Frame& frame)
    {
        std::unique_lock lock(mutex);
        if (!arrived.wait_for(lock, std::chrono::seconds(10), [&] { return !frames.empty(); }))
            return false;
        frame = std::move(frames.front());
        frames.pop_front();
        return true;
    }
};

// How far the grabbed colours stray from the room's picture without laser and noise: a little
// for the noise; a frame with the laser among the nine, wherever its line lies, adds a ninth of
// the line's light, some 25 levels of red.
int32_t LargestDifference(const ScanGrid& g, const tools::SyntheticScene& scene)
{
    int32_t largest = 0;
    for (int32_t y = 0; y < scene.options.height; ++y)
        for (int32_t x = 0; x < scene.options.width; ++x) {
            const size_t i = g.Index(x, y);
            const uint8_t* room = &scene.ambient[(static_cast<size_t>(y) * scene.options.width + x) * 4];
            for (const auto& [cell, c] :
                 {std::pair{g.TexB[i], 0}, std::pair{g.TexG[i], 1}, std::pair{g.TexR[i], 2}})
                largest = std::max(largest, std::abs(cell - room[c]));
        }
    return largest;
}

// Pixels whose red stands out as the laser's does (the lamp-lit room stays far below).
int32_t LaserRedPixels(const FrameView& frame)
{
    int32_t count = 0;
    for (int32_t y = 0; y < frame.height; ++y)
        for (int32_t x = 0; x < frame.width; ++x)
            count += frame.Row(y)[4 * x + 2] >= 100 ? 1 : 0;
    return count;
}

TEST(SyntheticCamera, StartsAtTheSizeOfTheDefaultMarkers)
{
    video::FfmpegVideoSourceOptions options;
    options.list_cameras = false;
    video::FfmpegVideoSource source(options);
    EXPECT_EQ(source.DeviceNames().back(), kSyntheticCameraName);
    EXPECT_EQ(source.Sizes()[static_cast<size_t>(source.SizeIndex())],
              (VideoSize{tools::kCameraStartSize.width, tools::kCameraStartSize.height}));
}

TEST(SyntheticCamera, TheGrabbedTextureShowsTheRoomWithoutTheLaser)
{
    testing::TempFolder folder;
    video::FfmpegVideoSourceOptions options;
    options.list_cameras = false;
    options.synthetic_frame_rate = 50.0;
    video::FfmpegVideoSource source(options);
    FrameQueue queue;
    source.SetListener(&queue);
    source.SetSizeIndex(0); // 640 x 480
    source.SetBurst(true);
    ASSERT_NE(LaserSwitchOf(source), nullptr);

    Scanner scanner;
    PrepareFrameScan(scanner, FrameScanOptions{}, 640, 480);
    scanner.acquire.DataFolder = folder.path.string() + "/";
    SilentReporter reporter;
    IndicatorSignals indicators;
    ScanWorkflow workflow(scanner, source, reporter, indicators);
    ASSERT_TRUE(source.StartPreview());

    FrameQueue::Frame frame;
    ASSERT_TRUE(queue.Pop(frame));
    EXPECT_GT(LaserRedPixels(frame.View()), 100);
    // Frames pile up with the laser on before the grab begins.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    workflow.texture.Begin();
    while (scanner.acquire.TextureGrabPending && queue.Pop(frame))
        workflow.OnFrame(frame.View(), static_cast<int32_t>(frame.number), true);
    ASSERT_FALSE(scanner.acquire.TextureGrabPending);
    EXPECT_LE(LargestDifference(scanner.scan.grid, tools::BuildScene(tools::CameraSceneOptions(640, 480))),
              6);

    // The laser is back on for the sweep.
    bool laserAgain = false;
    for (int i = 0; i < 10 && !laserAgain && queue.Pop(frame); ++i)
        laserAgain = LaserRedPixels(frame.View()) > 100;
    source.StopPreview();
    EXPECT_TRUE(laserAgain);
}

} // namespace
} // namespace orvan
