// Aligning and fusing four turntable views of the studio at 640 x 480, 90 degrees apart. The
// counters split the time: inside the library's registration (features, RANSAC, ICP, pose graph)
// and Poisson reconstruction, against the layer's whole run (background removal, conversions,
// normals, trimming, clean-up); "overhead_ratio" is the whole run over the library's part.
#include <benchmark/benchmark.h>

#include <chrono>

#include "../../tests/merge/TurntableScenes.h"
#include "merge/BackgroundRemoval.h"
#include "merge/Fusion.h"
#include "merge/ViewAlignment.h"

namespace {

using namespace orvan::merge;

void BM_AlignAndFuseFourViews(benchmark::State& state)
{
    const testing::TurntableScene scene = testing::MakeTurntableScene(4, 90.0, 640, 480, 0.1);
    double library = 0.0, whole = 0.0, poisson = 0.0, registration = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<ViewCloud> views = scene.views;
        for (ViewCloud& v : views)
            RemoveBackground(v, {});
        const Alignment a = AlignViews(views, {});
        FusionOptions options;
        options.depth = static_cast<int>(state.range(0));
        FusionReport report;
        const IndexedMesh mesh = FuseViews(views, a.poses, options, report);
        benchmark::DoNotOptimize(mesh.triangles.data());
        whole += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        registration += a.registration_seconds;
        poisson += report.poisson_seconds;
        library += a.registration_seconds + report.poisson_seconds;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["registration_s"] = registration / n;
    state.counters["poisson_s"] = poisson / n;
    state.counters["layer_own_s"] = (whole - library) / n;
    state.counters["overhead_ratio"] = library > 0.0 ? whole / library : 0.0;
}
BENCHMARK(BM_AlignAndFuseFourViews)->Arg(8)->Arg(9)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
