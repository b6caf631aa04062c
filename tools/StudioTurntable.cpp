#include "tools/StudioTurntable.h"

#include <cmath>
#include <numbers>
#include <random>

namespace orvan::tools {

namespace {

// The turn about the vertical by `rad` in the box's convention: (x, z) -> (c x + s z, -s x + c z).
TVector3d Turn(const TVector3d& centre, const TVector3d& p, double rad)
{
    const double c = std::cos(rad);
    const double s = std::sin(rad);
    const double dx = p.X - centre.X;
    const double dz = p.Z - centre.Z;
    return {centre.X + c * dx + s * dz, p.Y, centre.Z - s * dx + c * dz};
}

} // namespace

TVector3d TurntableCentre(const StudioObject& object)
{
    return object.box_centre;
}

StudioObject TurnObject(const StudioObject& object, double degrees)
{
    const double rad = degrees * std::numbers::pi / 180.0;
    const TVector3d centre = TurntableCentre(object);
    StudioObject turned = object;
    turned.sphere_centre = Turn(centre, object.sphere_centre, rad);
    turned.box_centre = Turn(centre, object.box_centre, rad);
    turned.box_turn_rad = object.box_turn_rad + rad;
    return turned;
}

std::vector<TurntableView> TurntableViews(const StudioOptions& options, int32_t views, double stepDegrees)
{
    std::vector<TurntableView> out;
    const StudioScene first = BuildStudioScene(options);
    const TVector3d centre = TurntableCentre(first.object);
    for (int32_t v = 0; v < views; ++v) {
        TurntableView view;
        view.scene = first;
        view.degrees = v * stepDegrees;
        view.scene.object = TurnObject(first.object, view.degrees);
        // Back to the first view: the turn by -degrees about the axis.
        const double rad = -view.degrees * std::numbers::pi / 180.0;
        const double c = std::cos(rad);
        const double s = std::sin(rad);
        view.to_first = {c, 0.0, s, centre.X - (c * centre.X + s * centre.Z), //
                         0.0, 1.0, 0.0, 0.0,                                   //
                         -s, 0.0, c, centre.Z - (-s * centre.X + c * centre.Z), //
                         0.0, 0.0, 0.0, 1.0};
        out.push_back(std::move(view));
    }
    return out;
}

std::vector<TracedPoint> TraceStudioView(const StudioScene& scene, int32_t stride, double noiseMm, uint64_t seed)
{
    std::vector<TracedPoint> out;
    std::mt19937_64 random(seed);
    std::normal_distribution<double> normal(0.0, 1.0);
    const CameraModel& cam = scene.camera;
    for (int32_t py = 0; py < cam.height; py += stride)
        for (int32_t px = 0; px < cam.width; px += stride) {
            const double x = (px - cam.cx) / cam.fx;
            const double y = (py - cam.cy) / cam.fy;
            TVector3d hit;
            const StudioSurface surface = TraceStudioRay(scene, x, y, hit);
            if (surface == StudioSurface::None || !LaserReaches(scene, hit))
                continue;
            // Noise along the ray, as a triangulated depth has it.
            const double k = 1.0 + noiseMm * normal(random) / std::sqrt(hit.X * hit.X + hit.Y * hit.Y + hit.Z * hit.Z);
            out.push_back({{hit.X * k, hit.Y * k, hit.Z * k}, surface});
        }
    return out;
}

} // namespace orvan::tools
