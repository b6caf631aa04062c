#pragma once
// A recording writer with its own thread: the capture thread hands frames over without waiting
// for the encoder (a lossless encoder's first frame alone can take most of a second). When the
// queue is full the frame is dropped and counted.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/video/VideoFileWriter.h"

namespace orvan::video {

class QueuedWriter {
public:
    // Called on the writer thread when a write fails (disk_full tells why); the writer stops.
    using FailureCallback = std::function<void(bool disk_full)>;

    QueuedWriter(size_t max_queued_frames, FailureCallback onFailure);
    ~QueuedWriter();
    QueuedWriter(const QueuedWriter&) = delete;
    QueuedWriter& operator=(const QueuedWriter&) = delete;

    bool Open(const WriterOptions& options, std::string& error);
    // Copies a frame into the queue; false (and one more dropped frame) when the queue is full.
    bool Push(const uint8_t* bgra, int32_t width, int32_t height, int32_t stride);
    // Writes what is queued, then the trailer. True when every frame was written.
    bool Finish();
    bool DiskFull() const { return diskFull_; }
    int64_t Dropped() const { return dropped_; }
    int64_t BytesWritten() const { return writer_.BytesWritten(); }

private:
    void Run();

    VideoFileWriter writer_;
    FailureCallback onFailure_;
    size_t maxQueued_;
    int32_t writerStride_ = 0;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::vector<uint8_t>> queue_;
    std::vector<std::vector<uint8_t>> spare_;
    std::thread thread_;
    bool stop_ = false;
    std::atomic<bool> failed_{false};
    std::atomic<bool> diskFull_{false};
    std::atomic<int64_t> dropped_{0};
};

} // namespace orvan::video
