/*
 * Small rigid-pose algebra on row-major 4 x 4 arrays: products, the rigid inverse, applying a pose
 * to a point, a turn about any axis, and the rotation and translation gaps between two poses.
 * Element (i, j) sits at index i * 4 + j throughout, so the translation is at 3, 7 and 11.
 */
#include "merge/MergeTypes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvan::merge {

Pose4 IdentityPose()
{
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

Pose4 Compose(const Pose4& a, const Pose4& b)
{
    // r starts zeroed; each entry is row i of a dotted with column j of b, so Apply(Compose(a, b),
    // p) equals Apply(a, Apply(b, p)).
    Pose4 r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k)
                s += a[static_cast<size_t>(i * 4 + k)] * b[static_cast<size_t>(k * 4 + j)];
            r[static_cast<size_t>(i * 4 + j)] = s;
        }
    return r;
}

Pose4 InverseRigid(const Pose4& p)
{
    // Holds only for rigid poses: the rotation block is transposed rather than inverted, and the
    // translation becomes -R^T t; the bottom row stays 0 0 0 1 from the identity.
    Pose4 r = IdentityPose();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[static_cast<size_t>(i * 4 + j)] = p[static_cast<size_t>(j * 4 + i)];
    for (int i = 0; i < 3; ++i) {
        double s = 0.0;
        for (int j = 0; j < 3; ++j)
            s += r[static_cast<size_t>(i * 4 + j)] * p[static_cast<size_t>(j * 4 + 3)];
        r[static_cast<size_t>(i * 4 + 3)] = -s;
    }
    return r;
}

Point3 Apply(const Pose4& m, const Point3& p)
{
    // The bottom row is never read, so the pose is used as an affine map.
    return {m[0] * p[0] + m[1] * p[1] + m[2] * p[2] + m[3], m[4] * p[0] + m[5] * p[1] + m[6] * p[2] + m[7],
            m[8] * p[0] + m[9] * p[1] + m[10] * p[2] + m[11]};
}

Pose4 TurnAbout(const Point3& c, const Point3& a, double degrees)
{
    // With degrees = 180: t = pi, co = -1, k = 2, and each diagonal entry becomes 2 a_i^2 - 1.
    const double t = degrees * std::numbers::pi / 180.0;
    const double co = std::cos(t);
    const double si = std::sin(t);
    const double k = 1.0 - co;
    // Rodrigues' rotation matrix.
    const double r[9] = {co + a[0] * a[0] * k,        a[0] * a[1] * k - a[2] * si, a[0] * a[2] * k + a[1] * si,
                         a[1] * a[0] * k + a[2] * si, co + a[1] * a[1] * k,        a[1] * a[2] * k - a[0] * si,
                         a[2] * a[0] * k - a[1] * si, a[2] * a[1] * k + a[0] * si, co + a[2] * a[2] * k};
    Pose4 m = IdentityPose();
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            m[static_cast<size_t>(i * 4 + j)] = r[i * 3 + j];
        // p' = R (p - c) + c
        m[static_cast<size_t>(i * 4 + 3)] = c[static_cast<size_t>(i)] - (r[i * 3] * c[0] + r[i * 3 + 1] * c[1] + r[i * 3 + 2] * c[2]);
    }
    return m;
}

double RotationDifferenceDegrees(const Pose4& a, const Pose4& b)
{
    const Pose4 d = Compose(InverseRigid(a), b);
    // The trace of the relative rotation is 1 + 2 cos(angle); the clamp keeps rounding from
    // pushing acos out of its domain. Equal poses give trace 3, c = 1 and 0 degrees.
    const double c = std::clamp((d[0] + d[5] + d[10] - 1.0) / 2.0, -1.0, 1.0);
    return std::acos(c) * 180.0 / std::numbers::pi;
}

double TranslationDifference(const Pose4& a, const Pose4& b)
{
    // Compares only the translation columns, so two poses that differ only in rotation give 0.
    return std::hypot(a[3] - b[3], a[7] - b[7], a[11] - b[11]);
}

} // namespace orvan::merge
