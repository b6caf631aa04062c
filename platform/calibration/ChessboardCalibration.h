#pragma once
// Camera calibration from photos of a printed chessboard, and the pose of a board seen by a
// calibrated camera. The only place that sees OpenCV; callers get the core's plain types.
//
// A board of columns x rows inner corners with squares of square_mm: corner (i, j), i across,
// j down, lies at (i square_mm, j square_mm, 0) in the board's own frame; corners are listed row
// by row.

#include <cstdint>
#include <string>
#include <vector>

#include "calib/CameraModel.h"
#include "core/BmpImage.h"

namespace orvan {

struct BoardGeometry {
    int32_t columns = 9;
    int32_t rows = 6;
    double square_mm = 25.0;
};

struct ImagePoint {
    double x = 0.0;
    double y = 0.0;
};

// The board's inner corners in a BGRA picture, refined to a fraction of a pixel; false when the
// whole board is not found.
bool FindBoardCorners(const Image& picture, const BoardGeometry& board, std::vector<ImagePoint>& corners);

struct CameraFit {
    CameraModel camera;
    double rms_px = 0.0;               // over every corner of every view
    std::vector<Pose> poses;           // board -> camera, one per view
};

// Fits the camera (focal lengths, principal point, k1 k2 p1 p2 k3) to the corners of three or
// more views of width x height pictures. False with a reason when it cannot.
bool CalibrateCamera(const std::vector<std::vector<ImagePoint>>& views, const BoardGeometry& board, int32_t width,
                     int32_t height, CameraFit& fit, std::string& error);

// The board's pose from its corners as the calibrated camera sees them; false when none is found.
bool SolveBoardPose(const CameraModel& camera, const BoardGeometry& board, const std::vector<ImagePoint>& corners,
                    Pose& pose);

} // namespace orvan
