#pragma once
// Turntable views of a small studio scene as the merge layer takes them: traced points with
// colours by surface, walls included, and the truth.

#include <vector>

#include "merge/MergeTypes.h"
#include "tools/StudioTurntable.h"

namespace orvan::merge::testing {

struct TurntableScene {
    std::vector<tools::TurntableView> truth;
    std::vector<ViewCloud> views; // with the walls
};

inline TurntableScene MakeTurntableScene(int32_t views, double stepDegrees, int32_t width, int32_t height,
                                         double noiseMm)
{
    tools::StudioOptions options;
    options.width = width;
    options.height = height;
    TurntableScene scene;
    scene.truth = tools::TurntableViews(options, views, stepDegrees);
    for (size_t v = 0; v < scene.truth.size(); ++v) {
        ViewCloud cloud;
        cloud.name = "view " + std::to_string(v + 1);
        for (const tools::TracedPoint& t : tools::TraceStudioView(scene.truth[v].scene, 1, noiseMm, 7 + v)) {
            cloud.points.push_back({t.p.X, t.p.Y, t.p.Z});
            const bool sphere = t.surface == tools::StudioSurface::Sphere;
            const bool box = t.surface == tools::StudioSurface::Box;
            cloud.colours.push_back(sphere ? Colour3{200, 60, 50} : box ? Colour3{60, 90, 200} : Colour3{120, 120, 120});
        }
        scene.views.push_back(std::move(cloud));
    }
    return scene;
}

inline Pose4 TruePose(const tools::TurntableView& view)
{
    Pose4 p{};
    for (size_t i = 0; i < 16; ++i)
        p[i] = view.to_first[i];
    return p;
}

} // namespace orvan::merge::testing
