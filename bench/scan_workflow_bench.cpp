// The frame event with the scan workflow as its hooks (motor step, idle texture grab,
// histogram on or off, isolation search hook, preview and redraw requests, indicator calls)
// against a plain memcpy of the same frame's bytes, measured interleaved in the same run. The
// "ratio" counter is frame event time / memcpy time, both on the thread's CPU clock.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/LaserScene.h"
#include "session/IdleVideoSource.h"
#include "session/ScanWorkflow.h"

namespace {

using namespace orvan;
using bench::Scene;

// Counts what a window would draw, so the calls are not optimised away.
class CountingIndicators : public IndicatorSignals {
public:
    void StartAlertSound(const std::string&) override { ++calls; }
    void StopAlertSound() override { ++calls; }
    void ShowOverlay(int32_t, std::optional<int32_t>) override { ++calls; }
    void HideOverlay(int32_t) override { ++calls; }
    int64_t calls = 0;
};

void BM_ScanWorkflowFrame(benchmark::State& state)
{
    const Scene scene(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)),
                      state.range(2) == kSweepVertical);
    Scanner scanner;
    bench::SetUp(scanner, scene);
    scanner.video.VideoLive = true;
    scanner.video.controls.HistogramChecked = state.range(3) != 0;
    IdleVideoSource source;
    SilentReporter reporter;
    CountingIndicators indicators;
    ScanWorkflow workflow(scanner, source, reporter, indicators);
    const FrameView frame{scene.bgra.data(), scene.width, scene.height, scene.width * 4};
    TimeAgainstMemcpy(state, scene, scanner, "event", [&] { workflow.OnFrame(frame, 1, true); });
    if (state.range(3) != 0 && !workflow.histogram.overlay.image.enabled)
        state.SkipWithError("the histogram was not drawn");
    state.counters["indicator_calls"] = static_cast<double>(indicators.calls);
}
// Arguments: width, height, sweep direction (1 "Vertical", 2 "Horizontal"), histogram (0 off, 1 on).
BENCHMARK(BM_ScanWorkflowFrame)
    ->ArgNames({"width", "height", "sweep", "histogram"})
    ->Args({1920, 1080, kSweepVertical, 0})
    ->Args({1920, 1080, kSweepVertical, 1})
    ->Args({1920, 1080, kSweepHorizontal, 0})
    ->Args({1920, 1080, kSweepHorizontal, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
