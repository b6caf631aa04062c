#pragma once
// The frames of a video file as a frame source: every frame once, in order, as BGRA. Any file
// FFmpeg reads will do (AVI, WMV, MPG, MOV, MP4, ...).

#include <string>

#include "acquire/FrameSource.h"
#include "platform/video/VideoFileReader.h"

namespace orvan::video {

class VideoFileFrameSource : public FrameSource {
public:
    // False with the reason when the file does not open or its frames are larger than
    // FrameSizeBeyondLimit allows.
    bool Open(const std::string& path, std::string& error);

    int32_t FrameCount() const override;
    FrameRead Next(FrameView& frame, std::string& error) override;
    std::string FrameName() const override;

    const VideoFileReader& Reader() const { return reader_; }

private:
    VideoFileReader reader_;
    std::string path_;
    int64_t delivered_ = 0;
};

} // namespace orvan::video
