#include "session/ExportScanSteps.h"

#include <chrono>

#include "core/ForwardingReporter.h"
#include "session/SurfaceCommands.h"

namespace orvan {
namespace {

// The window's reporter during an export. It keeps the text a writer reports at 100 %, its
// completion ("OBJ File Export Completed "); a cancelled or failed write reports none. Progress
// goes on at a pace the eye can follow: every step the window shows is a full redraw of it,
// which on a software-drawn display costs more than writing thousands of triangles, so a step is
// passed on when it is the first, the last, a quarter further than the last one shown, or a
// quarter of a second later. The waits after the write, there so that the last progress step
// could be read, are left out: the completion stays in the status line instead.
class ExportReporter : public ForwardingReporter {
public:
    using ForwardingReporter::ForwardingReporter;
    void Pause(int) override {}
    // The surface builds and the write show one progress panel from start to end, not one
    // each: every time it appears or goes, the window is laid out and drawn again.
    void BeginProgress() override {}
    void EndProgress() override { writing_ = false; }
    void Open() { inner_.BeginProgress(); }
    void Close() { inner_.EndProgress(); }
    void ReportProgress(const std::string& title, const std::string& message, int percent) override
    {
        // The writer's last step, not that of the surface build after it.
        if (percent >= 100 && writing_)
            completion_ = message;
        const Clock::time_point now = Clock::now();
        if (shown_ >= 0 && percent < 100 && percent < shown_ + kStepShown && now - shownAt_ < kTimeShown)
            return;
        shown_ = percent;
        shownAt_ = now;
        inner_.ReportProgress(title, message, percent);
    }
    void ShowStatus(StatusField field, const std::string& text) override
    {
        // A new section's caption starts its progress afresh; the surface builds' steps in the
        // application status are shown at the same pace (the export's own words end there).
        if (field == StatusField::AppMessage) {
            shown_ = -1;
            writing_ = true;
        } else if (field == StatusField::AppStatus) {
            const Clock::time_point now = Clock::now();
            if (now - statusAt_ < kTimeShown)
                return;
            statusAt_ = now;
        }
        inner_.ShowStatus(field, text);
    }
    // Each pass of the window's event loop may draw it again; a few a second keep "Cancel"
    // answering.
    void PumpMessages() override
    {
        const Clock::time_point now = Clock::now();
        if (now - pumpedAt_ < kPumpInterval)
            return;
        pumpedAt_ = now;
        inner_.PumpMessages();
    }
    const std::string& Completion() const { return completion_; }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr int kStepShown = 25;
    static constexpr auto kTimeShown = std::chrono::milliseconds(250);
    static constexpr auto kPumpInterval = std::chrono::milliseconds(50);

    std::string completion_;
    bool writing_ = false; // a writer's caption was shown and its completion is still to come
    int shown_ = -1;
    Clock::time_point shownAt_;
    Clock::time_point statusAt_;
    Clock::time_point pumpedAt_;
};

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

std::string ExportCompletedText(const std::string& completion, const std::string& path)
{
    return Trimmed(completion) + ": " + path;
}

ExportOutcome ExportScanPath(Scanner& scanner, const std::string& path, ExportEnvironment& env,
                             Reporter& reporter)
{
    if (FindExportFormat(path) == nullptr) {
        const std::string text = kNoExportFormat + ("\"" + path + "\"");
        reporter.ShowStatus(StatusField::AppMessage, text);
        reporter.Tell(MessageKind::Warning, text);
        return ExportOutcome::Refused;
    }
    reporter.ClearCancel();
    ExportReporter keep(reporter);
    // The surface builds around the write report through it as well.
    if (env.buildSurface)
        env.buildSurface = [&scanner, &keep](bool standardWinding) {
            BuildSurface(scanner, keep, standardWinding ? Winding::Standard : Winding::Reversed);
        };
    // The 3D view is not drawn while the file is written: every draw of a large surface between
    // two progress steps would hold the export up many times over.
    // It is drawn again however the export ends, a throw included.
    struct ViewBack {
        Scanner& owner;
        bool shown;
        ~ViewBack()
        {
            owner.display.ModelViewVisible = shown;
            owner.view.ViewDirty = true;
        }
    } viewBack{scanner, scanner.display.ModelViewVisible};
    scanner.display.ModelViewVisible = false;
    keep.Open();
    const ExportOutcome outcome = ExportScannerScan(scanner, path, env, keep);
    keep.Close();
    // The surface rebuilt after the write has covered the writer's last words; they are said
    // again where they stay.
    if (outcome == ExportOutcome::Finished && !keep.Completion().empty())
        reporter.ShowStatus(StatusField::AppStatus, ExportCompletedText(keep.Completion(), path));
    return outcome;
}

} // namespace orvan
