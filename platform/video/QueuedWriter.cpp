#include "platform/video/QueuedWriter.h"

#include <cstring>

namespace orvan::video {

QueuedWriter::QueuedWriter(size_t max_queued_frames, FailureCallback onFailure)
    : onFailure_(std::move(onFailure)), maxQueued_(max_queued_frames)
{
}

QueuedWriter::~QueuedWriter()
{
    if (thread_.joinable())
        Finish();
}

bool QueuedWriter::Open(const WriterOptions& options, std::string& error)
{
    writerStride_ = options.width * 4;
    if (!writer_.Open(options, error)) {
        diskFull_ = writer_.DiskFull();
        return false;
    }
    stop_ = false;
    thread_ = std::thread(&QueuedWriter::Run, this);
    return true;
}

bool QueuedWriter::Push(const uint8_t* bgra, int32_t width, int32_t height, int32_t stride)
{
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::unique_lock lock(mutex_);
    if (failed_ || queue_.size() >= maxQueued_) {
        ++dropped_;
        return false;
    }
    std::vector<uint8_t> frame;
    if (!spare_.empty()) {
        frame = std::move(spare_.back());
        spare_.pop_back();
    }
    lock.unlock();
    frame.resize(rowBytes * static_cast<size_t>(height));
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(frame.data() + rowBytes * static_cast<size_t>(y), bgra + static_cast<ptrdiff_t>(y) * stride,
                    rowBytes);
    lock.lock();
    queue_.push_back(std::move(frame));
    wake_.notify_one();
    return true;
}

void QueuedWriter::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (queue_.empty())
            return; // stopped and drained
        std::vector<uint8_t> frame = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        const bool ok = !failed_ && writer_.Write(frame.data(), writerStride_);
        lock.lock();
        spare_.push_back(std::move(frame));
        if (!ok && !failed_) {
            failed_ = true;
            diskFull_ = writer_.DiskFull();
            queue_.clear();
            lock.unlock();
            if (onFailure_)
                onFailure_(diskFull_);
            lock.lock();
        }
    }
}

bool QueuedWriter::Finish()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
    const bool finished = writer_.Finish();
    diskFull_ = diskFull_ || writer_.DiskFull();
    return finished && !failed_;
}

} // namespace orvan::video
