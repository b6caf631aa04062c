#pragma once
// The window's reporter: the four fields of the status line, the progress panel over the view
// area, and the message boxes. Until the window attaches its labels and panel, status texts and
// progress go nowhere (boxes still show).

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "app/shell/MessageBoxes.h"
#include "core/Reporter.h"

class QLabel;

namespace orvan {

class ProgressPanel;

class WindowReporter : public Reporter {
public:
    explicit WindowReporter(MessageBoxes& boxes) : boxes_(&boxes) {}

    void Attach(const std::array<QLabel*, 4>& statusLabels, ProgressPanel* panel);
    void SetBoxes(MessageBoxes& boxes) { boxes_ = &boxes; }
    // Tests turn the short waits of long operations off.
    void SetPausesEnabled(bool enabled) { pauses_ = enabled; }

    void ShowStatus(StatusField field, const std::string& text) override;
    void BeginProgress() override;
    void ReportProgress(const std::string& title, const std::string& message, int percent) override;
    void EndProgress() override;
    bool CancelRequested() const override;
    void ClearCancel() override;
    void PumpMessages() override;
    MessageAnswer Ask(MessageKind kind, const std::string& text, MessageButtons buttons) override;
    void Pause(int duration_ms) override;

    // The status fields again in the present language (after a language switch).
    void RetranslateStatus();

    // Called after every EndProgress: the 3D view is drawn again.
    void SetOnProgressEnd(std::function<void()> callback) { onEnd_ = std::move(callback); }

private:
    MessageBoxes* boxes_;
    std::array<QLabel*, 4> labels_{};
    std::array<std::optional<std::string>, 4> reported_{}; // each field's last text, in English
    // When a status text was last drawn at once (see ShowStatus).
    std::chrono::steady_clock::time_point lastDrawn_{};
    ProgressPanel* panel_ = nullptr;
    bool cancelWithoutPanel_ = false;
    bool pauses_ = true;
    std::function<void()> onEnd_;
};

} // namespace orvan
