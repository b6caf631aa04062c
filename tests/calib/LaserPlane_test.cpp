// The calibrated scan's geometry: the laser plane fitted to the line on the two walls and the
// triangulation of a frame's laser line on it.
#include <cmath>
#include <gtest/gtest.h>

#include "acquire/AcquireState.h"
#include "calib/CalibratedTriangulation.h"
#include "calib/LaserPlaneFit.h"
#include "support/TestCamera.h"

namespace orvan {
namespace {

using testing::Webcam;

// Points of the plane n . X = d along its lines on two walls, with a few far off it.
std::vector<WallPoint> LaserOnWalls(const SpacePlane& laser, const std::array<SpacePlane, 2>& walls, double noise,
                                    int outliers)
{
    std::vector<WallPoint> points;
    uint64_t state = 12345;
    auto uniform = [&] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state >> 11) / 9007199254740992.0 - 0.5;
    };
    for (int w = 0; w < 2; ++w) {
        const TVector3d dir = Normalised(Cross(laser.Normal, walls[static_cast<size_t>(w)].Normal));
        // A point on both planes: solve with Z fixed at 600.
        const SpacePlane& a = laser;
        const SpacePlane& b = walls[static_cast<size_t>(w)];
        const double z = 600.0;
        const double det = a.Normal.X * b.Normal.Y - a.Normal.Y * b.Normal.X;
        const double x = ((a.Offset - a.Normal.Z * z) * b.Normal.Y - (b.Offset - b.Normal.Z * z) * a.Normal.Y) / det;
        const double y = (a.Normal.X * (b.Offset - b.Normal.Z * z) - b.Normal.X * (a.Offset - a.Normal.Z * z)) / det;
        for (int i = 0; i < 100; ++i) {
            const double s = (i - 50) * 1.5;
            TVector3d p{x + s * dir.X, y + s * dir.Y, z + s * dir.Z};
            const double off = i < outliers ? 8.0 : noise * uniform();
            p = {p.X + off * laser.Normal.X, p.Y + off * laser.Normal.Y, p.Z + off * laser.Normal.Z};
            points.push_back({p, w});
        }
    }
    return points;
}

TEST(LaserPlaneFit, FindsThePlaneThroughBothWallsDespiteOutliers)
{
    const std::array<SpacePlane, 2> walls{SpacePlane{Normalised({1, 0, -1}), -494.97},
                                          SpacePlane{Normalised({-1, 0, -1}), -494.97}};
    const TVector3d n = Normalised({0.02, -0.93, 0.37});
    const SpacePlane laser{n, Dot(n, {0, -200, 0})};
    const LaserPlaneFit fit = FitLaserPlane(LaserOnWalls(laser, walls, 0.2, 6));
    ASSERT_TRUE(fit.accepted) << fit.reason;
    const double sign = Dot(fit.plane.Normal, n) < 0 ? -1.0 : 1.0;
    EXPECT_GT(sign * Dot(fit.plane.Normal, n), 1.0 - 1e-5);
    EXPECT_NEAR(sign * fit.plane.Offset, laser.Offset, 0.3);
    EXPECT_EQ(fit.inliers[0], 94);
    EXPECT_EQ(fit.inliers[1], 94);
    EXPECT_LT(fit.rms_mm, 0.1);

    // Resting on one wall only: refused, naming the wall the line misses.
    std::vector<WallPoint> leftOnly = LaserOnWalls(laser, walls, 0.2, 0);
    leftOnly.resize(100);
    const LaserPlaneFit one = FitLaserPlane(leftOnly);
    EXPECT_FALSE(one.accepted);
    EXPECT_NE(one.reason.find("right wall"), std::string::npos) << one.reason;

    // Points scattered far more than a line's width: refused for its residual.
    const LaserPlaneFit rough = FitLaserPlane(LaserOnWalls(laser, walls, 4.0, 0));
    EXPECT_FALSE(rough.accepted);
    EXPECT_GT(rough.rms_mm, LaserPlaneLimits{}.max_rms_mm);
}

TEST(CalibratedTriangulation, TurnsTheLaserLineIntoPointsOnThePlane)
{
    // Camera without distortion, two walls, a laser plane; the line on an object plane at
    // Z = 400 in the middle columns, on the walls elsewhere.
    CalibratedScene scene;
    scene.camera = Webcam(-0.1, 0.02, 0, 0, 0);
    scene.walls = {WallView{{Normalised({1, 0, -1}), -494.97}, {0, 0, 250, 0, 250, 480, 0, 480}},
                   WallView{{Normalised({-1, 0, -1}), -494.97}, {390, 0, 640, 0, 640, 480, 390, 480}}};
    const TVector3d n = Normalised({0.01, -0.93, 0.37});
    const SpacePlane laser{n, Dot(n, {0, -200, 0})};
    const SpacePlane object{{0, 0, -1}, -400};

    ScanData scan;
    scan.FrameWidth = 640;
    scan.FrameHeight = 480;
    ASSERT_TRUE(AllocateScanGrid(scan, 640 + GridMargin, 480 + GridMargin));
    // For each column, the row where the laser plane meets the surface seen there (found by
    // bisection along the column through the lens).
    for (int32_t x = 0; x < 640; ++x) {
        const bool onObject = x > 270 && x < 370;
        auto surfaceGap = [&](double v) {
            double rx = 0.0;
            double ry = 0.0;
            UndistortPixel(scene.camera, x, v, rx, ry);
            TVector3d p;
            const SpacePlane& s = onObject ? object : scene.walls[x < 320 ? 0 : 1].plane;
            IntersectRay(s, rx, ry, p);
            return PlaneDistance(laser, p);
        };
        double lo = 0.0;
        double hi = 479.0;
        if (surfaceGap(lo) * surfaceGap(hi) > 0)
            continue;
        for (int i = 0; i < 60; ++i) {
            const double mid = 0.5 * (lo + hi);
            (surfaceGap(lo) * surfaceGap(mid) <= 0 ? hi : lo) = mid;
        }
        scan.grid.ColumnProfile[static_cast<size_t>(x)] = ProfileCell{0.5 * (lo + hi), 1};
    }
    const CalibratedFrameResult r = TriangulateCalibratedFrame(scan, scene, kSweepVertical, ScanArea{});
    ASSERT_TRUE(r.fit.accepted) << r.fit.reason;
    EXPECT_GT(r.points, 600);
    const ScanGrid& g = scan.grid;
    int objectPoints = 0;
    for (int32_t x = 272; x < 368; ++x) {
        const double row = g.ColumnProfile[static_cast<size_t>(x)].LaserPos;
        const size_t i = g.Index(x, static_cast<int32_t>(std::lround(row)));
        ASSERT_TRUE(g.HasPoint(i)) << x;
        EXPECT_NEAR(g.Z[i], 400.0, 1e-3) << x;
        EXPECT_NEAR(PlaneDistance(laser, {g.X[i], g.Y[i], g.Z[i]}), 0.0, 1e-3);
        ++objectPoints;
    }
    EXPECT_EQ(objectPoints, 96);

    // The same frame again: each cell keeps the mean, one more sample.
    const size_t probe = g.Index(320, static_cast<int32_t>(std::lround(g.ColumnProfile[320].LaserPos)));
    const double z = g.Z[probe];
    TriangulateCalibratedFrame(scan, scene, kSweepVertical, ScanArea{});
    EXPECT_EQ(g.Samples[probe], 2);
    EXPECT_NEAR(g.Z[probe], z, 1e-9);

    // Only inside a scan area.
    ScanData inArea = scan;
    ResetScanGrid(inArea.grid, inArea.grid.columns, inArea.grid.rows);
    inArea.grid.ColumnProfile = scan.grid.ColumnProfile;
    const CalibratedFrameResult area = TriangulateCalibratedFrame(inArea, scene, kSweepVertical, ScanArea{300, 0, 340, 479});
    EXPECT_EQ(area.points, 39);
}

} // namespace
} // namespace orvan
