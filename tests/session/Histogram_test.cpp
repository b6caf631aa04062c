/*
 * Checks how frame intensities become a histogram. Each pixel's intensity is the rounded mean of
 * its three channels. The fast CountIntensities, the plain CountIntensitiesReference and
 * IntensitiesOfSums must give the same bins. PlotHistogram draws the counts as a 256 x 256 grey
 * picture, and PlaceHistogramOverlay places that picture and its 0 and 255 labels. In the workflow
 * tests, the histogram is drawn only when it is checked, the video is live and the resolution is
 * high enough, and the same counts result whether or not the laser search pass runs.
 */
#include <gtest/gtest.h>

#include <random>

#include "session/ScanWorkflowFixture.h"

namespace orvan::testing {
namespace {

// Noise behind pixels whose R + G + B are the extreme sums and lie on both sides of rounding
// steps; the rows are padded with bytes that are not pixels.
struct NoiseFrame {
    // Pixels take 4 bytes; the stride adds 12 padding bytes of 255 per row that the counters must
    // skip.
    int32_t width, height, stride;
    std::vector<uint8_t> bytes;
    NoiseFrame(int32_t w, int32_t h, int32_t brightest, uint32_t seed)
        : width(w), height(h), stride(4 * w + 12), bytes(static_cast<size_t>(stride) * h, 255)
    {
        // A fixed seed per frame keeps every failure reproducible.
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> noise(0, brightest);
        // All four bytes of a pixel get noise, so a counter that read the fourth byte as a channel
        // would disagree with the reference.
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                for (int32_t c = 0; c < 4; ++c)
                    bytes[static_cast<size_t>(y * stride + 4 * x + c)] = static_cast<uint8_t>(noise(rng));
        // Sums 0, 765, 1, 2, 3, 4, 5, 763, 764.
        const uint8_t special[][3] = {{0, 0, 0}, {255, 255, 255}, {0, 0, 1},       {0, 1, 1},      {1, 1, 1},
                                      {1, 1, 2}, {1, 2, 2},       {253, 255, 255}, {254, 255, 255}};
        // The special pixels go on every second column of the first rows. Only the first three
        // bytes are overwritten, so the fourth keeps its noise.
        size_t i = 0;
        for (int32_t y = 0; y < h && i < std::size(special); ++y)
            for (int32_t x = 0; x < w && i < std::size(special); x += 2, ++i)
                std::copy_n(special[i], 3, &bytes[static_cast<size_t>(y * stride + 4 * x)]);
    }
    FrameView View() const { return {bytes.data(), width, height, stride}; }
};

// Builds the expected bins with the plain counter, for comparison with the fast one.
IntensityCounts ReferenceCounts(const FrameView& frame)
{
    IntensityCounts counts{};
    CountIntensitiesReference(frame, counts);
    return counts;
}

// Every histogram pixel must be grey; this returns its single level and flags any pixel whose
// channels differ.
uint8_t Grey(const Image& image, int32_t x, int32_t y)
{
    const uint8_t* px = image.Pixel(x, y);
    EXPECT_TRUE(px[0] == px[1] && px[1] == px[2]) << x << ", " << y;
    return px[0];
}

// A plot filled at column 100 only: 128 grey for the full column, 32 for the empty columns, 64 for
// the border and 0 for the four corners.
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
    // Rows 0 and 255 are border, so the column runs over rows 1 to 254.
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
    // The largest count, 4, fills the column. Count 2 reaches row 255 x (1 - 2/4) = 127.5, and
    // count 1 reaches 255 x (1 - 1/4) = 191.25.
    counts[20] = 2; // half height: row RoundHalfUp(127.5) = 128
    counts[30] = 1; // row RoundHalfUp(191.25) = 191
    Image picture;
    PlotHistogram(counts, picture);
    EXPECT_EQ(Grey(picture, 20, 127), 32);
    // The white curve sits on the computed row, 32 lies above it and 128 lies below it.
    EXPECT_EQ(Grey(picture, 20, 128), 255);
    EXPECT_EQ(Grey(picture, 20, 129), 128);
    EXPECT_EQ(Grey(picture, 30, 190), 32);
    EXPECT_EQ(Grey(picture, 30, 191), 255);
    EXPECT_EQ(Grey(picture, 30, 254), 128);
}

TEST(HistogramPlot, IntensityIsTheRoundedMeanOfTheChannels)
{
    struct Case {
        uint8_t b, g, r;
        size_t bin;
    };
    // Each case is B, G, R and its expected bin. The sums sit on both sides of the thirds: a sum
    // of 2 gives 0.67, which rounds to 1, and a sum of 4 gives 1.33, which also rounds to 1.
    for (const Case c :
         {Case{0, 0, 0, 0}, Case{0, 0, 1, 0}, Case{0, 1, 1, 1}, Case{1, 1, 1, 1}, Case{1, 1, 2, 1},
          Case{1, 2, 2, 2}, Case{253, 255, 255, 254}, Case{254, 255, 255, 255}, Case{255, 255, 255, 255}}) {
        const SolidFrame frame(5, 1, c.b, c.g, c.r);
        const int32_t sum = c.b + c.g + c.r;
        IntensityCounts counts{};
        CountIntensities(frame.View(), counts);
        EXPECT_EQ(counts[c.bin], 5) << sum;
        // The counts still hold 5 from the fast counter, and 5 is expected again, so the reference
        // counter must replace the counts, not add to them.
        CountIntensitiesReference(frame.View(), counts);
        EXPECT_EQ(counts[c.bin], 5) << sum;
        SumCounts sums{};
        // SumCounts is indexed by the channel sum, 0 to 765; IntensitiesOfSums must fold each sum
        // into the same bin as the counters.
        sums[static_cast<size_t>(sum)] = 5;
        IntensitiesOfSums(sums, counts);
        EXPECT_EQ(counts[c.bin], 5) << sum;
    }
}

TEST(HistogramPlot, TheFastCountsEqualThePlainOnes)
{
    uint32_t seed = 1;
    // The widths include 1 and odd values such as 17 and 101, so any part of the fast counter that
    // handles leftover pixels also runs.
    for (const auto& [w, h] :
         std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {3, 2}, {17, 5}, {64, 9}, {101, 7}}) {
        // 30 keeps the sums low; 255 reaches the top bins.
        for (int32_t brightest : {30, 255}) {
            const NoiseFrame frame(w, h, brightest, seed++);
            IntensityCounts counts{};
            CountIntensities(frame.View(), counts);
            EXPECT_EQ(counts, ReferenceCounts(frame.View())) << w << "x" << h << " up to " << brightest;
        }
    }
}

TEST(HistogramPlot, AFullHdFrameOfOneGreyIsCountedWhole)
{
    // Two million pixels of one intensity: far past what a 16-bit counter holds.
    const SolidFrame frame(1920, 1080, 90, 90, 90);
    IntensityCounts counts{};
    CountIntensities(frame.View(), counts);
    EXPECT_EQ(counts[90], 1920 * 1080);
}

// Expected sizes and positions of the histogram overlay on a 1920 x 1080 frame: the picture near
// the bottom left, with its two labels 30 pixels above it.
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
    // The frame has one grey level of 50, so every cell lands in bin 50.
    const SolidFrame frame(kWidth, kHeight, 50, 50, 50);
    UseCamera();
    workflow.OnFrame(frame.View(), 0, true);
    // The histogram is not checked, so nothing is drawn.
    EXPECT_FALSE(workflow.histogram.overlay.image.enabled);

    scanner.video.controls.HistogramChecked = true;
    const uint64_t before = scanner.revisions.overlays;
    workflow.OnFrame(frame.View(), 1, true);
    EXPECT_TRUE(workflow.histogram.overlay.image.enabled);
    EXPECT_EQ(workflow.histogram.counts[50], kWidth * kHeight);
    // Drawing must bump the overlay revision, so the view redraws the overlay.
    EXPECT_GT(scanner.revisions.overlays, before);
    EXPECT_TRUE(reporter.status.empty());

    // At low resolution the picture and both labels are turned off, and the status says why.
    scanner.video.LowResolution = true;
    workflow.OnFrame(frame.View(), 2, true);
    EXPECT_FALSE(workflow.histogram.overlay.image.enabled);
    EXPECT_FALSE(workflow.histogram.overlay.labels[0].enabled);
    EXPECT_FALSE(workflow.histogram.overlay.labels[1].enabled);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppMessage), kHistogramNeedsResolution);
}

// The counts come from the frame pass while the laser search runs and from the frame itself
// otherwise; both must draw the plain counts' picture.
TEST_F(HistogramTest, CountedInTheFramePassOrFromTheFrameAlike)
{
    UseCamera();
    scanner.video.controls.HistogramChecked = true;
    for (bool searching : {true, false}) {
        // GridReady decides whether the laser search pass runs over the frame.
        scanner.acquire.GridReady = searching;
        for (int32_t brightest : {40, 255}) {
            const NoiseFrame frame(kWidth, kHeight, brightest, static_cast<uint32_t>(brightest));
            ScanGrid& g = scanner.scan.grid;
            // Filling FrameSum with the reset value shows afterwards whether the frame pass wrote
            // to the grid.
            std::fill(g.FrameSum.begin(), g.FrameSum.end(), kResetFrameSum);
            workflow.OnFrame(frame.View(), 1, true);
            // The last cell is checked because the pass would only write there if it covered the
            // whole frame.
            EXPECT_EQ(g.FrameSum[g.Index(kWidth - 1, kHeight - 1)] != kResetFrameSum,
                      searching); // the pass ran

            const IntensityCounts expected = ReferenceCounts(frame.View());
            EXPECT_EQ(workflow.histogram.counts, expected) << searching << " " << brightest;
            Image picture;
            PlotHistogram(expected, picture);
            // The overlay must hold the same pixels PlotHistogram draws from the reference counts.
            EXPECT_EQ(workflow.histogram.overlay.picture.bgra, picture.bgra) << searching << " " << brightest;
        }
    }
}

} // namespace
} // namespace orvan::testing
