// orvan-cli markers make: the three marker lines given on the command line, set as the marker
// buttons set them (the depths typed into the Z edits), written as a marker file.

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "calib/MarkerFile.h"
#include "cli/Commands.h"
#include "cli/Options.h"
#include "cli/ScanSetup.h"
#include "cli/TerminalReporter.h"
#include "core/NumberText.h"
#include "session/MarkerPicking.h"

namespace orvan::cli {

namespace {

std::vector<std::string> SplitCommas(const std::string& text)
{
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == ',')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

MarkerLineEntry ParseLine(const std::string& text)
{
    const std::vector<std::string> parts = SplitCommas(text);
    const auto bad = [&] { return UsageError("--line takes AX,AY,BX,BY,ZA,ZB, not '" + text + "'"); };
    if (parts.size() != 6)
        throw bad();
    MarkerLineEntry line;
    double* points[] = {&line.AX, &line.AY, &line.BX, &line.BY};
    for (size_t i = 0; i < 4; ++i)
        if (!ParseReal(parts[i], *points[i]) || !std::isfinite(*points[i]))
            throw bad();
    line.ZA = parts[4];
    line.ZB = parts[5];
    return line;
}

} // namespace

int RunMarkers(const Args& args)
{
    return WithUsage("markers", [&] {
        const Options options(args, {"sweep", "line", "o"}, {"calibrator"});
        options.ExpectPositional(1, "the action 'make'");
        if (options.Positional()[0] != "make")
            throw UsageError("unknown action '" + options.Positional()[0] + "'");
        const int32_t sweep = ParseSweepOption(options.Required("sweep"));
        const std::string out = options.Required("o");
        const std::vector<std::string> lineTexts = options.Values("line");
        if (lineTexts.size() != kMarkerCount)
            throw UsageError("give exactly three --line options, in marker order");
        std::array<MarkerLineEntry, kMarkerCount> lines;
        for (size_t i = 0; i < lines.size(); ++i)
            lines[i] = ParseLine(lineTexts[i]);

        Scanner scanner;
        SilentReporter quiet; // a refused marker comes back as the error below
        std::string error;
        if (!EnterMarkerLines(scanner, quiet, sweep == kSweepVertical ? 0 : 1, lines,
                              options.Flag("calibrator"), error))
            throw UsageError(error);

        TerminalReporter reporter;
        if (SaveMarkerFile(out, scanner.acquire.SweepDirection, scanner.markers, reporter) !=
            MarkerFileResult::Done)
            return kExitFailure;
        for (int32_t i = 0; i < kMarkerCount; ++i) {
            const TMarkerLine& m = scanner.markers.MarkerLines[static_cast<size_t>(i)];
            std::printf("%s: A (%s, %s) Z %s, B (%s, %s) Z %s\n",
                        scanner.markers.ButtonCaptions[static_cast<size_t>(i)].c_str(),
                        GeneralFloat8(m.XA).c_str(), GeneralFloat8(m.YA).c_str(), GeneralFloat8(m.ZA).c_str(),
                        GeneralFloat8(m.XB).c_str(), GeneralFloat8(m.YB).c_str(),
                        GeneralFloat8(m.ZB).c_str());
        }
        std::printf("wrote %s\n", out.c_str());
        return kExitOk;
    });
}

} // namespace orvan::cli
