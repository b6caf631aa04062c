// Scan file speed on a full 720 x 576 scan (every cell a point): saving against writing the
// same bytes from a prepared buffer, loading against reading those bytes into memory. Each
// iteration times both (processor time); the counter "ratio" is file operation / plain bytes
// (target: at most 3).

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/FullScanFixture.h"
#include "core/AtomicFileWriter.h"
#include "core/Reporter.h"
#include "session/ScanFileCommands.h"

namespace {

using namespace orvan;
// Processor time of this process (user and system): the shared build machines run many jobs
// at once, and wall time would measure them.
struct Clock {
    using time_point = std::clock_t;
    static time_point now() { return std::clock(); }
};

double Seconds(Clock::time_point a, Clock::time_point b)
{
    return static_cast<double>(b - a) / CLOCKS_PER_SEC;
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
        std::abort();
    std::fclose(f);
}

void BM_SaveScanFile(benchmark::State& state)
{
    const Scanner& scanner = bench::FullScan();
    const std::string bytes = FormatScanFile(scanner);
    const std::string path = bench::TempFile("save.osc");
    const std::string plain = bench::TempFile("bytes.osc");
    SilentReporter quiet;
    double save = 0, write = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (!SaveScanFile(scanner, path, quiet))
            state.SkipWithError("save failed");
        const auto t1 = Clock::now();
        WriteBytes(plain, bytes);
        const auto t2 = Clock::now();
        save += Seconds(t0, t1);
        write += Seconds(t1, t2);
    }
    std::filesystem::remove(path);
    std::filesystem::remove(plain);
    state.counters["save_ms"] = 1000 * save / static_cast<double>(state.iterations());
    state.counters["write_bytes_ms"] = 1000 * write / static_cast<double>(state.iterations());
    state.counters["ratio"] = save / write;
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
}

void BM_LoadScanFile(benchmark::State& state)
{
    const Scanner& scanner = bench::FullScan();
    const std::string path = bench::TempFile("load.osc");
    SilentReporter quiet;
    if (!SaveScanFile(scanner, path, quiet))
        std::abort();
    double load = 0, read = 0;
    for (auto _ : state) {
        Scanner target;
        const auto t0 = Clock::now();
        if (!LoadScanFile(target, path, quiet))
            state.SkipWithError("load failed");
        const auto t1 = Clock::now();
        std::string bytes, error;
        if (!ReadWholeFile(path, size_t{1} << 30, bytes, error))
            state.SkipWithError("read failed");
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(bytes.data());
        load += Seconds(t0, t1);
        read += Seconds(t1, t2);
    }
    std::filesystem::remove(path);
    state.counters["load_ms"] = 1000 * load / static_cast<double>(state.iterations());
    state.counters["read_bytes_ms"] = 1000 * read / static_cast<double>(state.iterations());
    state.counters["ratio"] = load / read;
}

BENCHMARK(BM_SaveScanFile)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadScanFile)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
