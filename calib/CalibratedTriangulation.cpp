/*
 * Turns one frame's laser line into millimetre points in two passes. First, each found laser pixel
 * is undistorted into a ray, and if it falls inside a wall's board region it is intersected with
 * that wall's plane. Those wall points fit the laser plane. Only when that fit is accepted are the
 * collected rays, limited to the scan area, intersected with the laser plane and averaged into the
 * grid cells. BoardRegion and InsideRegion build and test the board regions the first pass uses.
 */
#include "calib/CalibratedTriangulation.h"

#include <algorithm>
#include <cmath>

#include "acquire/AcquireState.h"
#include "core/Rounding.h"

namespace orvan {
namespace {

// A laser pixel of the frame: its image position and its undistorted ray.
struct LaserPixel {
    double u;
    double v;
    double x;
    double y;
};

bool InsideArea(const ScanArea& area, const ScanData& scan, int32_t x, int32_t y)
{
    // Clipping to the smaller of frame and grid keeps Index in range when the two sizes differ.
    // The area test is strict, so the area's own edge rows and columns are excluded.
    const int32_t width = std::min(scan.FrameWidth, scan.grid.columns);
    const int32_t height = std::min(scan.FrameHeight, scan.grid.rows);
    if (x < 0 || y < 0 || x >= width || y >= height)
        return false;
    if (area.None())
        return true;
    return x > std::min(area.X1, area.X2) && x < std::max(area.X1, area.X2) && y > std::min(area.Y1, area.Y2) &&
           y < std::max(area.Y1, area.Y2);
}

void AddPoint(ScanGrid& g, size_t i, const TVector3d& p)
{
    // A cell with no value yet, or with a sample count below one, restarts from this point.
    // Otherwise the running mean grows: two samples averaging X 10 and a new X of 13 give (2 * 10
    // + 13) / 3 = 11.
    if (g.Z[i] == NoValue || g.X[i] == NoValue || g.Samples[i] < 1) {
        g.X[i] = p.X;
        g.Y[i] = p.Y;
        g.Z[i] = p.Z;
        g.Samples[i] = 1;
    } else {
        const double n = g.Samples[i];
        g.X[i] = (n * g.X[i] + p.X) / (n + 1.0);
        g.Y[i] = (n * g.Y[i] + p.Y) / (n + 1.0);
        g.Z[i] = (n * g.Z[i] + p.Z) / (n + 1.0);
        g.Samples[i] += 1;
    }
    g.HasData[i] = 1;
}

} // namespace

std::array<double, 8> BoardRegion(const CameraModel& camera, const Pose& pose, int32_t columns, int32_t rows,
                                  double square_mm, double margin)
{
    // Inner corner (i, j) sits at (i, j) squares; the printed squares reach one square further.
    const double lo = -1.0 - margin;
    // With 9 columns, 25 mm squares and a margin of 0.5, x spans -37.5 to 237.5 mm before the pose
    // and projection map each corner to a pixel.
    const double hiX = columns + margin;
    const double hiY = rows + margin;
    const double corners[4][2] = {{lo, lo}, {hiX, lo}, {hiX, hiY}, {lo, hiY}};
    std::array<double, 8> region{};
    for (int k = 0; k < 4; ++k) {
        const TVector3d p = Apply(pose, {corners[k][0] * square_mm, corners[k][1] * square_mm, 0.0});
        double u = 0.0;
        double v = 0.0;
        ProjectToPixel(camera, p, u, v);
        region[static_cast<size_t>(2 * k)] = u;
        region[static_cast<size_t>(2 * k + 1)] = v;
    }
    return region;
}

bool InsideRegion(const std::array<double, 8>& r, double x, double y)
{
    // Each edge's cross product tells which side of that edge the point lies on, so either winding
    // order works as long as every non-zero sign agrees. Points on an edge's line are skipped, and
    // a region where every sign is zero yields false.
    int sign = 0;
    for (size_t k = 0; k < 4; ++k) {
        const size_t n = (k + 1) % 4;
        const double cross = (r[2 * n] - r[2 * k]) * (y - r[2 * k + 1]) - (r[2 * n + 1] - r[2 * k + 1]) * (x - r[2 * k]);
        const int s = cross > 0.0 ? 1 : (cross < 0.0 ? -1 : 0);
        if (s == 0)
            continue;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    return sign != 0;
}

CalibratedFrameResult TriangulateCalibratedFrame(ScanData& scan, const CalibratedScene& scene,
                                                 int32_t sweepDirection, const ScanArea& area)
{
    CalibratedFrameResult result;
    ScanGrid& g = scan.grid;
    const bool vertical = sweepDirection == kSweepVertical;
    const Plane<ProfileCell>& profiles = vertical ? g.ColumnProfile : g.RowProfile;
    const int32_t count =
        std::min(vertical ? scan.FrameWidth : scan.FrameHeight, static_cast<int32_t>(profiles.size()));

    std::vector<LaserPixel> pixels;
    std::vector<WallPoint> wallPoints;
    pixels.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int32_t k = 0; k < count; ++k) {
        const ProfileCell& cell = profiles[static_cast<size_t>(k)];
        if (cell.LaserFound == 0)
            continue;
        LaserPixel p{};
        p.u = vertical ? static_cast<double>(k) : cell.LaserPos;
        p.v = vertical ? cell.LaserPos : static_cast<double>(k);
        UndistortPixel(scene.camera, p.u, p.v, p.x, p.y);
        pixels.push_back(p);
        // Walls are tried left then right and the first hit wins, so a pixel inside both regions
        // feeds only the left wall.
        for (int32_t w = 0; w < 2; ++w) {
            const WallView& wall = scene.walls[static_cast<size_t>(w)];
            TVector3d point;
            if (InsideRegion(wall.region, p.u, p.v) && IntersectRay(wall.plane, p.x, p.y, point)) {
                wallPoints.push_back({point, w});
                break;
            }
        }
    }
    result.fit = FitLaserPlane(wallPoints, scene.limits);
    if (!result.fit.accepted)
        return result;
    // Every collected pixel, wall pixels included, is tried against the fitted plane.
    for (const LaserPixel& p : pixels) {
        // The profile index is already a whole pixel, while the sub-pixel laser position goes
        // through RoundHalfUp to pick its cell.
        const int32_t xi = vertical ? static_cast<int32_t>(p.u) : RoundHalfUp(p.u);
        const int32_t yi = vertical ? RoundHalfUp(p.v) : static_cast<int32_t>(p.v);
        if (!InsideArea(area, scan, xi, yi))
            continue;
        TVector3d point;
        if (!IntersectRay(result.fit.plane, p.x, p.y, point))
            continue;
        AddPoint(g, g.Index(xi, yi), point);
        ++result.points;
    }
    return result;
}

} // namespace orvan
