/*
 * Forwards to an inner reporter but holds status texts and progress steps, keeping only the latest
 * of each, and passes them on at most once per interval. PumpMessages is paced the same way on its
 * own timestamp. Anything held goes out before a blocking Ask or Pause, at EndProgress and in the
 * destructor.
 */
#include "session/PacedReporter.h"

#include <utility>

namespace orvan {

PacedReporter::PacedReporter(Reporter& inner, std::chrono::milliseconds interval,
                             std::function<Clock::time_point()> now)
    : ForwardingReporter(inner), interval_(interval), now_(std::move(now))
{
}

PacedReporter::~PacedReporter()
{
    Flush();
}

bool PacedReporter::Due(std::optional<Clock::time_point>& last)
{
    const Clock::time_point now = now_();
    // With no earlier pass the call is always due, so the first text or step goes out at once.
    if (last && now - *last < interval_)
        return false;
    last = now;
    return true;
}

void PacedReporter::Flush()
{
    // The step first: a text for the message field that waits came after it.
    if (step_) {
        inner_.ReportProgress(step_->title, step_->message, step_->percent);
        step_.reset();
    }
    for (size_t i = 0; i < status_.size(); ++i) {
        if (status_[i]) {
            inner_.ShowStatus(static_cast<StatusField>(i + 1), *status_[i]);
            status_[i].reset();
        }
    }
}

void PacedReporter::ShowStatus(StatusField field, const std::string& text)
{
    // Fields map to slots from value 1; a field outside the slots passes through at once.
    const auto index = static_cast<size_t>(field) - 1;
    if (index >= status_.size()) {
        inner_.ShowStatus(field, text);
        return;
    }
    status_[index] = text;
    if (Due(lastPass_))
        Flush();
}

void PacedReporter::ReportProgress(const std::string& title, const std::string& message, int percent)
{
    // A step writes its message into the message field after any text waiting there.
    status_[static_cast<size_t>(StatusField::AppMessage) - 1].reset();
    step_ = Step{title, message, percent};
    // A step at 100 percent goes out at once, so the finish is never held back.
    if (Due(lastPass_) || percent >= 100)
        Flush();
}

void PacedReporter::EndProgress()
{
    Flush();
    inner_.EndProgress();
}

void PacedReporter::PumpMessages()
{
    if (!Due(lastPump_))
        return;
    inner_.PumpMessages();
}

MessageAnswer PacedReporter::Ask(MessageKind kind, const std::string& text, MessageButtons buttons)
{
    Flush();
    return inner_.Ask(kind, text, buttons);
}

void PacedReporter::Pause(int duration_ms)
{
    Flush();
    inner_.Pause(duration_ms);
}

} // namespace orvan
