#pragma once
// Plain data of the merge layer: views as point clouds in millimetres, rigid poses as 4 x 4
// matrices (row-major, the last row 0 0 0 1) and the fused mesh with shared vertices.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orvan::merge {

using Point3 = std::array<double, 3>;
using Colour3 = std::array<uint8_t, 3>;
using Pose4 = std::array<double, 16>; // row-major; maps a view's points into the model frame

// One view: the points of a calibrated scan in the camera frame (X right, Y down, Z forward,
// millimetres), a colour per point, and where the camera was (the origin of the view's frame).
struct ViewCloud {
    std::string name;
    std::vector<Point3> points;
    std::vector<Colour3> colours; // empty, or one per point
    // Every point the camera saw, walls included (kept by the background removal): where the
    // camera looked through, no other view's point may stand once aligned.
    std::vector<Point3> sight;
};

// A wall plane n . p = offset (n of unit length).
struct WallPlane {
    Point3 normal{0.0, 0.0, 1.0};
    double offset = 0.0;
};

// The fused model: shared vertices with a colour each and triangles of vertex indices.
struct IndexedMesh {
    std::vector<Point3> vertices;
    std::vector<Colour3> colours; // empty, or one per vertex
    std::vector<std::array<uint32_t, 3>> triangles;
};

Pose4 IdentityPose();
// a * b: first b, then a.
Pose4 Compose(const Pose4& a, const Pose4& b);
// The inverse of a rigid pose.
Pose4 InverseRigid(const Pose4& pose);
Point3 Apply(const Pose4& pose, const Point3& p);
// A turn by `degrees` about the axis through `centre` along `axis` (of unit length).
Pose4 TurnAbout(const Point3& centre, const Point3& axis, double degrees);
// The angle of the rotation a^-1 b in degrees and the distance between their translations.
double RotationDifferenceDegrees(const Pose4& a, const Pose4& b);
double TranslationDifference(const Pose4& a, const Pose4& b);

} // namespace orvan::merge
