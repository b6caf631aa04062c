// The whole pipeline on the generator's sphere scene: frames rendered in memory, analysed as a
// running "Pre Scan" session, the depths compared with the truth against an error bound worked
// out from the scene itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>

#include "SceneScan.h"
#include "tools/ScanComparison.h"
#include "tools/SceneFolder.h"

namespace orvan::tools {
namespace {

std::vector<TVector3d> CellPoints(const ScanData& scan)
{
    std::vector<TVector3d> points;
    const ScanGrid& g = scan.grid;
    for (int32_t y = 0; y < scan.FrameHeight; ++y)
        for (int32_t x = 0; x < scan.FrameWidth; ++x)
            if (g.HasPoint(g.Index(x, y)))
                points.push_back({g.X[g.Index(x, y)], g.Y[g.Index(x, y)], g.Z[g.Index(x, y)]});
    return points;
}

// What the laser search makes of one stripe, from the scene's light constants: its weight
// W = sum of R+G+B over the bright pixels of the column, and the standard deviation of its
// centre caused by sensor noise and speckle. The stripe's rows follow a Gaussian of
// rowSigma rows; the result is the mean over where its centre falls within a pixel.
struct StripeModel {
    double weight = 0.0;
    double centre_sigma = 0.0;
};

StripeModel ComputeStripe(double albedo, const double (&ambient)[3], double rowSigma, double noiseSigma)
{
    StripeModel m;
    const int phases = 16;
    for (int p = 0; p < phases; ++p) {
        const double phase = (p + 0.5) / phases - 0.5;
        double weight = 0.0;
        double variance = 0.0;
        for (int r = -30; r <= 30; ++r) {
            const double t = r - phase;
            const double g = std::exp(-t * t / (2.0 * rowSigma * rowSigma));
            double sum = 0.0;
            double laser = 0.0;
            for (int c = 0; c < 3; ++c) {
                sum += std::min(255.0, ambient[c] * albedo + kLaserPeak[c] * albedo * g);
                laser += kLaserPeak[c] * albedo * g;
            }
            if (sum <= kDefaultIsolationLevel)
                continue;
            weight += sum;
            const double speckle = kSpecklePerNoise * noiseSigma * std::min(laser, sum);
            variance += t * t * (3.0 * noiseSigma * noiseSigma + speckle * speckle);
        }
        m.weight += weight / phases;
        m.centre_sigma += std::sqrt(variance) / weight / phases;
    }
    return m;
}

// ComputeStripe, remembered: cells share a handful of albedos and stripe widths (to 0.1%).
class StripeCache {
public:
    StripeModel Get(double albedo, const double (&ambient)[3], double rowSigma, double noiseSigma)
    {
        const std::array<long long, 4> key = {std::llround(albedo * 1e6), std::llround(ambient[0] * 1e3),
                                              std::llround(std::log(rowSigma) * 1e3), std::llround(noiseSigma * 1e6)};
        auto it = known_.find(key);
        if (it == known_.end())
            it = known_.emplace(key, ComputeStripe(albedo, ambient, std::exp(static_cast<double>(key[2]) * 1e-3),
                                                   noiseSigma))
                     .first;
        return it->second;
    }

private:
    std::map<std::array<long long, 4>, StripeModel> known_;
};

// A stripe cut by the picture's border or by an occlusion keeps only its visible run of bright
// pixels, and the found centre must fall on one of them to be accepted (the weight sum's extra
// 1 pulls the centre of a short, light run far towards row 0, but then it lands on a dark pixel
// and the column is rejected). The true centre lies at most 2.5 sigma beyond the cut, where the
// visible tail still rises above the isolation level. So a stripe whose centre lies `distance`
// rows before a cut is off by at most distance + 2.5 sigma + half a pixel; a stripe farther
// than the sheet's reach (kSheetCut sigma) from any cut is not cut at all.
double CutShift(double distance, double rowSigma)
{
    if (distance >= kSheetCut * rowSigma)
        return 0.0;
    return std::max(0.0, distance) + 2.5 * rowSigma + 0.5;
}

// The error bound of one scanned cell (x, y) of a "Vertical" sweep.
//
// A sample that lands in cell (x, y) comes from a stripe whose found centre c lies within half
// a row of y; its true centre y0 differs from c by the centroid error d. The depth is the
// plane's depth at (x, c); the truth is the depth at the pixel centre (x, y). So
//
//   error = [D(x, y0) - D(x, y)] + k d + (plane error),   k = n_v / |n_z|,
//   |D(x, y0) - D(x, y)| <= |dD/dy| (0.5 + |d|),
//
// and the plane error is k times the markers' centroid errors, weighted by the interpolation
// weights w_i of the cell between the three marker points: k sum |w_i| d_m,i.
//
// The centroid error d has two parts:
//  - the weight sum starts at 1, so every centre is scaled by W / (W + 1), a shift of
//    -c / (W + 1). A shift common to all stripes of a frame is a scaling of the row axis, which
//    maps the laser plane to a plane through the shifted marker points, so only the difference
//    to the markers' shift remains: c |1 / W - 1 / W_ref|, with W from ComputeStripe for the
//    albedo range of the surface and the stripe's width in rows there (sheet sigma / |dh/dy|,
//    dh/dy = n_v + n_z dD/dy: surfaces turned towards the laser give narrower, lighter
//    stripes);
//  - noise and speckle: three standard deviations of the centre from ComputeStripe;
//  - near an occlusion (see below) or near the top or bottom of the picture the stripe is cut: a Gaussian of
//    sigma s cut at distance t from its centre has its centroid moved by s phi(t/s) / Phi(t/s).
//    This holds for the markers' stripes too: a frame whose stripe leaves the picture at a
//    marker gives a tilted plane.
struct BoundModel {
    double k = 0.0;
    double nv = 0.0;
    double nz = 0.0;
    double k_min = 0.0;            // k over the pitch wobble
    double k_max = 0.0;
    double roll_rows_per_column = 0.0; // |n_u| / n_v at the largest roll
    double reference_weight = 0.0; // a wall stripe at mean albedo
    double marker_error = 0.0;     // d_m, rows
    StripeCache stripes;
};

BoundModel MakeBoundModel(const SyntheticScene& scene)
{
    BoundModel b;
    b.nv = kNominalMainComponent;
    b.nz = -std::sqrt(1.0 - b.nv * b.nv);
    b.k = b.nv / -b.nz;
    // The wobble's largest pitch and roll (see BuildScene: sines of amplitude 1 plus 5% tremor).
    const double wobble = 1.05 * scene.options.wobble_deg * std::numbers::pi / 180.0;
    const double pitch = std::acos(b.nv);
    b.k_min = 1.0 / std::tan(pitch + wobble);
    b.k_max = 1.0 / std::tan(pitch - wobble);
    b.roll_rows_per_column = std::tan(0.6 * wobble) / std::cos(pitch + wobble);
    const double wallRows = kSheetSigma / b.nv;
    const double sigma = scene.options.noise_sigma;
    const StripeModel mean = ComputeStripe(0.5 * (kWallAlbedoMin + kWallAlbedoMax), kWallAmbient, wallRows, sigma);
    b.reference_weight = mean.weight;
    // A marker point is the mean of three columns: the inked one and its two neighbours.
    double worst = 0.0;
    for (double a : {kWallAlbedoMin, kWallAlbedoMax}) {
        const StripeModel plain = ComputeStripe(a, kWallAmbient, wallRows, sigma);
        const StripeModel ink = ComputeStripe(a * kMarkerInkAlbedo, kWallAmbient, wallRows, sigma);
        const double shift = (2.0 / plain.weight + 1.0 / ink.weight) / 3.0 - 1.0 / b.reference_weight;
        const double noise = 3.0 * std::sqrt(2.0 * plain.centre_sigma * plain.centre_sigma +
                                             ink.centre_sigma * ink.centre_sigma) / 3.0;
        worst = std::max(worst, scene.options.height * std::abs(shift) + noise);
    }
    b.marker_error = worst;
    return b;
}

double CellBound(const SyntheticScene& scene, BoundModel& b, int32_t x, int32_t y)
{
    const int32_t w = scene.options.width;
    const auto depth = [&](int32_t yy) { return scene.depth[static_cast<size_t>(yy) * w + x]; };
    const double up = y > 0 ? depth(y) - depth(y - 1) : 0.0;
    const double down = y + 1 < scene.options.height ? depth(y + 1) - depth(y) : 0.0;
    const double slope = std::max(std::abs(up), std::abs(down));
    // A depth step the sheet cannot bridge (it leaves the sheet's reach) is an occlusion.
    const double jump = kSheetCut * kSheetSigma / -b.nz;
    // The surface's own slope, from the side without a step.
    const double signedSlope = std::abs(up) > jump ? (std::abs(down) > jump ? 0.0 : down)
                                                   : (std::abs(down) > jump ? up : 0.5 * (up + down));

    // The stripe here and its centroid error.
    const bool object = scene.object_mask[static_cast<size_t>(y) * w + x] != 0;
    const double rowsPerSheet = std::max(0.05, std::abs(b.nv + b.nz * signedSlope));
    const double rowSigma = kSheetSigma / rowsPerSheet;
    double aMin = object ? kObjectAlbedoMin : kWallAlbedoMin;
    double aMax = object ? kObjectAlbedoMax : kWallAlbedoMax;
    for (const TMarkerLine& ml : scene.markers) {
        if (!object && x == ml.XA && y >= ml.YA && y <= ml.YB) { // the ink of a marker line
            aMin *= kMarkerInkAlbedo;
            aMax *= kMarkerInkAlbedo;
        }
    }
    const auto& ambient = object ? kObjectAmbient : kWallAmbient;
    double d = 0.0;
    for (double a : {aMin, aMax}) {
        const StripeModel m = b.stripes.Get(a, ambient, rowSigma, scene.options.noise_sigma);
        d = std::max(d, y * std::abs(1.0 / m.weight - 1.0 / b.reference_weight) + 3.0 * m.centre_sigma);
    }
    d = std::max(d, CutShift(std::min(y, scene.options.height - 1 - y), rowSigma));

    // Occlusions, and the self-shadow where the surface turns so far away from the laser that
    // it stops rising through the sheet (dD/dy >= k going down), cut the stripe.
    const int32_t reach = static_cast<int32_t>(std::ceil(kSheetCut * rowSigma)) + 1;
    for (int32_t j = 1; j <= reach; ++j) {
        bool cut = false;
        for (int32_t sign : {-1, 1}) {
            const int32_t a = y + sign * (j - 1);
            const int32_t c = y + sign * j;
            if (c < 0 || c >= scene.options.height)
                continue;
            const double step = depth(std::max(a, c)) - depth(std::min(a, c));
            if (std::abs(step) > jump || step >= b.k)
                cut = true;
        }
        if (cut) {
            d = std::max(d, CutShift(j - 0.5, rowSigma));
            break;
        }
    }

    // Interpolation weights of the cell between the marker points of the frame whose stripe
    // crosses it: marker i is seen (Z_i - D) / k rows below the cell.
    std::array<std::array<double, 3>, 3> m{};
    for (int i = 0; i < 3; ++i) {
        const TMarkerLine& ml = scene.markers[static_cast<size_t>(i)];
        m[0][i] = 1.0;
        m[1][i] = ml.XA;
        m[2][i] = y + (ml.ZA - depth(y)) / b.k;
    }
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    const std::array<double, 3> rhs = {1.0, static_cast<double>(x), static_cast<double>(y)};
    double planeError = 0.0;
    for (int i = 0; i < 3; ++i) { // Cramer's rule
        auto mi = m;
        for (int r = 0; r < 3; ++r)
            mi[r][i] = rhs[r];
        const double di = mi[0][0] * (mi[1][1] * mi[2][2] - mi[1][2] * mi[2][1]) -
                          mi[0][1] * (mi[1][0] * mi[2][2] - mi[1][2] * mi[2][0]) +
                          mi[0][2] * (mi[1][0] * mi[2][1] - mi[1][1] * mi[2][0]);
        // The wobble moves the marker's row: the roll by up to tan(roll) / n_v rows per column
        // of distance, the pitch through k.
        const TMarkerLine& ml = scene.markers[static_cast<size_t>(i)];
        const double rollReach = b.roll_rows_per_column * std::abs(x - ml.XA);
        const double rowA = y + (ml.ZA - depth(y)) / b.k_min;
        const double rowB = y + (ml.ZA - depth(y)) / b.k_max;
        const double nearestBorder =
            std::min(std::min(rowA, rowB) - rollReach, scene.options.height - 1 - (std::max(rowA, rowB) + rollReach));
        const double markerError = std::max(b.marker_error, CutShift(nearestBorder, kSheetSigma / b.nv));
        planeError += std::abs(di / det) * markerError;
    }
    return slope * (0.5 + d) + b.k * (d + planeError);
}

double Quantile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

TEST(ScanAccuracy, SphereSceneAtFullSizeStaysWithinTheDerivedBound)
{
    SceneOptions options; // 720 x 576, sphere, vertical sweep, default noise and wobble
    options.frame_count = 80;
    const SyntheticScene scene = BuildScene(options);
    const ScanOutcome out = ScanScene(scene);
    BoundModel model = MakeBoundModel(scene);

    // The model counts on the laser search seeing only the stripe: the brightest ambient pixel
    // plus five standard deviations of the noise of its sum stays below the isolation level.
    const double ambientMax = kWallAmbient[0] + kWallAmbient[1] + kWallAmbient[2];
    ASSERT_LT(ambientMax + 5.0 * std::sqrt(3.0) * options.noise_sigma, kDefaultIsolationLevel);

    // Frames: the sweep keeps the stripe on all three markers and the wobble inside the band,
    // so every frame but a few at the ends of the sweep gives a plane.
    EXPECT_EQ(out.summary.frames, options.frame_count);
    EXPECT_GE(out.summary.frames_accumulated, options.frame_count - 4);

    // Coverage: an accepted frame adds at most one cell per column; it adds one in every column
    // where the stripe is lit and not rejected. The sphere (35% of the columns, a third of the
    // sweep) shadows the wall below it, so at least 80% of the columns of a frame are lit; the
    // sweep crosses the picture in 80 frames, several rows per frame, so two frames rarely land
    // in the same cell.
    const int64_t reachable = static_cast<int64_t>(out.summary.frames_accumulated) * options.width;
    EXPECT_LE(out.summary.cells_with_depth, reachable);
    EXPECT_GE(out.summary.cells_with_depth, 0.8 * static_cast<double>(reachable));

    const std::vector<TVector3d> points = CellPoints(out.scanner.scan);
    std::vector<double> errors;
    std::vector<double> bounds;
    std::vector<double> objectBounds;
    int64_t beyond = 0;
    for (const TVector3d& p : points) {
        const int32_t x = static_cast<int32_t>(p.X);
        const int32_t y = RoundHalfUp(p.Y);
        const double error = std::abs(p.Z - scene.depth[static_cast<size_t>(y) * options.width + x]);
        const double bound = CellBound(scene, model, x, y);
        errors.push_back(error);
        bounds.push_back(bound);
        beyond += error > bound ? 1 : 0;
        if (scene.object_mask[static_cast<size_t>(y) * options.width + x])
            objectBounds.push_back(bound);
    }
    const ScanComparison c = CompareWithTruth(points, SceneTruth(scene));
    std::printf("marker error %.3f rows, reference weight %.0f; cells beyond their bound: %lld of %zu\n"
                "bounds: median %.3f p95 %.3f, object median %.3f p95 %.3f\n%s",
                model.marker_error, model.reference_weight, static_cast<long long>(beyond), points.size(),
                Quantile(bounds, 0.5), Quantile(bounds, 0.95), Quantile(objectBounds, 0.5),
                Quantile(objectBounds, 0.95),
                FormatComparison(c).c_str());

    // Every cell keeps to its own bound but for the few where the surface's curvature across
    // the stripe's width (left out of the model) makes the stripe lopsided: one in a thousand.
    EXPECT_LE(static_cast<double>(beyond), 0.001 * static_cast<double>(points.size()));
    // So the error statistics keep to the statistics of the bounds.
    EXPECT_LE(c.all.median, Quantile(bounds, 0.5));
    EXPECT_LE(c.all.p95, Quantile(bounds, 0.95));
    EXPECT_LE(c.object.median, Quantile(objectBounds, 0.5));
    EXPECT_LE(c.object.p95, Quantile(objectBounds, 0.95));
}

} // namespace
} // namespace orvan::tools
