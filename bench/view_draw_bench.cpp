// The 3D view's drawing against the renderer's own limit, under a GL-capable display (run it with
// xvfb-run -a for the software renderer). Each benchmark times the view and its reference
// interleaved in one run, wall clock after glFinish (a software renderer draws on its own
// threads), and reports "ratio" = view / reference:
// - surface: a full 720 x 576 grid lit and textured, against the same triangles drawn lit and
//   textured from one prepared buffer object with one glDrawArrays;
// - points: 400,000 points, against the same points from one buffer object;
// - rebuild: the view's buffers rebuilt after a surface change ("Apply"), against copying the
//   surface arrays once.
// Two more figures without a reference: a frame of background alone, and the surface's draw
// arrays made in memory.

#include <QApplication>
#include <QOpenGLBuffer>
#include <QOpenGLFunctions>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "session/SurfaceCommands.h"
#include "session/ViewGeometry.h"
#include "session/TextureCommands.h"
#include "view/GlFormat.h"
#include "view/ModelView.h"

namespace {

using namespace orvan;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// Every cell of the first rows of a frame (720 x 576 unless given) holds a point on a gentle
// wave, turned a little so that the surface is seen at an angle.
struct Scene {
    Scanner scanner;
    SilentReporter reporter;
    std::unique_ptr<ModelView> view;

    explicit Scene(int32_t pointRows, int32_t width = 720, int32_t height = 576)
    {
        ScanData& scan = scanner.scan;
        StartEmptyScan(scan, width, height);
        ScanGrid& g = scan.grid;
        for (int32_t y = 0; y < pointRows; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const size_t i = g.Index(x, y);
                g.X[i] = x;
                g.Y[i] = y;
                g.Z[i] = 100.0 + 20.0 * std::sin(x / 50.0) * std::cos(y / 40.0);
                g.Samples[i] = 1;
                g.HasData[i] = 1;
                g.TexR[i] = x % 256;
                g.TexG[i] = y % 256;
                g.TexB[i] = 128;
            }
        scanner.file.ModelFileLoaded = true;
        scanner.acquire.GridReady = true;
        scanner.surfaceEdit.Clip = ResetClipLimits(width, height);
        scanner.modelView.IntroActive = false;
        ModelTextureFromGridColours(scanner);
        ViewNavigation& nav = scanner.modelView.navigation;
        ArcballMove(nav, 328, 328);
        ArcballBeginDrag(nav);
        ArcballMove(nav, 400, 300);
        ArcballEndDrag(nav);

        view = std::make_unique<ModelView>(scanner, reporter);
        view->SetTimerRunning(false);
        view->resize(720, 576); // the view's size, whatever the frame's
        view->show();
        while (!view->GlReady())
            QApplication::processEvents();
    }
};

// The reference: the same arrays in one buffer object, drawn with one call and the same state.
class Reference : protected QOpenGLFunctions {
public:
    Reference(ModelView& view, const std::vector<float>& positions, const std::vector<float>& normals,
              const std::vector<float>& extra, int extraSize, GLenum mode)
        : view_(view), mode_(mode), extraSize_(extraSize)
    {
        view_.makeCurrent();
        initializeOpenGLFunctions();
        count_ = static_cast<int>(positions.size() / 3);
        normalsOffset_ = positions.size() * sizeof(float);
        extraOffset_ = normalsOffset_ + normals.size() * sizeof(float);
        buffer_.create();
        buffer_.bind();
        buffer_.allocate(static_cast<int>(extraOffset_ + extra.size() * sizeof(float)));
        buffer_.write(0, positions.data(), static_cast<int>(normalsOffset_));
        if (!normals.empty())
            buffer_.write(static_cast<int>(normalsOffset_), normals.data(),
                          static_cast<int>(normals.size() * sizeof(float)));
        buffer_.write(static_cast<int>(extraOffset_), extra.data(),
                      static_cast<int>(extra.size() * sizeof(float)));
        buffer_.release();
        view_.doneCurrent();
    }
    ~Reference()
    {
        view_.makeCurrent();
        buffer_.destroy();
        view_.doneCurrent();
    }
    void Draw(const float* matrix)
    {
        view_.makeCurrent();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(matrix);
        glEnable(GL_DEPTH_TEST);
        buffer_.bind();
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, nullptr);
        const bool surface = mode_ == GL_TRIANGLES;
        if (surface) {
            glEnable(GL_LIGHTING);
            glEnable(GL_TEXTURE_2D);
            glEnableClientState(GL_NORMAL_ARRAY);
            glNormalPointer(GL_FLOAT, 0, reinterpret_cast<const void*>(normalsOffset_));
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(extraSize_, GL_FLOAT, 0, reinterpret_cast<const void*>(extraOffset_));
        } else {
            glEnableClientState(GL_COLOR_ARRAY);
            glColorPointer(extraSize_, GL_FLOAT, 0, reinterpret_cast<const void*>(extraOffset_));
        }
        glDrawArrays(mode_, 0, count_);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        buffer_.release();
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glFinish();
        view_.doneCurrent();
    }

private:
    ModelView& view_;
    QOpenGLBuffer buffer_{QOpenGLBuffer::VertexBuffer};
    GLenum mode_;
    int extraSize_;
    int count_ = 0;
    size_t normalsOffset_ = 0;
    size_t extraOffset_ = 0;
};

void Report(benchmark::State& state, double viewSeconds, double referenceSeconds)
{
    const auto n = static_cast<double>(state.iterations());
    state.counters["view_ms"] = 1e3 * viewSeconds / n;
    state.counters["reference_ms"] = 1e3 * referenceSeconds / n;
    state.counters["ratio"] = viewSeconds / referenceSeconds;
}

// The view's arrays with each triangle's corners written out in turn (no shared vertices), as
// one glDrawArrays wants them.
SurfaceArrays CornerArrays(const SurfaceArrays& shared)
{
    SurfaceArrays out;
    for (const uint32_t v : shared.indices) {
        for (int k = 0; k < 3; ++k) {
            out.positions.push_back(shared.positions[3 * v + k]);
            out.normals.push_back(shared.normals[3 * v + k]);
        }
        out.texCoords.push_back(shared.texCoords[2 * v]);
        out.texCoords.push_back(shared.texCoords[2 * v + 1]);
    }
    return out;
}

void BM_DrawSurface(benchmark::State& state)
{
    Scene scene(576);
    BuildSurface(scene.scanner, scene.reporter, Winding::Standard);
    scene.scanner.view.RenderMode = kRenderModeSurface;
    scene.view->PrepareBuffers();
    SurfaceArrays shared;
    BuildSurfaceArrays(scene.scanner.scan.surface, shared);
    SurfaceArrays arrays = CornerArrays(shared);
    // The reference sees the model where the view does: centred on the frame.
    for (size_t i = 0; i < arrays.positions.size(); i += 3) {
        arrays.positions[i] -= 360.0f;
        arrays.positions[i + 1] += 288.0f;
    }
    Reference reference(*scene.view, arrays.positions, arrays.normals, arrays.texCoords, 2, GL_TRIANGLES);
    const float* matrix = scene.scanner.modelView.navigation.ViewTransform.data();
    double viewSeconds = 0.0;
    double referenceSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        scene.view->DrawNow();
        const auto t1 = Clock::now();
        reference.Draw(matrix);
        const auto t2 = Clock::now();
        viewSeconds += Seconds(t0, t1);
        referenceSeconds += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t0, t1));
    }
    Report(state, viewSeconds, referenceSeconds);
    state.counters["triangles"] = shared.Triangles();
}
BENCHMARK(BM_DrawSurface)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DrawPoints(benchmark::State& state)
{
    Scene scene(556); // 556 rows of 720: 400,320 points
    scene.scanner.view.RenderMode = 2;
    scene.scanner.view.OutputMode = 3;
    scene.view->PrepareBuffers();
    PointArrays arrays;
    BuildPointArrays(scene.scanner.scan, 3, scene.scanner.surfaceEdit.Clip,
                     scene.scanner.colors[ColorEntityIndex::Points], arrays);
    Reference reference(*scene.view, arrays.positions, {}, arrays.colors, 3, GL_POINTS);
    const float* matrix = scene.scanner.modelView.navigation.ViewTransform.data();
    double viewSeconds = 0.0;
    double referenceSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        scene.view->DrawNow();
        const auto t1 = Clock::now();
        reference.Draw(matrix);
        const auto t2 = Clock::now();
        viewSeconds += Seconds(t0, t1);
        referenceSeconds += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t0, t1));
    }
    Report(state, viewSeconds, referenceSeconds);
    state.counters["points"] = arrays.Count();
}
BENCHMARK(BM_DrawPoints)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The surface arrays copied once into arrays that already exist, as a plain copy would.
template <typename T> void CopyPlane(const Plane<T>& from, std::vector<T>& to)
{
    std::copy(from.begin(), from.end(), to.begin());
}

void BM_RebuildAfterApply(benchmark::State& state)
{
    Scene scene(576);
    BuildSurface(scene.scanner, scene.reporter, Winding::Standard);
    scene.scanner.view.RenderMode = kRenderModeSurface;
    scene.view->PrepareBuffers();
    const Surface& s = scene.scanner.scan.surface;
    std::vector<TVector3d> vertices(s.Vertices.size()), normals(s.Normals.size());
    std::vector<TTexCoord> tex(s.TexCoords.size());
    std::vector<uint32_t> corners(s.Corners.size());
    double viewSeconds = 0.0;
    double referenceSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ++scene.scanner.revisions.surface;
        scene.view->PrepareBuffers();
        const auto t1 = Clock::now();
        CopyPlane(s.Vertices, vertices);
        CopyPlane(s.Normals, normals);
        CopyPlane(s.TexCoords, tex);
        CopyPlane(s.Corners, corners);
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        viewSeconds += Seconds(t0, t1);
        referenceSeconds += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t0, t1));
    }
    Report(state, viewSeconds, referenceSeconds);
}
void BM_SurfaceArraysOnly(benchmark::State& state)
{
    Scene scene(576);
    BuildSurface(scene.scanner, scene.reporter, Winding::Standard);
    SurfaceArrays arrays;
    for (auto _ : state) {
        BuildSurfaceArrays(scene.scanner.scan.surface, arrays);
        benchmark::ClobberMemory();
    }
}
// A full 1920 x 1080 grid's surface (about 4.1 million triangles): one turned frame of it, with
// nothing to compare; on a software renderer it has to stay usable, not smooth.
void BM_DrawFullHdSurface(benchmark::State& state)
{
    Scene scene(1080, 1920, 1080);
    BuildSurface(scene.scanner, scene.reporter, Winding::Standard);
    scene.scanner.view.RenderMode = kRenderModeSurface;
    const auto t0 = Clock::now();
    scene.view->PrepareBuffers();
    state.counters["rebuild_ms"] = 1e3 * Seconds(t0, Clock::now());
    for (auto _ : state) {
        const auto t1 = Clock::now();
        scene.view->DrawNow();
        state.SetIterationTime(Seconds(t1, Clock::now()));
    }
    state.counters["triangles"] = scene.scanner.surfaceEdit.TriangleCount;
}
BENCHMARK(BM_DrawFullHdSurface)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BackgroundOnly(benchmark::State& state)
{
    Scene scene(576);
    scene.scanner.acquire.GridReady = false;
    scene.scanner.file.ModelFileLoaded = false;
    for (auto _ : state)
        scene.view->DrawNow();
}
BENCHMARK(BM_BackgroundOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurfaceArraysOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildAfterApply)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    orvan::SetDefaultGlFormat();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
