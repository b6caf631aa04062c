#include <cstdio>

#include "cli/ModelTexture.h"
#include "cli/Options.h"
#include "cli/TerminalReporter.h"
#include "export/ExportDispatcher.h"
#include "export/ExportTexture.h"
#include "export/ScannerExport.h"
#include "scan/ScanFile.h"

namespace orvan::cli {

int RunExport(const Args& args)
{
    return WithUsage("export", [&] {
        const Options options(args, {"texture"}, {"textured", "xyz-rgb"});
        options.ExpectPositional(2, "an input scan (.osc) and an output file");
        const std::string input = options.Positional()[0];
        const std::string output = options.Positional()[1];
        if (FindExportFormat(output) == nullptr || FileExtension(output) == ".omd")
            throw UsageError("the output must end in .obj .stl .dxf .wrl .xyz .raw .ply .dae or .rib "
                             "(lower case)");
        const bool textured = options.Flag("textured");
        const auto picture = options.Value("texture");
        if (picture && !textured)
            throw UsageError("--texture needs --textured");

        Scanner scanner;
        TerminalReporter reporter(false, options.Flag("xyz-rgb") ? MessageAnswer::Yes : MessageAnswer::No);
        const std::string_view in_extension = FileExtension(input);
        if (in_extension != ".osc" && in_extension != ".OSC")
            throw UsageError("the input must be a scan file (.osc)");
        if (!LoadScanFile(scanner, input, reporter))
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
        const int failures_before = reporter.Failures();
        if (ExportScan(scanner.scan, output, env, reporter) != ExportOutcome::Finished ||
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
