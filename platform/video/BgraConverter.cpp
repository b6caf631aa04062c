#include "platform/video/BgraConverter.h"

namespace orvan::video {

bool BgraConverter::Convert(const AVFrame& frame)
{
    if (!sws_ || frame.width != width_ || frame.height != height_ || frame.format != format_) {
        sws_.reset(sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), frame.width,
                                  frame.height, AV_PIX_FMT_BGRA, SWS_POINT, nullptr, nullptr, nullptr));
        if (!sws_)
            return false;
        width_ = frame.width;
        height_ = frame.height;
        format_ = frame.format;
        bgra_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
    }
    uint8_t* dst[4] = {bgra_.data(), nullptr, nullptr, nullptr};
    const int dstStride[4] = {width_ * 4, 0, 0, 0};
    sws_scale(sws_.get(), frame.data, frame.linesize, 0, frame.height, dst, dstStride);
    return true;
}

bool FrameEncoderConverter::Convert(const uint8_t* bgra, int32_t stride, AVFrame& target)
{
    if (!sws_ || target.width != width_ || target.height != height_ || target.format != format_) {
        sws_.reset(sws_getContext(target.width, target.height, AV_PIX_FMT_BGRA, target.width, target.height,
                                  static_cast<AVPixelFormat>(target.format), SWS_POINT, nullptr, nullptr, nullptr));
        if (!sws_)
            return false;
        width_ = target.width;
        height_ = target.height;
        format_ = target.format;
    }
    const uint8_t* src[4] = {bgra, nullptr, nullptr, nullptr};
    const int srcStride[4] = {stride, 0, 0, 0};
    sws_scale(sws_.get(), src, srcStride, 0, target.height, target.data, target.linesize);
    return true;
}

} // namespace orvan::video
