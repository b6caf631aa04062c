// "Export Scan" in the whole window against what `orvan-cli export` does for the same file and
// format: load it, then export it (surface builds, the writer, the texture picture) with a
// reporter that neither pumps nor waits. Needs a GL-capable display: run it with xvfb-run -a.
// The scan is the camera-like 720 x 576 scan, opened in the window with "Surface" as its render
// mode (the 3D view shows the surface during the export, as it does for a user). Reported per
// case, wall clock:
//   window_ms   from the export command to its return (dialog answered at once)
//   wait_ms     of that, the waits the export makes so that its last progress step can be seen
//   core_ms     load + export with a silent reporter, measured before and after the window's run
//   ratio       window_ms / core_ms (the goal: at most 1.5)
//   frames      frames the 3D view drew during the export
//   mb          size of the exported file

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
#include "export/ExportDispatcher.h"
#include "session/ModelTexture.h"
#include "session/ScanFileCommands.h"
#include "session/ScannerExport.h"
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

// The export dialog answered with the benchmark's file.
class ChosenFile : public FileDialogs {
public:
    std::optional<std::string> Open(const FileDialogRequest&) override { return path; }
    std::optional<std::string> Save(const FileDialogRequest&) override { return path; }
    std::string path;
};

// The reporter of the window, with the time its waits take counted.
class TimedWaits : public WindowReporter {
public:
    using WindowReporter::WindowReporter;
    void Pause(int duration_ms) override
    {
        const auto t0 = Clock::now();
        WindowReporter::Pause(duration_ms);
        waited += Ms(t0, Clock::now());
    }
    double waited = 0;
};

// Saved once per run.
std::string ScanFile()
{
    static const std::string path = bench::SurfaceScanFile("export.osc");
    return path;
}

// What orvan-cli does for `export FILE OUT [--textured]`.
double CoreMs(const std::string& in, const std::string& out, bool textured)
{
    const auto t0 = Clock::now();
    Scanner scanner;
    SilentReporter quiet;
    if (!LoadScanFile(scanner, in, quiet))
        std::abort();
    scanner.file.ModelFileLoaded = true;
    std::vector<uint8_t> texture;
    if (textured)
        texture = ModelTextureFromGrid(scanner.scan);
    ExportEnvironment env = ExportEnvironmentFor(scanner, quiet);
    env.ModelTexturePresent = textured;
    env.OutputMode = textured ? kOutputModeTexture : 1;
    env.modelTexture = texture;
    if (ExportScannerScan(scanner, out, env, quiet) != ExportOutcome::Finished)
        std::abort();
    return Ms(t0, Clock::now());
}

struct Window {
    bench::WindowFolder folder{"window-export"};
    Scanner scanner;
    AnsweringBoxes boxes;
    TimedWaits reporter{boxes};
    NoSound sound;
    ChosenFile dialogs;
    AppContext context{scanner, reporter, sound, {}, {}};
    std::unique_ptr<TdcsMainForm> form;
    ModelView* view = nullptr;

    Window()
    {
        context.dataFolder = folder.path + "/data/";
        context.programFolder = folder.path + "/";
        ShellServices services;
        services.dialogs = &dialogs;
        form = std::make_unique<TdcsMainForm>(context, services);
        view = new ModelView(scanner, reporter);
        form->Views()->SetModelView(view);
        form->FormCreate({});
        form->resize(1280, 800);
        form->show();
        form->FormShow();
        bench::WaitForView(*view);
        reporter.SetPausesEnabled(false);
        form->Files().OpenScanPath(ScanFile());
        reporter.SetPausesEnabled(true);
        bench::Settle(300);
    }
    ~Window()
    {
        form->ShutdownScanner();
        form.reset();
    }
};

void BM_ExportInWindow(benchmark::State& state, const char* name, bool textured)
{
    Window window;
    window.scanner.view.OutputMode = textured ? kOutputModeTexture : 1;
    const std::string out = window.folder.path + "/" + name;
    const std::string coreOut = window.folder.path + "/core-" + name;
    window.dialogs.path = out;
    int frames = 0;
    bool exporting = false;
    QObject::connect(window.view, &QOpenGLWidget::frameSwapped, [&] { frames += exporting ? 1 : 0; });
    double windowMs = 0, waitMs = 0, coreMs = 0;
    for (auto _ : state) {
        const double coreBefore = CoreMs(ScanFile(), coreOut, textured);
        window.reporter.waited = 0;
        const auto t0 = Clock::now();
        exporting = true;
        if (!window.form->Files().ExportScan())
            state.SkipWithError("the window did not export");
        exporting = false;
        windowMs += Ms(t0, Clock::now());
        waitMs += window.reporter.waited;
        coreMs += (coreBefore + CoreMs(ScanFile(), coreOut, textured)) / 2;
        bench::Settle(200);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["window_ms"] = windowMs / n;
    state.counters["wait_ms"] = waitMs / n;
    state.counters["core_ms"] = coreMs / n;
    state.counters["ratio"] = windowMs / coreMs;
    state.counters["frames"] = frames / n;
    state.counters["mb"] = static_cast<double>(std::filesystem::file_size(out)) / 1e6;
}
BENCHMARK_CAPTURE(BM_ExportInWindow, obj, "model.obj", false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_ExportInWindow, ply, "model.ply", false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_ExportInWindow, obj_textured, "model.obj", true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    SetDefaultGlFormat();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(ScanFile());
    return 0;
}
