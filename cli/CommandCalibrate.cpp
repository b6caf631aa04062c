// orvan-cli calibrate camera: the camera's lens from photos of a printed chessboard.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "calib/CameraFile.h"
#include "cli/CameraOptions.h"
#include "cli/FrameInput.h"
#include "cli/Options.h"
#include "core/BmpImage.h"
#include "core/JpegImage.h"
#ifdef ORVAN_HAVE_CALIBRATION
#include "platform/calibration/ChessboardCalibration.h"
#endif

namespace orvan::cli {

namespace fs = std::filesystem;

#ifdef ORVAN_HAVE_CALIBRATION
namespace {

bool IsPicture(const fs::path& path)
{
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".bmp" || ext == ".jpg" || ext == ".jpeg";
}

// One photo with the name messages give it.
struct Photo {
    std::string name;
    Image image;
};

bool ReadPicture(const fs::path& path, Image& image, std::string& error)
{
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".bmp") {
        BmpReadResult read = ReadBmpFile(path.string());
        if (!read.Ok()) {
            error = read.error;
            return false;
        }
        image = std::move(read.image);
        return true;
    }
    if (!ReadJpeg(path.string(), image)) {
        error = "cannot read " + path.string();
        return false;
    }
    return true;
}

// Every picture of a folder (name order), a picture file, or every tenth frame of a video file.
bool CollectPhotos(const fs::path& input, std::vector<Photo>& photos, std::string& error)
{
    std::error_code ec;
    if (fs::is_directory(input, ec)) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(input, ec))
            if (entry.is_regular_file() && IsPicture(entry.path()))
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        if (files.empty()) {
            error = input.string() + " holds no BMP or JPEG pictures";
            return false;
        }
        for (const fs::path& f : files) {
            Photo p{f.filename().string(), {}};
            if (!ReadPicture(f, p.image, error))
                return false;
            photos.push_back(std::move(p));
        }
        return true;
    }
    if (IsPicture(input)) {
        Photo p{input.filename().string(), {}};
        if (!ReadPicture(input, p.image, error))
            return false;
        photos.push_back(std::move(p));
        return true;
    }
    std::unique_ptr<FrameSource> source = OpenFrameInput(input, error);
    if (!source)
        return false;
    constexpr int32_t kEvery = 10;
    for (int32_t n = 0;; ++n) {
        FrameView frame;
        const FrameRead read = source->Next(frame, error);
        if (read == FrameRead::End)
            return true;
        if (read == FrameRead::Failed)
            return false;
        if (n % kEvery != 0)
            continue;
        Photo p{input.filename().string() + " frame " + std::to_string(n), Image(frame.width, frame.height)};
        for (int32_t y = 0; y < frame.height; ++y)
            std::copy(frame.Row(y), frame.Row(y) + 4 * static_cast<size_t>(frame.width), p.image.Pixel(0, y));
        photos.push_back(std::move(p));
    }
}

} // namespace
#endif

int RunCalibrate(const Args& args)
{
    return WithUsage("calibrate", [&]() -> int {
        const Options options(args, {"board", "square", "o", "data-folder", "camera-name"}, {});
        const auto& positional = options.Positional();
        if (positional.empty() || positional[0] != "camera")
            throw UsageError("the first argument is what to calibrate: camera");
        if (positional.size() < 2)
            throw UsageError("name the photos: picture files, a folder of pictures or a video file");
        const BoardOption board = ParseBoardOption(options.Value("board", "9x6"), "board");
        const double square = ParseSquareOption(options.Value("square", "25"), "square");
        const std::string out = options.Value("o", "");
        const std::string dataFolder = options.Value("data-folder", "");
        if (out.empty() && dataFolder.empty())
            throw UsageError("-o FILE or --data-folder DIR says where the calibration goes");
#ifndef ORVAN_HAVE_CALIBRATION
        (void)board;
        (void)square;
        std::fprintf(stderr, "orvan-cli calibrate: this build has no camera calibration (OpenCV was not found)\n");
        return kExitFailure;
#else
        std::vector<Photo> photos;
        std::string error;
        for (size_t i = 1; i < positional.size(); ++i) {
            if (!CollectPhotos(positional[i], photos, error)) {
                std::fprintf(stderr, "orvan-cli calibrate: %s\n", error.c_str());
                return kExitFailure;
            }
        }
        const int32_t width = photos.front().image.width;
        const int32_t height = photos.front().image.height;
        const BoardGeometry geometry{board.columns, board.rows, square};
        std::vector<std::vector<ImagePoint>> views;
        for (const Photo& photo : photos) {
            if (photo.image.width != width || photo.image.height != height) {
                std::fprintf(stderr, "orvan-cli calibrate: %s is %dx%d, the first photo %dx%d: calibrate one frame size at a time\n",
                             photo.name.c_str(), photo.image.width, photo.image.height, width, height);
                return kExitFailure;
            }
            std::vector<ImagePoint> corners;
            const bool found = FindBoardCorners(photo.image, geometry, corners);
            std::printf("%s: %s\n", photo.name.c_str(), found ? "board found" : "board not found");
            if (found)
                views.push_back(std::move(corners));
        }
        CameraFit fit;
        if (!CalibrateCamera(views, geometry, width, height, fit, error)) {
            std::fprintf(stderr, "orvan-cli calibrate: %s\n", error.c_str());
            return kExitFailure;
        }
        CameraCalibration calibration;
        calibration.camera = fit.camera;
        calibration.camera_name = options.Value("camera-name", "");
        calibration.rms_px = fit.rms_px;
        calibration.photos = static_cast<int32_t>(views.size());
        calibration.board_columns = board.columns;
        calibration.board_rows = board.rows;
        calibration.square_mm = square;
        const std::string path = out.empty() ? CameraFilePath(dataFolder, calibration.camera_name, width, height) : out;
        std::error_code ec;
        if (const fs::path parent = fs::path(path).parent_path(); !parent.empty())
            fs::create_directories(parent, ec);
        if (!WriteCameraFile(path, calibration, error)) {
            std::fprintf(stderr, "orvan-cli calibrate: %s\n", error.c_str());
            return kExitFailure;
        }
        const CameraModel& c = fit.camera;
        std::printf("photos used:        %d of %zu\n", calibration.photos, photos.size());
        std::printf("frame size:         %dx%d\n", width, height);
        std::printf("RMS reprojection:   %.3f px\n", fit.rms_px);
        std::printf("fx fy:              %.3f %.3f\n", c.fx, c.fy);
        std::printf("cx cy:              %.3f %.3f\n", c.cx, c.cy);
        std::printf("distortion:         k1 %.5f k2 %.5f p1 %.5f p2 %.5f k3 %.5f\n", c.k1, c.k2, c.p1, c.p2, c.k3);
        std::printf("wrote %s\n", path.c_str());
        if (fit.rms_px > kCalibrationWarnRmsPx)
            std::fprintf(stderr,
                         "orvan-cli calibrate: warning: the RMS reprojection error %.2f px is above %.0f px: check the "
                         "board settings, leave out blurred photos and photograph the board flat\n",
                         fit.rms_px, kCalibrationWarnRmsPx);
        return kExitOk;
#endif
    });
}

} // namespace orvan::cli
