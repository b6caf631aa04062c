#include "tools/SyntheticScene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "tools/SplitMixRandom.h"

namespace orvan::tools {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kDegree = std::numbers::pi / 180.0;


// Marker positions along u as fractions of the width, and their extent along v.
constexpr double kMarkerU[3] = {0.06, 0.25, 0.94};
constexpr double kMarkerVFrom = 0.06;
constexpr double kMarkerVTo = 0.94;

// Where the object stands (fraction of the width along u) and its gap to the walls (fraction
// of the smaller picture side).
constexpr double kObjectU = 0.60;
constexpr double kObjectClearance = 0.04;


constexpr int32_t kGaussTableSize = 4096;

// Standard normal quantiles at (i + 0.5) / size, found by bisection of erfc: a table that turns
// 12 random bits into one normal sample.
std::vector<float> GaussTable()
{
    std::vector<float> table(kGaussTableSize);
    for (int32_t i = 0; i < kGaussTableSize; ++i) {
        const double p = (i + 0.5) / kGaussTableSize;
        double lo = -6.0;
        double hi = 6.0;
        for (int iter = 0; iter < 60; ++iter) {
            const double mid = 0.5 * (lo + hi);
            if (0.5 * std::erfc(-mid / std::numbers::sqrt2) < p)
                lo = mid;
            else
                hi = mid;
        }
        table[static_cast<size_t>(i)] = static_cast<float>(0.5 * (lo + hi));
    }
    return table;
}

// The solid shapes of the scene in the sweep's axes (u, v, depth).
struct Geometry {
    double fold_u = 0.0;
    double wall_span = 0.0; // wall depth is kWallSlope * (wall_span - |u - fold_u|)

    bool sphere = false;
    double sphere_u = 0.0, sphere_v = 0.0, sphere_z = 0.0, sphere_r = 0.0;

    bool box = false; // turned about the v axis by an angle with these sine and cosine
    double box_u = 0.0, box_z = 0.0, box_half_u = 0.0, box_half_z = 0.0, box_sin = 0.0, box_cos = 1.0;
    double box_v0 = 0.0, box_v1 = 0.0;

    bool cylinder = false; // upright: its axis runs along v
    double cyl_u = 0.0, cyl_z = 0.0, cyl_r = 0.0, cyl_v0 = 0.0, cyl_v1 = 0.0;

    double WallDepth(double u) const { return kWallSlope * (wall_span - std::abs(u - fold_u)); }
    // The nearest wall depth over [u0, u1]: the walls recede towards the fold, so it is at an end.
    double NearestWall(double u0, double u1) const { return std::min(WallDepth(u0), WallDepth(u1)); }

    double ObjectDepth(double u, double v) const
    {
        double z = kInfinity;
        if (sphere) {
            const double du = u - sphere_u;
            const double dv = v - sphere_v;
            const double q = sphere_r * sphere_r - du * du - dv * dv;
            if (q > 0.0)
                z = std::min(z, sphere_z - std::sqrt(q));
        }
        if (cylinder && v >= cyl_v0 && v <= cyl_v1) {
            const double du = u - cyl_u;
            const double q = cyl_r * cyl_r - du * du;
            if (q > 0.0)
                z = std::min(z, cyl_z - std::sqrt(q));
        }
        if (box && v >= box_v0 && v <= box_v1) {
            // A ray along depth at u enters the turned rectangle where both slabs overlap.
            const double du = u - box_u;
            double lo1 = (-box_half_u - box_cos * du) / box_sin;
            double hi1 = (box_half_u - box_cos * du) / box_sin;
            const double lo2 = (-box_half_z + box_sin * du) / box_cos;
            const double hi2 = (box_half_z + box_sin * du) / box_cos;
            if (lo1 > hi1)
                std::swap(lo1, hi1);
            const double enter = std::max(lo1, lo2);
            if (enter <= std::min(hi1, hi2))
                z = std::min(z, box_z + enter);
        }
        return z;
    }

    double Depth(double u, double v) const { return std::min(WallDepth(u), ObjectDepth(u, v)); }
};

// The walls alone: the fold in the middle, the left marker where the wall is deepest.
Geometry MakeWalls(int32_t cu)
{
    Geometry g;
    g.fold_u = 0.5 * cu;
    g.wall_span = g.fold_u - std::round(kMarkerU[0] * cu);
    return g;
}

Geometry MakeGeometry(const SceneOptions& o, int32_t cu, int32_t cv)
{
    Geometry g = MakeWalls(cu);
    const double s = std::min(cu, cv);
    const double clearance = kObjectClearance * s;
    const double u = kObjectU * cu;

    auto placeSphere = [&](double v, double r, double maxZ) {
        g.sphere = true;
        g.sphere_u = u;
        g.sphere_v = v;
        g.sphere_r = r;
        // Its outline (at the centre's depth) stays in front of the walls.
        g.sphere_z = std::min(maxZ, g.NearestWall(u - r, u + r) - clearance);
    };
    auto placeBox = [&](double v0, double v1, double halfU, double halfZ, double angleDeg) {
        g.box = true;
        g.box_u = u;
        g.box_half_u = halfU;
        g.box_half_z = halfZ;
        g.box_sin = std::sin(angleDeg * kDegree);
        g.box_cos = std::cos(angleDeg * kDegree);
        g.box_v0 = v0;
        g.box_v1 = v1;
        const double extentU = halfU * g.box_cos + halfZ * g.box_sin;
        const double extentZ = halfU * g.box_sin + halfZ * g.box_cos;
        g.box_z = g.NearestWall(u - extentU, u + extentU) - clearance - extentZ;
    };

    switch (o.object) {
    case SceneObject::Sphere:
        placeSphere(0.5 * cv, 0.22 * s, kInfinity);
        break;
    case SceneObject::Box:
        placeBox(0.25 * cv, 0.80 * cv, 0.14 * s, 0.10 * s, 30.0);
        break;
    case SceneObject::Cylinder:
        g.cylinder = true;
        g.cyl_u = u;
        g.cyl_r = 0.15 * s;
        g.cyl_v0 = 0.18 * cv;
        g.cyl_v1 = 0.82 * cv;
        g.cyl_z = g.NearestWall(u - g.cyl_r, u + g.cyl_r) - clearance;
        break;
    case SceneObject::SphereOnBox: {
        const double top = 0.56 * cv;
        placeBox(top, 0.86 * cv, 0.12 * s, 0.12 * s, 35.0);
        const double r = 0.14 * s;
        placeSphere(top - r, r, g.box_z);
        break;
    }
    }
    return g;
}

// A smooth random texture in 0..1: two octaves of bilinear value noise.
std::vector<float> Texture(int32_t cu, int32_t cv, uint64_t seed)
{
    std::vector<float> tex(static_cast<size_t>(cu) * static_cast<size_t>(cv), 0.0f);
    Random rnd{seed ^ 0x5EED7E47u};
    const int32_t cells[2] = {23, 7};
    const float weights[2] = {0.65f, 0.35f};
    for (int octave = 0; octave < 2; ++octave) {
        const int32_t cell = cells[octave];
        const int32_t nu = cu / cell + 2;
        const int32_t nv = cv / cell + 2;
        std::vector<float> knots(static_cast<size_t>(nu) * static_cast<size_t>(nv));
        for (auto& k : knots)
            k = static_cast<float>(rnd.Uniform());
        for (int32_t v = 0; v < cv; ++v) {
            const int32_t kv = v / cell;
            double fv = static_cast<double>(v % cell) / cell;
            fv = fv * fv * (3.0 - 2.0 * fv);
            for (int32_t u = 0; u < cu; ++u) {
                const int32_t ku = u / cell;
                double fu = static_cast<double>(u % cell) / cell;
                fu = fu * fu * (3.0 - 2.0 * fu);
                auto at = [&](int32_t a, int32_t b) { return knots[static_cast<size_t>(b) * nu + a]; };
                const double top = at(ku, kv) + (at(ku + 1, kv) - at(ku, kv)) * fu;
                const double bottom = at(ku, kv + 1) + (at(ku + 1, kv + 1) - at(ku, kv + 1)) * fu;
                tex[static_cast<size_t>(v) * cu + u] += weights[octave] * static_cast<float>(top + (bottom - top) * fv);
            }
        }
    }
    return tex;
}

// The wobble of a hand: two sines of unrelated periods (in frames) with random phases.
double Wobble(double t, double phase1, double phase2)
{
    return 0.7 * std::sin(2.0 * std::numbers::pi * t / 97.0 + phase1) +
           0.3 * std::sin(2.0 * std::numbers::pi * t / 23.0 + phase2);
}

uint8_t ToByte(double value)
{
    if (value <= 0.0)
        return 0;
    if (value >= 255.0)
        return 255;
    return static_cast<uint8_t>(value + 0.5);
}

// How much of the laser a lit-room surface of albedo a sends back (see kLitLaserPeak).
double LitLaserGain(double a)
{
    return 0.55 + 0.45 * a;
}

// Room light from a lamp above the left: 1.15 at the top left corner down to 0.8 at the bottom
// right, smooth.
double RoomLightFalloff(int32_t u, int32_t v, int32_t cu, int32_t cv)
{
    const double du = static_cast<double>(u) / cu;
    const double dv = static_cast<double>(v) / cv;
    return 0.8 + 0.35 * (1.0 - 0.5 * (du + dv));
}

// Reflectance in the lit room: a checkerboard printed on the left wall, a white sheet on the
// right wall behind the object, the walls and the object otherwise from the smooth texture t.
float LitAlbedo(bool onObject, int32_t u, int32_t v, float t, int32_t cu, int32_t cv)
{
    if (onObject)
        return static_cast<float>(kLitObjectAlbedoMin + (kLitObjectAlbedoMax - kLitObjectAlbedoMin) * t);
    const double fu = static_cast<double>(u) / cu;
    const double fv = static_cast<double>(v) / cv;
    if (fu >= 0.1 && fu < 0.45 && fv >= 0.1 && fv < 0.9) {
        const int32_t square = std::max(8, std::min(cu, cv) / 12);
        const bool dark = ((u / square) + (v / square)) % 2 == 0;
        return static_cast<float>(dark ? kPrintAlbedo : kPaperAlbedo);
    }
    if (fu >= 0.62 && fu < 0.98 && fv >= 0.08 && fv < 0.92)
        return static_cast<float>(kSheetAlbedo);
    return static_cast<float>(kLitWallAlbedoMin + (kLitWallAlbedoMax - kLitWallAlbedoMin) * t);
}

// The lamp-lit room's picture of a surface point at (u, v) in the sweep's axes: the walls in
// their dim light, the object in its paint stripes, shaded by a lamp above its left.
void LampPixel(const Geometry& g, bool onObject, int32_t u, int32_t v, float t, double a, int32_t stripe,
               uint8_t* px)
{
    if (!onObject) {
        for (int c = 0; c < 3; ++c)
            px[c] = ToByte(kLampWallLight[c] * a);
        return;
    }
    // The surface normal from the depth half a pixel to either side; at the outline, where a
    // side misses the object, the surface grazes the view and gets the least light.
    double shade = kLampShadeMin;
    const double left = g.ObjectDepth(u - 0.5, v), right = g.ObjectDepth(u + 0.5, v);
    const double up = g.ObjectDepth(u, v - 0.5), down = g.ObjectDepth(u, v + 0.5);
    if (std::isfinite(left) && std::isfinite(right) && std::isfinite(up) && std::isfinite(down)) {
        const TVector3d n{right - left, down - up, -1.0};
        const TVector3d toLamp{-0.45, -0.55, -0.7};
        const double cosine = (n.X * toLamp.X + n.Y * toLamp.Y + n.Z * toLamp.Z) /
                              std::sqrt((n.X * n.X + n.Y * n.Y + n.Z * n.Z) *
                                        (toLamp.X * toLamp.X + toLamp.Y * toLamp.Y + toLamp.Z * toLamp.Z));
        shade = kLampShadeMin + (1.0 - kLampShadeMin) * std::max(0.0, cosine);
    }
    const double* paint = kLampPaints[((u + v) / stripe) % 4];
    for (int c = 0; c < 3; ++c)
        px[c] = ToByte(paint[c] * shade * (0.9 + 0.1 * t));
}

// Where the sweep's plane pivot is in pass `pass` relative to the first pass, in frame steps:
// 0, 1/2, 1/4, 3/4, 1/8 ... (the bits of the pass number mirrored), so that every pass halves
// the widest gaps the earlier ones left.
double PassOffset(int32_t pass)
{
    double offset = 0.0;
    double bit = 0.5;
    for (uint32_t p = static_cast<uint32_t>(pass); p != 0; p >>= 1, bit *= 0.5)
        if ((p & 1u) != 0)
            offset += bit;
    return offset;
}

} // namespace

std::array<TMarkerLine, 3> SceneMarkers(const SceneOptions& o)
{
    const bool vertical = o.sweep_direction == 1;
    const int32_t cu = vertical ? o.width : o.height;
    const int32_t cv = vertical ? o.height : o.width;
    const Geometry g = MakeWalls(cu);
    const double vFrom = std::round(kMarkerVFrom * cv);
    const double vTo = std::round(kMarkerVTo * cv);
    std::array<TMarkerLine, 3> markers{};
    for (size_t i = 0; i < markers.size(); ++i) {
        const double u = std::round(kMarkerU[i] * cu);
        TMarkerLine& m = markers[i];
        m.ZA = m.ZB = g.WallDepth(u);
        if (vertical) {
            m.XA = m.XB = u;
            m.YA = vFrom;
            m.YB = vTo;
        } else {
            m.YA = m.YB = u;
            m.XA = vFrom;
            m.XB = vTo;
        }
    }
    return markers;
}

std::string CheckSceneOptions(const SceneOptions& o)
{
    if (o.width < 64 || o.height < 64 || o.width > 8192 || o.height > 8192)
        return "picture size must be between 64 and 8192 pixels per side";
    if (o.frame_count < 1 || o.frame_count > 100000)
        return "frame count must be between 1 and 100000";
    if (o.sweep_direction != 1 && o.sweep_direction != 2)
        return "sweep direction must be 1 (vertical) or 2 (horizontal)";
    if (!(o.noise_sigma >= 0.0 && o.noise_sigma <= 50.0))
        return "noise must be between 0 and 50";
    if (!(o.wobble_deg >= 0.0 && o.wobble_deg <= 10.0))
        return "wobble must be between 0 and 10 degrees";
    if (o.laser_off_frames < 0 || o.laser_off_frames >= o.frame_count)
        return "the laser-off frames must leave frames for the sweep";
    if (o.passes < 1 || o.passes > o.frame_count)
        return "the sweep passes must be between 1 and the frame count";
    if (o.lit && o.lamp)
        return "a scene is either lit or lamp-lit, not both";
    return {};
}

SyntheticScene BuildScene(const SceneOptions& o)
{
    SyntheticScene sc;
    sc.options = o;
    const bool vertical = o.sweep_direction == 1;
    sc.cu = vertical ? o.width : o.height;
    sc.cv = vertical ? o.height : o.width;
    const int32_t cu = sc.cu;
    const int32_t cv = sc.cv;
    const Geometry g = MakeGeometry(o, cu, cv);
    auto imageIndex = [&](int32_t u, int32_t v) {
        return vertical ? static_cast<size_t>(v) * o.width + u : static_cast<size_t>(u) * o.width + v;
    };

    // Truth at pixel centres and the depths the renderer samples.
    const size_t pixels = static_cast<size_t>(o.width) * static_cast<size_t>(o.height);
    sc.depth.assign(pixels, 0.0);
    sc.object_mask.assign(pixels, 0);
    sc.sub_depth.assign(pixels * kSubsamples, 0.0f);
    for (int32_t u = 0; u < cu; ++u) {
        for (int32_t v = 0; v < cv; ++v) {
            const double wall = g.WallDepth(u);
            const double object = g.ObjectDepth(u, v);
            sc.depth[imageIndex(u, v)] = std::min(wall, object);
            sc.object_mask[imageIndex(u, v)] = object < wall ? 1 : 0;
            for (int32_t k = 0; k < kSubsamples; ++k) {
                const double dv = (k + 0.5) / kSubsamples - 0.5;
                sc.sub_depth[(static_cast<size_t>(u) * cv + v) * kSubsamples + k] = static_cast<float>(g.Depth(u, v + dv));
            }
        }
    }

    // Markers: vertical lines on the walls ("Vertical" sweep), rows for the "Horizontal" one.
    sc.markers = SceneMarkers(o);
    const double vFrom = std::round(kMarkerVFrom * cv);
    const double vTo = std::round(kMarkerVTo * cv);
    std::array<double, 3> markerU{};
    for (size_t i = 0; i < markerU.size(); ++i)
        markerU[i] = vertical ? sc.markers[i].XA : sc.markers[i].YA;

    sc.normal_quantiles = GaussTable();

    // Albedo and the ambient picture.
    const std::vector<float> tex = Texture(cu, cv, o.seed);
    sc.albedo.assign(pixels, 1.0f);
    sc.ambient.assign(pixels * 4, 255);
    const int32_t stripe = std::max(4, std::min(cu, cv) / 12);
    for (int32_t v = 0; v < cv; ++v) {
        for (int32_t u = 0; u < cu; ++u) {
            const bool onObject = sc.object_mask[imageIndex(u, v)] != 0;
            const float t = tex[static_cast<size_t>(v) * cu + u];
            float a = static_cast<float>(onObject ? kObjectAlbedoMin + (kObjectAlbedoMax - kObjectAlbedoMin) * t
                                                  : kWallAlbedoMin + (kWallAlbedoMax - kWallAlbedoMin) * t);
            if (o.lit)
                a = LitAlbedo(onObject, u, v, t, cu, cv);
            const bool ink = !onObject && v >= vFrom && v <= vTo &&
                             (u == markerU[0] || u == markerU[1] || u == markerU[2]);
            if (ink)
                a *= static_cast<float>(kMarkerInkAlbedo);
            sc.albedo[static_cast<size_t>(v) * cu + u] = a;
            uint8_t* px = &sc.ambient[imageIndex(u, v) * 4];
            if (o.lamp) {
                LampPixel(g, onObject, u, v, t, a, stripe, px);
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                if (o.lit)
                    px[c] = ToByte(kRoomLight[c] * RoomLightFalloff(u, v, cu, cv) * a);
                else
                    px[c] = ToByte((onObject ? kObjectAmbient[c] : kWallAmbient[c]) * a);
            }
        }
    }

    // The sweep: the plane turns about a pivot on the stripe at the middle column and depth 0;
    // the pivot runs down so that the stripe stays on all three markers from the first frame
    // to the last, give or take the wobble.
    const double mainNominal = kNominalMainComponent;
    const double depthNominal = -std::sqrt(1.0 - mainNominal * mainNominal);
    const double rowPerDepth = -depthNominal / mainNominal; // stripe moves down on deeper surfaces
    double lowestMarkerShift = kInfinity;
    double highestMarkerShift = -kInfinity;
    for (const TMarkerLine& m : sc.markers) {
        lowestMarkerShift = std::min(lowestMarkerShift, rowPerDepth * m.ZA);
        highestMarkerShift = std::max(highestMarkerShift, rowPerDepth * m.ZA);
    }
    double vStart = 3.0 - lowestMarkerShift;
    double vEnd = cv - 4.0 - highestMarkerShift;
    if (vEnd <= vStart)
        vEnd = vStart + 1.0;

    Random rnd{o.seed * 0x2545F4914F6CDD1Dull + 17};
    const double phase[4] = {rnd.Uniform() * 6.283, rnd.Uniform() * 6.283, rnd.Uniform() * 6.283,
                             rnd.Uniform() * 6.283};
    const double pitch0 = std::acos(mainNominal);
    sc.planes.resize(static_cast<size_t>(o.frame_count));
    for (int32_t f = 0; f < o.frame_count; ++f) {
        Random jitter{o.seed ^ (0xA5A5A5A5ull + static_cast<uint64_t>(f) * 0x9E3779B97F4A7C15ull)};
        const double t = f;
        const double tremor = 0.1 * (jitter.Uniform() - 0.5);
        const double pitch = pitch0 + o.wobble_deg * kDegree * (Wobble(t, phase[0], phase[1]) + tremor);
        const double roll = 0.6 * o.wobble_deg * kDegree * (Wobble(t + 41.0, phase[2], phase[3]) + tremor);
        const TVector3d n{std::sin(roll), std::cos(pitch) * std::cos(roll), -std::sin(pitch) * std::cos(roll)};
        // The pass this frame belongs to (the last one takes the frames left over) and the
        // frame's place in it.
        const int32_t passFrames = o.frame_count / o.passes;
        const int32_t pass = std::min(f / passFrames, o.passes - 1);
        const int32_t inPass = f - pass * passFrames;
        const int32_t thisPassFrames = pass == o.passes - 1 ? o.frame_count - pass * passFrames : passFrames;
        const double progress =
            thisPassFrames > 1 ? std::min(1.0, (inPass + PassOffset(pass)) / (thisPassFrames - 1)) : 0.5;
        const double pivotV = vStart + (vEnd - vStart) * progress + 0.8 * (jitter.Uniform() - 0.5);
        const double pivotU = 0.5 * cu;
        LaserPlane& p = sc.planes[static_cast<size_t>(f)];
        p.Offset = n.X * pivotU + n.Y * pivotV;
        p.Normal = vertical ? n : TVector3d{n.Y, n.X, n.Z};
    }
    return sc;
}

Image RenderFrame(const SyntheticScene& scene, int32_t frame)
{
    SceneRenderer renderer(scene);
    return renderer.Render(frame);
}

const Image& SceneRenderer::Render(int32_t frame, bool laserOn)
{
    const SyntheticScene& sc = scene_;
    const SceneOptions& o = sc.options;
    const bool vertical = o.sweep_direction == 1;
    const int32_t cu = sc.cu;
    const int32_t cv = sc.cv;
    const LaserPlane& plane = sc.planes[static_cast<size_t>(std::clamp(frame, 0, o.frame_count - 1))];
    laserOn = laserOn && frame >= o.laser_off_frames;
    // The plane in the sweep's axes.
    const double nu = vertical ? plane.Normal.X : plane.Normal.Y;
    const double nv = vertical ? plane.Normal.Y : plane.Normal.X;
    const double nz = plane.Normal.Z;
    const double d = plane.Offset;
    auto imageIndex = [&](int32_t u, int32_t v) {
        return vertical ? static_cast<size_t>(v) * o.width + u : static_cast<size_t>(u) * o.width + v;
    };

    // Laser light reaching each pixel, mean over its subsamples. Walking down a column the
    // sheet meets the surface in order; a point is lit only when its signed distance behind the
    // sheet is a new maximum, i.e. no point above it caught that layer of the sheet already.
    std::vector<float>& light = light_;
    light.assign(static_cast<size_t>(o.width) * static_cast<size_t>(o.height), 0.0f);
    const double cut = kSheetCut * kSheetSigma;
    const double inv2s2 = 1.0 / (2.0 * kSheetSigma * kSheetSigma);
    for (int32_t u = 0; u < cu; ++u) {
        const float* z = &sc.sub_depth[static_cast<size_t>(u) * cv * kSubsamples];
        const double base = nu * u - d;
        double highest = -kInfinity;
        for (int32_t v = 0; v < cv; ++v) {
            double sum = 0.0;
            for (int32_t k = 0; k < kSubsamples; ++k, ++z) {
                const double h = base + nv * (v + (k + 0.5) / kSubsamples - 0.5) + nz * *z;
                if (h < highest)
                    continue; // in the shadow of something above
                highest = h;
                if (laserOn && h > -cut && h < cut)
                    sum += std::exp(-h * h * inv2s2);
            }
            if (sum > 0.0)
                light[imageIndex(u, v)] = static_cast<float>(sum / kSubsamples);
        }
    }

    static_assert(kGaussTableSize == 4096, "12 bits index the table");
    const std::vector<float>& gauss = sc.normal_quantiles;
    Random rnd{o.seed * 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(frame) + 1) * 0xD1B54A32D192ED03ull};
    uint64_t bits = 0;
    int bitsLeft = 0;
    auto normal = [&]() {
        if (bitsLeft < 12) {
            bits = rnd.Next();
            bitsLeft = 64;
        }
        const float n = gauss[bits & 4095u];
        bits >>= 12;
        bitsLeft -= 12;
        return static_cast<double>(n);
    };

    Image& img = image_;
    img.width = o.width;
    img.height = o.height;
    img.bgra.assign(sc.ambient.begin(), sc.ambient.end());
    const double sigma = o.noise_sigma;
    const double speckle = kSpecklePerNoise * sigma;
    const double* peak = o.lit ? kLitLaserPeak : kLaserPeak;
    const size_t pixels = light.size();
    for (size_t i = 0; i < pixels; ++i) {
        uint8_t* px = &img.bgra[i * 4];
        const float l = light[i];
        double laser = 0.0;
        if (l > 0.0f) {
            const size_t canon = vertical ? i : (i % static_cast<size_t>(o.width)) * static_cast<size_t>(cu) +
                                                    i / static_cast<size_t>(o.width);
            const double a = sc.albedo[canon];
            laser = l * (o.lit ? LitLaserGain(a) : a) * (1.0 + speckle * normal());
        }
        for (int c = 0; c < 3; ++c) {
            double value = px[c] + laser * peak[c];
            if (sigma > 0.0)
                value += sigma * normal();
            px[c] = ToByte(value);
        }
    }
    if (o.jpeg)
        CompressLikeJpeg(img);
    return img;
}

void CompressLikeJpeg(Image& image)
{
    // Full-range YCbCr as JPEG files hold it.
    const auto quantise = [](double v, double step) { return std::round(v / step) * step; };
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x + 1 < image.width; x += 2) {
            uint8_t* p[2] = {image.Pixel(x, y), image.Pixel(x + 1, y)};
            double luma[2];
            double cb = 0.0;
            double cr = 0.0;
            for (int i = 0; i < 2; ++i) {
                const double b = p[i][0], g = p[i][1], r = p[i][2];
                luma[i] = 0.299 * r + 0.587 * g + 0.114 * b;
                cb += 0.5 * (-0.168736 * r - 0.331264 * g + 0.5 * b);
                cr += 0.5 * (0.5 * r - 0.418688 * g - 0.081312 * b);
            }
            cb = quantise(cb, 2.0);
            cr = quantise(cr, 2.0);
            for (int i = 0; i < 2; ++i) {
                const double l = quantise(luma[i], 1.0);
                p[i][2] = ToByte(l + 1.402 * cr);
                p[i][1] = ToByte(l - 0.344136 * cb - 0.714136 * cr);
                p[i][0] = ToByte(l + 1.772 * cb);
            }
        }
    }
}

std::vector<double> TrueLineCentres(const SyntheticScene& scene, const std::vector<float>& light,
                                    double minLight)
{
    const SceneOptions& o = scene.options;
    const bool vertical = o.sweep_direction == 1;
    const int32_t count = vertical ? o.width : o.height;
    const int32_t length = vertical ? o.height : o.width;
    std::vector<double> centres(static_cast<size_t>(count), std::numeric_limits<double>::quiet_NaN());
    std::vector<double> profile(static_cast<size_t>(length));
    for (int32_t t = 0; t < count; ++t) {
        int32_t at = 0;
        for (int32_t p = 0; p < length; ++p) {
            const size_t i =
                vertical ? static_cast<size_t>(p) * o.width + t : static_cast<size_t>(t) * o.width + p;
            const double a =
                scene.albedo[vertical ? i : static_cast<size_t>(p) * scene.cu + static_cast<size_t>(t)];
            profile[static_cast<size_t>(p)] = light[i] * (o.lit ? LitLaserGain(a) : a);
            if (profile[static_cast<size_t>(p)] > profile[static_cast<size_t>(at)])
                at = p;
        }
        const double top = profile[static_cast<size_t>(at)];
        if (light[vertical ? static_cast<size_t>(at) * o.width + t : static_cast<size_t>(t) * o.width + at] <
            minLight)
            continue;
        // The stripe: where the light stays above 1 % of its top around the brightest pixel.
        const auto lit = [&](int32_t p) {
            return p >= 0 && p < length && profile[static_cast<size_t>(p)] > 0.01 * top;
        };
        int32_t first = at;
        int32_t last = at;
        while (lit(first - 1))
            --first;
        while (lit(last + 1))
            ++last;
        double second = 0.0;
        for (int32_t p = 0; p < length; ++p)
            if (p < first || p > last)
                second = std::max(second, profile[static_cast<size_t>(p)]);
        if (second > 0.2 * top)
            continue;
        double weights = 0.0;
        double moments = 0.0;
        for (int32_t p = first; p <= last; ++p) {
            weights += profile[static_cast<size_t>(p)];
            moments += profile[static_cast<size_t>(p)] * p;
        }
        centres[static_cast<size_t>(t)] = moments / weights;
    }
    return centres;
}

const char* SceneObjectName(SceneObject object)
{
    switch (object) {
    case SceneObject::Sphere:
        return "sphere";
    case SceneObject::Box:
        return "box";
    case SceneObject::Cylinder:
        return "cylinder";
    case SceneObject::SphereOnBox:
        return "sphere-on-box";
    }
    return "sphere";
}

bool ParseSceneObject(const std::string& text, SceneObject& object)
{
    for (SceneObject o : {SceneObject::Sphere, SceneObject::Box, SceneObject::Cylinder, SceneObject::SphereOnBox}) {
        if (text == SceneObjectName(o)) {
            object = o;
            return true;
        }
    }
    return false;
}

} // namespace orvan::tools
