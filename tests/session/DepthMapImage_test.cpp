// The depth map picture: grey levels over the depth range, the laser line, the pulse.

#include "session/DepthMapImage.h"

#include <gtest/gtest.h>

namespace orvan {
namespace {

// A 4 x 2 frame; cells without depth unless set.
ScanData SmallScan()
{
    ScanData scan;
    scan.FrameWidth = 4;
    scan.FrameHeight = 2;
    AllocateScanGrid(scan, 4 + GridMargin, 2 + GridMargin);
    return scan;
}

std::array<int, 3> PixelAt(const DepthMapPicture& p, int x, int y)
{
    const uint8_t* c = &p.rgb[(static_cast<size_t>(y) * p.width + x) * 3];
    return {c[0], c[1], c[2]};
}

TEST(DepthMapImage, EmptyScanIsUniformGrey)
{
    ScanData scan = SmallScan();
    int32_t pulse = 0;
    const DepthMapPicture p = MakeDepthMapPicture(scan, 1, pulse);
    ASSERT_EQ(p.width, 4);
    ASSERT_EQ(p.height, 2);
    for (uint8_t v : p.rgb)
        EXPECT_EQ(v, 32);
    EXPECT_EQ(pulse, 255); // from 0 back to the top
}

TEST(DepthMapImage, LevelsLaserLineAndPulse)
{
    ScanData scan = SmallScan();
    ScanGrid& g = scan.grid;
    g.Z[g.Index(0, 0)] = -5; // the range is -5 .. 250 (0 always counts): one level per unit
    g.Z[g.Index(1, 0)] = 250;
    g.Z[g.Index(2, 0)] = 94.6;
    g.Z[g.Index(3, 0)] = 0;
    g.Z[g.Index(0, 1)] = 250;
    g.FrameG[g.Index(2, 0)] = 255;

    int32_t pulse = 5; // level of depth 0
    DepthMapPicture p = MakeDepthMapPicture(scan, 1, pulse);
    EXPECT_EQ(PixelAt(p, 0, 0), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(PixelAt(p, 1, 0), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(PixelAt(p, 2, 0),
              (std::array<int, 3>{100, 100, 100})); // 99.6 rounds to 100; no laser in mode 1
    EXPECT_EQ(PixelAt(p, 3, 0), (std::array<int, 3>{255, 128, 128})); // the pulse
    EXPECT_EQ(PixelAt(p, 1, 1), (std::array<int, 3>{32, 32, 32}));
    EXPECT_EQ(pulse, 0);

    for (int32_t mode : {2, 4}) {
        pulse = 0;
        p = MakeDepthMapPicture(scan, mode, pulse);
        EXPECT_EQ(PixelAt(p, 2, 0), (std::array<int, 3>{100, 255, 100})) << "output mode " << mode;
    }
}

TEST(DepthMapImage, AllDepthsZeroDoNotFail)
{
    ScanData scan = SmallScan();
    scan.grid.Z[scan.grid.Index(1, 1)] = 0;
    int32_t pulse = 200;
    const DepthMapPicture p = MakeDepthMapPicture(scan, 1, pulse);
    EXPECT_EQ(PixelAt(p, 1, 1), (std::array<int, 3>{0, 0, 0}));
}

} // namespace
} // namespace orvan
