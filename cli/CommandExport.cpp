#include <cstdio>
#include <set>

#include "session/ModelTexture.h"
#include "cli/Options.h"
#include "cli/SurfaceOptions.h"
#include "cli/TerminalReporter.h"
#include "export/ExportDispatcher.h"
#include "export/ExportTexture.h"
#include "session/ScannerExport.h"
#include "session/SurfaceCommands.h"
#include "session/ScanFileCommands.h"

namespace orvan::cli {

int RunExport(const Args& args)
{
    return WithUsage("export", [&] {
        std::set<std::string> values = kSurfaceValueOptions;
        values.insert("texture");
        const Options options(args, values, {"textured", "xyz-rgb"});
        options.ExpectPositional(2, "an input scan (.osc) or model (.omd) and an output file");
        const SurfaceOptions surface = ParseSurfaceOptions(options);
        const std::string input = options.Positional()[0];
        const std::string output = options.Positional()[1];
        if (FindExportFormat(output) == nullptr)
            throw UsageError("the output must end in .obj .stl .dxf .wrl .xyz .raw .ply .dae .rib or .omd "
                             "(lower case)");
        const bool textured = options.Flag("textured");
        const auto picture = options.Value("texture");
        if (picture && !textured)
            throw UsageError("--texture needs --textured");

        Scanner scanner;
        TerminalReporter reporter(false, options.Flag("xyz-rgb") ? MessageAnswer::Yes : MessageAnswer::No);
        const std::string_view in_extension = FileExtension(input);
        bool loaded = false;
        if (in_extension == ".osc" || in_extension == ".OSC")
            loaded = LoadScanFile(scanner, input, reporter);
        else if (in_extension == ".omd" || in_extension == ".OMD")
            loaded = OpenModelFile(scanner, input, reporter);
        else
            throw UsageError("the input must be a scan file (.osc) or a model file (.omd)");
        if (!loaded)
            return kExitFailure;
        scanner.file.ModelFileLoaded = true; // the grid holds an opened file: surfaces can be built

        std::vector<uint8_t> texture;
        if (picture) {
            std::string error;
            if (!LoadModelTexture(scanner, *picture, texture, error)) {
                std::fprintf(stderr, "orvan-cli export: %s: %s\n", picture->c_str(), error.c_str());
                return kExitFailure;
            }
        } else if (textured) {
            texture = ModelTextureFromGrid(scanner.scan);
            scanner.file.ModelTextureSize = {scanner.scan.FrameWidth, scanner.scan.FrameHeight};
        }

        ExportEnvironment env = ExportEnvironmentFor(scanner, reporter);
        env.ModelTexturePresent = textured;
        env.OutputMode = textured ? kOutputModeTexture : 1;
        env.modelTexture = texture;
        // The first build applies the surface options (clip, patch, smooth) as the Adjust page
        // would; the later ones build with them in place.
        bool options_applied = false;
        env.buildSurface = [&](bool standardWinding) {
            const Winding winding = standardWinding ? Winding::Standard : Winding::Reversed;
            if (!options_applied) {
                options_applied = true;
                BuildSurfaceWithOptions(scanner, reporter, surface, winding);
            } else {
                BuildSurface(scanner, reporter, winding);
            }
        };
        const int failures_before = reporter.Failures();
        if (ExportScannerScan(scanner, output, env, reporter) != ExportOutcome::Finished ||
            reporter.Failures() > failures_before)
            return kExitFailure;

        std::printf("wrote %s (%d triangles)\n", output.c_str(), CountSurfaceTriangles(scanner.scan.surface));
        if (FileExtension(output) == ".obj")
            std::printf("wrote %s\n", ChangeFileExtension(output, ".mtl").c_str());
        if (IsTexturedExport(output, env))
            std::printf("wrote %s\n", ChangeFileExtension(output, FileExtension(output) == ".obj" ? ".bmp" : ".jpg").c_str());
        return kExitOk;
    });
}

} // namespace orvan::cli
