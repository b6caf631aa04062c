#pragma once
// A sequence of BGRA frames to analyse one after the other: a folder of pictures, a video
// file, a synthetic camera. The scan loop (FrameScan.h) takes any of them.

#include <cstdint>
#include <string>

#include "acquire/FrameView.h"

namespace orvan {

enum class FrameRead {
    Frame,  // a frame was delivered
    End,    // no more frames
    Failed, // the next frame could not be read; the error says why
};

class FrameSource {
public:
    virtual ~FrameSource() = default;

    // The number of frames when known ahead, else -1.
    virtual int32_t FrameCount() const = 0;
    // Delivers the next frame. The view stays valid until the next call or the source's end.
    virtual FrameRead Next(FrameView& frame, std::string& error) = 0;
    // How messages name the frame delivered last ("frame00012.bmp", "frame 12").
    virtual std::string FrameName() const = 0;
};

} // namespace orvan
