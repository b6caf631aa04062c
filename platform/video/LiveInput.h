#pragma once
// A live frame producer for the capture thread: a V4L2 camera through libavdevice, or the
// synthetic camera. ReadFrame blocks until the next frame is due.

#include <cstdint>
#include <memory>
#include <string>

#include "acquire/VideoSource.h"

namespace orvan::video {

class LiveInput {
public:
    virtual ~LiveInput() = default;
    virtual VideoSize Size() const = 0;
    virtual double FrameRate() const = 0;
    virtual bool Interlaced() const { return false; }
    // The next frame as BGRA (Stride() bytes per row); false when the device is gone.
    virtual bool ReadFrame() = 0;
    virtual const uint8_t* Bgra() = 0;
    virtual int32_t Stride() const = 0;
};

// Opens a V4L2 camera at the given size and input; nullptr with error set on failure.
std::unique_ptr<LiveInput> OpenV4l2Input(const std::string& path, VideoSize size, int32_t input, std::string& error);

// The synthetic camera: renders its scene at frame_rate, paced by the wall clock.
std::unique_ptr<LiveInput> OpenSyntheticInput(VideoSize size, double frame_rate);

} // namespace orvan::video
