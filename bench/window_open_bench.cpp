// "Open Scan" in the whole window, until the 3D view has drawn the surface, against what the core
// alone needs for the same file: loading it and building its surface (as `orvan-cli build`
// does). Needs a GL-capable display: run it with xvfb-run -a (the offscreen platform cannot host
// the 3D view). The scan is a camera-like 720 x 576 scan (points on half the frame, a texture
// everywhere) saved with "Surface" as its render mode. Reported per case, wall clock (the
// software renderer draws on threads of its own):
//   window_ms   from the open command to the first frame the view shows after it
//   open_ms     of that, the open command itself (read, texture, surface, the window's refresh)
//   core_ms     load + build with a silent reporter, measured just before and after the window's
//               run (the mean of the two)
//   ratio       window_ms / core_ms (the goal: at most 2)
// The window is 1280 x 800 with the 3D view as the large view, as after a start.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include "app/TdcsMainForm.h"
#include "app/ViewPanel.h"
#include "app/files/FileCommands.h"
#include "app/shell/MessageBoxes.h"
#include "app/shell/WindowReporter.h"
#include "bench/FullScanFixture.h"
#include "bench/WindowBench.h"
#include "session/ScanFileCommands.h"
#include "session/SoundPlayer.h"
#include "session/SurfaceCommands.h"
#include "view/GlFormat.h"
#include "view/ModelView.h"

namespace {

using namespace orvan;
using bench::AnsweringBoxes;
using bench::Clock;
using bench::Ms;
using bench::NoSound;

// Saved once per run.
std::string SurfaceScanFile()
{
    static const std::string path = bench::SurfaceScanFile("open.osc");
    return path;
}

// What orvan-cli does for `build FILE`: load, then build the surface.
double CoreMs(const std::string& path)
{
    Scanner scanner;
    SilentReporter quiet;
    const auto t0 = Clock::now();
    if (!LoadScanFile(scanner, path, quiet))
        std::abort();
    scanner.file.ModelFileLoaded = true;
    BuildSurfaceWithOptions(scanner, quiet, SurfaceBuildOptions{});
    return Ms(t0, Clock::now());
}

struct Window {
    bench::WindowFolder folder{"window"};
    Scanner scanner;
    AnsweringBoxes boxes;
    WindowReporter reporter{boxes};
    NoSound sound;
    AppContext context{scanner, reporter, sound, {}, {}};
    std::unique_ptr<TdcsMainForm> form;
    ModelView* view = nullptr;

    Window()
    {
        reporter.SetPausesEnabled(false);
        context.dataFolder = folder.path + "/data/";
        context.programFolder = folder.path + "/";
        form = std::make_unique<TdcsMainForm>(context);
        view = new ModelView(scanner, reporter);
        form->Views()->SetModelView(view);
        form->FormCreate({});
        form->resize(1280, 800);
        form->show();
        form->FormShow();
        bench::WaitForView(*view);
        // The intro draws for a while, as it does before the user opens a file.
        bench::Settle(300);
    }
    ~Window()
    {
        form->ShutdownScanner();
        form.reset();
    }
};

void BM_OpenScanInWindow(benchmark::State& state)
{
    const std::string path = SurfaceScanFile();
    Window window;
    int frames = 0;
    QObject::connect(window.view, &QOpenGLWidget::frameSwapped, [&frames] { ++frames; });
    double windowMs = 0, openMs = 0, coreMs = 0;
    for (auto _ : state) {
        const double coreBefore = CoreMs(path);
        const auto t0 = Clock::now();
        window.form->Files().OpenScanPath(path);
        const auto t1 = Clock::now();
        // The first frame the view shows once the open has returned: the surface.
        const int shown = frames;
        while (frames == shown)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        const auto t2 = Clock::now();
        if (window.scanner.view.RenderMode != kRenderModeSurface || window.scanner.modelView.IntroActive)
            state.SkipWithError("the window does not show the surface");
        coreMs += (coreBefore + CoreMs(path)) / 2;
        windowMs += Ms(t0, t2);
        openMs += Ms(t0, t1);
        bench::Settle(200);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["window_ms"] = windowMs / n;
    state.counters["open_ms"] = openMs / n;
    state.counters["core_ms"] = coreMs / n;
    state.counters["ratio"] = windowMs / coreMs;
}
BENCHMARK(BM_OpenScanInWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    SetDefaultGlFormat();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(SurfaceScanFile());
    return 0;
}
