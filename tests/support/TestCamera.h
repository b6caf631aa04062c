#pragma once
// A 640 x 480 webcam with the lens distortion a test gives, for the calibrated camera's tests.

#include "calib/CameraModel.h"

namespace orvan::testing {

inline CameraModel Webcam(double k1, double k2, double p1, double p2, double k3)
{
    CameraModel c;
    c.width = 640;
    c.height = 480;
    c.fx = 554.0;
    c.fy = 556.0;
    c.cx = 322.5;
    c.cy = 237.0;
    c.k1 = k1;
    c.k2 = k2;
    c.p1 = p1;
    c.p2 = p2;
    c.k3 = k3;
    return c;
}

} // namespace orvan::testing
