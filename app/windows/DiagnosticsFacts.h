#pragma once
// What the "Diagnostics" window tells about this machine: the OpenGL driver, the video devices
// with their frame sizes, and the FFmpeg libraries.

#include <string>
#include <vector>

namespace orvan {

struct VideoDeviceFacts {
    std::string path;
    std::string name;
    std::vector<std::string> sizes; // "640 x 480", largest first
};

struct DiagnosticsFacts {
    std::string glVendor, glRenderer, glVersion; // "not available" without a GL context
    std::vector<VideoDeviceFacts> videoDevices;
    std::string ffmpegVersion;
};

// Reads the facts of this machine: OpenGL from a temporary offscreen context, the devices from
// V4L2, the FFmpeg version from its libraries.
DiagnosticsFacts ReadDiagnosticsFacts();

// The facts as the window's text, one per line.
std::string DiagnosticsText(const DiagnosticsFacts& facts);

} // namespace orvan
