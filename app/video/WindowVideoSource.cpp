/*
 * Picks at build time what the window uses: FFmpeg capture and the HID motion device when their
 * build flags are set, otherwise the idle video source and the no-motion device.
 */
#include "app/video/Acquisition.h"

#if ORVAN_WINDOW_HAS_USB
#include "platform/usb/HidMotionDevice.h"
#endif

#if ORVAN_WINDOW_HAS_VIDEO
#include "platform/video/FfmpegVideoSource.h"
#else
#include "session/IdleVideoSource.h"
#endif

namespace orvan {

std::unique_ptr<VideoSource> MakeWindowVideoSource()
{
#if ORVAN_WINDOW_HAS_VIDEO
    return std::make_unique<video::FfmpegVideoSource>();
#else
    return std::make_unique<IdleVideoSource>();
#endif
}

std::shared_ptr<MotionDevice> MakeWindowMotionDevice()
{
#if ORVAN_WINDOW_HAS_USB
    return std::make_shared<HidMotionDevice>();
#else
    return std::make_shared<NoMotionDevice>();
#endif
}

} // namespace orvan
