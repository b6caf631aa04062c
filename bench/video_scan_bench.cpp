// Scanning a 720 x 576 lossless AVI: decode + BGRA conversion + frame analysis against decode +
// conversion alone (the analysis must not be the bottleneck), and the cost of a random
// frame-exact seek in each container against decoding the next frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

#include "session/FrameScan.h"
#include "platform/video/VideoFileFrameSource.h"
#include "platform/video/VideoFileReader.h"
#include "platform/video/VideoFileWriter.h"
#include "tools/SyntheticScene.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Frames written to every test file; also the divisor for the per-frame decode time and the range
// random seeks are drawn from.
constexpr int32_t kFrames = 60;

// Holds a folder in the temporary directory named by the process id, the synthetic scene and the
// path of its lossless AVI; the destructor removes the folder with every file written into it.
struct Fixture {
    fs::path folder;
    orvan::tools::SyntheticScene scene;
    std::string lossless;

    Fixture()
    {
        folder = fs::temp_directory_path() / ("orvan-video-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        orvan::tools::SceneOptions options; // 720 x 576, the scanner's default frame
        options.frame_count = kFrames;
        scene = orvan::tools::BuildScene(options);
        lossless = Write("scene.avi", "avi", "ffv1", 0, -1, 0);
    }
    ~Fixture() { fs::remove_all(folder); }

    // Renders each of the kFrames frames of the scene and writes them with the given container and
    // encoder into the folder; returns an empty path when the writer does not open.
    std::string Write(const char* name, const char* container, const char* encoder, int32_t gop, int32_t bFrames,
                      int32_t quality)
    {
        orvan::video::WriterOptions w;
        w.path = (folder / name).string();
        w.container = container;
        w.encoder = encoder;
        w.width = scene.options.width;
        w.height = scene.options.height;
        w.gop = gop;
        w.max_b_frames = bFrames;
        w.quality = quality;
        orvan::video::VideoFileWriter writer;
        std::string error;
        if (!writer.Open(w, error))
            return {};
        orvan::tools::SceneRenderer renderer(scene);
        for (int32_t f = 0; f < kFrames; ++f) {
            const orvan::Image& image = renderer.Render(f);
            writer.Write(image.bgra.data(), image.width * 4);
        }
        writer.Finish();
        return w.path;
    }
};

// A function-local static, so the scene and the lossless file are built once, on first use, and
// shared by every benchmark.
Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

// Seconds to decode and convert every frame of the file.
double DecodeOnly(const std::string& path)
{
    // The clock starts before Open, so opening the file counts in each run.
    const auto t0 = Clock::now();
    orvan::video::VideoFileReader reader;
    std::string error;
    reader.Open(path, error);
    // Passing the first byte of each converted frame to DoNotOptimize keeps the conversion from
    // being optimised away.
    while (reader.ReadNext())
        benchmark::DoNotOptimize(reader.Bgra()[0]);
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Seconds to decode, convert and analyse every frame as a running "Pre Scan" session.
double DecodeAndScan(const std::string& path, const orvan::tools::SyntheticScene& scene)
{
    // The scanner and the source are set up inside the timed span, as in DecodeOnly, so both
    // figures carry the same opening costs.
    const auto t0 = Clock::now();
    orvan::Scanner scanner;
    scanner.markers.MarkerLines = scene.markers;
    // The markers are the ones the scene was drawn with, and all three sets are flagged as set.
    scanner.markers.MarkerLeftSet = scanner.markers.MarkerMiddleSet = scanner.markers.MarkerRightSet = true;
    orvan::video::VideoFileFrameSource source;
    std::string error;
    source.Open(path, error);
    orvan::FrameScanOptions options;
    options.sweep_direction = scene.options.sweep_direction;
    orvan::FrameHooks hooks;
    orvan::SilentReporter reporter;
    orvan::FrameScanSummary summary;
    orvan::ScanFrames(scanner, source, options, reporter, hooks, summary, error);
    benchmark::DoNotOptimize(summary.cells_with_depth);
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void BM_ScanLosslessAvi720x576(benchmark::State& state)
{
    Fixture& f = Shared();
    double decodeSeconds = 0.0;
    double scanSeconds = 0.0;
    // Each iteration decodes the file twice, once plain and once with analysis; only the analysed
    // run is given to the benchmark as its iteration time.
    for (auto _ : state) {
        decodeSeconds += DecodeOnly(f.lossless);
        const double scan = DecodeAndScan(f.lossless, f.scene);
        scanSeconds += scan;
        state.SetIterationTime(scan);
    }
    const double runs = static_cast<double>(state.iterations());
    // Frames per second over all runs: for example, 60 frames, 10 runs and 2 s give 300 fps.
    state.counters["decode_fps"] = kFrames * runs / decodeSeconds;
    state.counters["scan_fps"] = kFrames * runs / scanSeconds;
    // Speed of decode + conversion + analysis as a share of decode + conversion alone.
    state.counters["ratio"] = decodeSeconds / scanSeconds;
}
BENCHMARK(BM_ScanLosslessAvi720x576)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

struct Container {
    const char* name;
    const char* container;
    const char* encoder;
    int32_t gop;
    int32_t b_frames;
    int32_t quality;
};
// Indexed by state.range(0), which DenseRange(0, 4) takes over all five entries.
const Container kContainers[] = {
    {"ffv1.avi", "avi", "ffv1", 0, -1, 0},        {"mjpeg.avi", "avi", "mjpeg", 0, -1, 3},
    {"wmv2.wmv", "asf", "wmv2", 12, 0, 3},        {"mpeg2.mpg", "mpeg", "mpeg2video", 12, 2, 3},
    {"mpeg2.mov", "mov", "mpeg2video", 12, 2, 3},
};

// One random frame-exact seek per iteration; ratio = seek time / time to decode the next frame.
void BM_RandomSeek(benchmark::State& state)
{
    const Container& c = kContainers[state.range(0)];
    state.SetLabel(c.name);
    Fixture& f = Shared();
    // The file is written again each time the benchmark function runs.
    const std::string path = f.Write(c.name, c.container, c.encoder, c.gop, c.b_frames, c.quality);
    // Mean seconds per frame of a full sequential decode: 0.3 s for 60 frames gives 5 ms.
    const double sequential = DecodeOnly(path) / kFrames;
    orvan::video::VideoFileReader reader;
    std::string error;
    if (!reader.Open(path, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // A fixed seed, so every run seeks through the same sequence of frames.
    std::mt19937 random(11);
    int64_t wrong = 0;
    for (auto _ : state) {
        // Far from the current frame, so the reader has to seek.
        int64_t n = static_cast<int64_t>(random() % kFrames);
        // A frame within 20 of the current one is moved half the file away: current 10, drawn 25,
        // becomes 55.
        if (std::llabs(n - reader.FrameNumber()) < 20)
            n = (n + kFrames / 2) % kFrames;
        // Counts seeks that fail or land on a frame other than the one asked for.
        if (!reader.ReadFrame(n) || reader.FrameNumber() != n)
            ++wrong;
    }
    // With kIsRate and kInvert the counter shows elapsed seconds divided by iterations × 1e-3,
    // which is milliseconds per seek.
    state.counters["seek_ms"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["next_frame_ms"] = sequential * 1e3;
    state.counters["wrong"] = static_cast<double>(wrong);
    // Elapsed seconds divided by iterations × the sequential frame time: 20 ms per seek against 5
    // ms per frame gives 4.
    state.counters["ratio"] = benchmark::Counter(static_cast<double>(state.iterations()) * sequential,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Real time decides the iteration count and is the time the rate counters divide.
BENCHMARK(BM_RandomSeek)->DenseRange(0, 4)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
