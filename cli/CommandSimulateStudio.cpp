// orvan-cli simulate --studio: the perspective studio's calibration photos and scan frames.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "cli/CameraOptions.h"
#include "cli/Options.h"
#include "cli/OutputFolder.h"
#include "cli/TerminalReporter.h"
#include "core/NumberText.h"
#include "tools/SceneFolder.h"
#include "tools/StudioFolder.h"

namespace orvan::cli {

namespace {

int32_t WholeIn(const Options& options, const char* name, int32_t fallback, int32_t lo, int32_t hi)
{
    const auto text = options.Value(name);
    if (!text)
        return fallback;
    int32_t v = 0;
    if (!ParseInt(*text, v) || v < lo || v > hi)
        throw UsageError(std::string("--") + name + " takes a whole number from " + std::to_string(lo) + " to " +
                         std::to_string(hi) + ", not '" + *text + "'");
    return v;
}

} // namespace

int RunSimulateTurntable(const Args& args); // CommandSimulateTurntable.cpp

int RunSimulateStudio(const Args& args)
{
    if (std::find(args.begin(), args.end(), "--views") != args.end())
        return RunSimulateTurntable(args);
    return WithUsage("simulate", [&]() -> int {
        const Options options(args,
                              {"size", "frames", "noise", "seed", "photos", "board", "square", "wall-board", "wall-square"},
                              {"studio"});
        options.ExpectPositional(1, "one output folder");
        tools::StudioOptions studio;
        if (auto size = options.Value("size")) {
            const size_t x = size->find('x');
            if (x == std::string::npos || !ParseInt(size->substr(0, x), studio.width) ||
                !ParseInt(size->substr(x + 1), studio.height) || studio.width < 64 || studio.height < 64 ||
                studio.width > 4096 || studio.height > 4096)
                throw UsageError("--size takes WIDTHxHEIGHT (64 to 4096 each), not '" + *size + "'");
        }
        studio.frame_count = WholeIn(options, "frames", studio.frame_count, 1, 100000);
        studio.seed = static_cast<uint64_t>(WholeIn(options, "seed", 1, 0, 2147483647));
        if (auto noise = options.Value("noise")) {
            if (!ParseReal(*noise, studio.noise_grey_levels) || studio.noise_grey_levels < 0.0 ||
                studio.noise_grey_levels > 50.0)
                throw UsageError("--noise takes grey levels from 0 to 50, not '" + *noise + "'");
        }
        if (auto b = options.Value("wall-board")) {
            const BoardOption wall = ParseBoardOption(*b, "wall-board");
            studio.wall_board.columns = wall.columns;
            studio.wall_board.rows = wall.rows;
        }
        studio.wall_board.square_mm = ParseSquareOption(options.Value("wall-square", "25"), "wall-square");
        tools::PhotoOptions photos;
        photos.count = WholeIn(options, "photos", photos.count, 0, 200);
        const BoardOption board = ParseBoardOption(options.Value("board", "9x6"), "board");
        photos.board = {board.columns, board.rows, ParseSquareOption(options.Value("square", "25"), "square")};
        photos.noise_grey_levels = studio.noise_grey_levels;
        photos.seed = studio.seed;

        const std::filesystem::path folder = options.Positional()[0];
        if (RefuseUsedFolder("simulate", folder))
            return kExitFailure;
        TerminalReporter reporter;
        std::string error;
        const tools::StudioScene scene = tools::BuildStudioScene(studio);
        if (!tools::WriteStudioFolder(scene, photos, folder, reporter, error)) {
            std::fprintf(stderr, "orvan-cli simulate: %s\n", error.c_str());
            return kExitFailure;
        }
        std::printf("wrote %d calibration photos of a %dx%d board to %s\n", photos.count, board.columns, board.rows,
                    (folder / tools::kStudioPhotosFolder).string().c_str());
        std::printf("wrote %d frames of %d x %d pixels to %s\n", studio.laser_off_frames + studio.frame_count,
                    studio.width, studio.height, (folder / tools::kSceneFramesFolder).string().c_str());
        std::printf("frames 0..%d show the room with the laser off (scan with --texture 0..%d)\n",
                    studio.laser_off_frames - 1, studio.laser_off_frames - 1);
        std::printf("the walls' boards have %dx%d inner corners of %s mm\n", studio.wall_board.columns,
                    studio.wall_board.rows, GeneralFloat8(studio.wall_board.square_mm).c_str());
        std::printf("truth: %s\n", (folder / tools::kStudioTruthFile).string().c_str());
        return kExitOk;
    });
}

} // namespace orvan::cli
