#pragma once
// The camera calibration file: a small readable text in YAML form, one "key: value" a line,
// written and read here without a YAML library. It keeps the frame size the calibration holds
// for, the camera matrix, the distortion and how the calibration went:
//
//   # camera calibration
//   unit: mm
//   camera: USB Camera
//   image_width: 640
//   image_height: 480
//   fx: 554.3
//   ...
//
// The data folder keeps one file per camera and frame size (CameraFilePath).

#include <cstdint>
#include <string>

#include "calib/CameraModel.h"

namespace orvan {

struct CameraCalibration {
    CameraModel camera;
    std::string camera_name;      // the capture device, empty when not known
    double rms_px = 0.0;          // RMS reprojection error over every corner
    int32_t photos = 0;           // photos whose board was found and used
    int32_t board_columns = 0;    // inner corners of the board across
    int32_t board_rows = 0;       // and down
    double square_mm = 0.0;       // the board's square size
};

// Above this RMS reprojection error a calibration is suspect: warn the user.
inline constexpr double kCalibrationWarnRmsPx = 1.0;

// False with a message naming the file when it cannot be written.
bool WriteCameraFile(const std::string& path, const CameraCalibration& calibration, std::string& error);

// False with a message naming the file and the line when it cannot be read or lacks a value.
bool ReadCameraFile(const std::string& path, CameraCalibration& calibration, std::string& error);

// DATA_FOLDER/calibration/<camera>-<W>x<H>.yml, the camera's name reduced to letters, digits,
// '-' and '_' ("camera" when nothing is left).
std::string CameraFilePath(const std::string& dataFolder, const std::string& cameraName, int32_t width,
                           int32_t height);

// Empty when frames of width x height can use the calibration, else why not.
std::string FrameSizeRefusal(const CameraCalibration& calibration, int32_t width, int32_t height);

} // namespace orvan
