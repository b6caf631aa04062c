#pragma once
// Small scans and a temporary folder for the file tests.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "session/Scanner.h"
#include "tests/support/TempFolder.h"

namespace orvan::testing {

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Splits at CR LF (the line ends the writers produce).
inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// A width x height scan with a texture gradient, every third cell a point with fractional
// coordinates, some points created by Patch, and non-default header values.
inline Scanner MakeScanner(int32_t width, int32_t height)
{
    Scanner s;
    s.scan.FrameWidth = width;
    s.scan.FrameHeight = height;
    AllocateScanGrid(s.scan, width + GridMargin, height + GridMargin);
    ScanGrid& g = s.scan.grid;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const size_t i = g.Index(x, y);
            g.TexR[i] = (x * 7) % 256;
            g.TexG[i] = (y * 11) % 256;
            g.TexB[i] = (x + y) % 256;
            if ((x + y) % 3 == 0) {
                g.X[i] = x;
                g.Y[i] = y + 0.25;
                g.Z[i] = -3.5 + 0.0123456789 * x - 1e-7 * y;
                g.HasData[i] = (x % 5 != 0) ? 1 : 0;
            }
        }
    }
    s.file.CaptureDeviceName = "Test Camera 2";
    s.file.FrameRate = 30.0;
    s.file.ModelTextureSize = {640, 480};
    s.file.TextureOffsetY = -12;
    s.file.TextureOffsetX = 7;
    s.file.TextureModeRecord = -1;
    s.file.HeaderSpare = {11, -22, 33, 44};
    s.view = {3, 3, 4, 1};
    return s;
}

} // namespace orvan::testing
