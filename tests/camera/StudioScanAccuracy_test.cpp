// The calibrated scan end to end on a studio scene at 640 x 480: the camera calibrated from the
// studio's photos, the walls from their boards in the laser-off frames, every sweep frame
// triangulated, the points compared with the true object.
#include <cmath>
#include <gtest/gtest.h>

#include "calib/CalibratedScan.h"
#include "platform/calibration/ChessboardCalibration.h"
#include "platform/calibration/WallBoards.h"
#include "tools/CameraStudio.h"
#include "tools/StudioComparison.h"

namespace orvan {
namespace {

CameraModel CalibratedStudioCamera()
{
    tools::PhotoOptions options;
    const tools::CalibrationPhotos photos = tools::RenderCalibrationPhotos(tools::StudioCamera(), options);
    const BoardGeometry board{options.board.columns, options.board.rows, options.board.square_mm};
    std::vector<std::vector<ImagePoint>> views;
    for (const Image& photo : photos.photos) {
        std::vector<ImagePoint> corners;
        if (FindBoardCorners(photo, board, corners))
            views.push_back(corners);
    }
    CameraFit fit;
    std::string error;
    EXPECT_TRUE(CalibrateCamera(views, board, 640, 480, fit, error)) << error;
    return fit.camera;
}

// The mean of the laser-off frames, as a texture grab takes it.
LaserOffPicture LaserOff(const tools::StudioScene& scene, tools::StudioRenderer& renderer)
{
    LaserOffPicture off;
    off.width = scene.options.width;
    off.height = scene.options.height;
    const size_t n = static_cast<size_t>(off.width) * static_cast<size_t>(off.height);
    std::vector<uint32_t> sum(3 * n, 0);
    const int32_t frames = scene.options.laser_off_frames;
    for (int32_t f = 0; f < frames; ++f) {
        const Image& image = renderer.Render(f);
        for (size_t i = 0; i < n; ++i)
            for (size_t c = 0; c < 3; ++c)
                sum[3 * i + c] += image.bgra[4 * i + c];
    }
    off.B.resize(n);
    off.G.resize(n);
    off.R.resize(n);
    for (size_t i = 0; i < n; ++i) {
        off.B[i] = static_cast<uint8_t>(sum[3 * i] / static_cast<uint32_t>(frames));
        off.G[i] = static_cast<uint8_t>(sum[3 * i + 1] / static_cast<uint32_t>(frames));
        off.R[i] = static_cast<uint8_t>(sum[3 * i + 2] / static_cast<uint32_t>(frames));
    }
    return off;
}

TEST(StudioScanAccuracy, PointsLieOnTheTrueObjectInMillimetres)
{
    const tools::StudioScene scene = tools::BuildStudioScene({});
    tools::StudioRenderer renderer(scene);
    const LaserOffPicture off = LaserOff(scene, renderer);
    const tools::BoardPrint& print = scene.options.wall_board;
    CalibratedScene calibrated;
    std::string error;
    ASSERT_TRUE(FindWallBoards(LaserOffImage(off), CalibratedStudioCamera(),
                               {print.columns, print.rows, print.square_mm}, calibrated, error))
        << error;
    for (size_t w = 0; w < 2; ++w) {
        const SpacePlane truth = PlaneOfPose(scene.wall_boards[w]);
        EXPECT_GT(std::fabs(Dot(calibrated.walls[w].plane.Normal, truth.Normal)), 0.99999);
        EXPECT_NEAR(std::fabs(calibrated.walls[w].plane.Offset), std::fabs(truth.Offset), 1.0);
    }

    ScanData scan;
    AcquireState state;
    CalibratedScanSettings settings;
    settings.isolation_level = 40;
    ASSERT_TRUE(PrepareCalibratedScan(scan, state, settings, off.width, off.height));
    state.LaserOff = off;
    int32_t accepted = 0;
    double worstResidual = 0.0;
    for (int32_t f = scene.options.laser_off_frames; f < static_cast<int32_t>(scene.planes.size()); ++f) {
        const Image& image = renderer.Render(f);
        const FrameView frame{image.bgra.data(), image.width, image.height, 4 * image.width};
        const CalibratedFrameResult r = AnalyseCalibratedFrame(frame, scan, state, calibrated);
        if (r.fit.accepted) {
            ++accepted;
            worstResidual = std::max(worstResidual, r.fit.rms_mm);
        }
    }
    const tools::StudioScanFigures figures = tools::CompareStudioScan(scan, scene);
    std::printf("%d of %d laser planes accepted, worst residual %.3f mm\n%s", accepted, scene.options.frame_count,
                worstResidual, tools::FormatStudioFigures(figures).c_str());
    EXPECT_GE(accepted, scene.options.frame_count * 95 / 100);
    EXPECT_GT(figures.object_points, 5000);
    EXPECT_LE(figures.rms_mm, 0.5);
    EXPECT_LE(std::fabs(figures.sphere_radius_error), 0.005);
    EXPECT_GE(figures.coverage, 0.90);
}

TEST(StudioScanAccuracy, AWallWithoutItsBoardIsNamed)
{
    tools::StudioOptions options;
    options.frame_count = 1;
    options.laser_off_frames = 1;
    options.subsamples_per_axis = 1;
    const tools::StudioScene scene = tools::BuildStudioScene(options);
    tools::StudioRenderer renderer(scene);
    Image picture = renderer.Render(0);
    const BoardGeometry board{options.wall_board.columns, options.wall_board.rows, options.wall_board.square_mm};
    CalibratedScene calibrated;
    std::string error;
    ASSERT_TRUE(FindWallBoards(picture, scene.camera, board, calibrated, error)) << error;

    // The right wall's board covered with grey paper.
    for (int32_t y = 0; y < picture.height; ++y)
        for (int32_t x = picture.width / 2; x < picture.width; ++x)
            std::fill_n(picture.Pixel(x, y), 3, uint8_t{60});
    EXPECT_FALSE(FindWallBoards(picture, scene.camera, board, calibrated, error));
    EXPECT_NE(error.find("right wall"), std::string::npos) << error;
    // A board setting that fits neither wall.
    EXPECT_FALSE(FindWallBoards(renderer.Render(0), scene.camera, {7, 5, 25.0}, calibrated, error));
    EXPECT_NE(error.find("neither wall"), std::string::npos) << error;
}

} // namespace
} // namespace orvan
