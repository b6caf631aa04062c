#include "tools/SceneFolder.h"

#include <cstdio>
#include <system_error>

#include "calib/MarkerFile.h"

namespace orvan::tools {

std::string SceneFrameName(int32_t index)
{
    char name[32];
    std::snprintf(name, sizeof name, "frame%05d.bmp", static_cast<int>(index));
    return name;
}

DepthMap SceneTruth(const SyntheticScene& scene)
{
    DepthMap map;
    map.width = scene.options.width;
    map.height = scene.options.height;
    map.depth = scene.depth;
    map.label = scene.object_mask;
    return map;
}

bool WriteSceneFolder(const SyntheticScene& scene, const std::filesystem::path& folder, Reporter& reporter,
                      std::string& error)
{
    namespace fs = std::filesystem;
    const fs::path frames = folder / kSceneFramesFolder;
    std::error_code ec;
    fs::create_directories(frames, ec);
    if (ec) {
        error = "cannot create " + frames.string() + ": " + ec.message();
        return false;
    }

    MarkerSet markers;
    markers.MarkerLines = scene.markers;
    if (WriteMarkerFile(folder / kSceneMarkerFile, scene.options.sweep_direction, markers, reporter) !=
        MarkerFileResult::Done) {
        error = "cannot write " + (folder / kSceneMarkerFile).string();
        return false;
    }
    if (!WriteDepthMap((folder / kSceneTruthFile).string(), SceneTruth(scene), error))
        return false;

    reporter.ClearCancel();
    reporter.BeginProgress();
    const int32_t count = scene.options.frame_count;
    bool ok = true;
    SceneRenderer renderer(scene);
    for (int32_t i = 0; i < count; ++i) {
        if (!WriteBmp24((frames / SceneFrameName(i)).string(), renderer.Render(i), &error)) {
            ok = false;
            break;
        }
        reporter.ReportProgress("Simulating Scan", "Frame " + std::to_string(i + 1) + " of " + std::to_string(count),
                                static_cast<int>(100LL * (i + 1) / count));
        reporter.PumpMessages();
        if (reporter.CancelRequested()) {
            error = "cancelled after " + std::to_string(i + 1) + " frames";
            ok = false;
            break;
        }
    }
    reporter.EndProgress();
    return ok;
}

} // namespace orvan::tools
