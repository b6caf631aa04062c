#pragma once
// Converts decoded frames of any pixel format to 32-bit BGRA, keeping one scaler per input
// format and size (the cached scaler of FFmpeg rebuilds itself on every call for YUVJ input).

#include <cstdint>
#include <vector>

#include "platform/video/Ffmpeg.h"

namespace orvan::video {

class BgraConverter {
public:
    // Converts frame into the internal buffer; false when no scaler could be made.
    bool Convert(const AVFrame& frame);
    const uint8_t* Data() const { return bgra_.data(); }
    uint8_t* Data() { return bgra_.data(); }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    int32_t Stride() const { return width_ * 4; }

private:
    SwsPtr sws_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int format_ = -1;
    std::vector<uint8_t> bgra_;
};

// Converts BGRA rows into an encoder's frame of another pixel format (the reverse direction).
class FrameEncoderConverter {
public:
    bool Convert(const uint8_t* bgra, int32_t stride, AVFrame& target);

private:
    SwsPtr sws_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int format_ = -1;
};

} // namespace orvan::video
