#pragma once
// How frames get from the video source's thread to the window's thread: the source writes each
// delivered frame into a pooled buffer (or the mailbox copies it there, for a source that hands
// out a frame of its own) and queues it, without waiting for anyone; the window takes the queue,
// analyses every frame in order and paints only the newest, so a lagging window drops frames
// for display only. Only a live source that runs more than a second ahead (liveDepth frames)
// loses its oldest queued frames, so memory stays bounded; a played file never loses one: it is
// paced by its own frame rate, and waits while kFileDepth of its frames are queued.

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "acquire/VideoEvents.h"
#include "core/LargeBlockAllocator.h"

namespace orvan {

// One frame from the source: rows packed (stride 4 x width), 32 bits per pixel. The
// pixels are a large block (huge pages where the program asks for them): the write, the analysis
// and the paint each go through the whole frame, and small pages cost them many TLB misses.
struct MailFrame {
    Plane<uint8_t> bgra;
    int32_t width = 0;
    int32_t height = 0;
    int64_t number = 0;
    bool requested = false; // asked for by the window itself (a stepped file frame)
    std::chrono::steady_clock::time_point delivered;

    FrameView View() const { return {bgra.data(), width, height, width * 4}; }
};

class FrameMailbox {
public:
    // liveDepth: how many frames a live source may have waiting before the oldest goes.
    explicit FrameMailbox(size_t liveDepth = kLiveDepth) : liveDepth_(liveDepth) {}

    static constexpr size_t kLiveDepth = 32; // about a second of camera frames
    static constexpr size_t kPoolKeep = 6;   // buffers kept for reuse: the steady state needs 3
    static constexpr size_t kFileDepth = 8;  // a played file's frames queued before it waits

    // Source thread: copies the frame. keepEvery: never drop (a file); requested: the owner asked
    // for this frame. True when the queue was empty, so the owner must be woken; later frames
    // join the same wake-up.
    bool Post(const VideoFrame& frame, bool keepEvery, bool requested = false);
    // The same for a frame of width x height that write puts straight into the pooled buffer.
    bool PostWritten(int32_t width, int32_t height, int64_t number, const FrameWrite& write, bool keepEvery,
                     bool requested = false);
    // Owner thread: every queued frame, oldest first.
    std::vector<std::unique_ptr<MailFrame>> TakeAll();
    // Owner thread: a frame done with goes back to the pool.
    void Recycle(std::unique_ptr<MailFrame> frame);

    // Whether a played file may deliver its next frame (fewer than kFileDepth are queued).
    bool HasRoomForFileFrame() const;

    int64_t Posted() const;
    int64_t Dropped() const; // live frames lost before analysis (the window lagged a second)

private:
    const size_t liveDepth_;
    mutable std::mutex mutex_;
    std::deque<std::unique_ptr<MailFrame>> queue_;
    std::vector<std::unique_ptr<MailFrame>> pool_;
    int64_t posted_ = 0;
    int64_t dropped_ = 0;
};

} // namespace orvan
