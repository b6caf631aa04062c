#pragma once
// Runs the scanner's video operations from the terminal: the source's events (from its own
// threads) are queued and handled on the command's thread by the same core handlers the
// program uses, and questions are answered as the command line asked.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "acquire/VideoEvents.h"
#include "acquire/VideoSource.h"
#include "cli/TerminalReporter.h"
#include "session/Scanner.h"

namespace orvan::cli {

// Answers Yes to every question but the one about allocating the capture file.
class VideoCommandReporter : public TerminalReporter {
public:
    explicit VideoCommandReporter(bool allocate) : TerminalReporter(false, MessageAnswer::Yes), allocate_(allocate) {}
    MessageAnswer Ask(MessageKind kind, const std::string& text, MessageButtons buttons) override;

private:
    bool allocate_;
};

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

} // namespace orvan::cli
