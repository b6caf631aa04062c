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

#include "session/FramePipeline.h"
#include "bench/LaserScene.h"
#include "bench/ThreadClock.h"

namespace {

using namespace orvan;
using bench::Scene;
using bench::SetUp;
using bench::ThreadSeconds;

void BM_FrameAnalysis(benchmark::State& state)
{
    const Scene scene(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)),
                      state.range(2) == kSweepVertical);
    Scanner scanner;
    SetUp(scanner, scene);
    SilentReporter reporter;
    FrameHooks hooks;
    const FrameView frame{scene.bgra.data(), scene.width, scene.height, scene.width * 4};
    std::vector<uint8_t> copy(scene.bgra.size());

    double analysis_s = 0.0;
    double memcpy_s = 0.0;
    int64_t accumulated = 0;
    for (auto _ : state) {
        const auto t0 = ThreadSeconds();
        std::memcpy(copy.data(), scene.bgra.data(), scene.bgra.size());
        benchmark::ClobberMemory();
        const auto t1 = ThreadSeconds();
        AnalyseFrame(scanner, frame, 1, true, reporter, hooks);
        benchmark::ClobberMemory();
        const auto t2 = ThreadSeconds();
        memcpy_s += t1 - t0;
        analysis_s += t2 - t1;
        accumulated += scanner.acquire.LastFrameAccumulated ? 1 : 0;
        state.SetIterationTime(t2 - t1);
    }
    if (accumulated != state.iterations())
        state.SkipWithError("the benchmark frame did not accumulate");
    state.counters["memcpy_ms"] = 1e3 * memcpy_s / static_cast<double>(state.iterations());
    state.counters["analysis_ms"] = 1e3 * analysis_s / static_cast<double>(state.iterations());
    state.counters["ratio"] = analysis_s / memcpy_s;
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

} // namespace

BENCHMARK_MAIN();
