/*
 * Guards and runs "Save Scan" once its dialog has closed. CanSaveScan refuses when there is no
 * grid, and WithSaveExtension completes a bare name. SaveScanPath picks a scan file or a model
 * file by extension, keeps the 3D view from drawing while SaveScanOrModel runs, and turns a write
 * that Cancel cut short into a failure.
 */
#include "session/SaveScanSteps.h"

#include <exception>

#include "export/ExportJob.h"
#include "scan/ScanFileKind.h"
#include "session/ScanFileCommands.h"

namespace orvan {

bool CanSaveScan(const Scanner& scanner, Reporter& reporter)
{
    if (scanner.scan.GridAllocated)
        return true;
    reporter.ShowStatus(StatusField::AppMessage, kNothingToSave);
    return false;
}

std::string WithSaveExtension(const std::string& path, std::string_view extension)
{
    // With no name part there is nothing to extend. A name that already has any extension is kept,
    // so "a.txt" reaches KindOfPath unchanged and is refused there.
    if (FileNamePart(path).empty() || !FileExtension(path).empty())
        return path;
    return path + std::string(extension);
}

bool SaveScanPath(Scanner& scanner, const std::string& chosenPath, Reporter& reporter)
{
    const std::string path = WithSaveExtension(chosenPath);
    const ScanFileKind kind = KindOfPath(path);
    const std::string what = kind == ScanFileKind::Scan ? "OSC" : "OMD";
    if (kind == ScanFileKind::None) {
        const std::string text =
            "Not Saved: \"" + path +
            "\" ends neither in .osc or .OSC (scan file) nor in .omd or .OMD (model file)";
        reporter.ShowStatus(StatusField::AppStatus, text);
        reporter.Tell(MessageKind::Warning, text);
        return false;
    }
    // Set back to true on every path past the name check, including after a caught exception, so
    // drawing always resumes.
    scanner.view.ViewDirty = false;
    reporter.ClearCancel();
    reporter.ShowStatus(StatusField::AppStatus, "Saving " + what + " File to: " + path);
    bool ok = false;
    std::string error;
    try {
        ok = SaveScanOrModel(path, scanner, reporter, error);
    } catch (const std::exception& e) {
        error = e.what();
        reporter.Tell(MessageKind::Error, kFileSaveFailed);
    }
    // A cancel counts as not saved even when the writer returned true, because the file may hold
    // only part of the scan.
    if (ok && reporter.CancelRequested())
        ok = false, error = "cancelled; the file holds what was written before";
    if (ok)
        reporter.ShowStatus(StatusField::AppMessage, kSaveCompleted);
    reporter.ShowStatus(StatusField::AppStatus,
                        ok ? "Saved " + what + " File to: " + path
                           : "Not Saved: " + path + (error.empty() ? "" : ": " + error));
    scanner.view.ViewDirty = true;
    reporter.ClearCancel();
    return ok;
}

} // namespace orvan
