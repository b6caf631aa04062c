// Camera calibration on the studio's chessboard photos, against the studio's true lens.
#include <cmath>
#include <gtest/gtest.h>

#include "platform/calibration/ChessboardCalibration.h"
#include "tools/CameraStudio.h"

namespace orvan {
namespace {

TEST(StudioCalibration, RecoversTheLensFromNoisyPhotos)
{
    tools::PhotoOptions options;
    options.count = 15;
    options.noise_grey_levels = 2.0;
    const CameraModel truth = tools::StudioCamera();
    const tools::CalibrationPhotos photos = tools::RenderCalibrationPhotos(truth, options);
    const BoardGeometry board{options.board.columns, options.board.rows, options.board.square_mm};
    std::vector<std::vector<ImagePoint>> views;
    for (const Image& photo : photos.photos) {
        std::vector<ImagePoint> corners;
        if (FindBoardCorners(photo, board, corners))
            views.push_back(corners);
    }
    EXPECT_EQ(views.size(), photos.photos.size());
    CameraFit fit;
    std::string error;
    ASSERT_TRUE(CalibrateCamera(views, board, truth.width, truth.height, fit, error)) << error;
    const CameraModel& c = fit.camera;
    std::printf("RMS %.3f px, fx %+.4f %%, fy %+.4f %%, cx %+.3f px, cy %+.3f px, k1 %+.5f\n", fit.rms_px,
                100 * (c.fx / truth.fx - 1), 100 * (c.fy / truth.fy - 1), c.cx - truth.cx, c.cy - truth.cy,
                c.k1 - truth.k1);
    EXPECT_LE(fit.rms_px, 0.3);
    EXPECT_NEAR(c.fx / truth.fx, 1.0, 0.005);
    EXPECT_NEAR(c.fy / truth.fy, 1.0, 0.005);
    EXPECT_NEAR(c.k1, truth.k1, 0.01);
    EXPECT_NEAR(c.cx, truth.cx, 2.0);
    EXPECT_NEAR(c.cy, truth.cy, 2.0);
    EXPECT_EQ(c.width, truth.width);
    ASSERT_EQ(fit.poses.size(), views.size());
}

TEST(StudioCalibration, NeedsTheWholeBoardInThreePhotos)
{
    tools::PhotoOptions options;
    options.count = 2;
    const tools::CalibrationPhotos photos = tools::RenderCalibrationPhotos(tools::StudioCamera(), options);
    const BoardGeometry board{9, 6, 25.0};
    std::vector<std::vector<ImagePoint>> views;
    for (const Image& photo : photos.photos) {
        std::vector<ImagePoint> corners;
        ASSERT_TRUE(FindBoardCorners(photo, board, corners));
        EXPECT_EQ(corners.size(), 54u);
        views.push_back(corners);
    }
    CameraFit fit;
    std::string error;
    EXPECT_FALSE(CalibrateCamera(views, board, 640, 480, fit, error));
    EXPECT_NE(error.find("at least 3 photos"), std::string::npos) << error;

    // A board of another size is not found; neither is one in an empty picture.
    std::vector<ImagePoint> corners;
    EXPECT_FALSE(FindBoardCorners(photos.photos[0], {8, 6, 25.0}, corners));
    EXPECT_FALSE(FindBoardCorners(Image(640, 480, 128, 128, 128), board, corners));
}

} // namespace
} // namespace orvan
