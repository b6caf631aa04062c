#include <cstdio>
#include <filesystem>

#include "cli/Options.h"
#include "session/ScanFileCommands.h"
#include "cli/ScanSetup.h"
#include "cli/TerminalReporter.h"
#include "session/TextureGrab.h"

namespace orvan::cli {

int RunCalibratedScan(const Args& args); // CommandScanCalibrated.cpp

int RunScan(const Args& args)
{
    // A camera calibration makes it a calibrated scan, with options of its own.
    for (const std::string& a : args)
        if (a == "--camera" || a.rfind("--camera=", 0) == 0)
            return RunCalibratedScan(args);
    return WithUsage("scan", [&] {
        const Options options(args,
                              {"markers", "sweep", "band", "isolation", "area", "xyz", "o", "texture",
                               "stack", "data-folder", "finder", "laser"},
                              {"auto-isolation", "journal"});
        options.ExpectPositional(1, "one input: a folder of BMP frames or a video file");
        const std::string markers = options.Required("markers");
        const std::string out = options.Value("o", "");
        if (!out.empty() && KindOfPath(out) == ScanFileKind::None)
            throw UsageError("-o needs a scan file (.osc) or a model file (.omd)");
        const std::string xyz = out.empty() ? options.Required("xyz") : options.Value("xyz", "");
        ScanRunOptions run;
        FrameScanOptions& scan = run.scan;
        scan.sweep_direction = options.Value("sweep") ? ParseSweepOption(*options.Value("sweep")) : 0;
        scan.band = ParseBandOption(options.Value("band", "wide"));
        if (auto iso = options.Value("isolation"))
            scan.isolation_level = ParseIsolationOption(*iso);
        if (auto area = options.Value("area"))
            scan.area = ParseAreaOption(*area);
        if (auto texture = options.Value("texture"))
            run.texture = ParseFrameRangeOption(*texture, "texture");
        if (auto stack = options.Value("stack"))
            run.stack = ParseFrameRangeOption(*stack, "stack");
        run.auto_isolation = options.Flag("auto-isolation");
        // As the window does: the running session is journaled to "journal" in the data folder.
        run.journal = options.Flag("journal");
        ParseFinderOptions(options, run.texture.has_value(), scan);

        Scanner scanner;
        // The texture picture goes to "data/tex" under the data folder: by default the folder of
        // the output.
        const std::filesystem::path data = options.Value(
            "data-folder", std::filesystem::path(out.empty() ? xyz : out).parent_path().string());
        scanner.acquire.DataFolder = (data.empty() ? std::string(".") : data.string()) + "/";

        TerminalReporter terminal;
        StatusMutingReporter reporter(terminal);
        // The session saves the scan when it finishes, as "Save Scan" does after a file scan.
        bool saveTried = false;
        bool saved = false;
        std::string saveError;
        run.save_scan = [&] {
            saveTried = true;
            if (!out.empty())
                saved = SaveScanOrModel(out, scanner, reporter, saveError);
        };
        ScanRunResult result;
        int32_t sweep = 0;
        std::string error;
        if (!ScanInputSession(options.Positional()[0], markers, run, scanner, reporter, result, sweep,
                              error)) {
            std::fprintf(stderr, "orvan-cli scan: %s\n", error.c_str());
            return kExitFailure;
        }
        if (!saveTried)
            run.save_scan();
        int64_t points = 0;
        if (!xyz.empty()) {
            points = WriteCellPointsXyz(scanner.scan, xyz, error);
            if (points < 0) {
                std::fprintf(stderr, "orvan-cli scan: %s\n", error.c_str());
                return kExitFailure;
            }
        }
        if (!out.empty() && !saved) {
            std::fprintf(stderr, "orvan-cli scan: %s\n", saveError.c_str());
            return kExitFailure;
        }
        const FrameScanSummary& summary = result.summary;
        std::printf("%s", FormatScanSummary(summary, sweep).c_str());
        if (result.texture_grabbed)
            std::printf("texture written to %s\n", TextureFilePath(scanner.acquire.DataFolder).c_str());
        if (result.isolation_level)
            std::printf("isolation level %d\n", *result.isolation_level);
        else if (run.auto_isolation && terminal.Failures() == 0)
            std::fprintf(stderr,
                         "orvan-cli scan: the isolation level search did not finish: it needs %d analysed "
                         "frames\n",
                         kAutoIsolationFinalStage);
        if (!xyz.empty())
            std::printf("wrote %lld points to %s\n", static_cast<long long>(points), xyz.c_str());
        if (!out.empty())
            std::printf("wrote %s\n", out.c_str());
        if (summary.frames_accumulated == 0)
            std::fprintf(stderr,
                         "orvan-cli scan: no frame gave a laser plane inside the angle band; check the "
                         "markers, --sweep, --band and --isolation\n");
        return kExitOk;
    });
}

} // namespace orvan::cli
