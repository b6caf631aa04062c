#include "platform/video/VideoFileFrameSource.h"

#include <limits>

#include "scan/FrameSizeLimit.h"

namespace orvan::video {

bool VideoFileFrameSource::Open(const std::string& path, std::string& error)
{
    path_ = path;
    delivered_ = 0;
    if (!reader_.Open(path, error))
        return false;
    if (std::string reason = FrameSizeBeyondLimit(reader_.Width(), reader_.Height()); !reason.empty()) {
        error = path + ": " + reason;
        reader_.Close();
        return false;
    }
    return true;
}

int32_t VideoFileFrameSource::FrameCount() const
{
    const int64_t count = reader_.FrameCount();
    if (count <= 0 || count > std::numeric_limits<int32_t>::max())
        return -1;
    return static_cast<int32_t>(count);
}

FrameRead VideoFileFrameSource::Next(FrameView& frame, std::string& error)
{
    if (!reader_.ReadNext()) {
        // The count known ahead is the promise: falling short of it means a damaged file.
        if (reader_.FrameCount() > 0 && delivered_ < reader_.FrameCount()) {
            error = path_ + ": cannot decode frame " + std::to_string(delivered_) + " of " +
                    std::to_string(reader_.FrameCount());
            return FrameRead::Failed;
        }
        return FrameRead::End;
    }
    ++delivered_;
    frame.bgra = reader_.Bgra();
    frame.width = reader_.Width();
    frame.height = reader_.Height();
    frame.stride_bytes = reader_.Stride();
    return FrameRead::Frame;
}

std::string VideoFileFrameSource::FrameName() const { return "frame " + std::to_string(reader_.FrameNumber()); }

} // namespace orvan::video
