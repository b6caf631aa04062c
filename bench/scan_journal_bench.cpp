// The scan journal's cost on the scanner's thread against the frame analysis it follows, both
// measured interleaved in the same run on the thread's CPU clock. Every frame marks the cells its
// laser profile points at; once per second of a 30 frames per second camera the marked cells are
// copied into a record for the writer thread (whose encoding, checksum and disk writes are not
// on the scanner's thread and not counted). The benchmark frame never moves, so after its
// analysis the laser profile is moved down a row per frame, as a sweep moves it, and the moved
// line's cells take a sample there (untimed, as the analysis would have): each record holds a
// second's worth of new cells, and the journal copies cells written during the last second, as
// it does behind a real sweep.
// The "ratio" counter is journal time / analysis time per frame; "mark_ms" is the journal's time
// on a frame without a record, "record_ms" on a frame that takes one.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "bench/LaserScene.h"
#include "session/FramePipeline.h"
#include "session/ScanJournalling.h"

namespace {

using namespace orvan;
using bench::Scene;
using bench::SetUp;
using bench::ThreadSeconds;

void BM_ScanJournal(benchmark::State& state)
{
    const Scene scene(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)), true);
    Scanner scanner;
    SetUp(scanner, scene);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("orvan-journal-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    scanner.acquire.DataFolder = folder.string() + "/";
    SilentReporter reporter;
    FrameHooks hooks;
    ScanJournalling journal(scanner, reporter);
    int64_t nowMs = 0;
    journal.steadyMs = [&] { return nowMs; };
    journal.Start();
    const FrameView frame{scene.bgra.data(), scene.width, scene.height, scene.width * 4};

    double analysis_s = 0.0;
    double journal_s = 0.0;
    double record_s = 0.0; // of the frames that took a record
    int64_t recordFrames = 0;
    int64_t accumulated = 0;
    int64_t frameIndex = 0;
    for (auto _ : state) {
        const auto t0 = ThreadSeconds();
        AnalyseFrame(scanner, frame, 1, true, reporter, hooks);
        benchmark::ClobberMemory();
        const auto t1 = ThreadSeconds();
        // The sweep moves on: the next frame's line lies a row lower (wrapping within 600 rows).
        const double shift = static_cast<double>(frameIndex % 600);
        ScanGrid& g = scanner.scan.grid;
        for (int32_t x = 0; x < scene.width; ++x) {
            ProfileCell& p = g.ColumnProfile[static_cast<size_t>(x)];
            p.LaserPos += shift;
            const int32_t y = static_cast<int32_t>(p.LaserPos + 0.5);
            if (y < 0 || y >= scene.height)
                continue;
            const size_t i = g.Index(x, y);
            g.X[i] = x;
            g.Y[i] = p.LaserPos;
            g.Z[i] = g.Z[i] == NoValue ? 1.0 : g.Z[i] + 0.5;
            g.Samples[i] = g.Samples[i] == NoValueInt ? 1 : g.Samples[i] + 1;
            g.HasData[i] = 1;
        }
        nowMs += 33;
        const int32_t recordsBefore = journal.Records();
        const auto t2 = ThreadSeconds();
        journal.AfterFrame();
        benchmark::ClobberMemory();
        const auto t3 = ThreadSeconds();
        analysis_s += t1 - t0;
        journal_s += t3 - t2;
        if (journal.Records() != recordsBefore) {
            record_s += t3 - t2;
            ++recordFrames;
        }
        accumulated += scanner.acquire.LastFrameAccumulated ? 1 : 0;
        ++frameIndex;
        state.SetIterationTime(t3 - t2);
    }
    const int32_t records = journal.Records();
    const auto w0 = std::chrono::steady_clock::now();
    journal.Finish();
    const double finish_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (accumulated != state.iterations())
        state.SkipWithError("the benchmark frame did not accumulate");
    const auto n = static_cast<double>(state.iterations());
    state.counters["analysis_ms"] = 1e3 * analysis_s / n;
    state.counters["journal_ms"] = 1e3 * journal_s / n;
    state.counters["records"] = records;
    // The two parts of the journal's time: marking the cells of every frame, and the copy of
    // the marked cells that a record takes (once a second).
    state.counters["mark_ms"] = 1e3 * (journal_s - record_s) / std::max<double>(1.0, n - static_cast<double>(recordFrames));
    state.counters["record_ms"] = 1e3 * record_s / std::max<double>(1.0, static_cast<double>(recordFrames));
    state.counters["finish_ms"] = 1e3 * finish_s;
    state.counters["ratio"] = journal_s / analysis_s;
}
// Arguments: width, height.
BENCHMARK(BM_ScanJournal)
    ->ArgNames({"width", "height"})
    ->Args({1920, 1080})
    ->Args({720, 576})
    ->Iterations(3000) // 100 seconds of a 30 frames per second camera
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
