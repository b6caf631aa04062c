/*
 * Saves and loads a camera calibration as line-based "key: value" text, builds the per-camera file
 * path, and checks that a calibration matches a frame size. Writing assembles the whole text first
 * and hands it to AtomicFileWriter in one Open, Write, Commit chain. Reading collects every key
 * into a map before pulling required and optional values from it, so the order of keys in the file
 * does not matter.
 */
#include "calib/CameraFile.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>

#include "core/AtomicFileWriter.h"
#include "core/NumberText.h"

namespace orvan {
namespace {

std::string Exact(double value)
{
    char text[40];
    // Seventeen significant digits are enough for any double to read back as the identical value.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string Trim(const std::string& s)
{
    size_t a = 0;
    size_t b = s.size();
    // The unsigned char cast keeps std::isspace defined for bytes above 127.
    while (a < b && std::isspace(static_cast<unsigned char>(s[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1])))
        --b;
    return s.substr(a, b - a);
}

} // namespace

bool WriteCameraFile(const std::string& path, const CameraCalibration& c, std::string& error)
{
    const CameraModel& m = c.camera;
    std::string text = "# camera calibration: pinhole with radial (k1 k2 k3) and tangential (p1 p2) distortion\n";
    text += "unit: mm\n";
    text += "camera: " + c.camera_name + "\n";
    text += "image_width: " + std::to_string(m.width) + "\n";
    text += "image_height: " + std::to_string(m.height) + "\n";
    const std::pair<const char*, double> values[] = {{"fx", m.fx}, {"fy", m.fy}, {"cx", m.cx}, {"cy", m.cy},
                                                     {"k1", m.k1}, {"k2", m.k2}, {"p1", m.p1}, {"p2", m.p2},
                                                     {"k3", m.k3}, {"rms_px", c.rms_px}};
    for (const auto& [key, value] : values)
        text += std::string(key) + ": " + Exact(value) + "\n";
    text += "photos: " + std::to_string(c.photos) + "\n";
    text += "board: " + std::to_string(c.board_columns) + "x" + std::to_string(c.board_rows) + "\n";
    text += "square_mm: " + Exact(c.square_mm) + "\n";
    AtomicFileWriter out(path);
    // The chain stops at the first failing step, and the message is taken from the writer.
    if (!out.Open() || !out.Write(text) || !out.Commit()) {
        error = out.Error();
        return false;
    }
    return true;
}

bool ReadCameraFile(const std::string& path, CameraCalibration& c, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot open camera calibration file " + path;
        return false;
    }
    std::map<std::string, std::string> values;
    std::string line;
    int32_t number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string t = Trim(line);
        if (t.empty() || t[0] == '#')
            continue;
        const size_t colon = t.find(':');
        if (colon == std::string::npos) {
            error = path + " line " + std::to_string(number) + ": expected 'key: value'";
            return false;
        }
        // Only the first colon splits, so a value such as a camera name may itself contain colons.
        // A key seen twice keeps its last value.
        values[Trim(t.substr(0, colon))] = Trim(t.substr(colon + 1));
    }
    // Both lookups fail with the key's name when the key is absent or does not parse. They give no
    // line number because the values are no longer tied to lines here.
    auto real = [&](const char* key, double& v) {
        auto it = values.find(key);
        if (it == values.end() || !ParseReal(it->second, v)) {
            error = path + ": no valid '" + key + "'";
            return false;
        }
        return true;
    };
    auto whole = [&](const char* key, int32_t& v) {
        auto it = values.find(key);
        if (it == values.end() || !ParseInt(it->second, v)) {
            error = path + ": no valid '" + key + "'";
            return false;
        }
        return true;
    };
    // A file without a unit line is accepted as millimetres; only a different unit is refused.
    if (auto unit = values.find("unit"); unit != values.end() && unit->second != "mm") {
        error = path + ": unit '" + unit->second + "' is not mm";
        return false;
    }
    CameraModel& m = c.camera;
    // Required keys are checked in this order, and the first missing or malformed one is the one
    // reported.
    if (!whole("image_width", m.width) || !whole("image_height", m.height) || !real("fx", m.fx) ||
        !real("fy", m.fy) || !real("cx", m.cx) || !real("cy", m.cy) || !real("k1", m.k1) || !real("k2", m.k2) ||
        !real("p1", m.p1) || !real("p2", m.p2) || !real("k3", m.k3))
        return false;
    if (!m.Valid()) {
        error = path + ": the image size and focal lengths must be positive";
        return false;
    }
    c.camera_name = values.count("camera") ? values["camera"] : std::string();
    // Optional fields are reset first, so values from an earlier read into the same struct never
    // carry over.
    c.rms_px = 0.0;
    c.photos = 0;
    c.square_mm = 0.0;
    c.board_columns = c.board_rows = 0;
    if (values.count("rms_px"))
        real("rms_px", c.rms_px);
    if (values.count("photos"))
        whole("photos", c.photos);
    if (values.count("square_mm"))
        real("square_mm", c.square_mm);
    // A board of 9x6 gives 9 columns and 6 rows; without an 'x' both stay zero.
    if (auto board = values.find("board"); board != values.end()) {
        const size_t x = board->second.find('x');
        if (x != std::string::npos) {
            ParseInt(board->second.substr(0, x), c.board_columns);
            ParseInt(board->second.substr(x + 1), c.board_rows);
        }
    }
    // Cleared here because a failed optional lookup above may have written a message without
    // failing the read.
    error.clear();
    return true;
}

std::string CameraFilePath(const std::string& dataFolder, const std::string& cameraName, int32_t width,
                           int32_t height)
{
    std::string name;
    // Each run of other characters becomes one underscore, leading ones are dropped, and a
    // trailing one is trimmed afterwards, so "USB Camera (2)" becomes "USB_Camera_2".
    for (char ch : cameraName) {
        if (std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_')
            name += ch;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    if (name.empty())
        name = "camera";
    std::string folder = dataFolder;
    // An empty data folder yields a relative calibration/ path.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + "calibration/" + name + "-" + std::to_string(width) + "x" + std::to_string(height) + ".yml";
}

std::string FrameSizeRefusal(const CameraCalibration& c, int32_t width, int32_t height)
{
    // Only an exact match of both sizes passes; a frame scaled to the same aspect ratio is still
    // refused.
    if (c.camera.width == width && c.camera.height == height)
        return {};
    return "the camera calibration holds for " + std::to_string(c.camera.width) + "x" +
           std::to_string(c.camera.height) + " frames, these are " + std::to_string(width) + "x" +
           std::to_string(height) + ": calibrate the camera at this frame size";
}

} // namespace orvan
