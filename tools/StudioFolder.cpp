#include "tools/StudioFolder.h"

#include <cstdio>

#include "core/AtomicFileWriter.h"
#include "core/BmpImage.h"
#include "tools/SceneFolder.h"

namespace orvan::tools {
namespace {

std::string Number(double v)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.10g", v);
    return text;
}

std::string Vector(const TVector3d& v)
{
    return "[" + Number(v.X) + ", " + Number(v.Y) + ", " + Number(v.Z) + "]";
}

bool WriteText(const std::filesystem::path& path, const std::string& text, std::string& error)
{
    AtomicFileWriter out(path.string());
    if (!out.Open() || !out.Write(text) || !out.Commit()) {
        error = out.Error();
        return false;
    }
    return true;
}

} // namespace

std::string StudioTruthText(const StudioScene& s)
{
    const CameraModel& c = s.camera;
    std::string t = "# the studio's truth: millimetres, camera frame (X right, Y down, Z forward)\n";
    t += "camera: {width: " + std::to_string(c.width) + ", height: " + std::to_string(c.height) + ", fx: " + Number(c.fx) +
         ", fy: " + Number(c.fy) + ", cx: " + Number(c.cx) + ", cy: " + Number(c.cy) + ", k1: " + Number(c.k1) +
         ", k2: " + Number(c.k2) + ", p1: " + Number(c.p1) + ", p2: " + Number(c.p2) + ", k3: " + Number(c.k3) + "}\n";
    t += "wall_board: {columns: " + std::to_string(s.options.wall_board.columns) +
         ", rows: " + std::to_string(s.options.wall_board.rows) + ", square_mm: " + Number(s.options.wall_board.square_mm) +
         "}\n";
    for (int w = 0; w < 2; ++w)
        t += std::string(w == 0 ? "left" : "right") + "_wall: {normal: " + Vector(s.walls[static_cast<size_t>(w)].Normal) +
             ", offset: " + Number(s.walls[static_cast<size_t>(w)].Offset) + "}\n";
    t += "sphere: {centre: " + Vector(s.object.sphere_centre) + ", radius: " + Number(s.object.sphere_radius) + "}\n";
    t += "box: {centre: " + Vector(s.object.box_centre) + ", half_size: " + Vector(s.object.box_half) +
         ", turn_deg: " + Number(s.object.box_turn_rad * 180.0 / 3.14159265358979323846) + "}\n";
    t += "laser_origin: " + Vector(s.laser_origin) + "\n";
    t += "laser_off_frames: " + std::to_string(s.options.laser_off_frames) + "\n";
    t += "laser_planes:  # per frame: normal x, y, z and offset (normal . X = offset)\n";
    for (const SpacePlane& p : s.planes)
        t += "  - [" + Number(p.Normal.X) + ", " + Number(p.Normal.Y) + ", " + Number(p.Normal.Z) + ", " +
             Number(p.Offset) + "]\n";
    return t;
}

bool WriteStudioFolder(const StudioScene& scene, const PhotoOptions& photoOptions, const std::filesystem::path& folder,
                       Reporter& reporter, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(folder / kStudioPhotosFolder, ec);
    std::filesystem::create_directories(folder / kSceneFramesFolder, ec);
    if (ec) {
        error = "cannot create " + folder.string() + ": " + ec.message();
        return false;
    }
    reporter.ClearCancel();
    reporter.BeginProgress();
    const CalibrationPhotos photos = RenderCalibrationPhotos(scene.camera, photoOptions);
    for (size_t i = 0; i < photos.photos.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "photo%02d.bmp", static_cast<int>(i));
        if (!WriteBmp24((folder / kStudioPhotosFolder / name).string(), photos.photos[i], &error)) {
            reporter.EndProgress();
            return false;
        }
    }
    StudioRenderer renderer(scene);
    const auto total = static_cast<int32_t>(scene.planes.size());
    for (int32_t f = 0; f < total; ++f) {
        if (!WriteBmp24((folder / kSceneFramesFolder / SceneFrameName(f)).string(), renderer.Render(f), &error)) {
            reporter.EndProgress();
            return false;
        }
        reporter.ReportProgress("Studio", "frame " + std::to_string(f + 1) + " of " + std::to_string(total),
                                total > 0 ? 100 * (f + 1) / total : 100);
        if (reporter.CancelRequested()) {
            reporter.EndProgress();
            error = "cancelled";
            return false;
        }
    }
    reporter.EndProgress();
    return WriteText(folder / kStudioTruthFile, StudioTruthText(scene), error);
}

} // namespace orvan::tools
