#pragma once
// The calibrated camera as plain numbers: a pinhole with radial and tangential lens distortion
// (k1, k2, k3 radial, p1, p2 tangential, on normalised image coordinates), a rigid pose and a
// plane in the camera frame. Millimetres throughout; the camera frame has X to the right, Y down
// and Z forward, along the optical axis. The adapter that estimates these values from chessboard
// photos sits in platform/; everything here is arithmetic.

#include <array>
#include <cstdint>

#include "core/Vector3d.h"

namespace orvan {

struct CameraModel {
    int32_t width = 0; // the frame size the camera was calibrated at, pixels
    int32_t height = 0;
    double fx = 0.0; // focal length in pixels along x and y
    double fy = 0.0;
    double cx = 0.0; // principal point, pixels (pixel centres at whole numbers)
    double cy = 0.0;
    double k1 = 0.0;
    double k2 = 0.0;
    double p1 = 0.0;
    double p2 = 0.0;
    double k3 = 0.0;

    bool Valid() const { return width > 0 && height > 0 && fx > 0.0 && fy > 0.0; }
};

// A rigid transform from an object's own frame into the camera frame: Xc = R Xo + t.
struct Pose {
    std::array<double, 9> R{1, 0, 0, 0, 1, 0, 0, 0, 1}; // row-major
    TVector3d t;
};

// The plane Normal . X = Offset, Normal of unit length.
struct SpacePlane {
    TVector3d Normal{0.0, 0.0, 1.0};
    double Offset = 0.0;
};

inline double Dot(const TVector3d& a, const TVector3d& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
TVector3d Cross(const TVector3d& a, const TVector3d& b);
double Length(const TVector3d& v);
TVector3d Normalised(const TVector3d& v);

TVector3d Apply(const Pose& pose, const TVector3d& p);

// The plane Z = 0 of the pose's own frame (a board's plane) in the camera frame.
SpacePlane PlaneOfPose(const Pose& pose);

// Signed distance of p from the plane.
inline double PlaneDistance(const SpacePlane& plane, const TVector3d& p) { return Dot(plane.Normal, p) - plane.Offset; }

// Normalised undistorted (x, y) -> normalised distorted coordinates.
void DistortNormalised(const CameraModel& camera, double x, double y, double& xd, double& yd);

// The pixel a camera-frame point is seen at; false for points at or behind the camera.
bool ProjectToPixel(const CameraModel& camera, const TVector3d& p, double& u, double& v);

// The undistorted normalised coordinates of pixel (u, v): the point is seen along the ray
// s (x, y, 1), s > 0. The lens model is inverted by fixed-point iteration.
void UndistortPixel(const CameraModel& camera, double u, double v, double& x, double& y);

// Where the ray s (x, y, 1), s > 0, meets the plane; false when it runs along it or the meeting
// point lies behind the camera.
bool IntersectRay(const SpacePlane& plane, double x, double y, TVector3d& point);

} // namespace orvan
