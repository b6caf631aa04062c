/*
 * Implements the vector arithmetic and camera geometry used by triangulation. It projects
 * camera-frame points to distorted pixels, inverts that distortion to get a pixel's ray, and
 * intersects rays with planes, such as those PlaneOfPose derives from a board pose.
 */
#include "calib/CameraModel.h"

#include <algorithm>
#include <cmath>

namespace orvan {

TVector3d Cross(const TVector3d& a, const TVector3d& b)
{
    return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

double Length(const TVector3d& v)
{
    return std::sqrt(Dot(v, v));
}

TVector3d Normalised(const TVector3d& v)
{
    const double l = Length(v);
    // A zero vector comes back unchanged rather than being divided by zero.
    return l > 0.0 ? TVector3d{v.X / l, v.Y / l, v.Z / l} : v;
}

TVector3d Apply(const Pose& pose, const TVector3d& p)
{
    const auto& r = pose.R;
    return {r[0] * p.X + r[1] * p.Y + r[2] * p.Z + pose.t.X, r[3] * p.X + r[4] * p.Y + r[5] * p.Z + pose.t.Y,
            r[6] * p.X + r[7] * p.Y + r[8] * p.Z + pose.t.Z};
}

SpacePlane PlaneOfPose(const Pose& pose)
{
    // The third column of R is the board's normal in the camera frame.
    const TVector3d n = Normalised({pose.R[2], pose.R[5], pose.R[8]});
    // The board's origin maps to t, which lies on the plane, so the offset is the normal's dot
    // product with t.
    return {n, Dot(n, pose.t)};
}

void DistortNormalised(const CameraModel& c, double x, double y, double& xd, double& yd)
{
    const double r2 = x * x + y * y;
    const double radial = 1.0 + r2 * (c.k1 + r2 * (c.k2 + r2 * c.k3));
    xd = x * radial + 2.0 * c.p1 * x * y + c.p2 * (r2 + 2.0 * x * x);
    yd = y * radial + c.p1 * (r2 + 2.0 * y * y) + 2.0 * c.p2 * x * y;
}

bool ProjectToPixel(const CameraModel& c, const TVector3d& p, double& u, double& v)
{
    // Written as a negation so that a NaN depth is refused as well.
    if (!(p.Z > 0.0))
        return false;
    double xd = 0.0;
    double yd = 0.0;
    DistortNormalised(c, p.X / p.Z, p.Y / p.Z, xd, yd);
    u = c.fx * xd + c.cx;
    v = c.fy * yd + c.cy;
    return true;
}

void UndistortPixel(const CameraModel& c, double u, double v, double& x, double& y)
{
    const double xd = (u - c.cx) / c.fx;
    const double yd = (v - c.cy) / c.fy;
    x = xd;
    y = yd;
    // x = (xd - tangential(x, y)) / radial(x, y) converges quickly for the distortion of
    // ordinary lenses; stop once a step moves less than a millionth of a pixel.
    const double tolerance = 1e-6 / std::max(c.fx, c.fy);
    // The iteration starts from the distorted point itself. The tolerance is in normalised units,
    // about 1.8e-9 for fx 554.3. If 30 steps pass without converging, the last estimate stands.
    for (int i = 0; i < 30; ++i) {
        const double r2 = x * x + y * y;
        const double radial = 1.0 + r2 * (c.k1 + r2 * (c.k2 + r2 * c.k3));
        const double dx = 2.0 * c.p1 * x * y + c.p2 * (r2 + 2.0 * x * x);
        const double dy = c.p1 * (r2 + 2.0 * y * y) + 2.0 * c.p2 * x * y;
        const double nx = (xd - dx) / radial;
        const double ny = (yd - dy) / radial;
        const bool done = std::fabs(nx - x) < tolerance && std::fabs(ny - y) < tolerance;
        x = nx;
        y = ny;
        if (done)
            break;
    }
}

bool IntersectRay(const SpacePlane& plane, double x, double y, TVector3d& point)
{
    const TVector3d dir{x, y, 1.0};
    const double along = Dot(plane.Normal, dir);
    if (std::fabs(along) < 1e-12)
        return false;
    // For the plane Z = 500 (normal 0, 0, 1) and the ray x = 0.1, y = 0, along is 1 and s is 500,
    // giving the point (50, 0, 500). A negative or infinite s is refused.
    const double s = plane.Offset / along;
    if (!(s > 0.0) || !std::isfinite(s))
        return false;
    point = {s * x, s * y, s};
    return true;
}

} // namespace orvan
