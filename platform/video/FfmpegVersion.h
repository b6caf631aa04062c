#pragma once
// The FFmpeg libraries this program runs with, for the diagnostics window.

#include <string>

namespace orvan::video {

// "FFmpeg <version> (libavcodec a.b.c, libavformat ..., libavdevice ...)".
std::string FfmpegVersionText();

} // namespace orvan::video
