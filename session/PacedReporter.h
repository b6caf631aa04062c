#pragma once
// Passes a long job's reports on at a pace a window can draw. A file read reports every row and
// lets input run after each report; in a window every status text and progress step repaints
// it, and those repaints took many times longer than the read itself. Here status texts and
// progress steps go through together at most once per interval (the first at once); what comes
// between waits, and only the latest text of each status field and the latest step are passed
// on when the interval is over. A step to 100 %, a message box, a pause and the end of the
// progress pass everything waiting first; so does the end of the job (the destructor). Pumps of
// pending input (where "Cancel" is seen) pass once per interval on their own clock.

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "core/ForwardingReporter.h"

namespace orvan {

inline constexpr std::chrono::milliseconds kProgressPace{200};

class PacedReporter : public ForwardingReporter {
public:
    using Clock = std::chrono::steady_clock;
    explicit PacedReporter(Reporter& inner, std::chrono::milliseconds interval = kProgressPace,
                           std::function<Clock::time_point()> now = &Clock::now);
    ~PacedReporter() override;
    PacedReporter(const PacedReporter&) = delete;
    PacedReporter& operator=(const PacedReporter&) = delete;

    void ShowStatus(StatusField field, const std::string& text) override;
    void ReportProgress(const std::string& title, const std::string& message, int percent) override;
    void EndProgress() override;
    void PumpMessages() override;
    MessageAnswer Ask(MessageKind kind, const std::string& text, MessageButtons buttons) override;
    void Pause(int duration_ms) override;

    // Passes on what waits.
    void Flush();

private:
    struct Step {
        std::string title, message;
        int percent = 0;
    };
    // True (and the interval starts again) when the interval since last is over.
    bool Due(std::optional<Clock::time_point>& last);

    std::chrono::milliseconds interval_;
    std::function<Clock::time_point()> now_;
    std::optional<Clock::time_point> lastPass_;
    std::optional<Clock::time_point> lastPump_;
    std::array<std::optional<std::string>, 4> status_; // by field, FrameSize first
    std::optional<Step> step_;
};

} // namespace orvan
