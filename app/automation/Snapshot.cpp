/*
 * Runs the command-line snapshot. RunSnapshotCommand reads the arguments into a SnapshotRequest.
 * TakeSnapshot checks the render and output names, opens the file with the same open steps the
 * window uses, and sets the output and render modes. It then shows a ModelView, waits for its GL
 * context, draws once and saves the grab as a BMP. Every failure prints "orvan: " and the reason
 * on standard error and gives exit code 1.
 */
#include "app/automation/Snapshot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/Reporter.h"
#include "app/shell/DataFolder.h"
#include "session/DataFolderContent.h"
#include "session/OpenScanSteps.h"
#include "session/ScanFileCommands.h"
#include "session/SurfaceCommands.h"
#include "view/ModelView.h"

namespace orvan {
namespace {

// The parsed arguments: file is the scan or model to open, render and output are the list names,
// and out is the bitmap path given after --snapshot. An empty output leaves the opened file's own
// output mode.
struct SnapshotRequest {
    std::string file;
    std::string render;
    std::string output;
    std::string out;
};

int Fail(const std::string& text)
{
    std::fprintf(stderr, "orvan: %s\n", text.c_str());
    return 1;
}

// The render list's effect once a file is open: "Surface" builds the surface.
bool ChooseRender(Scanner& scanner, Reporter& reporter, const std::string& render)
{
    // "none" and "points" only set the mode number. The surface is built only when the mode was
    // not already the surface one, so a file that opened in surface mode is not built again.
    if (render == "none") {
        scanner.view.RenderMode = 4;
    } else if (render == "points") {
        scanner.view.RenderMode = 2;
    } else if (render == "surface") {
        if (scanner.view.RenderMode != kRenderModeSurface)
            BuildSurface(scanner, reporter, Winding::Standard);
        scanner.view.RenderMode = kRenderModeSurface;
    } else {
        return false;
    }
    return true;
}

int TakeSnapshot(const SnapshotRequest& request)
{
    static const std::map<std::string, int32_t> outputs{
        {"base", 1}, {"live", 2}, {"texture", 3}, {"texture-line", 4}};
    // Both names are checked before the data folder or the file is touched.
    if (request.render != "none" && request.render != "points" && request.render != "surface")
        return Fail("--render takes none, points or surface, not \"" + request.render + "\"");
    if (!request.output.empty() && outputs.count(request.output) == 0)
        return Fail("--output takes base, live, texture or texture-line, not \"" + request.output + "\"");

    // The user's data folder, as the window uses it: the texture's working file goes there.
    Scanner scanner;
    SilentReporter reporter;
    std::string error;
    scanner.acquire.DataFolder = UserDataFolder();
    if (!EnsureDataFolder(scanner.acquire.DataFolder, error))
        return Fail(error);
    if (!LoadScanOrModel(request.file, scanner, reporter, error))
        return Fail(request.file + ": " + error);
    FinishScanOpen(scanner, reporter);
    EndScanOpen(scanner);
    if (!request.output.empty())
        scanner.view.OutputMode = outputs.at(request.output);
    // The render name was validated above, so the false return cannot happen here.
    ChooseRender(scanner, reporter, request.render);

    ModelView view(scanner, reporter);
    view.SetTimerRunning(false);
    // The view is sized to the scan's frame, so the grab has that frame's size.
    view.resize(scanner.scan.FrameWidth, scanner.scan.FrameHeight);
    view.show();
    QElapsedTimer waited;
    waited.start();
    // Events are pumped in slices of up to 50 ms until the GL context is ready or 10 seconds have
    // passed.
    while (!view.GlReady() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!view.GlReady())
        return Fail("the 3D view could not be shown");
    view.Tick(); // the depth image of "No Rendering", the draw of the others
    // Converting to RGB888 drops the alpha channel before the save.
    const QImage picture = view.grab().toImage().convertToFormat(QImage::Format_RGB888);
    if (picture.isNull() || !picture.save(QString::fromStdString(request.out), "BMP"))
        return Fail("Unable to Save Snap Shot: " + request.out);
    return 0;
}

} // namespace

std::optional<int> RunSnapshotCommand(int argc, char** argv)
{
    // Skips the program name. The first pass only looks for --snapshot anywhere, so any other
    // command line gives nullopt and is left to the caller.
    std::vector<std::string> args(argv + 1, argv + argc);
    bool asked = false;
    for (const std::string& a : args)
        asked = asked || a == "--snapshot";
    if (!asked)
        return std::nullopt;

    SnapshotRequest request;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // These options take the next argument as their value. For example "FILE --render points
        // --snapshot pic.bmp" gives file FILE, render "points" and out "pic.bmp". A trailing
        // "--render" with no value fails.
        std::string* value = a == "--render"     ? &request.render
                             : a == "--output"   ? &request.output
                             : a == "--snapshot" ? &request.out
                                                 : nullptr;
        if (value != nullptr) {
            if (i + 1 >= args.size())
                return Fail(a + " needs a value");
            *value = args[++i];
        } else if (a.rfind("--", 0) == 0) {
            return Fail("unknown option " + a);
        } else if (request.file.empty()) {
            request.file = a;
        } else {
            return Fail("one scan or model file only");
        }
    }
    if (request.file.empty())
        return Fail("--snapshot needs a scan or model file");
    if (request.render.empty())
        return Fail("--snapshot needs --render none|points|surface");
    return TakeSnapshot(request);
}

} // namespace orvan
