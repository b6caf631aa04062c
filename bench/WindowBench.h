#pragma once
// What the benchmarks that drive the whole window share: a clock in milliseconds, message boxes
// answered at once, no sound, a data folder of the run's own, the event loop run for a while or
// until the 3D view can draw, and the camera-like scan saved as a file that opens as a surface.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include "app/shell/MessageBoxes.h"
#include "bench/FullScanFixture.h"
#include "session/ScanFileCommands.h"
#include "session/SoundPlayer.h"
#include "view/ModelView.h"

namespace orvan::bench {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Every box is answered as its default button would be, without showing it.
class AnsweringBoxes : public MessageBoxes {
public:
    MessageAnswer Ask(MessageKind, const std::string&, MessageButtons buttons) override
    {
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
    }
};

class NoSound : public SoundPlayer {
public:
    void PlayLooping(const std::vector<uint8_t>&) override {}
    void Stop() override {}
};

// A folder of the run's own for the window's data folder, removed at the end.
struct WindowFolder {
    std::string path;
    explicit WindowFolder(const std::string& name) : path(TempFile(name)) { std::filesystem::create_directories(path); }
    ~WindowFolder() { std::filesystem::remove_all(path); }
};

// Runs the window's events for ms milliseconds.
inline void Settle(int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Runs the window's events until the 3D view is shown and can draw (at most 10 s).
inline void WaitForView(const ModelView& view)
{
    QElapsedTimer waited;
    waited.start();
    while ((!view.GlReady() || !view.isVisible()) && waited.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The camera-like scan with "Surface" as its render mode, saved once per run as name.
inline std::string SurfaceScanFile(const std::string& name)
{
    Scanner scanner = CameraLikeScan();
    scanner.view.RenderMode = kRenderModeSurface;
    const std::string file = TempFile(name);
    SilentReporter quiet;
    if (!SaveScanFile(scanner, file, quiet))
        std::abort();
    return file;
}

} // namespace orvan::bench
