// orvan-cli scan --camera: a calibrated scan, points in millimetres in the camera frame.
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "acquire/LineFinder.h"
#include "calib/CalibratedScan.h"
#include "calib/CameraFile.h"
#include "cli/CameraOptions.h"
#include "cli/FrameInput.h"
#include "cli/Options.h"
#include "cli/ScanSetup.h"
#include "cli/TerminalReporter.h"
#include "core/AtomicFileWriter.h"
#include "core/NumberText.h"
#include "session/LaserOffFrames.h"
#include "session/ScanFileCommands.h"
#ifdef ORVAN_HAVE_CALIBRATION
#include "platform/calibration/WallBoards.h"
#endif

namespace orvan::cli {

namespace {

// Every cell that holds a point as an ASCII PLY file whose header says the unit.
int64_t WriteCellPointsPly(const ScanData& scan, const std::filesystem::path& path, std::string& error)
{
    const ScanGrid& g = scan.grid;
    std::string body;
    int64_t points = 0;
    for (int32_t y = 0; y < scan.FrameHeight && y < g.rows; ++y)
        for (int32_t x = 0; x < scan.FrameWidth && x < g.columns; ++x) {
            const size_t i = g.Index(x, y);
            if (!g.HasPoint(i))
                continue;
            AppendGeneralFloat8(body, g.X[i]);
            body += ' ';
            AppendGeneralFloat8(body, g.Y[i]);
            body += ' ';
            AppendGeneralFloat8(body, g.Z[i]);
            body += '\n';
            ++points;
        }
    const std::string header = "ply\nformat ascii 1.0\ncomment unit mm\ncomment camera frame: X right, Y down, Z forward\n"
                               "element vertex " +
                               std::to_string(points) + "\nproperty float x\nproperty float y\nproperty float z\nend_header\n";
    AtomicFileWriter out(path.string());
    if (!out.Open() || !out.Write(header) || !out.Write(body) || !out.Commit()) {
        error = out.Error();
        return -1;
    }
    return points;
}

} // namespace

int RunCalibratedScan(const Args& args)
{
    return WithUsage("scan", [&]() -> int {
        const Options options(args,
                              {"camera", "wall-board", "wall-square", "sweep", "texture", "isolation", "area", "finder",
                               "laser", "xyz", "ply", "o", "max-residual"},
                              {});
        options.ExpectPositional(1, "one input: a folder of BMP frames or a video file");
        const std::string cameraFile = options.Required("camera");
        const BoardOption board = ParseBoardOption(options.Required("wall-board"), "wall-board");
        const double square = ParseSquareOption(options.Value("wall-square", "25"), "wall-square");
        const std::string xyz = options.Value("xyz", "");
        const std::string ply = options.Value("ply", "");
        const std::string out = options.Value("o", "");
        if (xyz.empty() && ply.empty() && out.empty())
            throw UsageError("say where the points go: --xyz FILE, --ply FILE or -o FILE.osc|FILE.omd");
        if (!out.empty() && KindOfPath(out) == ScanFileKind::None)
            throw UsageError("-o needs a scan file (.osc) or a model file (.omd)");
        if (!options.Value("texture"))
            throw UsageError("--texture FIRST..LAST is required: the laser-off frames show the walls' boards");
        const FrameRange texture = ParseFrameRangeOption(*options.Value("texture"), "texture");
        CalibratedScanSettings settings;
        settings.sweep_direction = ParseSweepOption(options.Value("sweep", "vertical"));
        if (auto iso = options.Value("isolation"))
            settings.isolation_level = ParseIsolationOption(*iso);
        if (auto area = options.Value("area"))
            settings.area = ParseAreaOption(*area);
        if (auto finder = options.Value("finder"); finder && !ParseLineFinderOption(*finder, settings.line_finder))
            throw UsageError("--finder takes brightness, laser-colour or laser-minus-texture, not '" + *finder + "'");
        if (auto laser = options.Value("laser"); laser && !ParseLaserColourOption(*laser, settings.laser_colour))
            throw UsageError("--laser takes red, green or blue, not '" + *laser + "'");
        LaserPlaneLimits limits;
        if (auto residual = options.Value("max-residual")) {
            if (!ParseReal(*residual, limits.max_rms_mm) || !(limits.max_rms_mm > 0.0))
                throw UsageError("--max-residual takes a distance in millimetres above 0, not '" + *residual + "'");
        }
#ifndef ORVAN_HAVE_CALIBRATION
        (void)board;
        (void)square;
        (void)texture;
        (void)limits;
        (void)WriteCellPointsPly;
        std::fprintf(stderr, "orvan-cli scan: this build has no camera calibration (OpenCV was not found)\n");
        return kExitFailure;
#else
        std::string error;
        CameraCalibration calibration;
        if (!ReadCameraFile(cameraFile, calibration, error)) {
            std::fprintf(stderr, "orvan-cli scan: %s\n", error.c_str());
            return kExitFailure;
        }
        const std::filesystem::path input = options.Positional()[0];
        std::unique_ptr<FrameSource> source = OpenFrameInput(input, error);
        if (!source) {
            std::fprintf(stderr, "orvan-cli scan: %s\n", error.c_str());
            return kExitFailure;
        }
        LaserOffPicture off;
        if (!AverageLaserOffFrames(*source, texture, off, error)) {
            std::fprintf(stderr, "orvan-cli scan: %s\n", error.c_str());
            return kExitFailure;
        }
        if (const std::string refusal = FrameSizeRefusal(calibration, off.width, off.height); !refusal.empty()) {
            std::fprintf(stderr, "orvan-cli scan: %s: %s\n", cameraFile.c_str(), refusal.c_str());
            return kExitFailure;
        }
        CalibratedScene scene;
        scene.limits = limits;
        if (!FindWallBoards(LaserOffImage(off), calibration.camera, {board.columns, board.rows, square}, scene, error)) {
            std::fprintf(stderr, "orvan-cli scan: %s\n", error.c_str());
            return kExitFailure;
        }
        Scanner scanner;
        if (!PrepareCalibratedScan(scanner.scan, scanner.acquire, settings, off.width, off.height)) {
            std::fprintf(stderr, "orvan-cli scan: the grid for %dx%d frames cannot be allocated\n", off.width, off.height);
            return kExitFailure;
        }
        scanner.acquire.LaserOff = off;
        int32_t frames = 0;
        int32_t accepted = 0;
        int64_t points = 0;
        double residualSum = 0.0;
        double residualMax = 0.0;
        for (;;) {
            FrameView frame;
            const FrameRead read = source->Next(frame, error);
            if (read == FrameRead::End)
                break;
            if (read == FrameRead::Failed) {
                std::fprintf(stderr, "orvan-cli scan: %s\n", error.c_str());
                return kExitFailure;
            }
            if (frame.width != off.width || frame.height != off.height) {
                std::fprintf(stderr, "orvan-cli scan: %s is %dx%d, the laser-off frames %dx%d\n",
                             source->FrameName().c_str(), frame.width, frame.height, off.width, off.height);
                return kExitFailure;
            }
            ++frames;
            const CalibratedFrameResult r = AnalyseCalibratedFrame(frame, scanner.scan, scanner.acquire, scene);
            if (!r.fit.accepted)
                continue;
            ++accepted;
            points += r.points;
            residualSum += r.fit.rms_mm;
            residualMax = std::max(residualMax, r.fit.rms_mm);
        }
        int64_t written = 0;
        if (!xyz.empty() && (written = WriteCellPointsXyz(scanner.scan, xyz, error)) < 0) {
            std::fprintf(stderr, "orvan-cli scan: %s\n", error.c_str());
            return kExitFailure;
        }
        if (!ply.empty() && (written = WriteCellPointsPly(scanner.scan, ply, error)) < 0) {
            std::fprintf(stderr, "orvan-cli scan: %s\n", error.c_str());
            return kExitFailure;
        }
        if (!out.empty()) {
            // The file says its points are millimetres and keeps the camera they were made with.
            const CameraModel& c = calibration.camera;
            scanner.file.PointUnit = kPointUnitMillimetres;
            scanner.file.Calibration = {static_cast<double>(c.width), static_cast<double>(c.height), c.fx, c.fy, c.cx,
                                        c.cy, c.k1, c.k2, c.p1, c.p2, c.k3};
            TerminalReporter terminal;
            StatusMutingReporter reporter(terminal);
            if (!SaveScanOrModel(out, scanner, reporter, error)) {
                std::fprintf(stderr, "orvan-cli scan: %s\n", error.c_str());
                return kExitFailure;
            }
        }
        std::printf("frames:             %d\n", frames);
        std::printf("laser planes:       %d accepted\n", accepted);
        if (accepted > 0)
            std::printf("plane residual:     mean %.3f mm, max %.3f mm\n", residualSum / accepted, residualMax);
        std::printf("points:             %lld (millimetres, camera frame)\n", static_cast<long long>(points));
        std::printf("cells with a point: %d\n", CountCellsWithDepth(scanner.scan));
        if (!xyz.empty())
            std::printf("wrote %lld points to %s\n", static_cast<long long>(written), xyz.c_str());
        if (!ply.empty())
            std::printf("wrote %lld points to %s\n", static_cast<long long>(written), ply.c_str());
        if (!out.empty())
            std::printf("wrote %s\n", out.c_str());
        if (accepted == 0)
            std::fprintf(stderr, "orvan-cli scan: no frame gave a laser plane resting on both walls' boards; check "
                                 "--wall-board, --isolation and that the line crosses both boards\n");
        return kExitOk;
#endif
    });
}

} // namespace orvan::cli
