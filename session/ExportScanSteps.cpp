#include "session/ExportScanSteps.h"

#include "core/ForwardingReporter.h"

namespace orvan {
namespace {

// Keeps the text a writer reports at 100 %, its completion ("OBJ File Export Completed "); a
// cancelled or failed write reports none.
class CompletionKeepingReporter : public ForwardingReporter {
public:
    using ForwardingReporter::ForwardingReporter;
    void BeginProgress() override
    {
        completion_.clear();
        inner_.BeginProgress();
    }
    void ReportProgress(const std::string& title, const std::string& message, int percent) override
    {
        if (percent >= 100)
            completion_ = message;
        inner_.ReportProgress(title, message, percent);
    }
    const std::string& Completion() const { return completion_; }

private:
    std::string completion_;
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
    CompletionKeepingReporter keep(reporter);
    const ExportOutcome outcome = ExportScannerScan(scanner, path, env, keep);
    // The surface rebuilt after the write has covered the writer's last words; they are said
    // again where they stay.
    if (outcome == ExportOutcome::Finished && !keep.Completion().empty())
        reporter.ShowStatus(StatusField::AppStatus, ExportCompletedText(keep.Completion(), path));
    return outcome;
}

} // namespace orvan
