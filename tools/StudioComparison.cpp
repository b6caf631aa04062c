#include "tools/StudioComparison.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orvan::tools {
namespace {

// Solves the n x n system a x = b (n <= 4) by Gaussian elimination with pivoting.
bool Solve(double a[4][4], double b[4], int n, double x[4])
{
    for (int c = 0; c < n; ++c) {
        int pivot = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c]))
                pivot = r;
        if (std::fabs(a[pivot][c]) < 1e-300)
            return false;
        for (int k = 0; k < n; ++k)
            std::swap(a[c][k], a[pivot][k]);
        std::swap(b[c], b[pivot]);
        for (int r = c + 1; r < n; ++r) {
            const double f = a[r][c] / a[c][c];
            for (int k = c; k < n; ++k)
                a[r][k] -= f * a[c][k];
            b[r] -= f * b[c];
        }
    }
    for (int r = n - 1; r >= 0; --r) {
        double s = b[r];
        for (int k = r + 1; k < n; ++k)
            s -= a[r][k] * x[k];
        x[r] = s / a[r][r];
    }
    return true;
}

// What the centre ray of pixel (x, y) sees, and where.
StudioSurface PixelSurface(const StudioScene& scene, int32_t x, int32_t y, TVector3d& p)
{
    double rx = 0.0;
    double ry = 0.0;
    UndistortPixel(scene.camera, x, y, rx, ry);
    return TraceStudioRay(scene, rx, ry, p);
}

bool IsObject(StudioSurface s)
{
    return s == StudioSurface::Sphere || s == StudioSurface::Box;
}

} // namespace

bool FitSphere(const std::vector<TVector3d>& points, TVector3d& centre, double& radius)
{
    if (points.size() < 4)
        return false;
    // Algebraic fit |p|^2 = 2 c . p + k, then Gauss-Newton on the distances.
    double a[4][4] = {};
    double b[4] = {};
    for (const TVector3d& p : points) {
        const double row[4] = {2 * p.X, 2 * p.Y, 2 * p.Z, 1.0};
        const double rhs = Dot(p, p);
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j)
                a[i][j] += row[i] * row[j];
            b[i] += row[i] * rhs;
        }
    }
    double x[4];
    if (!Solve(a, b, 4, x))
        return false;
    centre = {x[0], x[1], x[2]};
    radius = std::sqrt(std::max(0.0, x[3] + Dot(centre, centre)));
    for (int iter = 0; iter < 10; ++iter) {
        double m[4][4] = {};
        double g[4] = {};
        for (const TVector3d& p : points) {
            const TVector3d d{p.X - centre.X, p.Y - centre.Y, p.Z - centre.Z};
            const double l = Length(d);
            if (!(l > 0.0))
                continue;
            const double r = l - radius;
            const double j[4] = {-d.X / l, -d.Y / l, -d.Z / l, -1.0};
            for (int i = 0; i < 4; ++i) {
                for (int k = 0; k < 4; ++k)
                    m[i][k] += j[i] * j[k];
                g[i] -= j[i] * r;
            }
        }
        double step[4];
        if (!Solve(m, g, 4, step))
            return false;
        centre = {centre.X + step[0], centre.Y + step[1], centre.Z + step[2]};
        radius += step[3];
    }
    return std::isfinite(radius);
}

StudioScanFigures CompareStudioScan(const ScanData& scan, const StudioScene& scene, std::vector<uint8_t>* coverageMap)
{
    StudioScanFigures f;
    const ScanGrid& g = scan.grid;
    const int32_t w = std::min(scan.FrameWidth, scene.camera.width);
    const int32_t h = std::min(scan.FrameHeight, scene.camera.height);
    std::vector<StudioSurface> seen(static_cast<size_t>(w) * static_cast<size_t>(h));
    std::vector<TVector3d> truth(seen.size());
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
            seen[i] = PixelSurface(scene, x, y, truth[i]);
        }
    auto interior = [&](int32_t x, int32_t y) {
        if (x < 1 || y < 1 || x >= w - 1 || y >= h - 1)
            return false;
        const StudioSurface s = seen[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (seen[static_cast<size_t>(y + dy) * static_cast<size_t>(w) + static_cast<size_t>(x + dx)] != s)
                    return false;
        return IsObject(s);
    };

    double sum2 = 0.0;
    std::vector<TVector3d> spherePoints;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const size_t cell = g.Index(x, y);
            if (!interior(x, y) || !g.HasPoint(cell))
                continue;
            const TVector3d p{g.X[cell], g.Y[cell], g.Z[cell]};
            const double d = DistanceToObject(scene.object, p);
            sum2 += d * d;
            f.max_mm = std::max(f.max_mm, d);
            ++f.object_points;
            if (seen[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] == StudioSurface::Sphere)
                spherePoints.push_back(p);
        }
    f.rms_mm = f.object_points > 0 ? std::sqrt(sum2 / static_cast<double>(f.object_points)) : 0.0;
    f.sphere_points = static_cast<int64_t>(spherePoints.size());
    TVector3d centre;
    if (FitSphere(spherePoints, centre, f.sphere_radius_mm))
        f.sphere_radius_error = f.sphere_radius_mm / scene.object.sphere_radius - 1.0;

    // Coverage: the sweep reaches a point when some frame's sheet passes within a few sigma.
    const int32_t first = scene.options.laser_off_frames;
    const int32_t last = static_cast<int32_t>(scene.planes.size()) - 1;
    int64_t covered = 0;
    if (coverageMap)
        coverageMap->assign(seen.size(), 0);
    constexpr int32_t kSearch = 4; // a point within 1 mm lies within a few pixels
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            if (!interior(x, y))
                continue;
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
            const TVector3d& p = truth[i];
            if (!LaserReaches(scene, p))
                continue;
            const TVector3d& l = scene.laser_origin;
            const TVector3d toLaser = Normalised({l.X - p.X, l.Y - p.Y, l.Z - p.Z});
            TVector3d n;
            if (seen[i] == StudioSurface::Sphere)
                n = Normalised({p.X - scene.object.sphere_centre.X, p.Y - scene.object.sphere_centre.Y,
                                p.Z - scene.object.sphere_centre.Z});
            // A box face: the side towards the laser is lit unless grazing; judged from the
            // direction towards the camera too (the face is seen).
            const double facing = seen[i] == StudioSurface::Sphere ? Dot(n, toLaser) : 1.0;
            if (facing < 0.2)
                continue;
            const double before = PlaneDistance(scene.planes[static_cast<size_t>(first)], p);
            const double after = PlaneDistance(scene.planes[static_cast<size_t>(last)], p);
            if (before * after > 0.0)
                continue; // outside the sweep
            ++f.lit_surface;
            bool found = false;
            for (int32_t dy = -kSearch; dy <= kSearch && !found; ++dy)
                for (int32_t dx = -kSearch; dx <= kSearch && !found; ++dx) {
                    const int32_t cx = x + dx;
                    const int32_t cy = y + dy;
                    if (cx < 0 || cy < 0 || cx >= w || cy >= h)
                        continue;
                    const size_t c = g.Index(cx, cy);
                    if (!g.HasPoint(c))
                        continue;
                    const TVector3d q{g.X[c] - p.X, g.Y[c] - p.Y, g.Z[c] - p.Z};
                    found = Dot(q, q) <= 1.0;
                }
            covered += found ? 1 : 0;
            if (coverageMap)
                (*coverageMap)[i] = found ? 2 : 1;
        }
    f.coverage = f.lit_surface > 0 ? static_cast<double>(covered) / static_cast<double>(f.lit_surface) : 0.0;
    return f;
}

std::string FormatStudioFigures(const StudioScanFigures& f)
{
    char text[512];
    std::snprintf(text, sizeof text,
                  "object points:      %lld\n"
                  "RMS to surface:     %.3f mm (max %.3f mm)\n"
                  "sphere radius:      %.3f mm (%+.3f %%, %lld points)\n"
                  "coverage within 1 mm: %.1f %% of %lld lit surface pixels\n",
                  static_cast<long long>(f.object_points), f.rms_mm, f.max_mm, f.sphere_radius_mm,
                  100.0 * f.sphere_radius_error, static_cast<long long>(f.sphere_points), 100.0 * f.coverage,
                  static_cast<long long>(f.lit_surface));
    return text;
}

} // namespace orvan::tools
