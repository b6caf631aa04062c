#include "platform/video/FfmpegVersion.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
}

namespace orvan::video {
namespace {

std::string Version(const char* name, unsigned version)
{
    return std::string(name) + " " + std::to_string(AV_VERSION_MAJOR(version)) + "." +
           std::to_string(AV_VERSION_MINOR(version)) + "." + std::to_string(AV_VERSION_MICRO(version));
}

} // namespace

std::string FfmpegVersionText()
{
    return std::string("FFmpeg ") + av_version_info() + " (" + Version("libavcodec", avcodec_version()) +
           ", " + Version("libavformat", avformat_version()) + ", " +
           Version("libavdevice", avdevice_version()) + ")";
}

} // namespace orvan::video
