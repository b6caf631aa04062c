/*
 * Fits the laser plane to the points that the wall pixels gave. FitPlane finds the least-squares
 * plane through the centroid as the smallest-eigenvalue direction of the scatter matrix.
 * FitLaserPlane refits up to four times, dropping points far from the last plane, before judging
 * the result. A fit is accepted only when each wall keeps enough points, spread far enough, and
 * the remaining points lie close to the plane; otherwise reason names the first check that failed.
 */
#include "calib/LaserPlaneFit.h"

#include <algorithm>
#include <cmath>

namespace orvan {
namespace {

// Eigenvector of the smallest eigenvalue of a symmetric 3 x 3 matrix (Jacobi rotations).
TVector3d SmallestEigenvector(double a[3][3])
{
    // Each Jacobi rotation zeroes one off-diagonal entry of a, and v gathers the rotations. Once
    // the off-diagonal sum of squares drops below 1e-30, or after 50 sweeps, the diagonal holds
    // the eigenvalues and the columns of v their eigenvectors.
    double v[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int sweep = 0; sweep < 50; ++sweep) {
        const double off = a[0][1] * a[0][1] + a[0][2] * a[0][2] + a[1][2] * a[1][2];
        if (off < 1e-30)
            break;
        for (int p = 0; p < 2; ++p) {
            for (int q = p + 1; q < 3; ++q) {
                if (std::fabs(a[p][q]) < 1e-300)
                    continue;
                const double theta = (a[q][q] - a[p][p]) / (2.0 * a[p][q]);
                const double t = (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
                const double c = 1.0 / std::sqrt(t * t + 1.0);
                const double s = t * c;
                for (int k = 0; k < 3; ++k) {
                    const double akp = a[k][p];
                    const double akq = a[k][q];
                    a[k][p] = c * akp - s * akq;
                    a[k][q] = s * akp + c * akq;
                }
                for (int k = 0; k < 3; ++k) {
                    const double apk = a[p][k];
                    const double aqk = a[q][k];
                    a[p][k] = c * apk - s * aqk;
                    a[q][k] = s * apk + c * aqk;
                }
                for (int k = 0; k < 3; ++k) {
                    const double vkp = v[k][p];
                    const double vkq = v[k][q];
                    v[k][p] = c * vkp - s * vkq;
                    v[k][q] = s * vkp + c * vkq;
                }
            }
        }
    }
    // The matrix a has been diagonalised in place, so its smallest diagonal entry picks the
    // eigenvector column.
    int smallest = 0;
    for (int i = 1; i < 3; ++i)
        if (a[i][i] < a[smallest][smallest])
            smallest = i;
    return {v[0][smallest], v[1][smallest], v[2][smallest]};
}

double Span(const std::vector<TVector3d>& points)
{
    if (points.empty())
        return 0.0;
    TVector3d lo = points[0];
    TVector3d hi = points[0];
    for (const TVector3d& p : points) {
        lo = {std::min(lo.X, p.X), std::min(lo.Y, p.Y), std::min(lo.Z, p.Z)};
        hi = {std::max(hi.X, p.X), std::max(hi.Y, p.Y), std::max(hi.Z, p.Z)};
    }
    // The diagonal of the bounding box, so points along a single line still count by their length.
    return Length({hi.X - lo.X, hi.Y - lo.Y, hi.Z - lo.Z});
}

} // namespace

bool FitPlane(const std::vector<TVector3d>& points, SpacePlane& plane)
{
    if (points.size() < 3)
        return false;
    TVector3d c;
    for (const TVector3d& p : points) {
        c.X += p.X;
        c.Y += p.Y;
        c.Z += p.Z;
    }
    const double n = static_cast<double>(points.size());
    c = {c.X / n, c.Y / n, c.Z / n};
    double a[3][3] = {};
    for (const TVector3d& p : points) {
        const double d[3] = {p.X - c.X, p.Y - c.Y, p.Z - c.Z};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                a[i][j] += d[i] * d[j];
    }
    // Points on one line leave two eigenvalues near zero: no plane.
    const double trace = a[0][0] + a[1][1] + a[2][2];
    // A zero trace means every point is identical, leaving no direction to fit.
    if (!(trace > 0.0))
        return false;
    double m[3][3];
    // The eigen solver overwrites its matrix, so it works on a copy.
    std::copy(&a[0][0], &a[0][0] + 9, &m[0][0]);
    const TVector3d normal = Normalised(SmallestEigenvector(m));
    plane.Normal = normal;
    plane.Offset = Dot(normal, c);
    // Keep the normal pointing away from the camera side consistently: towards +Y, then +Z.
    if (plane.Normal.Y < 0.0 || (plane.Normal.Y == 0.0 && plane.Normal.Z < 0.0)) {
        plane.Normal = {-plane.Normal.X, -plane.Normal.Y, -plane.Normal.Z};
        plane.Offset = -plane.Offset;
    }
    return std::isfinite(plane.Offset);
}

LaserPlaneFit FitLaserPlane(const std::vector<WallPoint>& points, const LaserPlaneLimits& limits)
{
    LaserPlaneFit fit;
    std::vector<const WallPoint*> kept;
    // Pointers keep each point's wall label with it while the rounds remove outliers.
    kept.reserve(points.size());
    for (const WallPoint& p : points)
        kept.push_back(&p);
    std::vector<TVector3d> xyz;
    std::vector<double> distances;
    for (int round = 0; round < 4; ++round) {
        xyz.clear();
        for (const WallPoint* p : kept)
            xyz.push_back(p->point);
        if (!FitPlane(xyz, fit.plane)) {
            fit.reason = "too few laser points on the walls";
            return fit;
        }
        // Outliers: beyond three robust standard deviations (from the median distance), but never
        // nearer than the floor.
        distances.clear();
        for (const WallPoint* p : kept)
            distances.push_back(std::fabs(PlaneDistance(fit.plane, p->point)));
        // The median is taken on a copy so that distances stays aligned with kept.
        std::vector<double> sorted = distances;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2),
                         sorted.end());
        const double median = sorted[sorted.size() / 2];
        // Multiplying the median absolute distance by 1.4826 estimates a standard deviation for
        // normally spread residuals. A median of 0.2 mm gives a limit of 3 * 1.4826 * 0.2 = 0.89
        // mm, unless the floor is larger.
        const double limit = std::max(limits.outlier_floor_mm, 3.0 * 1.4826 * median);
        std::vector<const WallPoint*> next;
        for (size_t i = 0; i < kept.size(); ++i)
            if (distances[i] <= limit)
                next.push_back(kept[i]);
        // A round that drops nothing ends the loop. The limit is never below the median, so at
        // least half the points survive each round.
        if (next.size() == kept.size())
            break;
        kept.swap(next);
    }
    std::vector<TVector3d> perWall[2];
    double sum2 = 0.0;
    for (const WallPoint* p : kept) {
        // Any label other than 1 counts as the left wall.
        perWall[p->wall == 1 ? 1 : 0].push_back(p->point);
        const double d = PlaneDistance(fit.plane, p->point);
        sum2 += d * d;
    }
    fit.inliers[0] = static_cast<int32_t>(perWall[0].size());
    fit.inliers[1] = static_cast<int32_t>(perWall[1].size());
    fit.rms_mm = kept.empty() ? 0.0 : std::sqrt(sum2 / static_cast<double>(kept.size()));
    for (int w = 0; w < 2; ++w) {
        // Both walls are checked before the RMS, left wall first, so the reason names the first
        // wall that lacks points or span.
        if (fit.inliers[w] < limits.min_points_per_wall || Span(perWall[w]) < limits.min_wall_span_mm) {
            fit.reason = std::string("the laser line is not on the ") + (w == 0 ? "left" : "right") + " wall's board";
            return fit;
        }
    }
    if (fit.rms_mm > limits.max_rms_mm) {
        fit.reason = "the laser points on the walls lie off one plane";
        return fit;
    }
    fit.accepted = true;
    return fit;
}

} // namespace orvan
