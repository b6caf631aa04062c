// orvan-cli devices: the video devices with their frame sizes and inputs, as the "Camera" tab
// lists them.

#include <cstdio>

#include "cli/Options.h"
#ifdef ORVAN_HAVE_VIDEO
#include "platform/video/FfmpegVideoSource.h"
#endif

namespace orvan::cli {

int RunDevices(const Args& args)
{
    return WithUsage("devices", [&]() -> int {
        const Options options(args, {}, {});
        options.ExpectPositional(0, "no arguments");
#ifndef ORVAN_HAVE_VIDEO
        std::fprintf(stderr, "orvan-cli devices: this build has no video support\n");
        return kExitFailure;
#else
        video::FfmpegVideoSource source;
        const auto names = source.DeviceNames();
        for (size_t i = 0; i < names.size(); ++i) {
            source.SetDeviceIndex(static_cast<int32_t>(i));
            std::printf("%s\n  sizes:", names[i].c_str());
            for (const VideoSize& size : source.Sizes())
                std::printf(" %dx%d", size.width, size.height);
            std::printf("\n  inputs:");
            for (const std::string& input : source.Inputs())
                std::printf(" \"%s\"", input.c_str());
            std::printf("\n");
        }
        return kExitOk;
#endif
    });
}

} // namespace orvan::cli
