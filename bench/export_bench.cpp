// Export speed: OBJ, STL and PLY of the surface of a fully populated 720 x 576 grid (about
// 800,000 triangles, no texture), each against writing the same bytes from a prepared buffer.
// Prints "ratio <format>" lines: export time / buffer write time (the OBJ target is at most 3).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/Reporter.h"
#include "export/ExportWriters.h"
#include "scan/ScanData.h"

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
        AllocateSurface(s);
        Surface& f = s.surface;
        size_t n = 0;
        auto vertex = [&](int32_t x, int32_t y) { return TVector3d{g.X[g.Index(x, y)], double(y), g.Z[g.Index(x, y)]}; };
        auto add = [&](const TVector3d& a, const TVector3d& b, const TVector3d& c, int32_t column) {
            const TVector3d e{b.X - a.X, b.Y - a.Y, b.Z - a.Z}, w{c.X - a.X, c.Y - a.Y, c.Z - a.Z};
            TVector3d nrm{e.Y * w.Z - e.Z * w.Y, e.Z * w.X - e.X * w.Z, e.X * w.Y - e.Y * w.X};
            const double len = std::sqrt(nrm.X * nrm.X + nrm.Y * nrm.Y + nrm.Z * nrm.Z);
            f.SurfVertA[n] = a;
            f.SurfVertB[n] = b;
            f.SurfVertC[n] = c;
            f.SurfNormal[n] = {nrm.X / len, nrm.Y / len, nrm.Z / len};
            f.SurfColumn[n] = column;
            ++n;
        };
        for (int32_t x = 5; x < s.FrameWidth - 5; ++x) {
            for (int32_t y = 5; y < s.FrameHeight - 5; ++y) {
                add(vertex(x, y), vertex(x + 1, y), vertex(x, y + 1), x);
                add(vertex(x + 1, y), vertex(x + 1, y + 1), vertex(x, y + 1), x);
            }
        }
        return s;
    }();
    return scan;
}

std::string Target(const char* name)
{
    return (std::filesystem::temp_directory_path() / (std::string("orvan-export-bench-") + name)).string();
}

using WriterFn = void (*)(const ExportJob&, Reporter&);

void Export(benchmark::State& state, WriterFn write, const char* name)
{
    ExportJob job;
    job.path = Target(name);
    job.scan = &Scan();
    SilentReporter reporter;
    for (auto _ : state)
        write(job, reporter);
    state.counters["triangles"] = CountSurfaceTriangles(Scan().surface);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(job.path)));
}

// The baseline: the same bytes, prepared in memory, written to a file of the same kind.
void WriteBuffer(benchmark::State& state, WriterFn write, const char* name)
{
    ExportJob job;
    job.path = Target(name);
    job.scan = &Scan();
    SilentReporter reporter;
    write(job, reporter);
    std::ifstream in(job.path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string bytes = text.str();
    const std::string copy = job.path + ".copy";
    for (auto _ : state) {
        std::FILE* f = std::fopen(copy.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
    std::filesystem::remove(copy);
}

BENCHMARK_CAPTURE(Export, obj, WriteObjFile, "m.obj")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(WriteBuffer, obj, WriteObjFile, "b.obj")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(Export, stl, WriteStlFile, "m.stl")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(WriteBuffer, stl, WriteStlFile, "b.stl")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(Export, ply, WritePlyFile, "m.ply")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(WriteBuffer, ply, WritePlyFile, "b.ply")->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Remembers the time per iteration of every run so main can print the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            seconds[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* format : {"obj", "stl", "ply"}) {
        const auto e = reporter.seconds.find(std::string("Export/") + format + "/min_time:2.000");
        const auto b = reporter.seconds.find(std::string("WriteBuffer/") + format + "/min_time:2.000");
        if (e != reporter.seconds.end() && b != reporter.seconds.end())
            std::printf("ratio %s export / buffer write: %.2f\n", format, e->second / b->second);
    }
    for (const char* name : {"m.obj", "m.mtl", "b.obj", "b.mtl", "m.stl", "b.stl", "m.ply", "b.ply"})
        std::filesystem::remove(Target(name));
    benchmark::Shutdown();
    return 0;
}
