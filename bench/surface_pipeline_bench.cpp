// The whole surface build (outlier filters, Patch, Smooth with all four kernels, triangulation,
// normals, texture coordinates) on a fully populated grid, against one pass that reads every
// cell's depth (their sum), measured interleaved in the same run. The "ratio" counter is build
// time / read time. Both are timed with the thread's CPU clock, so other work on a busy machine
// does not land in either figure. "bytes_per_triangle" is the memory the surface holds per
// triangle.

#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>

#include "bench/ThreadClock.h"
#include "surface/OutlierFilters.h"
#include "surface/Patch.h"
#include "surface/Smooth.h"
#include "session/SurfaceCommands.h"
#include "surface/Triangulate.h"

namespace {

using namespace orvan;
using bench::ThreadSeconds;

// Every cell of the frame holds a point on a gentle wave: no jumps or ramps for the filters.
void SetUp(Scanner& s, int32_t width, int32_t height)
{
    s.scan.FrameWidth = width;
    s.scan.FrameHeight = height;
    AllocateScanGrid(s.scan, width + GridMargin, height + GridMargin);
    ScanGrid& g = s.scan.grid;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const size_t i = g.Index(x, y);
            g.X[i] = x;
            g.Y[i] = y;
            g.Z[i] = 100.0 + 20.0 * std::sin(x / 50.0) * std::cos(y / 40.0);
        }
    s.file.ModelFileLoaded = true;
    s.file.ModelTextureSize = {width, height};
    SurfaceEditState& edit = s.surfaceEdit;
    edit.AutoPatch = true;
    edit.PatchDistanceLimit = 10;
    edit.ActiveTab = AdjustTab::Smooth;
    edit.SmoothBoxes.VertLow = edit.SmoothBoxes.HorzLow = true;
    edit.SmoothBoxes.VertHigh = edit.SmoothBoxes.HorzHigh = true;
}

double SumOfDepths(const ScanData& scan)
{
    const ScanGrid& g = scan.grid;
    double sum = 0.0;
    for (int32_t y = 0; y < scan.FrameHeight; ++y) {
        const double* z = g.Z.data() + g.Index(0, y);
        for (int32_t x = 0; x < scan.FrameWidth; ++x)
            sum += z[x];
    }
    return sum;
}

void BM_SurfacePipeline(benchmark::State& state)
{
    const auto width = static_cast<int32_t>(state.range(0));
    const auto height = static_cast<int32_t>(state.range(1));
    Scanner scanner;
    SetUp(scanner, width, height);
    SilentReporter reporter;
    BuildSurface(scanner, reporter, Winding::Standard); // the arrays exist from here on, as after a first build

    double build_s = 0.0;
    double read_s = 0.0;
    for (auto _ : state) {
        const auto t0 = ThreadSeconds();
        benchmark::DoNotOptimize(SumOfDepths(scanner.scan));
        const auto t1 = ThreadSeconds();
        BuildSurface(scanner, reporter, Winding::Standard);
        benchmark::ClobberMemory();
        const auto t2 = ThreadSeconds();
        read_s += t1 - t0;
        build_s += t2 - t1;
        state.SetIterationTime(t2 - t1);
    }
    const int32_t expected = 2 * (width - 9) * (height - 9);
    if (scanner.surfaceEdit.TriangleCount != expected)
        state.SkipWithError("the benchmark grid did not give two triangles per quad");
    const auto n = static_cast<double>(state.iterations());
    state.counters["read_ms"] = 1e3 * read_s / n;
    state.counters["build_ms"] = 1e3 * build_s / n;
    state.counters["ratio"] = build_s / read_s;
    state.counters["triangles"] = scanner.surfaceEdit.TriangleCount;
    // What the surface holds per triangle: every array it keeps, at its capacity.
    state.counters["bytes_per_triangle"] =
        static_cast<double>(SurfaceBytes(scanner.scan.surface)) / scanner.surfaceEdit.TriangleCount;
}
BENCHMARK(BM_SurfacePipeline)->Args({1920, 1080})->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Where the build's time goes: each stage of the pipeline above timed on its own, in the order
// the build runs them, as counters in milliseconds (thread CPU time per build).
void BM_SurfaceStages(benchmark::State& state)
{
    Scanner scanner;
    SetUp(scanner, static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    SilentReporter reporter;
    BuildSurface(scanner, reporter, Winding::Standard);
    ScanData& scan = scanner.scan;
    const SurfaceEditState& edit = scanner.surfaceEdit;
    double outliers = 0.0, patch = 0.0, smooth = 0.0, triangles = 0.0;
    for (auto _ : state) {
        const auto t0 = ThreadSeconds();
        RemoveOutliers(scan);
        const auto t1 = ThreadSeconds();
        Patch(scan, edit.PatchDistanceLimit);
        const auto t2 = ThreadSeconds();
        Smooth(scan, edit.SmoothBoxes);
        const auto t3 = ThreadSeconds();
        benchmark::DoNotOptimize(TriangulateWithNormalsAndTexCoords(scan, Winding::Standard, scanner.file));
        benchmark::ClobberMemory();
        const auto t4 = ThreadSeconds();
        outliers += t1 - t0;
        patch += t2 - t1;
        smooth += t3 - t2;
        triangles += t4 - t3;
        state.SetIterationTime(t4 - t0);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["outliers_ms"] = 1e3 * outliers / n;
    state.counters["patch_ms"] = 1e3 * patch / n;
    state.counters["smooth_ms"] = 1e3 * smooth / n;
    state.counters["triangles_ms"] = 1e3 * triangles / n;
}
BENCHMARK(BM_SurfaceStages)->Args({1920, 1080})->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

BENCHMARK_MAIN();
