#pragma once
// The synthetic scan generator: renders what a webcam would see while a hand-held line laser
// sweeps over an object standing in a calibration corner, together with the true depth of
// every pixel and the three marker lines the user would have drawn.
//
// Everything lives in the space the triangulation works in: image x, image y (pixels) and
// depth (pixel units, growing away from the camera). The camera looks straight along the depth
// axis, so a pixel shows the nearest surface point above it.
//
// The scene, described for a "Vertical" sweep (a "Horizontal" one is the same scene with the
// image axes exchanged):
//  - background: two vertical walls meeting in a vertical fold at the middle column, receding
//    from the camera towards the fold with a slope of kWallSlope depth units per column;
//  - markers: three vertical lines drawn on the walls (dark ink), two on the left wall and one
//    on the right wall, away from the fold: the plane estimate averages the laser rows of a
//    marker column and its two neighbours, which is exact only where the wall is flat;
//  - object: a sphere, a box turned about the vertical axis, an upright cylinder or a sphere
//    resting on a box, standing in front of the walls between the middle and right markers;
//  - laser: in frame i a plane n . (x, y, depth) = d with n mostly along the image rows and
//    tilted towards the camera, so it passes the scan angle gate; it sweeps from the top of the
//    picture to the bottom while its angles wobble like a hand-held laser. The light travels
//    down the picture and away from the camera inside the plane: a surface point is lit only
//    when no surface above it in its column has caught that part of the sheet first (shadows
//    and self-shadowing). The sheet has a Gaussian cross-section, so the stripe seen in a
//    column is a Gaussian in rows, wider where the sheet grazes the surface;
//  - picture: a dim, smoothly textured ambient image (well below the default isolation level)
//    plus the red laser light, sensor noise per colour channel, 8-bit quantisation.
//
// A lit scene (SceneOptions::lit) is the same geometry in a lit room: warm room light falling
// off from one corner, a printed black and white checkerboard on the left wall, a white sheet on
// the right wall, a grey object, and a faint thin laser whose red rises 40 to 80 levels above
// the surface's own red: the white sheet is far brighter than the line. Optionally every frame
// goes through a JPEG-like compression (chroma averaged over pixel pairs along the rows, as
// 4:2:2 does, and luma and chroma quantised).
//
// A lamp-lit scene (SceneOptions::lamp) is the dark room with a small lamp on the object, made for
// the "Brightness" finder: the object, painted in diagonal stripes of four colours and shaded by
// the lamp above its left, stands out in colour from the dim walls, while no pixel's R + G + B
// comes near the isolation level 80 (the lamp gives at most kLampMaxSum, the sensor noise a few
// levels more); the laser is the dark scene's.
//
// The laser passes over the scene SceneOptions::passes times from top to bottom. Each pass
// starts a fraction of the step between two frames lower than the one before, so later passes
// lay their lines between the lines of the earlier ones.
//
// Every frame is a function of the options and the frame number only, so any frame can be
// rendered alone and the same seed always gives the same pictures.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "calib/MarkerLines.h"
#include "core/BmpImage.h"
#include "core/Vector3d.h"

namespace orvan::tools {

enum class SceneObject { Sphere, Box, Cylinder, SphereOnBox };

struct SceneOptions {
    int32_t width = 720;
    int32_t height = 576;
    int32_t frame_count = 300;
    SceneObject object = SceneObject::Sphere;
    int32_t sweep_direction = 1; // 1 "Vertical" (one laser row per column), 2 "Horizontal"
    double noise_sigma = 2.0;    // sensor noise per colour channel, in 8-bit levels
    double wobble_deg = 3.0;     // amplitude of the laser's angle wobble
    uint64_t seed = 1;
    bool lit = false;  // a lit room with a faint laser (see above)
    bool jpeg = false; // JPEG-like compression of every frame
    // The first frames show the room with the laser off, for a texture grab before the sweep.
    int32_t laser_off_frames = 0;
    bool lamp = false;  // a dark room with a lamp on a coloured object (see above)
    int32_t passes = 1; // top to bottom sweeps of the laser in frame_count frames
};

// Depth growth of each wall per pixel towards the fold.
inline constexpr double kWallSlope = 0.6;
// Standard deviation of the laser sheet's Gaussian cross-section, in depth units (pixels).
inline constexpr double kSheetSigma = 0.9;

// The nominal laser pitch: the normal's component along the search direction is 0.75, in the
// middle of the narrowest scan angle band (0.65 .. 0.85), so small wobbles keep it in band.
inline constexpr double kNominalMainComponent = 0.75;
// The sheet is drawn out to this many standard deviations.
inline constexpr double kSheetCut = 4.0;

// Reflectance: the textured walls, the object and the ink of the marker lines (a factor).
inline constexpr double kWallAlbedoMin = 0.7;
inline constexpr double kWallAlbedoMax = 1.0;
inline constexpr double kObjectAlbedoMin = 0.85;
inline constexpr double kObjectAlbedoMax = 0.97;
inline constexpr double kMarkerInkAlbedo = 0.4;
// Ambient light of the walls and of the object per channel (blue, green, red) at albedo 1:
// their sum stays well below the isolation level a session starts with (80).
inline constexpr double kWallAmbient[3] = {15.0, 16.0, 18.0};
inline constexpr double kObjectAmbient[3] = {12.0, 15.0, 20.0};
// Laser light per channel at the centre of the sheet: red saturates, green and blue bleed in.
inline constexpr double kLaserPeak[3] = {100.0, 120.0, 700.0};
// The lit room: room light per channel (blue, green, red) at albedo 1, the reflectance of the
// checkerboard's print and paper and of the white sheet, the range of the walls' and the
// object's reflectance, and the laser at the centre of its sheet (on a surface of albedo a it
// is scaled by 0.55 + 0.45 a: 40 to 80 levels of red over the surface's own).
inline constexpr double kRoomLight[3] = {150.0, 160.0, 175.0};
inline constexpr double kPrintAlbedo = 0.08;
inline constexpr double kPaperAlbedo = 0.9;
inline constexpr double kSheetAlbedo = 0.95;
inline constexpr double kLitWallAlbedoMin = 0.45;
inline constexpr double kLitWallAlbedoMax = 0.6;
inline constexpr double kLitObjectAlbedoMin = 0.5;
inline constexpr double kLitObjectAlbedoMax = 0.7;
inline constexpr double kLitLaserPeak[3] = {6.0, 8.0, 80.0};
// The lamp-lit room: the walls' light per channel (blue, green, red) at albedo 1, the object's
// four paints as the full lamp shows them, and the share of the lamp a surface turned away from
// it still gets. Every paint sums to kLampMaxSum, the walls stay darker, so that the picture keeps
// well below the isolation level 80 of the "Brightness" finder.
inline constexpr double kLampMaxSum = 64.0;
inline constexpr double kLampWallLight[3] = {11.0, 10.0, 10.0};
inline constexpr double kLampPaints[4][3] = {
    {4.0, 56.0, 4.0},  // green
    {2.0, 30.0, 32.0}, // yellow
    {42.0, 20.0, 2.0}, // blue
    {2.0, 16.0, 46.0}, // orange
};
inline constexpr double kLampShadeMin = 0.4;
// Laser speckle: relative brightness noise of the stripe per unit of sensor noise.
inline constexpr double kSpecklePerNoise = 0.04;

// The laser plane of one frame in image space: Normal . (x, y, depth) = Offset, Normal of unit
// length.
struct LaserPlane {
    TVector3d Normal;
    double Offset = 0.0;
};

struct SyntheticScene {
    SceneOptions options;
    // True depth at each pixel centre, index y * width + x, and 1 where the object is seen.
    std::vector<double> depth;
    std::vector<uint8_t> object_mask;
    // The marker lines in image coordinates, their depths taken from the walls.
    std::array<TMarkerLine, 3> markers{};
    std::vector<LaserPlane> planes; // one per frame

    // Rendering data in the sweep's own axes: u along the markers' spacing (image x of a
    // "Vertical" sweep), v along the search direction (image y). Sizes cu x cv.
    int32_t cu = 0;
    int32_t cv = 0;
    std::vector<float> sub_depth;  // depth at kSubsamples points across each pixel along v, [u][v][k]
    std::vector<float> albedo;     // reflectance of each pixel, [v][u]
    std::vector<uint8_t> ambient;  // the dim lit picture without laser and noise, image BGRA
    std::vector<float> normal_quantiles; // turns 12 random bits into a standard normal sample
};

// Subsamples per pixel along the search direction: the stripe a pixel shows is the mean of the
// laser light over its extent, as a sensor integrates it.
inline constexpr int32_t kSubsamples = 4;

// Empty when the options describe a scene that can be built, else what is wrong.
std::string CheckSceneOptions(const SceneOptions& options);

// The three marker lines of the scene these options describe (the markers of BuildScene), without
// building it.
std::array<TMarkerLine, 3> SceneMarkers(const SceneOptions& options);

// Builds the geometry, the truth, the markers and the per-frame laser planes. The options must
// pass CheckSceneOptions.
SyntheticScene BuildScene(const SceneOptions& options);

// Renders frames of one scene, keeping its working buffers from frame to frame.
class SceneRenderer {
public:
    explicit SceneRenderer(const SyntheticScene& scene) : scene_(scene) {}
    // Frame `frame` (0-based) as a BGRA picture of options.width x options.height; valid until
    // the next call. With the laser off, the same frame's noise over the room without its line.
    const Image& Render(int32_t frame, bool laserOn = true);
    // The laser light of the frame rendered last at each pixel (image index y * width + x), the
    // sheet's intensity 0..1 before reflectance, noise and quantisation.
    const std::vector<float>& LaserLight() const { return light_; }

private:
    const SyntheticScene& scene_;
    Image image_;
    std::vector<float> light_;
};

// Per column (per row for a "Horizontal" sweep) of a frame, the true centre of the laser line
// as the surfaces show it: the centre of the laser light in `light` (SceneRenderer::LaserLight)
// weighted by the share each pixel's surface sends back. Where the reflectance changes under the
// line (a checkerboard edge) this centre moves off the centre of the sheet itself, by up to
// about 0.8 px in the lit scenes: no picture can tell the two apart. NaN where the line is not
// visible: the sheet's light stays below minLight, or the column holds two separate parts of the
// line (the sheet on two surfaces), the second reaching a fifth of the first.
std::vector<double> TrueLineCentres(const SyntheticScene& scene, const std::vector<float>& light,
                                    double minLight = 0.3);

// The JPEG-like compression of lit scenes, in place.
void CompressLikeJpeg(Image& image);

// Renders one frame alone.
Image RenderFrame(const SyntheticScene& scene, int32_t frame);

const char* SceneObjectName(SceneObject object);
// Parses "sphere", "box", "cylinder" or "sphere-on-box"; false for anything else.
bool ParseSceneObject(const std::string& text, SceneObject& object);

} // namespace orvan::tools
