/*
 * Binds the scan and model file operations to a Scanner by handing them its scan, file, view,
 * colors and soften parts. After each load that succeeds, the grid and texture revisions go up so
 * that whatever follows them rebuilds. LoadScanOrModel and SaveScanOrModel choose the operation by
 * KindOfPath and route it through a StatusKeepingReporter, so the last status text can become the
 * error. Afterwards they update the undo and unsaved state.
 */
#include "session/ScanFileCommands.h"

#include "scan/Thumbnail.h"
#include "session/AdjustActions.h"
#include "session/StatusKeepingReporter.h"
#include "session/UnsavedWork.h"

namespace orvan {
namespace {

// The error both dispatchers give for a path that KindOfPath classes as None; no status is shown
// for it.
std::string NeitherText(const std::string& path)
{
    return "\"" + path + "\" is neither a scan file (.osc) nor a model file (.omd)";
}

// Announces the new grid and texture when a load succeeded.
bool Loaded(Scanner& scanner, bool ok)
{
    // Both revisions rise together, because a load replaces grid and texture alike; a failed load
    // leaves both revisions where they were.
    if (ok) {
        ++scanner.revisions.grid;
        ++scanner.revisions.texture;
    }
    return ok;
}

} // namespace

// Bundles the five parts the file code works on.
ScanFileParts ScanFilePartsOf(Scanner& scanner)
{
    return {scanner.scan, scanner.file, scanner.view, scanner.colors, scanner.soften};
}

// The const overload serves the save and format wrappers, which must not change the scanner.
ConstScanFileParts ScanFilePartsOf(const Scanner& scanner)
{
    return {scanner.scan, scanner.file, scanner.view, scanner.colors, scanner.soften};
}

bool SaveScanFile(const Scanner& scanner, const std::string& path, Reporter& reporter)
{
    return SaveScanFile(ScanFilePartsOf(scanner), path, reporter);
}

bool LoadScanFile(Scanner& scanner, const std::string& path, Reporter& reporter)
{
    return Loaded(scanner, LoadScanFile(ScanFilePartsOf(scanner), path, reporter));
}

bool LoadScanText(Scanner& scanner, std::string_view text, Reporter& reporter)
{
    return Loaded(scanner, LoadScanText(ScanFilePartsOf(scanner), text, reporter));
}

std::string FormatScanFile(const Scanner& scanner)
{
    return FormatScanFile(ScanFilePartsOf(scanner));
}

bool WriteModelText(const Scanner& scanner, const std::string& path, Reporter& reporter)
{
    return WriteModelText(ScanFilePartsOf(scanner), path, reporter);
}

bool ReadModelText(Scanner& scanner, const std::string& path, Reporter& reporter)
{
    return Loaded(scanner, ReadModelText(ScanFilePartsOf(scanner), path, reporter));
}

bool SaveModelFile(const Scanner& scanner, const std::string& path, Reporter& reporter)
{
    return SaveModelFile(ScanFilePartsOf(scanner), path, reporter);
}

bool OpenModelFile(Scanner& scanner, const std::string& path, Reporter& reporter)
{
    return Loaded(scanner, OpenModelFile(ScanFilePartsOf(scanner), path, reporter));
}

bool ReadModelTextFrom(Scanner& scanner, std::string_view text, Reporter& reporter)
{
    return Loaded(scanner, ReadModelTextFrom(ScanFilePartsOf(scanner), text, reporter));
}

bool OpenModelBytes(Scanner& scanner, std::string_view packed, Reporter& reporter)
{
    return Loaded(scanner, OpenModelBytes(ScanFilePartsOf(scanner), packed, reporter));
}

std::string FormatModelText(const Scanner& scanner)
{
    return FormatModelText(ScanFilePartsOf(scanner));
}

WriteOutcome WriteScanText(const Scanner& scanner, ScanTextKind kind, LineWriter& out, Reporter& reporter,
                           const ScanTextProgress& texts)
{
    return WriteScanText(ScanFilePartsOf(scanner), kind, out, reporter, texts);
}

ScanTextReadResult ReadScanText(Scanner& scanner, std::string_view text, ScanTextKind kind, Reporter& reporter,
                                const ScanTextProgress& texts)
{
    ScanTextReadResult result = ReadScanText(ScanFilePartsOf(scanner), text, kind, reporter, texts);
    // The result is returned whatever its outcome; only ReadOutcome::Loaded raises the revisions.
    Loaded(scanner, result.outcome == ReadOutcome::Loaded);
    return result;
}

ScanTextReadResult ReadScanText(Scanner& scanner, TextSource& text, ScanTextKind kind, Reporter& reporter,
                                const ScanTextProgress& texts, size_t windowBytes)
{
    // Same as above for a streamed source; windowBytes is passed through unchanged.
    ScanTextReadResult result = ReadScanText(ScanFilePartsOf(scanner), text, kind, reporter, texts, windowBytes);
    Loaded(scanner, result.outcome == ReadOutcome::Loaded);
    return result;
}

bool LoadScanOrModel(const std::string& path, Scanner& scanner, Reporter& reporter, std::string& error)
{
    // Wraps the reporter so the status text the core shows on failure can be read back into error.
    StatusKeepingReporter keep(reporter);
    bool ok = false;
    switch (KindOfPath(path)) {
    case ScanFileKind::Scan: ok = LoadScanFile(scanner, path, keep); break;
    case ScanFileKind::Model: ok = OpenModelFile(scanner, path, keep); break;
    // Returns at once, so nothing is loaded and the undo and unsaved state are untouched.
    case ScanFileKind::None: error = NeitherText(path); return false;
    }
    if (!ok) {
        error = keep.LastStatus();
        return false;
    }
    // Set for either kind, a scan file as well as a model file.
    scanner.file.ModelFileLoaded = true;
    // Nothing of the model before may be undone over this one, and nothing is unsaved.
    ForgetAdjustUndo(scanner);
    MarkWorkSaved(scanner);
    return true;
}

bool SaveScanOrModel(const std::string& path, Scanner& scanner, Reporter& reporter, std::string& error)
{
    StatusKeepingReporter keep(reporter);
    const ScanFileKind kind = KindOfPath(path);
    if (kind == ScanFileKind::None) {
        error = NeitherText(path);
        return false;
    }
    // Built before either writer so both kinds carry a current thumbnail; it is built even when
    // the save then fails.
    BuildThumbnail(scanner.scan, scanner.file);
    bool ok = false;
    if (kind == ScanFileKind::Scan) {
        ok = SaveScanFile(scanner, path, keep);
    } else {
        // Only the model save is bracketed by progress on the wrapped reporter; the scan save is
        // not.
        keep.BeginProgress();
        ok = SaveModelFile(scanner, path, keep);
        keep.EndProgress();
    }
    // On failure the unsaved mark stays, so the work still counts as unsaved.
    if (!ok)
        error = keep.LastStatus();
    else
        MarkWorkSaved(scanner);
    return ok;
}

} // namespace orvan
