#include <gtest/gtest.h>

#include "session/ScanWorkflowFixture.h"

namespace orvan::testing {
namespace {

uint8_t Grey(const Image& image, int32_t x, int32_t y)
{
    const uint8_t* px = image.Pixel(x, y);
    EXPECT_TRUE(px[0] == px[1] && px[1] == px[2]) << x << ", " << y;
    return px[0];
}

TEST(HistogramPlot, AUniformFrameGivesOneFullHeightColumn)
{
    const SolidFrame frame(40, 30, 90, 100, 110); // intensity 100
    IntensityCounts counts{};
    CountIntensities(frame.View(), counts);
    EXPECT_EQ(counts[100], 40 * 30);

    Image picture;
    PlotHistogram(counts, picture);
    ASSERT_EQ(picture.width, 256);
    ASSERT_EQ(picture.height, 256);
    for (int32_t y = 1; y < 255; ++y) {
        EXPECT_EQ(Grey(picture, 100, y), 128) << y;
        EXPECT_EQ(Grey(picture, 99, y), 32) << y;
        EXPECT_EQ(Grey(picture, 101, y), 32) << y;
        EXPECT_EQ(Grey(picture, 0, y), 64) << y;
        EXPECT_EQ(Grey(picture, 255, y), 64) << y;
    }
    for (int32_t x = 1; x < 255; ++x) {
        EXPECT_EQ(Grey(picture, x, 0), 64);
        EXPECT_EQ(Grey(picture, x, 255), 64);
    }
    EXPECT_EQ(Grey(picture, 0, 0), 0);
    EXPECT_EQ(Grey(picture, 255, 0), 0);
    EXPECT_EQ(Grey(picture, 0, 255), 0);
    EXPECT_EQ(Grey(picture, 255, 255), 0);
}

TEST(HistogramPlot, TheCurveIsWhiteAndTheAreaBelowGrey)
{
    IntensityCounts counts{};
    counts[10] = 4;
    counts[20] = 2; // half height: row RoundHalfUp(127.5) = 128
    counts[30] = 1; // row RoundHalfUp(191.25) = 191
    Image picture;
    PlotHistogram(counts, picture);
    EXPECT_EQ(Grey(picture, 20, 127), 32);
    EXPECT_EQ(Grey(picture, 20, 128), 255);
    EXPECT_EQ(Grey(picture, 20, 129), 128);
    EXPECT_EQ(Grey(picture, 30, 190), 32);
    EXPECT_EQ(Grey(picture, 30, 191), 255);
    EXPECT_EQ(Grey(picture, 30, 254), 128);
}

TEST(HistogramPlot, IntensityIsTheRoundedMeanOfTheChannels)
{
    const SolidFrame one(1, 1, 0, 0, 1); // 1/3 -> 0
    const SolidFrame two(1, 1, 0, 1, 1); // 2/3 -> 1
    const SolidFrame full(1, 1, 255, 255, 255);
    IntensityCounts counts{};
    CountIntensities(one.View(), counts);
    EXPECT_EQ(counts[0], 1);
    CountIntensities(two.View(), counts);
    EXPECT_EQ(counts[1], 1);
    CountIntensities(full.View(), counts);
    EXPECT_EQ(counts[255], 1);
}

TEST(HistogramPlot, OverlayPlacementForFullHd)
{
    HistogramOverlay overlay;
    PlaceHistogramOverlay(1920, 1080, overlay);
    EXPECT_TRUE(overlay.image.enabled);
    EXPECT_EQ(overlay.image.width, 576);
    EXPECT_EQ(overlay.image.height, 128);
    EXPECT_EQ(overlay.image.left, 19);
    EXPECT_EQ(overlay.image.top, 1080 - 133);
    EXPECT_FALSE(overlay.image.transparent);
    EXPECT_TRUE(overlay.image.alpha_blending);
    EXPECT_EQ(overlay.image.alpha, 252);
    const HistogramLabel& low = overlay.labels[0];
    const HistogramLabel& high = overlay.labels[1];
    EXPECT_EQ(low.text, "0");
    EXPECT_EQ(high.text, "255");
    EXPECT_EQ(low.size, 15);
    EXPECT_EQ(low.top, 1080 - 133 - 30);
    EXPECT_EQ(high.top, low.top);
    EXPECT_EQ(low.left, 15);
    EXPECT_EQ(high.left, 19 + 576 - 23);
    EXPECT_EQ(high.right, 3000);
    EXPECT_EQ(low.font, "Verdana");
    EXPECT_TRUE(low.bold && low.transparent && !low.shadow && low.enabled && high.enabled);
}

class HistogramTest : public ScanWorkflowTest {};

TEST_F(HistogramTest, DrawnOnlyWhenCheckedWithVideoAndEnoughResolution)
{
    const SolidFrame frame(kWidth, kHeight, 50, 50, 50);
    UseCamera();
    workflow.OnFrame(frame.View(), 0, true);
    EXPECT_FALSE(workflow.histogram.overlay.image.enabled);

    scanner.video.controls.HistogramChecked = true;
    const uint64_t before = scanner.revisions.overlays;
    workflow.OnFrame(frame.View(), 1, true);
    EXPECT_TRUE(workflow.histogram.overlay.image.enabled);
    EXPECT_EQ(workflow.histogram.counts[50], kWidth * kHeight);
    EXPECT_GT(scanner.revisions.overlays, before);
    EXPECT_TRUE(reporter.status.empty());

    scanner.video.LowResolution = true;
    workflow.OnFrame(frame.View(), 2, true);
    EXPECT_FALSE(workflow.histogram.overlay.image.enabled);
    EXPECT_FALSE(workflow.histogram.overlay.labels[0].enabled);
    EXPECT_FALSE(workflow.histogram.overlay.labels[1].enabled);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppMessage), kHistogramNeedsResolution);
}

} // namespace
} // namespace orvan::testing
