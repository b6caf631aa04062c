#pragma once
// Small scan and model file texts in the stored layout, for the desktop tests.

#include <string>

namespace orvan::testing {

struct ScanTextOptions {
    int version = 1;
    int frameWidth = 720;
    int frameHeight = 576;
    std::string device = " Test Camera";
    std::string frameRate = " 2.50000000000000E+0001";
    int textureWidth = 640;
    int textureHeight = 480;
    int marker = -19000;
    int thumbnailSide = 256;
    bool model = false; // a model file has the soften history line
};

// Thumbnail pixel (x, y) is red x, green y, blue (x + y) % 256.
inline std::string ScanText(const ScanTextOptions& o)
{
    std::string t;
    t += std::to_string(o.version) + " 0 0 0 " + std::to_string(o.frameHeight) + " " +
         std::to_string(o.frameWidth) + " 0 0 0 0 0 0" + o.device + "\r\n";
    t += "2 3 4 " + o.frameRate + " 0 0\r\n";
    t += "255 128 0 255 64 0\r\n";
    if (o.model)
        t += "0\r\n";
    t += "1 1 " + std::to_string(o.textureWidth) + " " + std::to_string(o.textureHeight) + " 0 1 0 0 1\r\n";
    t += std::to_string(o.marker) + " " + std::to_string(o.thumbnailSide) + " " +
         std::to_string(o.thumbnailSide) + "\r\n";
    for (int y = 0; y < o.thumbnailSide; ++y)
        for (int x = 0; x < o.thumbnailSide; ++x)
            t += std::to_string(x % 256) + " " + std::to_string(y % 256) + " " + std::to_string((x + y) % 256) +
                 "\r\n";
    t += "-15000\r\n";
    return t;
}

} // namespace orvan::testing
