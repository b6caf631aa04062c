#include "app/video/FrameMailbox.h"

#include <cstring>

namespace orvan {

bool FrameMailbox::Post(const VideoFrame& frame, bool keepEvery, bool requested)
{
    if (!frame.Valid())
        return false;
    std::unique_ptr<MailFrame> mail;
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        if (!pool_.empty()) {
            mail = std::move(pool_.back());
            pool_.pop_back();
        } else if (!keepEvery && queue_.size() >= liveDepth_) {
            mail = std::move(queue_.front());
            queue_.pop_front();
            ++dropped_;
        }
    }
    if (!mail)
        mail = std::make_unique<MailFrame>();
    // The one copy: the source reuses its buffer as soon as this returns.
    const size_t rowBytes = static_cast<size_t>(frame.width) * 4;
    mail->bgra.resize(rowBytes * static_cast<size_t>(frame.height));
    if (frame.stride_bytes == static_cast<int32_t>(rowBytes)) {
        std::memcpy(mail->bgra.data(), frame.bgra, mail->bgra.size());
    } else {
        for (int32_t y = 0; y < frame.height; ++y)
            std::memcpy(mail->bgra.data() + rowBytes * static_cast<size_t>(y), frame.Row(y), rowBytes);
    }
    mail->width = frame.width;
    mail->height = frame.height;
    mail->number = frame.number;
    mail->requested = requested;
    mail->delivered = std::chrono::steady_clock::now();
    {
        std::lock_guard lock(mutex_);
        wake = queue_.empty();
        queue_.push_back(std::move(mail));
        ++posted_;
    }
    return wake;
}

std::vector<std::unique_ptr<MailFrame>> FrameMailbox::TakeAll()
{
    std::lock_guard lock(mutex_);
    std::vector<std::unique_ptr<MailFrame>> frames;
    frames.reserve(queue_.size());
    for (auto& f : queue_)
        frames.push_back(std::move(f));
    queue_.clear();
    return frames;
}

void FrameMailbox::Recycle(std::unique_ptr<MailFrame> frame)
{
    if (!frame)
        return;
    std::lock_guard lock(mutex_);
    if (pool_.size() < kPoolKeep)
        pool_.push_back(std::move(frame));
}

int64_t FrameMailbox::Posted() const
{
    std::lock_guard lock(mutex_);
    return posted_;
}

int64_t FrameMailbox::Dropped() const
{
    std::lock_guard lock(mutex_);
    return dropped_;
}

} // namespace orvan
