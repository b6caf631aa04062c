#pragma once
// Hands a video source's events (from its own threads) to the scanner's thread: they are queued
// and handled there, one after another, by the camera, player, recording and transcode handlers.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "acquire/VideoEvents.h"
#include "acquire/VideoSource.h"
#include "core/Reporter.h"
#include "session/Scanner.h"

namespace orvan {

class VideoSession : public VideoListener {
public:
    VideoSession(Scanner& scanner, VideoSource& source, Reporter& reporter);
    ~VideoSession() override;

    // Handles queued events until done() holds or timeout_ms passes; false on timeout.
    bool RunUntil(const std::function<bool()>& done, int timeout_ms);

    void OnFrameProgress(int64_t number) override;
    void OnLog(LogSeverity severity, const std::string& message) override;
    void OnDeviceEvent(DeviceEventKind kind, const std::string& device) override;
    void OnEndOfStream() override;
    void OnRecordingEvent(RecordingEvent event, int percent) override;
    void OnTranscodeEvent(TranscodeEvent event, int percent) override;

    int64_t FramesShown() const { return shown_; }

private:
    void Post(std::function<void()> handler);

    Scanner& scanner_;
    VideoSource& source_;
    Reporter& reporter_;
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> queue_;
    int64_t shown_ = 0;
};

} // namespace orvan
