// Frame analysis (colour copy, laser search, accumulation of the found plane) of one BGRA frame
// against a plain memcpy of the same frame's bytes, measured interleaved in the same run.
// The "ratio" counter is analysis time / memcpy time. Both are timed with the thread's CPU clock,
// so other work on a busy machine does not land in either figure.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <vector>

#include "acquire/LineFinder.h"
#include "session/FramePipeline.h"
#include "bench/LaserScene.h"

namespace {

using namespace orvan;
using bench::Scene;
using bench::SetUp;

void BM_FrameAnalysis(benchmark::State& state)
{
    const Scene scene(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)),
                      state.range(2) == kSweepVertical);
    Scanner scanner;
    SetUp(scanner, scene);
    SilentReporter reporter;
    FrameHooks hooks;
    const FrameView frame{scene.bgra.data(), scene.width, scene.height, scene.width * 4};
    TimeAgainstMemcpy(state, scene, scanner, "analysis",
                      [&] { AnalyseFrame(scanner, frame, 1, true, reporter, hooks); });
    state.counters["rejected"] = scanner.acquire.LastRejectedCount;
}
// Arguments: width, height, sweep direction (1 "Vertical", 2 "Horizontal").
BENCHMARK(BM_FrameAnalysis)
    ->ArgNames({"width", "height", "sweep"})
    ->Args({1920, 1080, kSweepVertical})
    ->Args({720, 576, kSweepVertical})
    ->Args({1920, 1080, kSweepHorizontal})
    ->Args({720, 576, kSweepHorizontal})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The colour finders on the same frames; the laser-off picture of "Laser Minus Texture" is the
// frame before its laser was drawn.
void BM_LineFinder(benchmark::State& state)
{
    const Scene scene(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)),
                      state.range(2) == kSweepVertical);
    Scanner scanner;
    SetUp(scanner, scene);
    AcquireState& a = scanner.acquire;
    a.LineFinder = static_cast<int32_t>(state.range(3));
    a.IsolationLevel = 80;
    LaserOffPicture& off = a.LaserOff;
    off.width = scene.width;
    off.height = scene.height;
    for (size_t i = 0; i < scene.laserOff.size() / 4; ++i) {
        off.B.push_back(scene.laserOff[4 * i]);
        off.G.push_back(scene.laserOff[4 * i + 1]);
        off.R.push_back(scene.laserOff[4 * i + 2]);
    }
    SilentReporter reporter;
    FrameHooks hooks;
    const FrameView frame{scene.bgra.data(), scene.width, scene.height, scene.width * 4};
    TimeAgainstMemcpy(state, scene, scanner, LineFinderOption(a.LineFinder),
                      [&] { AnalyseFrame(scanner, frame, 1, true, reporter, hooks); });
    state.counters["rejected"] = scanner.acquire.LastRejectedCount;
}
// Arguments: width, height, sweep direction, finder (1 "Laser Colour", 2 "Laser Minus Texture").
BENCHMARK(BM_LineFinder)
    ->ArgNames({"width", "height", "sweep", "finder"})
    ->Args({1920, 1080, kSweepVertical, kFinderLaserColour})
    ->Args({1920, 1080, kSweepVertical, kFinderLaserMinusTexture})
    ->Args({1920, 1080, kSweepHorizontal, kFinderLaserColour})
    ->Args({1920, 1080, kSweepHorizontal, kFinderLaserMinusTexture})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
