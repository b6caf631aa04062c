#pragma once
// What the session tells whoever shows it: one typed event with its payload, heard by every
// listener added to the scanner's channel. The session changes its own state first; an event
// says what happened, for the parts that draw or hold resources of their own (the window's
// panels and timers, the heap, the save dialog).
//
// Events are raised on the scanner's thread. The owner decides how they reach the listeners:
// the window hands in an executor that runs them on its own thread; without one (orvan-cli,
// tests) they run at once, before Raise returns.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace orvan {

enum class SessionEvent {
    VideoSizeChanged, // a camera or file started with the frame size of the payload: panels anew
    LayoutChanged,    // the large and small views or the pages shown changed: panels anew
    VideoStopped,     // the camera stopped or the file closed: the alert sound stops
    SteppingStopped,  // a file scan's frame stepping ended: no more frames are asked for
    ScanFinished,     // a scan session ended and its grid is the scan
    SaveRequested,    // a file scan finished by itself: "Save Scan" (the window asks where)
    MemoryReleased,   // "Reset" or an open freed large blocks: free heap pages may go back
};

struct SessionNotice {
    SessionEvent event;
    int32_t width = 0; // VideoSizeChanged: the frame size
    int32_t height = 0;
};

// The name of an event, for logs and tests ("video size changed").
const char* SessionEventName(SessionEvent event);

class SessionEventChannel {
public:
    using Listener = std::function<void(const SessionNotice&)>;
    using Executor = std::function<void(std::function<void()>)>;

    // Adds a listener; listeners hear in the order they were added. The id removes it again.
    int Listen(Listener listener);
    void Forget(int id);

    // How events reach the listeners; unset, at once on the raising thread.
    void SetExecutor(Executor executor) { executor_ = std::move(executor); }

    void Raise(const SessionNotice& notice);
    void Raise(SessionEvent event) { Raise(SessionNotice{event}); }

private:
    void Deliver(const SessionNotice& notice);

    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
    Executor executor_;
};

// A listener for as long as this object lives.
class SessionListening {
public:
    SessionListening(SessionEventChannel& channel, SessionEventChannel::Listener listener)
        : channel_(channel), id_(channel.Listen(std::move(listener)))
    {
    }
    ~SessionListening() { channel_.Forget(id_); }
    SessionListening(const SessionListening&) = delete;
    SessionListening& operator=(const SessionListening&) = delete;

private:
    SessionEventChannel& channel_;
    int id_;
};

} // namespace orvan
