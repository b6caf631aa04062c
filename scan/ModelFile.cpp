/*
 * Saves and opens model files in two forms: plain text streamed into a file, and the same text
 * formatted in memory, packed with PackBytes and written as one block. Both forms go through
 * WriteScanText and ReadScanText with ScanTextKind::Model. Opening a packed file first unpacks it
 * under a size limit taken from the frame size in its header. Saves go through an
 * AtomicFileWriter, whose Commit replaces the old file. Every failure puts its reason on the
 * status line and shows a short titled box.
 */
#include "scan/ModelFile.h"

#include "core/AtomicFileWriter.h"
#include "core/Reporter.h"
#include "scan/FilePackaging.h"
#include "scan/ScanText.h"

namespace orvan {
namespace {

// Titles and messages for the progress panel while WriteScanText runs; the silent FormatModelText
// passes them too.
constexpr ScanTextProgress kSaveTexts{"OMD File Save Progress", "OMD File Save Progress ",
                                      "OMD File Save Progress "};
constexpr ScanTextProgress kLoadTexts{"OMD File Loading Progress", "OMD File Loading Progress ",
                                      "OMD File Loading Progress "};

constexpr const char* kSaveFailed = "Saving of OMD file Failed";
constexpr const char* kOpenFailed = "Opening of OMD file Failed";
constexpr const char* kVersionBox = "OMD File Version Not Supported";
constexpr const char* kKeptFile = "; the previous file was left as it was";
constexpr const char* kKeptScan = "; the scan was left as it was";

// The status line gets the box title, the reason and the outcome, for example "Saving of OMD file
// Failed: <reason>; the previous file was left as it was"; the box shows only its title.
void TellFailure(Reporter& reporter, const char* box, const std::string& reason, const char* outcome)
{
    reporter.ShowStatus(StatusField::AppMessage, std::string(box) + ": " + reason + outcome);
    reporter.Tell(MessageKind::Error, box);
}

// Formats the plain text into memory with the writer's progress. Done, Cancelled or Failed
// (out of memory).
WriteOutcome FormatWithProgress(const ConstScanFileParts& parts, std::string& text, Reporter& reporter)
{
    LineWriter out([&text](std::string_view block) {
        text.append(block);
        return true;
    });
    reporter.ReportProgress(kSaveTexts.title, kSaveTexts.firstMessage, 0);
    const WriteOutcome outcome = WriteScanText(parts, ScanTextKind::Model, out, reporter, kSaveTexts);
    // 75 and not 100, because packing and writing still follow in SaveModelFile, which reports 100
    // once the file is committed.
    if (outcome == WriteOutcome::Done)
        reporter.ReportProgress("Finalizing Data", "Finalizing Data. This may take a moment... ", 75);
    return outcome;
}

void TellCancelled(Reporter& reporter)
{
    reporter.ShowStatus(StatusField::AppMessage, "Saving cancelled; the previous file was left as it was");
}

} // namespace

std::string FormatModelText(const ConstScanFileParts& parts)
{
    std::string text;
    LineWriter out([&text](std::string_view block) {
        text.append(block);
        return true;
    });
    SilentReporter quiet;
    // The outcome is not checked: the sink always accepts and the reporter is silent, so the text
    // is returned as it was formatted.
    WriteScanText(parts, ScanTextKind::Model, out, quiet, kSaveTexts);
    return text;
}

bool WriteModelText(const ConstScanFileParts& parts, const std::string& path, Reporter& reporter)
{
    AtomicFileWriter file(path);
    if (!file.Open()) {
        TellFailure(reporter, kSaveFailed, file.Error(), "");
        return false;
    }
    LineWriter out([&file](std::string_view block) { return file.Write(block); });
    reporter.ReportProgress(kSaveTexts.title, kSaveTexts.firstMessage, 0);
    const WriteOutcome outcome = WriteScanText(parts, ScanTextKind::Model, out, reporter, kSaveTexts);
    if (outcome == WriteOutcome::Cancelled) {
        TellCancelled(reporter);
        return false;
    }
    // Because of the short-circuit, Commit runs only after a complete write; any other outcome, or
    // a failed Commit, discards the temporary file so the old file stays.
    if (outcome != WriteOutcome::Done || !file.Commit()) {
        file.Discard();
        TellFailure(reporter, kSaveFailed, file.Error(), kKeptFile);
        return false;
    }
    reporter.ReportProgress("Finalizing Data", "Finalizing Data. This may take a moment... ", 75);
    return true;
}

bool SaveModelFile(const ConstScanFileParts& parts, const std::string& path, Reporter& reporter)
{
    reporter.ShowStatus(StatusField::AppMessage, "Export Progress OMD");
    // Check first that the file can be written at all, before the work of formatting.
    AtomicFileWriter file(path);
    if (!file.Open()) {
        TellFailure(reporter, kSaveFailed, file.Error(), "");
        return false;
    }
    std::string packed;
    try {
        std::string text;
        const WriteOutcome outcome = FormatWithProgress(parts, text, reporter);
        if (outcome == WriteOutcome::Cancelled) {
            TellCancelled(reporter);
            return false;
        }
        // The formatting and PackBytes both sit inside the try, so a bad_alloc from either lands
        // in the handler below.
        packed = PackBytes(text);
    } catch (const std::bad_alloc&) {
        TellFailure(reporter, kSaveFailed, "not enough memory to pack the model", kKeptFile);
        return false;
    }
    if (!file.Write(packed) || !file.Commit()) {
        file.Discard();
        TellFailure(reporter, kSaveFailed, file.Error(), kKeptFile);
        return false;
    }
    reporter.ReportProgress("OMD File Saving Completed ", "Save Completed ", 100);
    return true;
}

bool ReadModelTextFrom(const ScanFileParts& parts, std::string_view text, Reporter& reporter)
{
    const ScanTextReadResult result = ReadScanText(parts, text, ScanTextKind::Model, reporter, kLoadTexts);
    if (result.outcome == ReadOutcome::Loaded) {
        reporter.ReportProgress(kLoadTexts.title, kLoadTexts.firstMessage, 100);
        reporter.ShowStatus(StatusField::AppMessage, LoadSummary(result));
        return true;
    }
    // An unsupported version is a warning rather than an error, and its status line does not say
    // the scan was kept.
    if (result.outcome == ReadOutcome::VersionNotSupported) {
        reporter.ShowStatus(StatusField::AppMessage, std::string(kVersionBox) + ": " + result.reason);
        reporter.Tell(MessageKind::Warning, kVersionBox);
    } else {
        TellFailure(reporter, kOpenFailed, result.reason, kKeptScan);
    }
    return false;
}

bool ReadModelText(const ScanFileParts& parts, const std::string& path, Reporter& reporter)
{
    std::string text, error;
    if (!ReadWholeFile(path, kMaxScanTextBytes, text, error)) {
        TellFailure(reporter, kOpenFailed, error, kKeptScan);
        return false;
    }
    return ReadModelTextFrom(parts, text, reporter);
}

namespace {

// Unpacks and reads; the progress panel is the caller's.
bool UnpackAndRead(const ScanFileParts& parts, std::string_view packed, Reporter& reporter)
{
    // The frame size in the first lines bounds the text; a header that does not read keeps
    // the limit at what was unpacked so far and gives the reason.
    std::string headReason;
    bool versionProblem = false;
    // The limit for the rest of the text comes from the unpacked head: a frame size that reads
    // gives MaxScanTextBytes(width, height). Clearing headReason on success leaves it empty
    // whenever the header read. versionProblem records whether the failure was an unsupported
    // version.
    auto limitFromHead = [&](std::string_view head) -> size_t {
        int32_t width = 0, height = 0;
        const ReadOutcome o = ReadScanTextFrameSize(head, width, height, headReason);
        if (o == ReadOutcome::Loaded) {
            headReason.clear();
            return MaxScanTextBytes(width, height);
        }
        versionProblem = o == ReadOutcome::VersionNotSupported;
        return head.size();
    };
    std::string text, reason;
    try {
        if (!UnpackBytes(packed, kMaxScanTextBytes, text, reason, limitFromHead)) {
            if (versionProblem) {
                reporter.ShowStatus(StatusField::AppMessage, std::string(kVersionBox) + ": " + headReason);
                reporter.Tell(MessageKind::Warning, kVersionBox);
            } else {
                // A header reason is preferred over the unpacker's own, since it tells why the
                // header did not read.
                TellFailure(reporter, kOpenFailed, headReason.empty() ? reason : headReason, kKeptScan);
            }
            return false;
        }
    } catch (const std::bad_alloc&) {
        TellFailure(reporter, kOpenFailed, "not enough memory to unpack the model", kKeptScan);
        return false;
    }
    if (!ReadModelTextFrom(parts, text, reporter))
        return false;
    reporter.ReportProgress("OMD File Loading Completed ", "Loading Completed ", 100);
    return true;
}

bool IsModelExtension(const std::string& path)
{
    // Only the text after the last dot counts, in all-lower or all-upper case: "a.Omd",
    // "a.omd.bak" and a path with no dot are rejected. A dot in a folder name leaves a suffix
    // containing a slash, which matches neither case.
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return false;
    const std::string ext = path.substr(dot);
    return ext == ".omd" || ext == ".OMD";
}

} // namespace

bool OpenModelBytes(const ScanFileParts& parts, std::string_view packed, Reporter& reporter)
{
    reporter.BeginProgress();
    const bool ok = UnpackAndRead(parts, packed, reporter);
    // The one-second pause runs on success and failure alike, before the panel ends.
    reporter.Pause(1000);
    reporter.EndProgress();
    return ok;
}

bool OpenModelFile(const ScanFileParts& parts, const std::string& path, Reporter& reporter)
{
    reporter.BeginProgress();
    bool ok = false;
    // The extension is checked before any read, so a wrongly named file gets only a status message
    // and no box.
    if (!IsModelExtension(path)) {
        reporter.ShowStatus(StatusField::AppMessage,
                            "Nothing read: \"" + path + "\" does not end with .omd or .OMD");
    } else {
        std::string packed, error;
        if (!ReadWholeFile(path, kMaxScanTextBytes, packed, error))
            TellFailure(reporter, kOpenFailed, error, kKeptScan);
        else
            ok = UnpackAndRead(parts, packed, reporter);
    }
    reporter.Pause(1000);
    reporter.EndProgress();
    return ok;
}

} // namespace orvan
