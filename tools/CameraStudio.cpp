/*
 * Renders synthetic camera pictures in two ways: checkerboard calibration photos at random poses,
 * and a laser-scan studio where two walls meet at a fold, each carrying a board, with a sphere and
 * a turned box in front, swept by a laser sheet frame by frame. StudioRays turns each pixel's n x
 * n subsamples into undistorted ray slopes once. BuildStudioScene fixes the geometry and one laser
 * plane per frame. StudioRenderer's constructor traces every subsample ray a single time, keeping
 * per-pixel room light and per-subsample hit points with laser gains. Render(frame) then only
 * measures each hit's distance to that frame's plane and adds noise from a precomputed
 * normal-quantile table.
 */
#include "tools/CameraStudio.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "tools/SplitMixRandom.h"

namespace orvan::tools {
namespace {

// Marks "no hit" in the ray-entry functions, so a plain `t < best` comparison picks any real hit
// over a miss.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kDegree = std::numbers::pi / 180.0;

// Reflectance of the print and the paper of every board.
constexpr double kPrintAlbedo = 0.15;
// BoardAlbedo returns this both for the light squares and for the one-square paper margin around
// the print.
constexpr double kPaperAlbedo = 0.85;
// The studio's room light per channel (blue, green, red) at reflectance 1, the share that
// reaches surfaces turned away from the lamp and the direction towards the lamp.
constexpr double kRoomLight[3] = {88.0, 94.0, 100.0};
// A surface turned fully away from the lamp still gets 35 % of the room light; one facing it gets
// 100 %.
constexpr double kRoomAmbient = 0.35;
// The laser: per channel at the centre of the sheet on a surface of reflectance 1 facing it
// (kept below saturation on white paper, so the line's peak keeps its shape), and the standard
// deviation of the sheet's Gaussian cross-section.
constexpr double kLaserPeak[3] = {14.0, 20.0, 160.0};
// The laser falls off as exp(-0.5 d^2 / sigma^2) with distance d from the sheet; beyond 5 sigma
// (3.5 mm) it counts as zero.
constexpr double kSheetSigmaMm = 0.7;
// The room corner: the fold straight ahead, each wall turned 45 degrees towards the camera.
constexpr double kFoldDistance = 700.0;
// Where each wall's board starts along its wall (mm from the fold) and its top (camera Y).
constexpr double kBoardNearFold = 135.0;
// Each board's origin sits one square below this height (kBoardTop + s).
constexpr double kBoardTop = -75.0;
// The laser sits straight above the camera, so that each image column and the laser fan share
// the column's slice through the vertical axis: a column sees the line on the first surface the
// sheet meets in it, never on a surface behind it as well. Its pitch runs over these tangents.
constexpr TVector3d kLaserOrigin{0.0, -200.0, 0.0};
// The sheet's pitch is atan of a value moved evenly from 0.25 to 0.62 over the laser frames, about
// 14.0 to 31.8 degrees below the horizontal.
constexpr double kSweepFirstTan = 0.25;
constexpr double kSweepLastTan = 0.62;
// Tilts the sheet's lengthwise direction by this roll, so the line is not exactly horizontal in
// the picture.
constexpr double kSweepRollDeg = 2.0;

// Rounds to the nearest level and clamps: 255.6 becomes 255, -3.2 becomes 0.
uint8_t Quantise(double value)
{
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// Returns the row-major 3 x 3 matrix; its columns are the rotated X, Y and Z axes.
std::array<double, 9> RotationXYZ(double rx, double ry, double rz)
{
    const double cx = std::cos(rx), sx = std::sin(rx);
    const double cy = std::cos(ry), sy = std::sin(ry);
    const double cz = std::cos(rz), sz = std::sin(rz);
    // R = Rz * Ry * Rx
    return {cz * cy, cz * sy * sx - sz * cx, cz * sy * cx + sz * sx,
            sz * cy, sz * sy * sx + cz * cx, sz * sy * cx - cz * sx,
            -sy,     cy * sx,                cy * cx};
}

// Board coordinates of the camera ray s (x, y, 1) where it meets the board's plane; false when
// it does not.
bool BoardHit(const Pose& pose, double x, double y, double& bx, double& by)
{
    // The pose takes board coordinates into camera coordinates; the hit point is taken back into
    // board coordinates.
    const SpacePlane plane = PlaneOfPose(pose);
    TVector3d p;
    if (!IntersectRay(plane, x, y, p))
        return false;
    const TVector3d d{p.X - pose.t.X, p.Y - pose.t.Y, p.Z - pose.t.Z};
    const auto& r = pose.R;
    // Multiplying by the transpose of R (columns 0 and 1 of the row-major matrix) undoes the
    // rotation; board z is dropped because the point lies on the board's plane.
    bx = r[0] * d.X + r[3] * d.Y + r[6] * d.Z;
    by = r[1] * d.X + r[4] * d.Y + r[7] * d.Z;
    return true;
}

// Box frame: the box's own axes, turned about Y by `turn`.
TVector3d ToBox(const StudioObject& o, const TVector3d& p)
{
    // Same turn as FromBoxDirection but inverted, applied after moving the box centre to the
    // origin.
    const double c = std::cos(o.box_turn_rad);
    const double s = std::sin(o.box_turn_rad);
    const TVector3d d{p.X - o.box_centre.X, p.Y - o.box_centre.Y, p.Z - o.box_centre.Z};
    return {c * d.X - s * d.Z, d.Y, s * d.X + c * d.Z};
}

// Inverse rotation of ToBox, without translation, because it maps directions such as face normals
// back to camera space.
TVector3d FromBoxDirection(const StudioObject& o, const TVector3d& d)
{
    const double c = std::cos(o.box_turn_rad);
    const double s = std::sin(o.box_turn_rad);
    return {c * d.X + s * d.Z, d.Y, -s * d.X + c * d.Z};
}

// First parameter t > tMin of origin + t dir entering the sphere; infinity when none.
double SphereEnter(const StudioObject& o, const TVector3d& origin, const TVector3d& dir, double tMin)
{
    const TVector3d oc{origin.X - o.sphere_centre.X, origin.Y - o.sphere_centre.Y, origin.Z - o.sphere_centre.Z};
    const double a = Dot(dir, dir);
    const double b = Dot(oc, dir);
    const double c = Dot(oc, oc) - o.sphere_radius * o.sphere_radius;
    // b is half the usual linear term, so this is the quarter discriminant and the roots are (-b
    // +- sqrt(disc)) / a.
    const double disc = b * b - a * c;
    if (disc < 0.0)
        return kInfinity;
    // Only the nearer root is tried: from inside the sphere it is negative, and the function
    // reports no entry rather than the exit.
    const double t = (-b - std::sqrt(disc)) / a;
    return t > tMin ? t : kInfinity;
}

double BoxEnter(const StudioObject& o, const TVector3d& origin, const TVector3d& dir, double tMin)
{
    const TVector3d q = ToBox(o, origin);
    const double c = std::cos(o.box_turn_rad);
    const double s = std::sin(o.box_turn_rad);
    // The ray direction gets ToBox's rotation without the translation.
    const TVector3d d{c * dir.X - s * dir.Z, dir.Y, s * dir.X + c * dir.Z};
    const double qs[3] = {q.X, q.Y, q.Z};
    const double ds[3] = {d.X, d.Y, d.Z};
    const double hs[3] = {o.box_half.X, o.box_half.Y, o.box_half.Z};
    double t0 = -kInfinity;
    double t1 = kInfinity;
    for (int i = 0; i < 3; ++i) {
        // Slab method: a ray parallel to a pair of faces misses unless its origin already lies
        // between them.
        if (std::fabs(ds[i]) < 1e-15) {
            if (std::fabs(qs[i]) > hs[i])
                return kInfinity;
            continue;
        }
        double a = (-hs[i] - qs[i]) / ds[i];
        double b = (hs[i] - qs[i]) / ds[i];
        if (a > b)
            std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    // An origin inside the box gives t0 < 0, so this also reports no entry; the negated test
    // returns infinity for NaN too.
    if (t0 > t1 || !(t0 > tMin))
        return kInfinity;
    return t0;
}

TVector3d BoxNormal(const StudioObject& o, const TVector3d& p)
{
    const TVector3d q = ToBox(o, p);
    // The face is chosen by the largest ratio |q| / half: a point on the face x = +35 has ratio 1
    // there and less than 1 on the other axes.
    const double r[3] = {std::fabs(q.X) / o.box_half.X, std::fabs(q.Y) / o.box_half.Y, std::fabs(q.Z) / o.box_half.Z};
    TVector3d n;
    if (r[0] >= r[1] && r[0] >= r[2])
        n = {q.X > 0 ? 1.0 : -1.0, 0.0, 0.0};
    else if (r[1] >= r[2])
        n = {0.0, q.Y > 0 ? 1.0 : -1.0, 0.0};
    else
        n = {0.0, 0.0, q.Z > 0 ? 1.0 : -1.0};
    return FromBoxDirection(o, n);
}

// Walls use their plane normals; StudioSurface::None falls through to a normal facing the camera.
TVector3d SurfaceNormal(const StudioScene& scene, StudioSurface surface, const TVector3d& p)
{
    switch (surface) {
    case StudioSurface::LeftWall:
        return scene.walls[0].Normal;
    case StudioSurface::RightWall:
        return scene.walls[1].Normal;
    case StudioSurface::Sphere:
        return Normalised({p.X - scene.object.sphere_centre.X, p.Y - scene.object.sphere_centre.Y,
                           p.Z - scene.object.sphere_centre.Z});
    case StudioSurface::Box:
        return BoxNormal(scene.object, p);
    case StudioSurface::None:
        break;
    }
    return {0.0, 0.0, -1.0};
}

double SurfaceAlbedo(const StudioScene& scene, StudioSurface surface, const TVector3d& p)
{
    if (surface == StudioSurface::LeftWall || surface == StudioSurface::RightWall) {
        // Same board transform as BoardHit, applied to a point already on the wall.
        const Pose& pose = scene.wall_boards[surface == StudioSurface::LeftWall ? 0 : 1];
        const TVector3d d{p.X - pose.t.X, p.Y - pose.t.Y, p.Z - pose.t.Z};
        const auto& r = pose.R;
        const double bx = r[0] * d.X + r[3] * d.Y + r[6] * d.Z;
        const double by = r[1] * d.X + r[4] * d.Y + r[7] * d.Z;
        // A negative result means the point is off the board's paper, so the plaster below is
        // used.
        const double a = BoardAlbedo(scene.options.wall_board, bx, by);
        if (a >= 0.0)
            return a;
        // Plaster with a faint, slow texture.
        return 0.55 + 0.04 * std::sin(p.X * 0.05 + p.Y * 0.03) * std::cos(p.Z * 0.04 - p.Y * 0.02);
    }
    // The object's paint: slow blotches, so the laser line's centre stays where the sheet is.
    return 0.72 + 0.1 * std::sin(p.X * 0.11 + 0.5) * std::cos(p.Y * 0.09 - p.Z * 0.05);
}

} // namespace

// fx = 0.866 * width makes the half-width span tan 30 degrees: for width 80, fx = 69.28 and 40 /
// 69.28 = 0.577; cx = 40.376.
CameraModel StudioCamera(int32_t width, int32_t height)
{
    CameraModel c;
    c.width = width;
    c.height = height;
    // About 60 degrees across, a principal point a little off centre, a webcam's barrel.
    c.fx = 0.866 * width;
    c.fy = 0.868 * width;
    c.cx = 0.5 * width + 0.0047 * width;
    c.cy = 0.5 * height - 0.0060 * height;
    c.k1 = -0.12;
    c.k2 = 0.06;
    c.p1 = 0.0008;
    c.p2 = -0.0006;
    c.k3 = 0.0;
    return c;
}

// Coordinates are in mm; squares span -s .. columns * s, i.e. columns + 1 across. Example: x = y =
// 0.5 s gives i = j = 0, even, so print (0.15); x = -0.5 s gives i = -1, and (i + j) & 1 still
// yields the alternation for negatives. Outside the paper the result is -1.
double BoardAlbedo(const BoardPrint& b, double x, double y)
{
    const double s = b.square_mm;
    // The squares span -s .. columns s; the paper reaches one more square around them.
    if (x < -2.0 * s || y < -2.0 * s || x > (b.columns + 1) * s || y > (b.rows + 1) * s)
        return -1.0;
    if (x < -s || y < -s || x > b.columns * s || y > b.rows * s)
        return kPaperAlbedo;
    const auto i = static_cast<int64_t>(std::floor(x / s));
    const auto j = static_cast<int64_t>(std::floor(y / s));
    return ((i + j) & 1) == 0 ? kPrintAlbedo : kPaperAlbedo;
}

// rays_ stores two floats (x, y) per subsample, ordered by pixel row, pixel column, then sy and
// sx; n_ is at least 1.
StudioRays::StudioRays(const CameraModel& camera, int32_t subsamplesPerAxis)
    : camera_(camera), n_(std::max(subsamplesPerAxis, 1))
{
    const size_t perPixel = static_cast<size_t>(n_ * n_);
    rays_.resize(2 * perPixel * static_cast<size_t>(camera.width) * static_cast<size_t>(camera.height));
    size_t i = 0;
    for (int32_t py = 0; py < camera.height; ++py)
        for (int32_t px = 0; px < camera.width; ++px)
            for (int32_t sy = 0; sy < n_; ++sy)
                for (int32_t sx = 0; sx < n_; ++sx) {
                    // Pixel centres at whole numbers: the pixel spans +- 0.5.
                    const double u = px - 0.5 + (sx + 0.5) / n_;
                    // For n = 3 the subsamples sit at offsets -1/3, 0 and +1/3 from the pixel
                    // centre.
                    const double v = py - 0.5 + (sy + 0.5) / n_;
                    double x = 0.0;
                    double y = 0.0;
                    UndistortPixel(camera, u, v, x, y);
                    rays_[i++] = static_cast<float>(x);
                    rays_[i++] = static_cast<float>(y);
                }
}

// Each photo gets up to 1000 random poses until all four sheet corners project at least 4 px
// inside the picture; if none does, the last pose tried is kept.
CalibrationPhotos RenderCalibrationPhotos(const CameraModel& camera, const PhotoOptions& o)
{
    CalibrationPhotos result;
    result.camera = camera;
    const StudioRays rays(camera, 3);
    Random rnd{o.seed * 0x2545F4914F6CDD1Dull + 7};
    const BoardPrint& b = o.board;
    const double s = b.square_mm;
    // The sheet's corners must stay in the picture.
    const double sheet[4][2] = {{-2 * s, -2 * s}, {(b.columns + 1) * s, -2 * s},
                                {(b.columns + 1) * s, (b.rows + 1) * s}, {-2 * s, (b.rows + 1) * s}};
    // Centre of the printed squares, which span -s .. columns * s on each axis.
    const TVector3d middle{0.5 * (b.columns - 1) * s, 0.5 * (b.rows - 1) * s, 0.0};
    for (int32_t n = 0; n < o.count; ++n) {
        Pose pose;
        for (int attempt = 0; attempt < 1000; ++attempt) {
            const double tilt = 40.0 * kDegree;
            // Tilts about X and Y stay within +-40 degrees, the turn about Z within +-20 degrees.
            pose.R = RotationXYZ(rnd.Range(-tilt, tilt), rnd.Range(-tilt, tilt), rnd.Range(-20.0, 20.0) * kDegree);
            // Distance is 1.1 to 2.4 times the paper's width, (columns + 1) squares.
            const double distance = rnd.Range(1.1, 2.4) * (b.columns + 1) * s;
            double x = 0.0;
            double y = 0.0;
            // A random pixel in the middle 60 % of the picture gives the ray on which the board's
            // middle is placed at that depth.
            UndistortPixel(camera, rnd.Range(0.2, 0.8) * camera.width, rnd.Range(0.2, 0.8) * camera.height, x, y);
            const TVector3d centre{distance * x, distance * y, distance};
            // Translation is chosen so the rotated middle lands exactly on that point.
            const TVector3d m = Apply(Pose{pose.R, {}}, middle);
            pose.t = {centre.X - m.X, centre.Y - m.Y, centre.Z - m.Z};
            bool inside = true;
            for (const auto& c : sheet) {
                double u = 0.0;
                double v = 0.0;
                if (!ProjectToPixel(camera, Apply(pose, {c[0], c[1], 0.0}), u, v) || u < 4 || v < 4 ||
                    u > camera.width - 5 || v > camera.height - 5)
                    inside = false;
            }
            if (inside)
                break;
        }
        Image image(camera.width, camera.height);
        // A separate noise stream per photo, mixed from the seed and the photo's index.
        Random noise{o.seed ^ (0xC0FFEEull + static_cast<uint64_t>(n) * 0x9E3779B97F4A7C15ull)};
        const double light = 215.0;
        for (int32_t py = 0; py < camera.height; ++py) {
            for (int32_t px = 0; px < camera.width; ++px) {
                double sum = 0.0;
                for (int32_t k = 0; k < rays.Subsamples(); ++k) {
                    double x = 0.0;
                    double y = 0.0;
                    rays.Ray(px, py, k, x, y);
                    double bx = 0.0;
                    double by = 0.0;
                    double a = -1.0;
                    if (BoardHit(pose, x, y, bx, by))
                        a = BoardAlbedo(b, bx, by);
                    // Subsamples that miss the sheet see a grey room of reflectance about 0.25 to
                    // 0.35.
                    if (a < 0.0)
                        a = 0.3 + 0.05 * std::sin(px * 0.02 + py * 0.013); // the grey room behind
                    sum += a;
                }
                // Light brightens from left to right: 193.5 at the first column, approaching 215
                // at the last.
                const double shade = light * (0.9 + 0.1 * px / camera.width);
                const double value = shade * sum / rays.Subsamples();
                uint8_t* out = image.Pixel(px, py);
                // Each channel gets the same grey value with its own noise sample.
                for (int c = 0; c < 3; ++c)
                    out[c] = Quantise(value + o.noise_grey_levels * noise.Normal());
            }
        }
        result.poses.push_back(pose);
        result.photos.push_back(std::move(image));
    }
    return result;
}

StudioScene BuildStudioScene(const StudioOptions& o)
{
    StudioScene sc;
    sc.options = o;
    sc.camera = StudioCamera(o.width, o.height);
    // Unit normals of the two walls are (+-r2, 0, -r2); with offset -r2 * 700 the fold point (0,
    // 0, 700) lies on both.
    const double r2 = std::numbers::sqrt2 / 2.0;
    // Left wall: from the fold towards the camera and the left; right wall mirrored.
    sc.walls[0] = {{r2, 0.0, -r2}, r2 * -kFoldDistance};
    sc.walls[1] = {{-r2, 0.0, -r2}, r2 * -kFoldDistance};
    const TVector3d fold{0.0, 0.0, kFoldDistance};
    const BoardPrint& b = o.wall_board;
    const double s = b.square_mm;
    // The paper is columns + 1 squares wide.
    const double width = (b.columns + 1) * s; // printed squares across
    {
        // Left wall: the board's x runs towards the fold, its first inner corner one square in
        // from the edge far from the fold.
        const TVector3d u{r2, 0.0, r2};
        const double edge = kBoardNearFold + width;
        // The board's origin is set s from the far paper edge along the wall and one square down.
        const TVector3d origin{fold.X - (edge - s) * r2, kBoardTop + s, fold.Z - (edge - s) * r2};
        const TVector3d n = Cross(u, {0.0, 1.0, 0.0});
        // R's columns are the board's x (along the wall), y (camera Y) and its normal, so board
        // points map with Apply-like R * b + t.
        sc.wall_boards[0].R = {u.X, 0.0, n.X, u.Y, 1.0, n.Y, u.Z, 0.0, n.Z};
        sc.wall_boards[0].t = origin;
    }
    {
        const TVector3d u{r2, 0.0, -r2};
        const double start = kBoardNearFold + s;
        const TVector3d origin{fold.X + start * r2, kBoardTop + s, fold.Z - start * r2};
        const TVector3d n = Cross(u, {0.0, 1.0, 0.0});
        sc.wall_boards[1].R = {u.X, 0.0, n.X, u.Y, 1.0, n.Y, u.Z, 0.0, n.Z};
        sc.wall_boards[1].t = origin;
    }
    sc.object.sphere_radius = 40.0;
    sc.object.sphere_centre = {15.0, -20.0, 440.0};
    sc.object.box_half = {35.0, 25.0, 30.0};
    // The box spans camera Y 20 .. 70, below the sphere whose centre is at Y = -20.
    sc.object.box_centre = {-5.0, 20.0 + 25.0, 455.0};
    sc.object.box_turn_rad = 30.0 * kDegree;
    sc.laser_origin = kLaserOrigin;

    // Laser-off frames come first; their planes copy the first sweep plane, but LaserLightAt and
    // Render treat them as dark.
    const int32_t total = o.laser_off_frames + o.frame_count;
    const TVector3d along = Normalised({std::cos(kSweepRollDeg * kDegree), std::sin(kSweepRollDeg * kDegree), 0.0});
    for (int32_t f = 0; f < total; ++f) {
        const int32_t i = std::max(f - o.laser_off_frames, 0);
        // t runs 0 .. 1 over the laser frames; a single laser frame uses t = 0.
        const double t = o.frame_count > 1 ? static_cast<double>(i) / (o.frame_count - 1) : 0.0;
        const double pitch = std::atan(kSweepFirstTan + t * (kSweepLastTan - kSweepFirstTan));
        const TVector3d forward{0.0, std::sin(pitch), std::cos(pitch)};
        const TVector3d n = Normalised(Cross(along, forward));
        // The plane contains the roll direction and the pitched forward direction; its offset n .
        // origin puts the laser origin on it.
        sc.planes.push_back({n, Dot(n, sc.laser_origin)});
    }
    return sc;
}

// The camera sits at the origin and the ray's z is 1, so a hit's parameter equals its depth; the
// nearest surface by depth wins and hit becomes best * (x, y, 1).
StudioSurface TraceStudioRay(const StudioScene& scene, double x, double y, TVector3d& hit)
{
    const TVector3d origin{0.0, 0.0, 0.0};
    const TVector3d dir{x, y, 1.0};
    double best = kInfinity;
    StudioSurface surface = StudioSurface::None;
    const double ts = SphereEnter(scene.object, origin, dir, 0.0);
    if (ts < best) {
        best = ts;
        surface = StudioSurface::Sphere;
    }
    const double tb = BoxEnter(scene.object, origin, dir, 0.0);
    if (tb < best) {
        best = tb;
        surface = StudioSurface::Box;
    }
    for (int w = 0; w < 2; ++w) {
        TVector3d p;
        if (IntersectRay(scene.walls[static_cast<size_t>(w)], x, y, p) && p.Z < best) {
            // Each wall reaches only its side of the fold.
            if ((w == 0) == (p.X <= 0.0)) {
                best = p.Z;
                surface = w == 0 ? StudioSurface::LeftWall : StudioSurface::RightWall;
            }
        }
    }
    if (surface != StudioSurface::None)
        hit = {best * x, best * y, best};
    return surface;
}

// Unsigned distance to the nearer of the sphere's and the box's surfaces. At the box centre dx =
// -35, dy = -25, dz = -30, so outside = 0, inside = -25 and the distance is 25, to the nearest
// face.
double DistanceToObject(const StudioObject& o, const TVector3d& p)
{
    const double sphere = std::fabs(Length({p.X - o.sphere_centre.X, p.Y - o.sphere_centre.Y, p.Z - o.sphere_centre.Z}) -
                                    o.sphere_radius);
    const TVector3d q = ToBox(o, p);
    const double dx = std::fabs(q.X) - o.box_half.X;
    const double dy = std::fabs(q.Y) - o.box_half.Y;
    const double dz = std::fabs(q.Z) - o.box_half.Z;
    const double outside = Length({std::max(dx, 0.0), std::max(dy, 0.0), std::max(dz, 0.0)});
    const double inside = std::min(std::max({dx, dy, dz}), 0.0);
    const double box = std::fabs(outside + inside);
    return std::min(sphere, box);
}

bool LaserReaches(const StudioScene& scene, const TVector3d& p)
{
    const TVector3d& l = scene.laser_origin;
    const TVector3d dir{p.X - l.X, p.Y - l.Y, p.Z - l.Z};
    constexpr double kBefore = 1.0 - 1e-6;
    // dir is not normalised, so t = 1 is the point itself; any object entry before 1 - 1e-6
    // shadows it, and the margin keeps the surface from shadowing its own point.
    return !(SphereEnter(scene.object, l, dir, 1e-9) < kBefore || BoxEnter(scene.object, l, dir, 1e-9) < kBefore);
}

// Returns 0 for laser-off and out-of-range frames; at one sigma from the sheet it is exp(-0.5),
// about 0.61.
double LaserLightAt(const StudioScene& scene, int32_t frame, const TVector3d& p)
{
    if (frame < scene.options.laser_off_frames || frame >= static_cast<int32_t>(scene.planes.size()))
        return 0.0;
    const double d = PlaneDistance(scene.planes[static_cast<size_t>(frame)], p);
    if (std::fabs(d) > 5.0 * kSheetSigmaMm)
        return 0.0;
    return std::exp(-0.5 * d * d / (kSheetSigmaMm * kSheetSigmaMm));
}

// Traces each subsample ray once: room_ keeps three floats per pixel, targets_ the hit point and
// laser gain per subsample, so frames differ only in the laser plane and noise.
StudioRenderer::StudioRenderer(const StudioScene& scene)
    : scene_(scene), image_(scene.camera.width, scene.camera.height)
{
    const CameraModel& cam = scene.camera;
    const StudioRays rays(cam, scene.options.subsamples_per_axis);
    subsamples_ = rays.Subsamples();
    const size_t pixels = static_cast<size_t>(cam.width) * static_cast<size_t>(cam.height);
    room_.assign(3 * pixels, 0.0f);
    targets_.assign(pixels * static_cast<size_t>(subsamples_), LaserTarget{0, 0, 0, 0});
    const TVector3d toLamp = Normalised({-0.5, -0.6, -0.62});
    const TVector3d& l = scene.laser_origin;
    for (int32_t py = 0; py < cam.height; ++py) {
        for (int32_t px = 0; px < cam.width; ++px) {
            const size_t pixel = static_cast<size_t>(py) * static_cast<size_t>(cam.width) + static_cast<size_t>(px);
            double sum[3] = {0.0, 0.0, 0.0};
            for (int32_t k = 0; k < subsamples_; ++k) {
                double x = 0.0;
                double y = 0.0;
                rays.Ray(px, py, k, x, y);
                TVector3d p;
                const StudioSurface surface = TraceStudioRay(scene, x, y, p);
                // A missed subsample adds no room light and leaves its target with zero gain, yet
                // still counts in the average below.
                if (surface == StudioSurface::None)
                    continue;
                const TVector3d n = SurfaceNormal(scene, surface, p);
                const double albedo = SurfaceAlbedo(scene, surface, p);
                // Example: facing the lamp gives 1; a surface at right angles to it gives 0.35.
                const double lamp = kRoomAmbient + (1.0 - kRoomAmbient) * std::max(0.0, Dot(n, toLamp));
                for (int c = 0; c < 3; ++c)
                    sum[c] += albedo * lamp * kRoomLight[c] * scene.options.room_light;
                const TVector3d toLaser = Normalised({l.X - p.X, l.Y - p.Y, l.Z - p.Z});
                const double facing = Dot(n, toLaser);
                LaserTarget& t = targets_[pixel * static_cast<size_t>(subsamples_) + static_cast<size_t>(k)];
                t = {static_cast<float>(p.X), static_cast<float>(p.Y), static_cast<float>(p.Z), 0.0f};
                if (facing > 0.0 && LaserReaches(scene, p))
                    t.gain = static_cast<float>(albedo * facing);
            }
            for (int c = 0; c < 3; ++c)
                room_[3 * pixel + static_cast<size_t>(c)] = static_cast<float>(sum[c] / subsamples_);
        }
    }
    // Standard normal quantiles at (i + 0.5) / size: 12 random bits give one noise sample.
    constexpr int32_t kTable = 4096;
    noise_.resize(kTable);
    for (int32_t i = 0; i < kTable; ++i) {
        const double q = (i + 0.5) / kTable;
        double lo = -6.0;
        double hi = 6.0;
        // Bisection of the normal distribution function over -6 .. 6; 60 halvings leave an
        // interval of 12 / 2^60. For i = 2048, q = 0.500122 and the value is about 0.000306.
        for (int iter = 0; iter < 60; ++iter) {
            const double mid = 0.5 * (lo + hi);
            (0.5 * std::erfc(-mid / std::numbers::sqrt2) < q ? lo : hi) = mid;
        }
        noise_[static_cast<size_t>(i)] = static_cast<float>(0.5 * (lo + hi));
    }
}

// Rewrites and returns the same image_ each call; the random stream is seeded from the options'
// seed and the frame.
const Image& StudioRenderer::Render(int32_t frame)
{
    const CameraModel& cam = scene_.camera;
    const bool laserOn = frame >= scene_.options.laser_off_frames && frame < static_cast<int32_t>(scene_.planes.size());
    // When the laser is off the plane is never read.
    const SpacePlane plane = laserOn ? scene_.planes[static_cast<size_t>(frame)] : SpacePlane{};
    const double cut = 5.0 * kSheetSigmaMm;
    const double inv2s2 = 0.5 / (kSheetSigmaMm * kSheetSigmaMm);
    const double sigma = scene_.options.noise_grey_levels;
    Random rnd{scene_.options.seed * 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(frame) + 1) * 0xD1B54A32D192ED03ull};
    const size_t pixels = static_cast<size_t>(cam.width) * static_cast<size_t>(cam.height);
    uint64_t bits = 0;
    int32_t bitsLeft = 0;
    for (size_t pixel = 0; pixel < pixels; ++pixel) {
        double laser = 0.0;
        if (laserOn) {
            const LaserTarget* t = &targets_[pixel * static_cast<size_t>(subsamples_)];
            for (int32_t k = 0; k < subsamples_; ++k) {
                if (t[k].gain <= 0.0f)
                    continue;
                // Signed distance to the sheet, the same n . p - offset that PlaneDistance uses.
                const double d = plane.Normal.X * t[k].x + plane.Normal.Y * t[k].y + plane.Normal.Z * t[k].z - plane.Offset;
                if (std::fabs(d) < cut)
                    laser += t[k].gain * std::exp(-d * d * inv2s2);
            }
            // Averaged over every subsample, zero-gain ones included, so a pixel half on the line
            // gets half the light.
            laser /= subsamples_;
        }
        // Only bytes 0 .. 2 (blue, green, red) of each BGRA pixel are written.
        uint8_t* out = image_.bgra.data() + 4 * pixel;
        for (int c = 0; c < 3; ++c) {
            // One 64-bit word yields five 12-bit noise indices; the 4 bits left over are dropped.
            if (bitsLeft < 12) {
                bits = rnd.Next();
                bitsLeft = 64;
            }
            const float n = noise_[static_cast<size_t>(bits & 4095u)];
            bits >>= 12;
            bitsLeft -= 12;
            // Example: room light 60 and laser 0.5 on the red channel give 60 + 80 plus the noise,
            // before rounding and clamping.
            out[c] = Quantise(room_[3 * pixel + static_cast<size_t>(c)] + laser * kLaserPeak[c] + sigma * n);
        }
    }
    return image_;
}

} // namespace orvan::tools
