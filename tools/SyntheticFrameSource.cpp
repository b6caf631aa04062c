#include "tools/SyntheticFrameSource.h"

namespace orvan::tools {

FrameRead SyntheticFrameSource::Next(FrameView& frame, std::string&)
{
    if (next_ >= scene_.options.frame_count)
        return FrameRead::End;
    const Image& image = renderer_.Render(next_);
    ++next_;
    frame.bgra = image.bgra.data();
    frame.width = image.width;
    frame.height = image.height;
    frame.stride_bytes = static_cast<int32_t>(image.StrideBytes());
    return FrameRead::Frame;
}

} // namespace orvan::tools
