#pragma once
// Bringing back a scan whose session was cut short: at start the scanner looks for the journal
// the session left in the data folder (ScanJournalling.h), offers "Recover Scan" with its frame
// count and time, and rebuilds the grid exactly as it stood at the journal's last whole record.
// The journal goes when the scan is saved, when the offer is declined or when a new session
// starts.

#include <cstdint>
#include <optional>
#include <string>

#include "core/Reporter.h"
#include "scan/ScanJournal.h"
#include "session/Scanner.h"

namespace orvan {

// The question of the offer, for example "A Scan of 240 Frames from 14:05 Was Interrupted.
// Recover Scan?"; the time is the journal's last record in local time, with the date when it is
// not of the day of now (seconds since the epoch).
std::string RecoverScanQuestion(const ScanJournalContents& contents, int64_t now);

// The journal in the scanner's data folder, checked record by record: none when there is no
// journal. A journal that cannot be read is removed and its reason is in error.
std::optional<ScanJournalContents> FindInterruptedScan(const Scanner& scanner, std::string& error);

// Replaces the scan in memory by the journal's grid and shows it as an opened scan that no file
// holds yet. False with the reason when the journal cannot be read (the scan is then unchanged).
bool RecoverScan(Scanner& scanner, const std::string& journalPath, Reporter& reporter, std::string& error);

// At start: with an interrupted scan in the data folder, asks the question above (Yes / No).
// Yes recovers it, No removes the journal; a damaged journal is reported and removed. True when
// a scan was recovered.
bool OfferScanRecovery(Scanner& scanner, Reporter& reporter);

// Removes the journal from the data folder unless a scan session is running (after a save).
void DiscardScanJournal(const Scanner& scanner);

} // namespace orvan
