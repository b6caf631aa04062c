// A calibrated frame (copy, laser search, the laser plane fitted to the line on the walls'
// boards, every laser pixel's undistorted ray met with that plane) against the marker mode's
// frame analysis of the same studio frame with the same line finder, interleaved in every
// iteration and timed on the thread's CPU clock. The "ratio" counter is calibrated / marker.

#include <benchmark/benchmark.h>

#include <cmath>

#include "acquire/FrameAnalysis.h"
#include "acquire/LineFinder.h"
#include "bench/ThreadClock.h"
#include "calib/CalibratedScan.h"
#include "session/FramePipeline.h"
#include "tools/CameraStudio.h"

namespace {

using namespace orvan;

LaserOffPicture LaserOffOf(const Image& image)
{
    LaserOffPicture off;
    off.width = image.width;
    off.height = image.height;
    for (size_t i = 0; i < image.bgra.size() / 4; ++i) {
        off.B.push_back(image.bgra[4 * i]);
        off.G.push_back(image.bgra[4 * i + 1]);
        off.R.push_back(image.bgra[4 * i + 2]);
    }
    return off;
}

void BM_CalibratedFrame(benchmark::State& state)
{
    tools::StudioOptions options;
    options.width = static_cast<int32_t>(state.range(0));
    options.height = static_cast<int32_t>(state.range(1));
    options.subsamples_per_axis = 1;
    options.laser_off_frames = 1;
    options.frame_count = 3;
    const int32_t finder = static_cast<int32_t>(state.range(2));
    // "Brightness" reads R + G + B: it needs the dark room.
    if (finder == kFinderBrightness)
        options.room_light = 0.25;
    const tools::StudioScene scene = tools::BuildStudioScene(options);
    tools::StudioRenderer renderer(scene);
    const LaserOffPicture off = LaserOffOf(renderer.Render(0));
    const Image image = renderer.Render(2); // the middle of the sweep
    const FrameView frame{image.bgra.data(), image.width, image.height, 4 * image.width};

    // The calibrated mode with the studio's true camera and walls.
    CalibratedScene calibrated;
    calibrated.camera = scene.camera;
    for (size_t w = 0; w < 2; ++w) {
        calibrated.walls[w].plane = PlaneOfPose(scene.wall_boards[w]);
        calibrated.walls[w].region = BoardRegion(scene.camera, scene.wall_boards[w], options.wall_board.columns,
                                                 options.wall_board.rows, options.wall_board.square_mm, 0.0);
    }
    ScanData scan;
    AcquireState acquire;
    CalibratedScanSettings settings;
    settings.line_finder = finder;
    settings.isolation_level = finder == kFinderBrightness ? 80 : 40;
    PrepareCalibratedScan(scan, acquire, settings, image.width, image.height);
    acquire.LaserOff = off;

    // The marker mode: three markers on the line on the walls, their depths chosen so that the
    // frame's plane lies inside the angle band and every frame accumulates.
    Scanner scanner;
    scanner.scan.FrameWidth = image.width;
    scanner.scan.FrameHeight = image.height;
    AllocateScanGrid(scanner.scan, image.width + GridMargin, image.height + GridMargin);
    AcquireState& a = scanner.acquire;
    a.GridReady = true;
    a.ScanSessionActive = true;
    a.ScanMode = kScanModePre;
    a.SweepDirection = kSweepVertical;
    a.IsolationLevel = settings.isolation_level;
    a.LineFinder = finder;
    a.LaserOff = off;
    SetScanAngleBand(a, kBandWide);
    CopyAndSearchLaserLine(frame, scanner.scan, a);
    const double at[] = {0.12, 0.25, 0.85};
    for (size_t i = 0; i < 3; ++i) {
        TMarkerLine& m = scanner.markers.MarkerLines[i];
        m.XA = std::round(at[i] * image.width);
        m.YA = scanner.scan.grid.ColumnProfile[static_cast<size_t>(m.XA)].LaserPos;
        m.ZA = m.YA + 0.05 * m.XA;
    }
    SilentReporter reporter;
    FrameHooks hooks;

    double markerSeconds = 0.0;
    double calibratedSeconds = 0.0;
    int64_t bothAccumulated = 0;
    for (auto _ : state) {
        const double t0 = bench::ThreadSeconds();
        AnalyseFrame(scanner, frame, 1, true, reporter, hooks);
        benchmark::ClobberMemory();
        const double t1 = bench::ThreadSeconds();
        const CalibratedFrameResult r = AnalyseCalibratedFrame(frame, scan, acquire, calibrated);
        benchmark::ClobberMemory();
        const double t2 = bench::ThreadSeconds();
        markerSeconds += t1 - t0;
        calibratedSeconds += t2 - t1;
        bothAccumulated += (r.fit.accepted && a.LastFrameAccumulated) ? 1 : 0;
        state.SetIterationTime(t2 - t1);
    }
    if (bothAccumulated != state.iterations())
        state.SkipWithError("the benchmark frame did not give a plane in both modes");
    const auto n = static_cast<double>(state.iterations());
    state.counters["marker_ms"] = 1e3 * markerSeconds / n;
    state.counters["calibrated_ms"] = 1e3 * calibratedSeconds / n;
    state.counters["ratio"] = calibratedSeconds / markerSeconds;
}
// Arguments: width, height, line finder (0 "Brightness", 2 "Laser Minus Texture").
BENCHMARK(BM_CalibratedFrame)
    ->ArgNames({"width", "height", "finder"})
    ->Args({1920, 1080, kFinderLaserMinusTexture})
    ->Args({1920, 1080, kFinderBrightness})
    ->Args({640, 480, kFinderLaserMinusTexture})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
