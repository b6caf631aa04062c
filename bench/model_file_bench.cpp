// Model file packing of two 720 x 576 scans, a full synthetic one (every cell a point, smooth
// texture) and a camera-like one (noisy texture, points on half the frame): processor time and
// size of the packed text for zlib at level 9 and for libdeflate at several levels, the chosen
// engine marked. Counters: "speed_vs_zlib9" (zlib 9 time / this time; target for the choice at least 2)
// and "size_vs_zlib9" (this size / zlib 9 size; target for the choice at most 1). Also the
// whole SaveModelFile against writing the packed bytes.

#include <benchmark/benchmark.h>

#include <ctime>
#include <map>
#include <filesystem>
#include <string>

#include "bench/FullScanFixture.h"
#include "bench/ThreadClock.h"
#include "core/AtomicFileWriter.h"
#include "core/Reporter.h"
#include "scan/FilePackaging.h"
#include "session/ScanFileCommands.h"

namespace {

using namespace orvan;
using bench::ThreadSeconds;

enum Scene { kFull, kCameraLike };

const std::string& ModelText(Scene scene)
{
    static const std::string full = FormatModelText(bench::FullScan());
    static const std::string camera = FormatModelText(bench::CameraLikeScan());
    return scene == kFull ? full : camera;
}

struct Packed {
    double seconds;
    size_t bytes;
};

Packed Pack(Scene scene, PackingEngine engine, int level)
{
    const double t0 = ThreadSeconds();
    const std::string packed = PackBytesAtLevel(ModelText(scene), engine, level);
    return {ThreadSeconds() - t0, packed.size()};
}

// zlib at level 9, measured once per scene in this run (the best of three).
Packed Zlib9(Scene scene)
{
    static std::map<Scene, Packed> best;
    if (!best.count(scene)) {
        Packed b = Pack(scene, PackingEngine::Zlib, 9);
        for (int i = 0; i < 2; ++i) {
            const Packed p = Pack(scene, PackingEngine::Zlib, 9);
            if (p.seconds < b.seconds)
                b = p;
        }
        best[scene] = b;
    }
    return best[scene];
}

void BM_Pack(benchmark::State& state, PackingEngine engine, int level)
{
    const auto scene = static_cast<Scene>(state.range(0));
    const Packed zlib = Zlib9(scene);
    double best = 1e30;
    size_t bytes = 0;
    for (auto _ : state) {
        const Packed p = Pack(scene, engine, level);
        best = std::min(best, p.seconds);
        bytes = p.bytes;
        state.SetIterationTime(p.seconds);
    }
    state.counters["plain_MB"] = static_cast<double>(ModelText(scene).size()) / 1e6;
    state.counters["packed_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["speed_vs_zlib9"] = zlib.seconds / best;
    state.counters["size_vs_zlib9"] = static_cast<double>(bytes) / static_cast<double>(zlib.bytes);
    const bool chosen = engine == kPackingEngine && level == (engine == PackingEngine::Zlib ? kZlibLevel : kLibdeflateLevel);
    state.SetLabel(std::string(scene == kFull ? "full" : "camera-like") + (chosen ? " chosen" : ""));
}

void BM_SaveModelFile(benchmark::State& state)
{
    const Scanner& scanner = bench::FullScan();
    const std::string path = bench::TempFile("save.omd");
    SilentReporter quiet;
    for (auto _ : state) {
        if (!SaveModelFile(scanner, path, quiet))
            state.SkipWithError("save failed");
    }
    state.counters["packed_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    std::filesystem::remove(path);
}

void BM_OpenModelFile(benchmark::State& state)
{
    const Scanner& scanner = bench::FullScan();
    const std::string path = bench::TempFile("open.omd");
    SilentReporter quiet;
    if (!SaveModelFile(scanner, path, quiet))
        std::abort();
    for (auto _ : state) {
        Scanner target;
        if (!OpenModelFile(target, path, quiet))
            state.SkipWithError("open failed");
    }
    std::filesystem::remove(path);
}

// Arg: the scene (0 full, 1 camera-like).
BENCHMARK_CAPTURE(BM_Pack, zlib_9, PackingEngine::Zlib, 9)->Arg(kFull)->Arg(kCameraLike)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_Pack, libdeflate_6, PackingEngine::Libdeflate, 6)->Arg(kFull)->Arg(kCameraLike)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Pack, libdeflate_7, PackingEngine::Libdeflate, 7)->Arg(kFull)->Arg(kCameraLike)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Pack, libdeflate_8, PackingEngine::Libdeflate, 8)->Arg(kFull)->Arg(kCameraLike)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_Pack, libdeflate_10, PackingEngine::Libdeflate, 10)->Arg(kFull)->Arg(kCameraLike)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_Pack, libdeflate_12, PackingEngine::Libdeflate, 12)->Arg(kFull)->Arg(kCameraLike)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SaveModelFile)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_OpenModelFile)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
