/*
 * Connects a running scanner to the export dispatcher. ExportEnvironmentFor copies the scanner's
 * video flags, output mode, surface colour, unit and redraw flag into an environment and adds
 * callbacks that act on this scanner. ExportScannerScan runs the export and writes the redraw flag
 * back.
 */
#include "session/ScannerExport.h"

#include "session/ScanFileCommands.h"
#include "session/SurfaceCommands.h"
#include "session/UnsavedWork.h"

namespace orvan {

SurfaceColour SurfaceColourOf(const ColorScheme& colors)
{
    const ColorEntity& s = colors[ColorEntityIndex::Surface];
    return {s.Red, s.Green, s.Blue, s.Alpha};
}

ExportEnvironment ExportEnvironmentFor(Scanner& scanner, Reporter& reporter)
{
    ExportEnvironment env;
    env.VideoLive = scanner.video.VideoLive;
    env.PlayerActive = scanner.acquire.PlayerActive;
    env.OutputMode = scanner.view.OutputMode;
    env.colour = SurfaceColourOf(scanner.colors);
    env.Millimetres = scanner.file.PointUnit == kPointUnitMillimetres;
    env.ViewDirty = scanner.view.ViewDirty;
    // Both callbacks hold the scanner and the reporter by reference, so the environment must not
    // outlive either of them.
    env.buildSurface = [&scanner, &reporter](bool standardWinding) {
        BuildSurface(scanner, reporter, standardWinding ? Winding::Standard : Winding::Reversed);
    };
    env.saveModelFile = [&scanner](const std::string& path, Reporter& r) {
        // The work is marked saved only when the save succeeded and no cancel was asked for.
        if (SaveModelFile(scanner, path, r) && !r.CancelRequested())
            MarkWorkSaved(scanner);
    };
    return env;
}

ExportOutcome ExportScannerScan(Scanner& scanner, const std::string& path, ExportEnvironment& env,
                                Reporter& reporter)
{
    const ExportOutcome outcome = ExportScan(scanner.scan, path, env, reporter);
    scanner.view.ViewDirty = env.ViewDirty;
    // The surface revision goes up whatever the outcome.
    ++scanner.revisions.surface;
    return outcome;
}

} // namespace orvan
