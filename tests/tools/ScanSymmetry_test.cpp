// The row search of a "Horizontal" sweep against the column search of a "Vertical" one.

#include <gtest/gtest.h>

#include "SceneScan.h"

namespace orvan::tools {
namespace {

// Without noise a "Horizontal" sweep's frames are those of the turned "Vertical" scene, so the
// row search must give the column search's depths in the turned cells, to the last bit.
TEST(ScanSymmetry, HorizontalSweepGivesTheTurnedVerticalScan)
{
    SceneOptions v;
    v.width = 180;
    v.height = 240;
    v.frame_count = 40;
    v.noise_sigma = 0.0;
    SceneOptions h = v;
    h.width = 240;
    h.height = 180;
    h.sweep_direction = kSweepHorizontal;
    const ScanOutcome a = ScanScene(BuildScene(v));
    const ScanOutcome b = ScanScene(BuildScene(h));
    EXPECT_GT(a.summary.frames_accumulated, 30);
    EXPECT_EQ(a.summary.frames_accumulated, b.summary.frames_accumulated);
    EXPECT_EQ(a.summary.rejected, b.summary.rejected);
    EXPECT_EQ(a.summary.cells_with_depth, b.summary.cells_with_depth);
    const ScanGrid& ga = a.scanner.scan.grid;
    const ScanGrid& gb = b.scanner.scan.grid;
    for (int32_t y = 0; y < 240; ++y) {
        for (int32_t x = 0; x < 180; ++x) {
            const size_t i = ga.Index(x, y);
            const size_t j = gb.Index(y, x);
            ASSERT_EQ(ga.Z[i], gb.Z[j]) << x << "," << y;
            ASSERT_EQ(ga.Samples[i], gb.Samples[j]);
            if (ga.HasPoint(i)) {
                ASSERT_EQ(ga.X[i], gb.Y[j]);
                ASSERT_EQ(ga.Y[i], gb.X[j]);
            }
        }
    }
}

} // namespace
} // namespace orvan::tools
