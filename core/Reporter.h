#pragma once
// How core talks to the user: status fields, the progress panel, cancellation and message
// boxes. The GUI implements it with widgets, orvan-cli with the terminal, tests with a recorder.

#include <string>

namespace orvan {

// Fields of the status line, left to right.
enum class StatusField : int { FrameSize = 1, AppStatus = 2, AppMessage = 3, MousePosition = 4 };

enum class MessageKind { Error, Warning, Information, Confirmation, Plain };
enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

class Reporter {
public:
    virtual ~Reporter() = default;

    // Shows text in one status field. Texts are shown exactly as given, blanks included.
    virtual void ShowStatus(StatusField field, const std::string& text) = 0;
    virtual void BeginProgress() = 0;
    // Shows message in the AppMessage field and sets the bar to percent (100 = full).
    virtual void ReportProgress(const std::string& title, const std::string& message, int percent) = 0;
    virtual void EndProgress() = 0;

    // The "Cancel" button's flag: set by the user, cleared by the command that starts a long job.
    virtual bool CancelRequested() const = 0;
    virtual void ClearCancel() = 0;
    // Lets pending user input run once inside a long loop (so "Cancel" can be pressed).
    virtual void PumpMessages() = 0;

    // A modal message box; returns the button the user chose.
    virtual MessageAnswer Ask(MessageKind kind, const std::string& text, MessageButtons buttons) = 0;

    // The short waits long operations make so their last progress step can be seen.
    virtual void Pause(int duration_ms) = 0;

    // Shorthand for the common OK box.
    void Tell(MessageKind kind, const std::string& text) { Ask(kind, text, MessageButtons::Ok); }
};

// Says nothing, never cancels, never waits: for batch work and tests that do not care.
class SilentReporter : public Reporter {
public:
    void ShowStatus(StatusField, const std::string&) override {}
    void BeginProgress() override {}
    void ReportProgress(const std::string&, const std::string&, int) override {}
    void EndProgress() override {}
    bool CancelRequested() const override { return cancel_; }
    void ClearCancel() override { cancel_ = false; }
    void PumpMessages() override {}
    MessageAnswer Ask(MessageKind, const std::string&, MessageButtons buttons) override
    {
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
    }
    void Pause(int) override {}
    void RequestCancel() { cancel_ = true; }

private:
    bool cancel_ = false;
};

} // namespace orvan
