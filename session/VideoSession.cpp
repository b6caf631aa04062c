/*
 * Queues each VideoListener callback, raised on the source's threads, as a closure under a mutex,
 * and runs the closures in posting order on the thread that calls RunUntil. The constructor
 * registers the session as the source's listener and the destructor removes it. Closures capture
 * this and run only inside RunUntil on this object.
 */
#include "session/VideoSession.h"

#include <chrono>

#include "session/CameraControl.h"
#include "session/Playback.h"
#include "session/Recording.h"
#include "session/Transcode.h"

namespace orvan {

VideoSession::VideoSession(Scanner& scanner, VideoSource& source, Reporter& reporter)
    : scanner_(scanner), source_(source), reporter_(reporter)
{
    source_.SetListener(this);
}

VideoSession::~VideoSession() { source_.SetListener(nullptr); }

void VideoSession::Post(std::function<void()> handler)
{
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(handler));
    posted_.notify_one();
}

// Checks done before each handler and waits for posts only up to the deadline; on timeout it
// returns done() once more, so a condition that became true meanwhile still counts.
bool VideoSession::RunUntil(const std::function<bool()>& done, int timeout_ms)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        if (done())
            return true;
        std::function<void()> handler;
        {
            std::unique_lock lock(mutex_);
            if (!posted_.wait_until(lock, deadline, [&] { return !queue_.empty(); }))
                return done();
            // The handler runs after the lock is released, so sources can post while it runs and a
            // handler may post again without deadlock.
            handler = std::move(queue_.front());
            queue_.pop_front();
        }
        handler();
    }
}

void VideoSession::OnFrameProgress(int64_t number)
{
    // shown_ is changed only on the thread running RunUntil.
    Post([this, number] {
        ++shown_;
        OnVideoFrameProgress(scanner_, source_, reporter_, number);
    });
}

void VideoSession::OnLog(LogSeverity severity, const std::string& message)
{
    // The strings are captured by value, so the closure holds its own copy after the callback
    // returns.
    Post([this, severity, message] { HandleVideoLog(scanner_, reporter_, severity, message); });
}

void VideoSession::OnDeviceEvent(DeviceEventKind kind, const std::string& device)
{
    Post([this, kind, device] { OnVideoDeviceEvent(scanner_, source_, reporter_, kind, device); });
}

void VideoSession::OnEndOfStream()
{
    Post([this] { OnPlayerEndOfStream(scanner_, source_); });
}

void VideoSession::OnRecordingEvent(RecordingEvent event, int percent)
{
    Post([this, event, percent] { orvan::OnRecordingEvent(scanner_, source_, reporter_, event, percent); });
}

void VideoSession::OnTranscodeEvent(TranscodeEvent event, int percent)
{
    Post([this, event, percent] { orvan::OnTranscodeEvent(scanner_, source_, reporter_, event, percent); });
}

} // namespace orvan
