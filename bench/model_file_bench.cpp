// Model file packing on a full 720 x 576 scan (every cell a point): time and size of the
// packed text for zlib at level 9 and for libdeflate at several levels, the chosen engine
// marked. Counters: "speed_vs_zlib9" (zlib 9 time / this time; target for the choice at least 2)
// and "size_vs_zlib9" (this size / zlib 9 size; target for the choice at most 1). Also the
// whole SaveModelFile against writing the packed bytes.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench/FullScanFixture.h"
#include "core/AtomicFileWriter.h"
#include "core/Reporter.h"
#include "scan/FilePackaging.h"
#include "scan/ModelFile.h"

namespace {

using namespace orvan;
using Clock = std::chrono::steady_clock;

const std::string& ModelText()
{
    static const std::string text = FormatModelText(bench::FullScan());
    return text;
}

struct Packed {
    double seconds;
    size_t bytes;
};

Packed Pack(PackingEngine engine, int level)
{
    const auto t0 = Clock::now();
    const std::string packed = PackBytesAtLevel(ModelText(), engine, level);
    return {std::chrono::duration<double>(Clock::now() - t0).count(), packed.size()};
}

// zlib at level 9, measured once in this run (the best of three).
const Packed& Zlib9()
{
    static const Packed best = [] {
        Packed b = Pack(PackingEngine::Zlib, 9);
        for (int i = 0; i < 2; ++i) {
            const Packed p = Pack(PackingEngine::Zlib, 9);
            if (p.seconds < b.seconds)
                b = p;
        }
        return b;
    }();
    return best;
}

void BM_Pack(benchmark::State& state, PackingEngine engine, int level)
{
    const Packed& zlib = Zlib9();
    double best = 1e30;
    size_t bytes = 0;
    for (auto _ : state) {
        const Packed p = Pack(engine, level);
        best = std::min(best, p.seconds);
        bytes = p.bytes;
        state.SetIterationTime(p.seconds);
    }
    state.counters["plain_MB"] = static_cast<double>(ModelText().size()) / 1e6;
    state.counters["packed_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["speed_vs_zlib9"] = zlib.seconds / best;
    state.counters["size_vs_zlib9"] = static_cast<double>(bytes) / static_cast<double>(zlib.bytes);
    const bool chosen = engine == kPackingEngine && level == (engine == PackingEngine::Zlib ? kZlibLevel : kLibdeflateLevel);
    state.SetLabel(chosen ? "chosen" : "");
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

BENCHMARK_CAPTURE(BM_Pack, zlib_9, PackingEngine::Zlib, 9)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_Pack, libdeflate_6, PackingEngine::Libdeflate, 6)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Pack, libdeflate_9, PackingEngine::Libdeflate, 9)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_Pack, libdeflate_10, PackingEngine::Libdeflate, 10)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_Pack, libdeflate_12, PackingEngine::Libdeflate, 12)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SaveModelFile)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_OpenModelFile)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
