#include "session/ExportScanSteps.h"

namespace orvan {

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
    return ExportScannerScan(scanner, path, env, reporter);
}

} // namespace orvan
