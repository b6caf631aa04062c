/*
 * Finds, offers and rebuilds an interrupted scan from the journal in the data folder.
 * FindInterruptedScan reads only the journal's contents, and RecoverScanQuestion words the offer
 * from them. RecoverScan reads the journal again into a fresh ScanData, which replaces the
 * scanner's scan through the usual open steps. The journal file is removed when it is unreadable,
 * holds no record, or the offer is declined; DiscardScanJournal removes it after a save.
 */
#include "session/ScanRecovery.h"

#include <ctime>
#include <filesystem>

#include "session/OpenScanSteps.h"
#include "session/ScanJournalling.h"
#include "session/UnsavedWork.h"

namespace orvan {
namespace {

std::tm LocalTime(int64_t seconds)
{
    const auto t = static_cast<std::time_t>(seconds);
    const std::tm* local = std::localtime(&t); // the scanner's own thread only
    return local != nullptr ? *local : std::tm{};
}

std::string Format(const std::tm& t, const char* pattern)
{
    char text[64];
    // strftime returns 0 when the text does not fit in 64 characters, which gives an empty string.
    const size_t n = std::strftime(text, sizeof text, pattern, &t);
    return std::string(text, n);
}

void RemoveJournal(const std::string& dataFolder)
{
    std::error_code ignored;
    // Errors are ignored; a journal that stays on disk is found again by the next
    // FindInterruptedScan.
    std::filesystem::remove(ScanJournalPath(dataFolder), ignored);
}

} // namespace

std::string RecoverScanQuestion(const ScanJournalContents& contents, int64_t now)
{
    const std::tm at = LocalTime(contents.LastTime);
    const std::tm today = LocalTime(now);
    // Example: a last record at 14:05 today gives "14:05", while one from another day also shows
    // its date.
    const bool sameDay = at.tm_year == today.tm_year && at.tm_yday == today.tm_yday;
    const std::string when = Format(at, sameDay ? "%H:%M" : "%Y-%m-%d %H:%M");
    const std::string frames =
        std::to_string(contents.Frames) + (contents.Frames == 1 ? " Frame" : " Frames");
    if (contents.Finished)
        return "A Finished Scan of " + frames + " from " + when + " Was Not Saved. Recover Scan?";
    return "A Scan of " + frames + " from " + when + " Was Interrupted. Recover Scan?";
}

std::optional<ScanJournalContents> FindInterruptedScan(const Scanner& scanner, std::string& error)
{
    const std::string& folder = scanner.acquire.DataFolder;
    if (folder.empty())
        return std::nullopt;
    const std::string path = ScanJournalPath(folder);
    std::error_code ec;
    // symlink_status makes a dangling link count as present; when the status cannot be read,
    // exists is false and there is no offer.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        return std::nullopt;
    ScanJournalContents contents;
    // With nullptr only the contents are read and no grid is rebuilt; on failure the file goes and
    // error keeps the reason for the caller's warning.
    if (!ReadScanJournal(path, contents, nullptr, error)) {
        RemoveJournal(folder);
        return std::nullopt;
    }
    // A session that wrote no record had nothing to lose.
    if (contents.Records == 0) {
        RemoveJournal(folder);
        return std::nullopt;
    }
    return contents;
}

bool RecoverScan(Scanner& scanner, const std::string& journalPath, Reporter& reporter, std::string& error)
{
    ScanJournalContents contents;
    ScanData recovered;
    // Read in full first, so a bad journal returns before anything in the scanner changes.
    if (!ReadScanJournal(journalPath, contents, &recovered, error))
        return false;
    PrepareScanOpen(scanner);
    // The recovered scan is not a running session, which also lets DiscardScanJournal remove the
    // journal once the scan is saved.
    scanner.acquire.ScanSessionActive = false;
    scanner.scan = std::move(recovered);
    UpdateSurfaceBudget(scanner.scan);
    scanner.file.CaptureDeviceName = contents.header.CaptureDeviceName;
    scanner.file.FrameRate = contents.header.FrameRate;
    FinishScanOpen(scanner, reporter);
    EndScanOpen(scanner);
    // Raised so the view takes the texture that came with the recovered scan.
    ++scanner.revisions.texture;
    // Nothing holds the recovered scan but the journal: saving it is up to the user.
    MarkScanFinished(scanner);
    reporter.ShowStatus(StatusField::AppMessage,
                        "Scan Recovered: " + std::to_string(contents.Frames) + " Frames");
    return true;
}

bool OfferScanRecovery(Scanner& scanner, Reporter& reporter)
{
    std::string error;
    const std::optional<ScanJournalContents> found = FindInterruptedScan(scanner, error);
    if (!found) {
        if (!error.empty())
            reporter.Tell(MessageKind::Warning, "The Interrupted Scan Cannot Be Recovered: " + error);
        return false;
    }
    // Wall time now, used only to decide whether the question shows the date.
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    if (reporter.Ask(MessageKind::Confirmation, RecoverScanQuestion(*found, now), MessageButtons::YesNo) !=
        MessageAnswer::Yes) {
        // Declining removes the journal for good, so the offer does not come back at the next
        // start.
        RemoveJournal(scanner.acquire.DataFolder);
        return false;
    }
    // Reads the file again, this time rebuilding the grid.
    if (!RecoverScan(scanner, ScanJournalPath(scanner.acquire.DataFolder), reporter, error)) {
        reporter.Tell(MessageKind::Warning, "The Interrupted Scan Cannot Be Recovered: " + error);
        return false;
    }
    return true;
}

void DiscardScanJournal(const Scanner& scanner)
{
    // A running session's journal is kept, because that session still writes to it.
    if (scanner.acquire.ScanSessionActive || scanner.acquire.DataFolder.empty())
        return;
    RemoveJournal(scanner.acquire.DataFolder);
}

} // namespace orvan
