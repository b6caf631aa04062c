/*
 * Tests ScanFrames, which pulls frames from a FrameSource into a Scanner while reporting progress
 * and filling a FrameScanSummary. The first test checks that a synthetic scene sets up a running
 * Pre Scan session sized from the first frame and accumulates most frames. The second checks that
 * an unreadable frame, or one of another size, stops the scan with an error naming the frame while
 * keeping earlier results. The third checks that a cancel from the reporter stops after the
 * current frame. ListSource serves its pictures in order and can fail at one index.
 */
#include "session/FrameScan.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/RecordingReporter.h"
#include "tools/SyntheticFrameSource.h"

namespace orvan {
namespace {

// Frames from a list of pictures, with an optional read failure at one position.
class ListSource : public FrameSource {
public:
    std::vector<Image> images;
    int32_t fail_at = -1;

    int32_t FrameCount() const override { return static_cast<int32_t>(images.size()); }
    FrameRead Next(FrameView& frame, std::string& error) override
    {
        if (next_ >= images.size())
            return FrameRead::End;
        // next_ advances before the failure check, so a failed read still uses up its picture, and
        // FrameName afterwards counts it: failing at index 2 names "picture 3".
        const size_t i = next_++;
        if (static_cast<int32_t>(i) == fail_at) {
            error = "damaged picture";
            return FrameRead::Failed;
        }
        // The view points into the stored image's pixels, so images must not be changed while a
        // frame is in use.
        frame = {images[i].bgra.data(), images[i].width, images[i].height,
                 static_cast<int32_t>(images[i].StrideBytes())};
        return FrameRead::Frame;
    }
    // Called after Next, next_ is already incremented, so this is the 1-based number of the last
    // frame handed out.
    std::string FrameName() const override { return "picture " + std::to_string(next_); }

private:
    size_t next_ = 0;
};

// A dark picture with a bright horizontal line at `row`.
Image LinePicture(int32_t w, int32_t h, int32_t row)
{
    Image img(w, h, 5, 5, 5);
    for (int32_t x = 0; x < w; ++x) {
        uint8_t* p = img.Pixel(x, row);
        p[0] = p[1] = p[2] = 250;
    }
    return img;
}

TEST(FrameScan, SetsUpARunningPreScanSessionFromTheFirstFrame)
{
    const tools::SyntheticScene scene = tools::BuildScene([] {
        tools::SceneOptions o;
        o.width = 200;
        o.height = 150;
        o.frame_count = 30;
        return o;
    }());
    Scanner scanner;
    scanner.markers.MarkerLines = scene.markers;
    tools::SyntheticFrameSource source(scene);
    FrameScanOptions options;
    options.band = kBandNarrow;
    testing::RecordingReporter reporter;
    FrameHooks hooks;
    FrameScanSummary summary;
    std::string error;
    int32_t observed = 0;
    ASSERT_TRUE(ScanFrames(scanner, source, options, reporter, hooks, summary, error,
                           [&](int32_t frame, const Scanner&) { EXPECT_EQ(frame, observed++); }));
    EXPECT_EQ(observed, 30);
    EXPECT_EQ(scanner.scan.FrameWidth, 200);
    EXPECT_EQ(scanner.scan.FrameHeight, 150);
    EXPECT_TRUE(scanner.acquire.GridReady);
    EXPECT_TRUE(scanner.acquire.ScanSessionActive);
    EXPECT_FALSE(scanner.acquire.ScanPaused);
    EXPECT_EQ(scanner.acquire.ScanMode, kScanModePre);
    EXPECT_EQ(scanner.acquire.IsolationLevel, kDefaultIsolationLevel);
    EXPECT_EQ(scanner.acquire.BandLowerLimit, 0.65);
    EXPECT_EQ(summary.frames, 30);
    EXPECT_GT(summary.frames_accumulated, 25);
    EXPECT_EQ(summary.cells_with_depth, CountCellsWithDepth(scanner.scan));
    EXPECT_GT(summary.cells_with_depth, 25 * 150);
    EXPECT_EQ(reporter.begins, 1);
    EXPECT_EQ(reporter.ends, 1);
    ASSERT_FALSE(reporter.progress.empty());
    EXPECT_EQ(reporter.progress.back().message, "Frame 30 of 30");
    EXPECT_EQ(reporter.progress.back().percent, 100);
}

TEST(FrameScan, StopsAtAnUnreadableOrMismatchedFrameKeepingWhatCameBefore)
{
    for (const bool mismatch : {false, true}) {
        ListSource source;
        for (int32_t i = 0; i < 4; ++i)
            source.images.push_back(LinePicture(64, 48, 10 + i));
        if (mismatch)
            source.images[2] = LinePicture(64, 40, 12);
        else
            source.fail_at = 2;
        Scanner scanner;
        FrameScanOptions options;
        options.accumulate = false; // no markers needed to find lines
        testing::RecordingReporter reporter;
        FrameHooks hooks;
        FrameScanSummary summary;
        std::string error;
        EXPECT_FALSE(ScanFrames(scanner, source, options, reporter, hooks, summary, error));
        // Pictures 0 and 1 are scanned and the third read stops the loop, so two frames count; the
        // error's "frame 3" is 1-based.
        EXPECT_EQ(summary.frames, 2);
        EXPECT_EQ(reporter.ends, 1); // the progress panel is closed on failure too
        if (mismatch) {
            EXPECT_EQ(error, "frame 3 (picture 3) is 64 x 40 pixels, the first is 64 x 48");
        } else {
            EXPECT_EQ(error, "frame 3: damaged picture");
        }
        // The second frame's line is still in the profiles.
        EXPECT_TRUE(scanner.scan.grid.ColumnProfile[5].LaserFound);
        EXPECT_NEAR(scanner.scan.grid.ColumnProfile[5].LaserPos, 11.0, 0.05);
        EXPECT_FALSE(scanner.acquire.ScanSessionActive);
    }
}

TEST(FrameScan, CancelStopsAfterTheCurrentFrame)
{
    ListSource source;
    for (int32_t i = 0; i < 10; ++i)
        source.images.push_back(LinePicture(32, 24, 5));
    Scanner scanner;
    FrameScanOptions options;
    options.accumulate = false;
    testing::RecordingReporter reporter;
    // After three pumps the reporter signals cancel, so exactly three frames are scanned and
    // ScanFrames still returns true.
    reporter.cancelAfterPumps = 3;
    FrameHooks hooks;
    FrameScanSummary summary;
    std::string error;
    EXPECT_TRUE(ScanFrames(scanner, source, options, reporter, hooks, summary, error));
    EXPECT_TRUE(summary.cancelled);
    EXPECT_EQ(summary.frames, 3);
}

} // namespace
} // namespace orvan
