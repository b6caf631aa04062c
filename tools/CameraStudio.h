#pragma once
// The perspective studio: a synthetic camera with a real lens, for developing and testing the
// calibrated scan without hardware. Everything is in millimetres in the camera frame (X right,
// Y down, Z forward); the camera is a pinhole with radial and tangential distortion
// (CameraModel), and each pixel is the mean of SubsamplesPerAxis^2 rays across it, so edges are
// anti-aliased as a sensor integrates them.
//
// Two kinds of pictures:
//  - calibration photos: a printed chessboard (inner corners and square size as given) on a
//    white sheet before a grey background, in random poses that keep the sheet in view;
//  - scan frames: a room corner of two vertical walls meeting in a vertical fold straight ahead,
//    each wall carrying a printed chessboard, and before the fold an object that is not
//    rotationally symmetric (a sphere resting on a box turned about the vertical), softly
//    textured. A red laser sheet with a Gaussian cross-section is swept from a point above the
//    camera from the top of the scene to the bottom; points the object hides from the laser stay
//    dark. The room is lit from the upper left; the first frames show it with the laser off.
//
// The truth is beside the pictures: the camera, every photo's board pose, the walls, the boards'
// poses, the object and every frame's laser plane. Frames and photos depend only on the options
// and their number.

#include <array>
#include <cstdint>
#include <vector>

#include "calib/CameraModel.h"
#include "core/BmpImage.h"

namespace orvan::tools {

// A webcam-like camera at 640 x 480: about 60 degrees across, barrel distortion.
CameraModel StudioCamera(int32_t width = 640, int32_t height = 480);

struct BoardPrint {
    int32_t columns = 9; // inner corners across
    int32_t rows = 6;    // inner corners down
    double square_mm = 25.0;
};

// The reflectance of a point on a board's sheet at board coordinates (mm, inner corner (0, 0) at
// the origin): squares of print and paper, a white margin of one square around them; negative
// outside the sheet.
double BoardAlbedo(const BoardPrint& board, double x, double y);

// Rays through every pixel's subsamples, undistorted once per camera.
class StudioRays {
public:
    StudioRays(const CameraModel& camera, int32_t subsamplesPerAxis);
    const CameraModel& Camera() const { return camera_; }
    int32_t Subsamples() const { return n_ * n_; }
    // Ray k (0 .. Subsamples()-1) of pixel (x, y): direction (x, y, 1).
    void Ray(int32_t px, int32_t py, int32_t k, double& x, double& y) const
    {
        const size_t i = 2 * ((static_cast<size_t>(py) * static_cast<size_t>(camera_.width) + static_cast<size_t>(px)) *
                                  static_cast<size_t>(n_ * n_) +
                              static_cast<size_t>(k));
        x = rays_[i];
        y = rays_[i + 1];
    }

private:
    CameraModel camera_;
    int32_t n_;
    std::vector<float> rays_;
};

struct PhotoOptions {
    BoardPrint board;
    int32_t count = 15;
    double noise_grey_levels = 2.0; // sensor noise per channel
    uint64_t seed = 1;
};

struct CalibrationPhotos {
    CameraModel camera;         // the truth
    std::vector<Pose> poses;    // board frame -> camera frame, one per photo
    std::vector<Image> photos;  // BGRA
};

// Renders the photos with the truth.
CalibrationPhotos RenderCalibrationPhotos(const CameraModel& camera, const PhotoOptions& options);

struct StudioOptions {
    int32_t width = 640;
    int32_t height = 480;
    int32_t frame_count = 160;    // sweep frames after the laser-off ones
    int32_t laser_off_frames = 10;
    double noise_grey_levels = 2.0;
    uint64_t seed = 1;
    BoardPrint wall_board{6, 10, 25.0};
    int32_t subsamples_per_axis = 3; // rays across each pixel along x and y
    double room_light = 1.0;         // the lamp's share: below 0.3 the room is dark enough for "Brightness"
};

// The object: a sphere resting on a box turned about the vertical axis.
struct StudioObject {
    TVector3d sphere_centre;
    double sphere_radius = 0.0;
    TVector3d box_centre;
    TVector3d box_half; // half sizes along the box's own axes
    double box_turn_rad = 0.0; // turn about the camera's Y axis
};

// What the surface at a ray's first hit is.
enum class StudioSurface : uint8_t { None, LeftWall, RightWall, Sphere, Box };

struct StudioScene {
    StudioOptions options;
    CameraModel camera;
    std::array<SpacePlane, 2> walls;   // 0 left, 1 right, normals towards the camera
    std::array<Pose, 2> wall_boards;   // each wall's board: board frame -> camera frame
    StudioObject object;
    TVector3d laser_origin;
    std::vector<SpacePlane> planes;    // one per frame; laser-off frames hold the first sweep plane
};

StudioScene BuildStudioScene(const StudioOptions& options);

// The first surface along the ray s (x, y, 1) from the camera, with its distance s (Z of the
// hit point); None when the ray meets nothing.
StudioSurface TraceStudioRay(const StudioScene& scene, double x, double y, TVector3d& hit);

// Distance of a point from the object's surface (sphere and box, the nearer of the two).
double DistanceToObject(const StudioObject& object, const TVector3d& p);

// True when the laser reaches point p of the scene unhidden.
bool LaserReaches(const StudioScene& scene, const TVector3d& p);

// The laser's light on point p in frame `frame` (0..1 at the centre of the sheet).
double LaserLightAt(const StudioScene& scene, int32_t frame, const TVector3d& p);

// Renders studio frames. The room does not move: its lit picture and, for every ray, the point
// it meets and how much laser light that point would send back are traced once; a frame adds
// the laser sheet's light on those points and the sensor noise.
class StudioRenderer {
public:
    explicit StudioRenderer(const StudioScene& scene);
    // Frame `frame` (0-based); frames before options.laser_off_frames show the laser off.
    const Image& Render(int32_t frame);

private:
    struct LaserTarget {
        float x, y, z; // the point a ray meets
        float gain;    // reflectance x facing the laser, 0 where the laser cannot reach it
    };
    const StudioScene& scene_;
    int32_t subsamples_ = 1;
    std::vector<float> room_;          // per pixel and channel (blue, green, red)
    std::vector<LaserTarget> targets_; // per pixel and subsample
    std::vector<float> noise_;         // standard normal quantiles
    Image image_;
};

} // namespace orvan::tools
