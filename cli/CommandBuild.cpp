#include <cstdio>
#include <string>

#include "cli/Options.h"
#include "cli/SurfaceOptions.h"
#include "cli/TerminalReporter.h"
#include "scan/ScanFile.h"

namespace orvan::cli {

namespace {

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

int RunBuild(const Args& args)
{
    return WithUsage("build", [&] {
        const Options options(args, kSurfaceValueOptions, {});
        options.ExpectPositional(1, "a scan file (.osc)");
        const SurfaceOptions surface = ParseSurfaceOptions(options);
        const std::string& path = options.Positional()[0];

        Scanner scanner;
        TerminalReporter reporter;
        bool loaded = false;
        if (EndsWith(path, ".osc"))
            loaded = LoadScanFile(scanner, path, reporter);
        else
            throw UsageError("'" + path + "' is not a scan file (.osc)");
        if (!loaded)
            return kExitFailure;
        scanner.file.ModelFileLoaded = true;

        const int32_t triangles = BuildSurfaceWithOptions(scanner, reporter, surface);
        std::printf("%d triangles\n", triangles);
        return kExitOk;
    });
}

} // namespace orvan::cli
