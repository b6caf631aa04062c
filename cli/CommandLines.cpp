#include <cstdio>
#include <optional>
#include <string>

#include "acquire/BmpFolderSource.h"
#include "cli/FrameInput.h"
#include "cli/Options.h"
#include "cli/ScanSetup.h"
#include "cli/TerminalReporter.h"
#include "core/NumberText.h"
#include "session/LaserOffFrames.h"

namespace orvan::cli {

namespace {

// With the brightness finder, a column (row) without a laser position was rejected when it had a bright pixel
// past position 0: its centre then fell on a dark pixel. Bright pixels only at position 0 give no centre at
// all.
bool Rejected(const ScanData& scan, int32_t sweep, int32_t isolation, int32_t index)
{
    const ScanGrid& g = scan.grid;
    const int32_t length = sweep == kSweepVertical ? scan.FrameHeight : scan.FrameWidth;
    for (int32_t t = 1; t < length; ++t) {
        const size_t i = sweep == kSweepVertical ? g.Index(index, t) : g.Index(t, index);
        if (g.FrameSum[i] > isolation)
            return true;
    }
    return false;
}

} // namespace

int RunLines(const Args& args)
{
    return WithUsage("lines", [&] {
        const Options options(args, {"sweep", "isolation", "finder", "laser", "texture"}, {});
        options.ExpectPositional(1, "one input: a folder of BMP frames or a video file");
        FrameScanOptions scan;
        scan.accumulate = false;
        if (auto sweep = options.Value("sweep"))
            scan.sweep_direction = ParseSweepOption(*sweep);
        if (auto iso = options.Value("isolation"))
            scan.isolation_level = ParseIsolationOption(*iso);
        std::optional<FrameRange> texture;
        if (auto range = options.Value("texture"))
            texture = ParseFrameRangeOption(*range, "texture");
        ParseFinderOptions(options, texture.has_value(), scan);

        std::string error;
        Scanner scanner;
        if (texture) {
            std::unique_ptr<FrameSource> frames = OpenFrameInput(options.Positional()[0], error);
            if (!frames || !AverageLaserOffFrames(*frames, *texture, scanner.acquire.LaserOff, error)) {
                std::fprintf(stderr, "orvan-cli lines: %s\n", error.c_str());
                return kExitFailure;
            }
        }
        std::unique_ptr<FrameSource> input = OpenFrameInput(options.Positional()[0], error);
        if (!input) {
            std::fprintf(stderr, "orvan-cli lines: %s\n", error.c_str());
            return kExitFailure;
        }
        FrameSource& source = *input;
        TerminalReporter reporter;
        FrameHooks hooks;
        FrameScanSummary summary;
        std::string out = "frame,index,position\n";
        std::fwrite(out.data(), 1, out.size(), stdout);
        const auto print = [&](int32_t frame, const Scanner& s) {
            const bool vertical = scan.sweep_direction == kSweepVertical;
            const int32_t count = vertical ? s.scan.FrameWidth : s.scan.FrameHeight;
            const auto& profile = vertical ? s.scan.grid.ColumnProfile : s.scan.grid.RowProfile;
            out.clear();
            for (int32_t i = 0; i < count; ++i) {
                const ProfileCell& cell = profile[static_cast<size_t>(i)];
                const bool found = cell.LaserFound != 0;
                const bool rejected = scan.line_finder == kFinderBrightness
                                          ? Rejected(s.scan, scan.sweep_direction, scan.isolation_level, i)
                                          : s.acquire.search.rejected[static_cast<size_t>(i)] != 0;
                if (!found && !rejected)
                    continue;
                AppendInt(out, frame);
                out += ',';
                AppendInt(out, i);
                out += ',';
                if (found)
                    AppendGeneralFloat8(out, cell.LaserPos);
                else
                    out += "rejected";
                out += '\n';
            }
            std::fwrite(out.data(), 1, out.size(), stdout);
        };
        if (!ScanFrames(scanner, source, scan, reporter, hooks, summary, error, print)) {
            std::fflush(stdout);
            std::fprintf(stderr, "orvan-cli lines: %s\n", error.c_str());
            return kExitFailure;
        }
        return kExitOk;
    });
}

} // namespace orvan::cli
