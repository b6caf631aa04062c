/*
 * Saves and loads scan files as plain text through WriteScanText and ReadScanText with
 * ScanTextKind::Scan. Saving streams blocks into an AtomicFileWriter and replaces the file only on
 * Commit. Loading parses either text already in memory or a size-bounded FileTextSource.
 * TellLoadOutcome then turns the read result into progress, status and message-box calls.
 */
#include "scan/ScanFile.h"

#include "core/AtomicFileWriter.h"
#include "core/FileTextSource.h"
#include "core/Reporter.h"
#include "scan/ScanText.h"

namespace orvan {
namespace {

constexpr ScanTextProgress kSaveTexts{"OSC File Save Progress", "OSC File Save Progress ",
                                      "OSC File Save Progress "};
constexpr ScanTextProgress kLoadTexts{"OSC File Loading Progress", "OSC File Loading Progress ",
                                      "OSC File Loading Progress "};

constexpr const char* kSaveFailed = "Saving of OSC file Failed";
constexpr const char* kOpenFailed = "Opening of OSC file Failed";

void TellFailure(Reporter& reporter, const char* box, const std::string& reason, const char* outcome)
{
    reporter.ShowStatus(StatusField::AppMessage, std::string(box) + ": " + reason + outcome);
    reporter.Tell(MessageKind::Error, box);
}

} // namespace

bool SaveScanFile(const ConstScanFileParts& parts, const std::string& path, Reporter& reporter)
{
    AtomicFileWriter file(path);
    if (!file.Open()) {
        TellFailure(reporter, kSaveFailed, file.Error(), "");
        return false;
    }
    reporter.ReportProgress(kSaveTexts.title, kSaveTexts.firstMessage, 0);
    reporter.BeginProgress();
    LineWriter out([&file](std::string_view block) { return file.Write(block); });
    const WriteOutcome outcome = WriteScanText(parts, ScanTextKind::Scan, out, reporter, kSaveTexts);
    // Commit is tried only after a complete write; cancel and failure both leave saved false, so
    // both return false.
    bool saved = outcome == WriteOutcome::Done && file.Commit();
    if (outcome == WriteOutcome::Cancelled) {
        file.Discard();
        reporter.ShowStatus(StatusField::AppMessage, "Saving cancelled; the previous file was left as it was");
    } else if (!saved) {
        file.Discard();
        // On failure the panel is ended before the error box; the cancel and success paths end it
        // after the branch instead.
        reporter.EndProgress();
        TellFailure(reporter, kSaveFailed, file.Error(), "; the previous file was left as it was");
        return false;
    } else {
        reporter.ReportProgress(kSaveTexts.title, kSaveTexts.firstMessage, 100);
        reporter.Pause(350);
    }
    reporter.EndProgress();
    return saved;
}

namespace {

bool TellLoadOutcome(const ScanTextReadResult& result, Reporter& reporter)
{
    // On success the panel is ended every time; on failure, only when the result says the reader
    // began it.
    if (result.outcome == ReadOutcome::Loaded) {
        reporter.ReportProgress(kLoadTexts.title, kLoadTexts.firstMessage, 100);
        reporter.Pause(350);
        reporter.EndProgress();
        reporter.ShowStatus(StatusField::AppMessage, LoadSummary(result));
        return true;
    }
    if (result.progressBegun)
        reporter.EndProgress();
    if (result.outcome == ReadOutcome::VersionNotSupported) {
        reporter.ShowStatus(StatusField::AppMessage, "OSC File Version Not Supported: " + result.reason);
        reporter.Tell(MessageKind::Warning, "OSC File Version Not Supported");
    } else {
        TellFailure(reporter, kOpenFailed, result.reason, "; the scan was left as it was");
    }
    return false;
}

} // namespace

bool LoadScanText(const ScanFileParts& parts, std::string_view text, Reporter& reporter)
{
    return TellLoadOutcome(ReadScanText(parts, text, ScanTextKind::Scan, reporter, kLoadTexts), reporter);
}

bool LoadScanFile(const ScanFileParts& parts, const std::string& path, Reporter& reporter)
{
    // The file is parsed as it is read, so loading holds no copy of the whole text.
    FileTextSource file;
    // An open failure is reported before any progress has begun, so no EndProgress follows; the
    // limit is kMaxScanTextBytes, as for model files.
    if (!file.Open(path, kMaxScanTextBytes)) {
        TellFailure(reporter, kOpenFailed, file.Error(), "");
        return false;
    }
    return TellLoadOutcome(ReadScanText(parts, file, ScanTextKind::Scan, reporter, kLoadTexts), reporter);
}

std::string FormatScanFile(const ConstScanFileParts& parts)
{
    std::string text;
    LineWriter out([&text](std::string_view block) {
        text.append(block);
        return true;
    });
    SilentReporter quiet;
    // The outcome is ignored: with an appending sink and a silent reporter, the text is returned
    // as it was formatted.
    WriteScanText(parts, ScanTextKind::Scan, out, quiet, kSaveTexts);
    return text;
}

} // namespace orvan
