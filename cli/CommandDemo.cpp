#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>

#include "cli/Options.h"
#include "cli/ScanSetup.h"
#include "cli/TerminalReporter.h"
#include "tools/ScanComparison.h"
#include "tools/SceneFolder.h"

namespace orvan::cli {

namespace {

// A new folder of our own under the system's temporary folder (never one that exists).
bool MakeTemporaryFolder(std::filesystem::path& folder, std::string& error)
{
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        error = "no temporary folder: " + ec.message();
        return false;
    }
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        folder = base / ("orvan-demo-" + std::to_string(random()));
        if (std::filesystem::create_directory(folder, ec))
            return true;
    }
    error = "cannot create a folder in " + base.string();
    return false;
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Removes the demo's folder when the command ends, however it ends.
struct FolderRemover {
    std::filesystem::path folder;
    ~FolderRemover()
    {
        std::error_code ec;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ec);
    }
};

} // namespace

int RunDemo(const Args& args)
{
    return WithUsage("demo", [&] {
        std::set<std::string> names(std::begin(kSceneOptionNames), std::end(kSceneOptionNames));
        names.insert("keep");
        const Options options(args, names, {});
        options.ExpectPositional(0, "no positional arguments");
        const tools::SceneOptions sceneOptions = ParseSceneOptions(options);
        if (const std::string problem = tools::CheckSceneOptions(sceneOptions); !problem.empty())
            throw UsageError(problem);

        std::string error;
        std::filesystem::path folder;
        FolderRemover remover;
        if (auto keep = options.Value("keep")) {
            folder = *keep;
            std::error_code ec;
            if (std::filesystem::exists(folder, ec) && !std::filesystem::is_empty(folder, ec)) {
                std::fprintf(stderr, "orvan-cli demo: %s exists and is not an empty folder; choose a new one\n",
                             folder.string().c_str());
                return kExitFailure;
            }
        } else {
            if (!MakeTemporaryFolder(folder, error)) {
                std::fprintf(stderr, "orvan-cli demo: %s\n", error.c_str());
                return kExitFailure;
            }
            remover.folder = folder;
        }
        const char* sweepName = sceneOptions.sweep_direction == kSweepVertical ? "vertical" : "horizontal";
        std::printf("ORVAN demo: a %s in a calibration corner, %d x %d pixels, %d frames, %s sweep, noise %g\n\n",
                    tools::SceneObjectName(sceneOptions.object), sceneOptions.width, sceneOptions.height,
                    sceneOptions.frame_count, sweepName, sceneOptions.noise_sigma);
        std::fflush(stdout);

        TerminalReporter reporter;
        auto start = std::chrono::steady_clock::now();
        const tools::SyntheticScene scene = tools::BuildScene(sceneOptions);
        if (!tools::WriteSceneFolder(scene, folder, reporter, error)) {
            std::fprintf(stderr, "orvan-cli demo: %s\n", error.c_str());
            return kExitFailure;
        }
        std::printf("simulate: %d BMP frames, marker file and true depth map written (%.1f s)\n",
                    sceneOptions.frame_count, Seconds(start));
        std::fflush(stdout);

        start = std::chrono::steady_clock::now();
        Scanner scanner;
        FrameScanOptions scan; // sweep from the marker file, wide band, isolation level 80
        scan.sweep_direction = 0;
        FrameScanSummary summary;
        int32_t sweep = 0;
        const std::filesystem::path xyz = folder / "scan.xyz";
        if (!ScanBmpFolder(folder / tools::kSceneFramesFolder, folder / tools::kSceneMarkerFile, scan, scanner,
                           reporter, summary, sweep, error) ||
            WriteCellPointsXyz(scanner.scan, xyz, error) < 0) {
            std::fprintf(stderr, "orvan-cli demo: %s\n", error.c_str());
            return kExitFailure;
        }
        std::printf("scan: read the frames, found the laser lines and planes, accumulated depths (%.1f s)\n%s\n",
                    Seconds(start), FormatScanSummary(summary, sweep).c_str());

        std::vector<TVector3d> points;
        if (!tools::ReadXyzPoints(xyz.string(), points, error)) {
            std::fprintf(stderr, "orvan-cli demo: %s\n", error.c_str());
            return kExitFailure;
        }
        const tools::ScanComparison comparison = tools::CompareWithTruth(points, tools::SceneTruth(scene));
        std::printf("compare: depth error against the truth (absolute, in depth units = pixels)\n%s",
                    tools::FormatComparison(comparison).c_str());
        std::printf("\nA single sweep gives at most one depth per column and frame, so coverage grows with the "
                    "frame count;\nsilhouette cells (laser on object and background at once) dominate the RMS "
                    "and the maximum.\n");
        if (!remover.folder.empty())
            std::printf("(the temporary folder was removed; keep the files with --keep FOLDER)\n");
        else
            std::printf("files kept in %s\n", folder.string().c_str());
        return kExitOk;
    });
}

} // namespace orvan::cli
