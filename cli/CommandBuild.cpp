#include <cstdio>
#include <string>

#include "cli/Options.h"
#include "cli/SurfaceOptions.h"
#include "cli/TerminalReporter.h"
#include "session/ScanFileCommands.h"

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
        options.ExpectPositional(1, "a scan file (.osc) or model file (.omd)");
        const SurfaceOptions surface = ParseSurfaceOptions(options);
        const std::string& path = options.Positional()[0];

        Scanner scanner;
        TerminalReporter reporter;
        bool loaded = false;
        if (EndsWith(path, ".osc") || EndsWith(path, ".OSC"))
            loaded = LoadScanFile(scanner, path, reporter);
        else if (EndsWith(path, ".omd") || EndsWith(path, ".OMD"))
            loaded = OpenModelFile(scanner, path, reporter);
        else
            throw UsageError("'" + path + "' is neither a scan file (.osc) nor a model file (.omd)");
        if (!loaded)
            return kExitFailure;
        scanner.file.ModelFileLoaded = true;

        const int32_t triangles = BuildSurfaceWithOptions(scanner, reporter, surface);
        std::printf("%d triangles\n", triangles);
        return kExitOk;
    });
}

} // namespace orvan::cli
