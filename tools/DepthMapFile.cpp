#include "tools/DepthMapFile.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "core/NumberText.h"
#include "core/TextTokenReader.h"

namespace orvan::tools {

namespace {
constexpr const char* kMagic = "orvan-depth-map";
constexpr int32_t kMaxSide = 32768;
} // namespace

std::string DepthMapText(const DepthMap& map)
{
    std::string out;
    out.reserve(static_cast<size_t>(map.width) * static_cast<size_t>(map.height) * 10 + 64);
    out += kMagic;
    out += " 1\r\n";
    AppendInt(out, map.width);
    out += ' ';
    AppendInt(out, map.height);
    out += "\r\n";
    for (int32_t y = 0; y < map.height; ++y) {
        for (int32_t x = 0; x < map.width; ++x) {
            if (x > 0)
                out += ' ';
            AppendGeneralFloat8(out, map.depth[static_cast<size_t>(y) * map.width + x]);
        }
        out += "\r\n";
    }
    for (int32_t y = 0; y < map.height; ++y) {
        for (int32_t x = 0; x < map.width; ++x) {
            if (x > 0)
                out += ' ';
            out += map.label[static_cast<size_t>(y) * map.width + x] ? '1' : '0';
        }
        out += "\r\n";
    }
    return out;
}

bool WriteDepthMap(const std::string& path, const DepthMap& map, std::string& error)
{
    const std::string text = DepthMapText(map);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out)
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (out)
        out.close();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool ParseDepthMap(const std::string& text, DepthMap& map, std::string& error)
{
    TextTokenReader in(text);
    const std::string_view head = in.RestOfLine();
    if (head.substr(0, std::char_traits<char>::length(kMagic)) != kMagic) {
        error = "not a depth map (the first line must start with \"orvan-depth-map\")";
        return false;
    }
    DepthMap m;
    if (!in.ReadInt(m.width, "width") || !in.ReadInt(m.height, "height")) {
        error = in.Error();
        return false;
    }
    if (m.width <= 0 || m.height <= 0 || m.width > kMaxSide || m.height > kMaxSide) {
        error = "depth map size " + std::to_string(m.width) + " x " + std::to_string(m.height) + " is not valid";
        return false;
    }
    const size_t n = static_cast<size_t>(m.width) * static_cast<size_t>(m.height);
    m.depth.resize(n);
    m.label.resize(n);
    for (size_t i = 0; i < n; ++i) {
        if (!in.ReadReal(m.depth[i], "depth")) {
            error = in.Error();
            return false;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        int32_t label = 0;
        if (!in.ReadInt(label, "label")) {
            error = in.Error();
            return false;
        }
        m.label[i] = label != 0 ? 1 : 0;
    }
    map = std::move(m);
    return true;
}

bool ReadDepthMap(const std::string& path, DepthMap& map, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!ParseDepthMap(text, map, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

} // namespace orvan::tools
