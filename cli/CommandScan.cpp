#include <cstdio>

#include "cli/Options.h"
#include "session/ScanFileCommands.h"
#include "cli/ScanSetup.h"
#include "cli/TerminalReporter.h"

namespace orvan::cli {

int RunScan(const Args& args)
{
    return WithUsage("scan", [&] {
        const Options options(args, {"markers", "sweep", "band", "isolation", "area", "xyz", "o"}, {});
        options.ExpectPositional(1, "one input: a folder of BMP frames or a video file");
        const std::string markers = options.Required("markers");
        const std::string out = options.Value("o", "");
        if (!out.empty() && KindOfPath(out) == ScanFileKind::None)
            throw UsageError("-o needs a scan file (.osc) or a model file (.omd)");
        const std::string xyz = out.empty() ? options.Required("xyz") : options.Value("xyz", "");
        FrameScanOptions scan;
        scan.sweep_direction = options.Value("sweep") ? ParseSweepOption(*options.Value("sweep")) : 0;
        scan.band = ParseBandOption(options.Value("band", "wide"));
        if (auto iso = options.Value("isolation"))
            scan.isolation_level = ParseIsolationOption(*iso);
        if (auto area = options.Value("area"))
            scan.area = ParseAreaOption(*area);

        Scanner scanner;
        TerminalReporter reporter;
        FrameScanSummary summary;
        int32_t sweep = 0;
        std::string error;
        if (!ScanBmpFolder(options.Positional()[0], markers, scan, scanner, reporter, summary, sweep, error)) {
            std::fprintf(stderr, "orvan-cli scan: %s\n", error.c_str());
            return kExitFailure;
        }
        int64_t points = 0;
        if (!xyz.empty()) {
            points = WriteCellPointsXyz(scanner.scan, xyz, error);
            if (points < 0) {
                std::fprintf(stderr, "orvan-cli scan: %s\n", error.c_str());
                return kExitFailure;
            }
        }
        if (!out.empty() && !SaveScanOrModel(out, scanner, reporter, error)) {
            std::fprintf(stderr, "orvan-cli scan: %s\n", error.c_str());
            return kExitFailure;
        }
        std::printf("%s", FormatScanSummary(summary, sweep).c_str());
        if (!xyz.empty())
            std::printf("wrote %lld points to %s\n", static_cast<long long>(points), xyz.c_str());
        if (!out.empty())
            std::printf("wrote %s\n", out.c_str());
        if (summary.frames_accumulated == 0)
            std::fprintf(stderr, "orvan-cli scan: no frame gave a laser plane inside the angle band; check the "
                                 "markers, --sweep, --band and --isolation\n");
        return kExitOk;
    });
}

} // namespace orvan::cli
