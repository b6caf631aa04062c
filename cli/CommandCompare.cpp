#include <cstdio>
#include <filesystem>

#include "cli/Options.h"
#include "tools/SceneFolder.h"
#include "tools/ScanComparison.h"

namespace orvan::cli {

int RunCompare(const Args& args)
{
    return WithUsage("compare", [&] {
        const Options options(args, {}, {});
        options.ExpectPositional(2, "a point file and a true depth map (or a scene folder)");
        const std::string scanPath = options.Positional()[0];
        std::filesystem::path truthPath = options.Positional()[1];
        std::error_code ec;
        if (std::filesystem::is_directory(truthPath, ec))
            truthPath /= tools::kSceneTruthFile;

        std::string error;
        tools::DepthMap truth;
        std::vector<TVector3d> points;
        if (!tools::ReadDepthMap(truthPath.string(), truth, error) || !tools::ReadXyzPoints(scanPath, points, error)) {
            std::fprintf(stderr, "orvan-cli compare: %s\n", error.c_str());
            return kExitFailure;
        }
        std::printf("depth error against the truth (absolute, in depth units):\n%s",
                    tools::FormatComparison(tools::CompareWithTruth(points, truth)).c_str());
        return kExitOk;
    });
}

} // namespace orvan::cli
