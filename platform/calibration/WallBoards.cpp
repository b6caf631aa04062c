#include "platform/calibration/WallBoards.h"

#include <algorithm>

namespace orvan {
namespace {

Image Columns(const Image& picture, int32_t x0, int32_t x1)
{
    Image part(x1 - x0, picture.height);
    for (int32_t y = 0; y < picture.height; ++y)
        std::copy(picture.Pixel(x0, y), picture.Pixel(x0, y) + 4 * static_cast<size_t>(x1 - x0), part.Pixel(0, y));
    return part;
}

} // namespace

bool FindWallBoards(const Image& laserOff, const CameraModel& camera, const BoardGeometry& board,
                    CalibratedScene& scene, std::string& error)
{
    scene.camera = camera;
    const int32_t middle = laserOff.width / 2;
    const char* names[2] = {"left", "right"};
    bool found[2] = {false, false};
    for (int32_t w = 0; w < 2; ++w) {
        const int32_t x0 = w == 0 ? 0 : middle;
        const int32_t x1 = w == 0 ? middle : laserOff.width;
        std::vector<ImagePoint> corners;
        if (x1 - x0 < 8 || !FindBoardCorners(Columns(laserOff, x0, x1), board, corners))
            continue;
        for (ImagePoint& p : corners)
            p.x += x0;
        Pose pose;
        if (!SolveBoardPose(camera, board, corners, pose))
            continue;
        WallView& wall = scene.walls[static_cast<size_t>(w)];
        wall.plane = PlaneOfPose(pose);
        wall.region = BoardRegion(camera, pose, board.columns, board.rows, board.square_mm, 0.0);
        found[w] = true;
    }
    if (found[0] && found[1])
        return true;
    const std::string size = std::to_string(board.columns) + "x" + std::to_string(board.rows);
    if (!found[0] && !found[1])
        error = "the boards (" + size + " inner corners) of neither wall were found in the laser-off picture";
    else
        error = std::string("the board (") + size + " inner corners) of the " + names[found[0] ? 1 : 0] +
                " wall was not found in the laser-off picture";
    return false;
}

} // namespace orvan
