#pragma once
// The background's pose: the printed board on each of the two walls, found in the laser-off
// picture, gives that wall's plane in the camera frame and the picture region the laser plane is
// measured in. The left wall's board is looked for left of the picture's middle, the right
// wall's board right of it.

#include <string>

#include "calib/CalibratedTriangulation.h"
#include "core/BmpImage.h"
#include "platform/calibration/ChessboardCalibration.h"

namespace orvan {

// Fills scene.camera and scene.walls. False with a message naming the wall whose board was not
// found (or both).
bool FindWallBoards(const Image& laserOff, const CameraModel& camera, const BoardGeometry& board,
                    CalibratedScene& scene, std::string& error);

} // namespace orvan
