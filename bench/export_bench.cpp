// Export speed: OBJ, STL and PLY of the surface of a fully populated 720 x 576 grid (about
// 800,000 triangles, no texture), each against writing the same bytes from a prepared buffer.
// Prints "ratio <format>" lines: export time / buffer write time, in wall time and in the CPU
// time of the process (the OBJ target is at most 3). Wall time alone is noisy on a busy machine.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Reporter.h"
#include "export/ExportTextFile.h"
#include "export/ExportWriters.h"
#include "scan/ScanData.h"
#include "scan/ScanFileState.h"
#include "surface/Triangulate.h"

namespace {

using namespace orvan;

// A 720 x 576 frame where every cell holds a point of a smooth dome, triangulated two per quad.
const ScanData& Scan()
{
    static const ScanData scan = [] {
        ScanData s;
        AllocateScanGrid(s, s.FrameWidth + GridMargin, s.FrameHeight + GridMargin);
        ScanGrid& g = s.grid;
        for (int32_t y = 0; y < s.FrameHeight; ++y) {
            for (int32_t x = 0; x < s.FrameWidth; ++x) {
                const double u = (x - 360.0) / 360.0, v = (y - 288.0) / 288.0;
                const size_t k = g.Index(x, y);
                g.X[k] = x + 0.37;
                g.Y[k] = y;
                g.Z[k] = 412.5 + 0.013 * x + 80.0 * std::exp(-2.0 * (u * u + v * v));
            }
        }
        // The scanner's own build: shared vertices, two triangles per quad.
        ScanFileState texture;
        texture.ModelTextureSize = {s.FrameWidth, s.FrameHeight};
        TriangulateWithNormalsAndTexCoords(s, Winding::Standard, texture);
        return s;
    }();
    return scan;
}

std::string Target(const char* name)
{
    return (std::filesystem::temp_directory_path() / (std::string("orvan-export-bench-") + name)).string();
}

using WriterFn = void (*)(const ExportJob&, Reporter&);

// Wall time and the CPU time of the whole process (user and system, every thread), in seconds.
struct Clocks {
    double wall = 0;
    double cpu = 0;
};

Clocks Now()
{
    timespec wall{}, cpu{};
    clock_gettime(CLOCK_MONOTONIC, &wall);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return {static_cast<double>(wall.tv_sec) + 1e-9 * static_cast<double>(wall.tv_nsec),
            static_cast<double>(cpu.tv_sec) + 1e-9 * static_cast<double>(cpu.tv_nsec)};
}

Clocks Since(const Clocks& start)
{
    const Clocks now = Now();
    return {now.wall - start.wall, now.cpu - start.cpu};
}

// The baseline: the bytes the writer produced, already in memory, written to a file beside the
// export through the writers' own path (an unbuffered stdio stream fed in buffer-sized blocks).
void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        throw std::runtime_error("cannot create " + path);
    std::setvbuf(f, nullptr, _IONBF, 0);
    for (size_t at = 0; at < bytes.size(); at += ExportTextFile::kBufferBytes) {
        const size_t n = std::min(ExportTextFile::kBufferBytes, bytes.size() - at);
        if (std::fwrite(bytes.data() + at, 1, n, f) != n)
            throw std::runtime_error("cannot write " + path);
    }
    std::fclose(f);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0.0 : (n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]));
}

struct Ratios {
    double wall = 0;
    double cpu = 0;
};
std::map<std::string, Ratios>& Results()
{
    static std::map<std::string, Ratios> results;
    return results;
}

// Each iteration exports once and then writes the same bytes from memory, so both see the same
// load on the machine; the figures are the medians of the per-iteration ratios. The benchmark's
// own time is that of the export.
void Export(benchmark::State& state, WriterFn write, const char* format)
{
    ExportJob job;
    job.path = Target((std::string("m.") + format).c_str());
    job.scan = &Scan();
    SilentReporter reporter;
    write(job, reporter);
    std::string bytes(std::filesystem::file_size(job.path), '\0');
    std::ifstream(job.path, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::string copy = Target((std::string("b.") + format).c_str());
    WriteBytes(copy, bytes);

    std::vector<double> wall_ratios, cpu_ratios, export_cpu, buffer_cpu;
    for (auto _ : state) {
        const Clocks start = Now();
        write(job, reporter);
        const Clocks exported = Since(start);
        state.PauseTiming();
        const Clocks middle = Now();
        WriteBytes(copy, bytes);
        const Clocks baseline = Since(middle);
        state.ResumeTiming();
        state.SetIterationTime(exported.wall);
        wall_ratios.push_back(exported.wall / baseline.wall);
        cpu_ratios.push_back(exported.cpu / baseline.cpu);
        export_cpu.push_back(exported.cpu);
        buffer_cpu.push_back(baseline.cpu);
    }
    if (std::filesystem::file_size(job.path) != bytes.size())
        state.SkipWithError("the export changed size between runs");
    const Ratios r{Median(wall_ratios), Median(cpu_ratios)};
    Results()[format] = r;
    state.counters["triangles"] = CountSurfaceTriangles(Scan().surface);
    state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
    state.counters["wall_ratio"] = r.wall;
    state.counters["cpu_ratio"] = r.cpu;
    state.counters["export_cpu_ms"] = 1e3 * Median(export_cpu);
    state.counters["buffer_cpu_ms"] = 1e3 * Median(buffer_cpu);
}

BENCHMARK_CAPTURE(Export, obj, WriteObjFile, "obj")->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(4.0);
BENCHMARK_CAPTURE(Export, stl, WriteStlFile, "stl")->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(4.0);
BENCHMARK_CAPTURE(Export, ply, WritePlyFile, "ply")->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(4.0);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const auto& [format, r] : Results())
        std::printf("ratio %s export / buffer write: wall %.2f, cpu %.2f\n", format.c_str(), r.wall, r.cpu);
    for (const char* name : {"m.obj", "m.mtl", "b.obj", "m.stl", "b.stl", "m.ply", "b.ply"})
        std::filesystem::remove(Target(name));
    benchmark::Shutdown();
    return 0;
}
