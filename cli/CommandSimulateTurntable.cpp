// orvan-cli simulate --studio --views N: the perspective studio with the object on a turntable,
// one studio folder per view and the true poses between them.
#include <cstdio>
#include <filesystem>

#include "cli/Options.h"
#include "cli/OutputFolder.h"
#include "cli/TerminalReporter.h"
#include "core/AtomicFileWriter.h"
#include "core/NumberText.h"
#include "tools/StudioFolder.h"
#include "tools/StudioTurntable.h"

namespace orvan::cli {

namespace {

// The views' turns and true poses (view -> first view, row-major 4 x 4), readable.
std::string TurntableText(const std::vector<tools::TurntableView>& views)
{
    std::string out = "# turntable: the object turned about the vertical through the box's centre\n"
                      "# pose: the view's points (camera frame, mm) -> the first view's frame, row-major 4x4\n";
    for (size_t v = 0; v < views.size(); ++v) {
        out += "view" + std::to_string(v + 1) + ":\n  degrees: ";
        AppendGeneralFloat8(out, views[v].degrees);
        out += "\n  pose: [";
        for (size_t i = 0; i < 16; ++i) {
            if (i > 0)
                out += ", ";
            AppendGeneralFloat8(out, views[v].to_first[i]);
        }
        out += "]\n";
    }
    return out;
}

} // namespace

int RunSimulateTurntable(const Args& args)
{
    return WithUsage("simulate", [&]() -> int {
        const Options options(args, {"size", "frames", "noise", "seed", "photos", "views", "step"}, {"studio"});
        options.ExpectPositional(1, "one output folder");
        tools::StudioOptions studio;
        if (auto size = options.Value("size")) {
            const size_t x = size->find('x');
            if (x == std::string::npos || !ParseInt(size->substr(0, x), studio.width) ||
                !ParseInt(size->substr(x + 1), studio.height) || studio.width < 64 || studio.height < 64 ||
                studio.width > 4096 || studio.height > 4096)
                throw UsageError("--size takes WIDTHxHEIGHT (64 to 4096 each), not '" + *size + "'");
        }
        int32_t views = 4;
        if (!ParseInt(options.Required("views"), views) || views < 1 || views > 36)
            throw UsageError("--views takes a whole number from 1 to 36");
        double step = 360.0 / views;
        if (auto s = options.Value("step"); s && (!ParseReal(*s, step) || !(step > -360.0 && step < 360.0)))
            throw UsageError("--step takes degrees between -360 and 360, not '" + *s + "'");
        if (auto f = options.Value("frames"); f && (!ParseInt(*f, studio.frame_count) || studio.frame_count < 1))
            throw UsageError("--frames takes a whole number above 0, not '" + *f + "'");
        if (auto n = options.Value("noise");
            n && (!ParseReal(*n, studio.noise_grey_levels) || studio.noise_grey_levels < 0.0 || studio.noise_grey_levels > 50.0))
            throw UsageError("--noise takes grey levels from 0 to 50, not '" + *n + "'");
        int32_t seed = 1;
        if (auto s = options.Value("seed"); s && (!ParseInt(*s, seed) || seed < 0))
            throw UsageError("--seed takes a whole number from 0, not '" + *s + "'");
        studio.seed = static_cast<uint64_t>(seed);
        tools::PhotoOptions photos;
        if (auto p = options.Value("photos"); p && (!ParseInt(*p, photos.count) || photos.count < 0 || photos.count > 200))
            throw UsageError("--photos takes a whole number from 0 to 200, not '" + *p + "'");
        photos.noise_grey_levels = studio.noise_grey_levels;
        photos.seed = studio.seed;

        const std::filesystem::path folder = options.Positional()[0];
        if (RefuseUsedFolder("simulate", folder))
            return kExitFailure;
        TerminalReporter reporter;
        std::string error;
        const std::vector<tools::TurntableView> turntable = tools::TurntableViews(studio, views, step);
        for (size_t v = 0; v < turntable.size(); ++v) {
            // The camera is calibrated once: the photos go with the first view.
            tools::PhotoOptions these = photos;
            if (v > 0)
                these.count = 0;
            const std::filesystem::path viewFolder = folder / ("view" + std::to_string(v + 1));
            if (!tools::WriteStudioFolder(turntable[v].scene, these, viewFolder, reporter, error)) {
                std::fprintf(stderr, "orvan-cli simulate: %s\n", error.c_str());
                return kExitFailure;
            }
            std::printf("view %zu: the table turned %s degrees: %s\n", v + 1, GeneralFloat8(turntable[v].degrees).c_str(),
                        viewFolder.string().c_str());
        }
        const std::string posesPath = (folder / "turntable.yml").string();
        AtomicFileWriter out(posesPath);
        if (!out.Open() || !out.Write(TurntableText(turntable)) || !out.Commit()) {
            std::fprintf(stderr, "orvan-cli simulate: %s\n", out.Error().c_str());
            return kExitFailure;
        }
        std::printf("calibration photos: %s; the true poses: %s\n",
                    (folder / "view1" / tools::kStudioPhotosFolder).string().c_str(), posesPath.c_str());
        return kExitOk;
    });
}

} // namespace orvan::cli
