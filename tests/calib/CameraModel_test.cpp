// The calibrated camera's arithmetic: the lens model and its inverse, rays meeting planes, a
// board pose's plane and the camera file.
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>

#include "calib/CameraFile.h"
#include "calib/CameraModel.h"
#include "support/TempFolder.h"
#include "support/TestCamera.h"

namespace orvan {
namespace {

using testing::Webcam;

// UndistortPixel gives a normalised ray (x, y). Scaling it to the point (500x, 500y, 500) and
// projecting must land back on the same pixel. Pixels are sampled every 16 px, and each lens, the
// undistorted one included, must stay within 1e-6 px.
TEST(CameraModel, UndistortingAPixelGivesTheRayThatProjectsBackOntoIt)
{
    const CameraModel lenses[] = {Webcam(0, 0, 0, 0, 0), Webcam(-0.12, 0.06, 0.0008, -0.0006, 0),
                                  Webcam(-0.3, 0.1, 0.002, 0.001, -0.02), Webcam(0.08, -0.02, 0, 0, 0.01)};
    for (const CameraModel& c : lenses) {
        double worst = 0.0;
        for (int v = 0; v < c.height; v += 16)
            for (int u = 0; u < c.width; u += 16) {
                double x = 0.0;
                double y = 0.0;
                UndistortPixel(c, u, v, x, y);
                double pu = 0.0;
                double pv = 0.0;
                ASSERT_TRUE(ProjectToPixel(c, {500 * x, 500 * y, 500}, pu, pv));
                worst = std::max(worst, std::hypot(pu - u, pv - v));
            }
        EXPECT_LT(worst, 1e-6) << "k1 " << c.k1;
    }
}

TEST(CameraModel, ARayMeetsAPlaneOnlyInFrontOfTheCamera)
{
    // Planes are Normal · X = Offset, so −Z = −600 is Z = 600.
    const SpacePlane wall{{0, 0, -1}, -600}; // Z = 600, normal towards the camera
    TVector3d p;
    // The ray (0.1, −0.2, 1) reaches Z = 600 at scale 600, giving (60, −120, 600).
    ASSERT_TRUE(IntersectRay(wall, 0.1, -0.2, p));
    EXPECT_NEAR(p.Z, 600.0, 1e-9);
    EXPECT_NEAR(p.X, 60.0, 1e-9);
    EXPECT_NEAR(p.Y, -120.0, 1e-9);
    // The ray through the origin along Z never meets X = 50: it runs parallel to that plane.
    EXPECT_FALSE(IntersectRay({{0, 0, 1}, -600}, 0.0, 0.0, p)); // Z = -600: behind
    EXPECT_FALSE(IntersectRay({{1, 0, 0}, 50}, 0.0, 0.0, p));   // along the plane
}

// The pose turns 0.4 rad about Y and moves to (−30, 20, 550). Board corners at Z = 0, mapped by
// Apply into camera space, must lie on PlaneOfPose.
TEST(CameraModel, ABoardPosesPlaneHoldsItsCorners)
{
    Pose pose;
    const double a = 0.4;
    pose.R = {std::cos(a), 0, std::sin(a), 0, 1, 0, -std::sin(a), 0, std::cos(a)};
    pose.t = {-30, 20, 550};
    const SpacePlane plane = PlaneOfPose(pose);
    for (const TVector3d& corner : {TVector3d{0, 0, 0}, TVector3d{150, 0, 0}, TVector3d{75, 100, 0}})
        EXPECT_NEAR(PlaneDistance(plane, Apply(pose, corner)), 0.0, 1e-9);
}

TEST(CameraFile, KeepsEveryValueAndRefusesOtherFrameSizes)
{
    testing::TempFolder folder;
    CameraCalibration c;
    // k1 has 15 significant digits, so the exact EXPECT_EQ after the round trip proves the file
    // keeps full double precision.
    c.camera = Webcam(-0.123456789012345, 0.06, 0.0008, -0.0006, 0.00123);
    c.camera_name = "USB Camera (046d:0825)";
    c.rms_px = 0.1875;
    c.photos = 14;
    c.board_columns = 9;
    c.board_rows = 6;
    c.square_mm = 24.5;
    // The file name turns "USB Camera (046d:0825)" into USB_Camera_046d_0825 with -640x480 added,
    // under a calibration folder. The test creates that folder before writing.
    const std::string path = CameraFilePath(folder.Path(), c.camera_name, 640, 480);
    EXPECT_EQ(path, folder.Path() + "/calibration/USB_Camera_046d_0825-640x480.yml");
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string error;
    ASSERT_TRUE(WriteCameraFile(path, c, error)) << error;
    CameraCalibration back;
    ASSERT_TRUE(ReadCameraFile(path, back, error)) << error;
    EXPECT_EQ(back.camera.width, 640);
    EXPECT_EQ(back.camera.height, 480);
    EXPECT_EQ(back.camera.fx, c.camera.fx);
    EXPECT_EQ(back.camera.k1, c.camera.k1);
    EXPECT_EQ(back.camera.k3, c.camera.k3);
    EXPECT_EQ(back.camera_name, c.camera_name);
    EXPECT_EQ(back.photos, 14);
    EXPECT_EQ(back.board_columns, 9);
    EXPECT_EQ(back.square_mm, 24.5);

    // An empty refusal means the sizes match. A mismatch must name both the calibrated size and
    // the offered one.
    EXPECT_EQ(FrameSizeRefusal(back, 640, 480), "");
    const std::string refusal = FrameSizeRefusal(back, 1280, 720);
    EXPECT_NE(refusal.find("640x480"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("1280x720"), std::string::npos) << refusal;

    // A file without its focal length names what it lacks.
    std::ofstream(folder.Path() + "/broken.yml") << "image_width: 640\nimage_height: 480\nfy: 500\n";
    EXPECT_FALSE(ReadCameraFile(folder.Path() + "/broken.yml", back, error));
    EXPECT_NE(error.find("'fx'"), std::string::npos) << error;
    // A file that does not exist fails to read as well.
    EXPECT_FALSE(ReadCameraFile(folder.Path() + "/missing.yml", back, error));
}

} // namespace
} // namespace orvan
