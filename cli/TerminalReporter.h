#pragma once
// Reporter for the terminal: status and message boxes go to stderr, progress is a one-line bar
// on stderr when it is a terminal. Questions take the answer given on the command line.

#include "core/Reporter.h"

namespace orvan::cli {

class TerminalReporter : public Reporter {
public:
    explicit TerminalReporter(bool quiet = false, MessageAnswer defaultAnswer = MessageAnswer::No);

    void ShowStatus(StatusField field, const std::string& text) override;
    void BeginProgress() override;
    void ReportProgress(const std::string& title, const std::string& message, int percent) override;
    void EndProgress() override;
    bool CancelRequested() const override { return false; }
    void ClearCancel() override {}
    void PumpMessages() override {}
    MessageAnswer Ask(MessageKind kind, const std::string& text, MessageButtons buttons) override;
    void Pause(int) override {}

    // Error and warning boxes shown so far (a command fails when it saw one).
    int Failures() const { return failures_; }

private:
    bool quiet_;
    bool tty_;
    bool barShown_ = false;
    int lastPercent_ = -1;
    int failures_ = 0;
    MessageAnswer defaultAnswer_;
};

} // namespace orvan::cli
