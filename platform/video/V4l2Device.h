#pragma once
// What the V4L2 driver tells about a camera beyond libavdevice: its name, frame sizes, video
// inputs, and the exposure and gain controls.

#include <cstdint>
#include <string>
#include <vector>

#include "acquire/VideoSource.h"

namespace orvan::video {

struct V4l2DeviceInfo {
    std::string path; // "/dev/videoN"
    std::string name; // the driver's card name
};

// Capture devices, in the order libavdevice lists them; none when no camera is attached.
std::vector<V4l2DeviceInfo> ListV4l2Devices();
// Discrete frame sizes of every pixel format, largest first, without repeats.
std::vector<VideoSize> V4l2FrameSizes(const std::string& path);
std::vector<std::string> V4l2Inputs(const std::string& path);

enum class V4l2Control { Exposure, Gain };
ControlRange V4l2ControlRange(const std::string& path, V4l2Control control);
// Switches the control to automatic or to the manual value; false when the driver refuses.
bool V4l2SetControl(const std::string& path, V4l2Control control, ControlMode mode, int32_t value);
int32_t V4l2GetControl(const std::string& path, V4l2Control control);

} // namespace orvan::video
