#include <cstdio>
#include <filesystem>
#include <set>

#include "cli/Options.h"
#include "cli/OutputFolder.h"
#include "cli/ScanSetup.h"
#include "cli/TerminalReporter.h"
#include "tools/SceneFolder.h"

namespace orvan::cli {

int RunSimulateStudio(const Args& args); // CommandSimulateStudio.cpp


int RunSimulate(const Args& args)
{
    for (const std::string& a : args)
        if (a == "--studio")
            return RunSimulateStudio(args);
    return WithUsage("simulate", [&] {
        const Options options(
            args, std::set<std::string>(std::begin(kSceneOptionNames), std::end(kSceneOptionNames)),
            std::set<std::string>(std::begin(kSceneFlagNames), std::end(kSceneFlagNames)));
        options.ExpectPositional(1, "one output folder");
        const tools::SceneOptions scene = ParseSceneOptions(options);
        if (const std::string problem = tools::CheckSceneOptions(scene); !problem.empty())
            throw UsageError(problem);
        const std::filesystem::path folder = options.Positional()[0];
        if (RefuseUsedFolder("simulate", folder))
            return kExitFailure;
        TerminalReporter reporter;
        std::string error;
        if (!tools::WriteSceneFolder(tools::BuildScene(scene), folder, reporter, error)) {
            std::fprintf(stderr, "orvan-cli simulate: %s\n", error.c_str());
            return kExitFailure;
        }
        std::printf("wrote %d frames of %d x %d pixels (%s, %s sweep%s%s) to %s\n", scene.frame_count,
                    scene.width, scene.height, tools::SceneObjectName(scene.object),
                    scene.sweep_direction == kSweepVertical ? "vertical" : "horizontal",
                    scene.lit ? ", lit room" : "", scene.jpeg ? ", JPEG-like" : "",
                    (folder / tools::kSceneFramesFolder).string().c_str());
        if (scene.laser_off_frames > 0)
            std::printf("frames 0..%d show the room with the laser off (scan with --texture 0..%d)\n",
                        scene.laser_off_frames - 1, scene.laser_off_frames - 1);
        std::printf("markers: %s\ntrue depth: %s\n", (folder / tools::kSceneMarkerFile).string().c_str(),
                    (folder / tools::kSceneTruthFile).string().c_str());
        return kExitOk;
    });
}

} // namespace orvan::cli
