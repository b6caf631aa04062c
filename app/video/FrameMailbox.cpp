/*
 * Moves frames from the source thread to the owner thread through a mutex-guarded queue and a pool
 * of spare buffers. Post copies a VideoFrame by handing PostWritten a writer; PostWritten picks a
 * buffer, fills it outside the lock and queues it. The owner drains the queue with TakeAll and
 * returns buffers with Recycle, which feeds later posts. The counters are read under the same
 * lock.
 */
#include "app/video/FrameMailbox.h"

#include <cstring>

namespace orvan {

bool FrameMailbox::Post(const VideoFrame& frame, bool keepEvery, bool requested)
{
    if (!frame.Valid())
        return false;
    // The one copy: the source reuses its buffer as soon as this returns.
    const FrameWrite copy = [&frame](uint8_t* bgra) {
        const size_t rowBytes = static_cast<size_t>(frame.width) * 4;
        // Packed rows (stride equal to width x 4) go in one copy; padded rows are copied one by
        // one, leaving the padding out.
        if (frame.stride_bytes == static_cast<int32_t>(rowBytes)) {
            std::memcpy(bgra, frame.bgra, rowBytes * static_cast<size_t>(frame.height));
            return;
        }
        for (int32_t y = 0; y < frame.height; ++y)
            std::memcpy(bgra + rowBytes * static_cast<size_t>(y), frame.Row(y), rowBytes);
    };
    return PostWritten(frame.width, frame.height, frame.number, copy, keepEvery, requested);
}

bool FrameMailbox::PostWritten(int32_t width, int32_t height, int64_t number, const FrameWrite& write,
                               bool keepEvery, bool requested)
{
    // A rejected frame is neither queued nor counted, and false asks for no wake-up.
    if (width <= 0 || height <= 0 || !write)
        return false;
    std::unique_ptr<MailFrame> mail;
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        // A pooled buffer comes first; only with none free and the live queue full is the oldest
        // queued frame taken over and counted as dropped. A file (keepEvery) gets a new buffer
        // instead.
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
    // The write runs outside the lock, so a long copy never holds up TakeAll.
    mail->bgra.resize(static_cast<size_t>(width) * 4 * static_cast<size_t>(height));
    write(mail->bgra.data());
    mail->width = width;
    mail->height = height;
    mail->number = number;
    mail->requested = requested;
    mail->delivered = std::chrono::steady_clock::now();
    {
        std::lock_guard lock(mutex_);
        // Only the first frame into an empty queue asks for a wake-up: of three frames posted
        // before a TakeAll, the first returns true and the other two false.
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

bool FrameMailbox::HasRoomForFileFrame() const
{
    std::lock_guard lock(mutex_);
    return queue_.size() < kFileDepth;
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
