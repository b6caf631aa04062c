#include "platform/calibration/ChessboardCalibration.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace orvan {
namespace {

std::vector<cv::Point3f> BoardPoints(const BoardGeometry& board)
{
    std::vector<cv::Point3f> points;
    for (int32_t j = 0; j < board.rows; ++j)
        for (int32_t i = 0; i < board.columns; ++i)
            points.emplace_back(static_cast<float>(i * board.square_mm), static_cast<float>(j * board.square_mm), 0.0f);
    return points;
}

std::vector<cv::Point2f> ToCv(const std::vector<ImagePoint>& corners)
{
    std::vector<cv::Point2f> points;
    points.reserve(corners.size());
    for (const ImagePoint& p : corners)
        points.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y));
    return points;
}

cv::Mat CameraMatrix(const CameraModel& c)
{
    return (cv::Mat_<double>(3, 3) << c.fx, 0.0, c.cx, 0.0, c.fy, c.cy, 0.0, 0.0, 1.0);
}

cv::Mat Distortion(const CameraModel& c)
{
    return (cv::Mat_<double>(1, 5) << c.k1, c.k2, c.p1, c.p2, c.k3);
}

Pose ToPose(const cv::Mat& rvec, const cv::Mat& tvec)
{
    cv::Mat r;
    cv::Rodrigues(rvec, r);
    Pose pose;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            pose.R[static_cast<size_t>(3 * i + j)] = r.at<double>(i, j);
    pose.t = {tvec.at<double>(0), tvec.at<double>(1), tvec.at<double>(2)};
    return pose;
}

} // namespace

bool FindBoardCorners(const Image& picture, const BoardGeometry& board, std::vector<ImagePoint>& corners)
{
    corners.clear();
    if (picture.Empty() || board.columns < 2 || board.rows < 2)
        return false;
    const cv::Mat bgra(picture.height, picture.width, CV_8UC4, const_cast<uint8_t*>(picture.bgra.data()));
    cv::Mat grey;
    cv::cvtColor(bgra, grey, cv::COLOR_BGRA2GRAY);
    const cv::Size size(board.columns, board.rows);
    std::vector<cv::Point2f> found;
    if (!cv::findChessboardCorners(grey, size, found, cv::CALIB_CB_ADAPTIVE_THRESH | cv::CALIB_CB_NORMALIZE_IMAGE))
        return false;
    cv::cornerSubPix(grey, found, cv::Size(5, 5), cv::Size(-1, -1),
                     cv::TermCriteria(cv::TermCriteria::EPS + cv::TermCriteria::COUNT, 60, 1e-4));
    for (const cv::Point2f& p : found)
        corners.push_back({p.x, p.y});
    return true;
}

bool CalibrateCamera(const std::vector<std::vector<ImagePoint>>& views, const BoardGeometry& board, int32_t width,
                     int32_t height, CameraFit& fit, std::string& error)
{
    if (views.size() < 3) {
        error = "a camera calibration needs the board found in at least 3 photos, it was found in " +
                std::to_string(views.size());
        return false;
    }
    const std::vector<cv::Point3f> boardPoints = BoardPoints(board);
    std::vector<std::vector<cv::Point3f>> objectPoints;
    std::vector<std::vector<cv::Point2f>> imagePoints;
    for (const auto& view : views) {
        if (view.size() != boardPoints.size()) {
            error = "a view holds " + std::to_string(view.size()) + " corners, the board has " +
                    std::to_string(boardPoints.size());
            return false;
        }
        objectPoints.push_back(boardPoints);
        imagePoints.push_back(ToCv(view));
    }
    cv::Mat k;
    cv::Mat d;
    std::vector<cv::Mat> rvecs;
    std::vector<cv::Mat> tvecs;
    try {
        fit.rms_px = cv::calibrateCamera(objectPoints, imagePoints, cv::Size(width, height), k, d, rvecs, tvecs, 0,
                                         cv::TermCriteria(cv::TermCriteria::COUNT + cv::TermCriteria::EPS, 100,
                                                          1e-12));
    } catch (const cv::Exception& e) {
        error = std::string("the camera calibration failed: ") + e.what();
        return false;
    }
    CameraModel& c = fit.camera;
    c.width = width;
    c.height = height;
    c.fx = k.at<double>(0, 0);
    c.fy = k.at<double>(1, 1);
    c.cx = k.at<double>(0, 2);
    c.cy = k.at<double>(1, 2);
    const double* dist = d.ptr<double>();
    c.k1 = dist[0];
    c.k2 = dist[1];
    c.p1 = dist[2];
    c.p2 = dist[3];
    c.k3 = d.total() > 4 ? dist[4] : 0.0;
    fit.poses.clear();
    for (size_t i = 0; i < rvecs.size(); ++i)
        fit.poses.push_back(ToPose(rvecs[i], tvecs[i]));
    return true;
}

bool SolveBoardPose(const CameraModel& camera, const BoardGeometry& board, const std::vector<ImagePoint>& corners,
                    Pose& pose)
{
    const std::vector<cv::Point3f> boardPoints = BoardPoints(board);
    if (corners.size() != boardPoints.size())
        return false;
    cv::Mat rvec;
    cv::Mat tvec;
    try {
        if (!cv::solvePnP(boardPoints, ToCv(corners), CameraMatrix(camera), Distortion(camera), rvec, tvec, false,
                          cv::SOLVEPNP_ITERATIVE))
            return false;
    } catch (const cv::Exception&) {
        return false;
    }
    pose = ToPose(rvec, tvec);
    return true;
}

} // namespace orvan
