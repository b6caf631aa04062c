#include "update/DownloadProgress.h"

#include <gtest/gtest.h>

#include "ScoutFakes.h"

namespace orvan::update {
namespace {

using testing::Box;

TEST(DownloadProgress, PercentRoundsHalvesToEven)
{
    struct Case {
        int64_t so_far;
        int64_t total;
        int percent;
    };
    const Case kCases[] = {
        {0, 1000, 0},
        {1, 200, 0},
        {3, 200, 2},
        {5, 200, 2},
        {7, 200, 4},
        {249, 1000, 25},
        {1, 3, 33},
        {2, 3, 67},
        {199, 200, 100},
        {1000, 1000, 100},
        {1500, 1000, 100},
        {-5, 1000, 0},
        {int64_t{1} << 60, (int64_t{1} << 61), 50},
        {(int64_t{1} << 62) - 1, int64_t{1} << 62, 100},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(DownloadPercent(c.so_far, c.total), c.percent) << c.so_far << " of " << c.total;
    EXPECT_EQ(DownloadPercent(500, 0), std::nullopt);
}

TEST(DownloadProgress, Text)
{
    EXPECT_EQ(DownloadProgressText(0, 2048), "Progress 0 kb of 2 kb");
    EXPECT_EQ(DownloadProgressText(1023, 2047), "Progress 0 kb of 1 kb");
    EXPECT_EQ(DownloadProgressText(5 * 1024 * 1024, 10 * 1024 * 1024), "Progress 5120 kb of 10240 kb");
    EXPECT_EQ(DownloadProgressText(4096, 0), "Progress 4 kb");
}

TEST(DownloadProgress, EventsReachTheWindow)
{
    testing::RecordingView view;
    testing::RecordingBoxes boxes;
    ScoutDownloadEvents events(view, boxes);
    events.OnProgress(0, 512, 1024);
    EXPECT_EQ(view.notice, "Progress 0 kb of 1 kb");
    EXPECT_EQ(view.progress, 50);
    events.OnProgress(0, 3000, 0);
    EXPECT_EQ(view.notice, "Progress 2 kb");
    EXPECT_EQ(view.progress, 50) << "an unknown total leaves the bar alone";
    events.OnDone();
    EXPECT_EQ(view.notice, "Download Completed");
    EXPECT_TRUE(boxes.boxes.empty());

    events.OnConnectError();
    events.OnError(56);
    events.OnErrorInfo(404, "Not Found");
    const std::vector<Box> expected = {{BoxKind::Error, "Failed To Connect"},
                                       {BoxKind::Error, "Failed To Download Update"},
                                       {BoxKind::Error, "Update Failed. Error Code 404 Not Found"}};
    EXPECT_EQ(boxes.boxes, expected);
}

TEST(DownloadProgress, SystemErrorShowsTheSystemTextOrNothing)
{
    testing::RecordingBoxes boxes;
    ShowSystemError(boxes, 2);
    ShowSystemError(boxes, 0);
    ShowSystemError(boxes, 99999);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0], (Box{BoxKind::Plain, "No such file or directory"}));
}

} // namespace
} // namespace orvan::update
