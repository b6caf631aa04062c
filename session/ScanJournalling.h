#pragma once
// Keeps the scan journal of the running scan session ("journal" in the data folder): a session
// reset starts a new one, every analysed frame of the running scan marks the cells it can have
// changed, and about once a second the marked cells are copied and go to the journal as one
// record (the texture too, after a grab). The frame thread only marks and copies; the record is
// encoded, sealed, written and put on the disk by the journal's own thread, and a record is only
// started when the one before it is on the disk, so a slow disk delays records instead of piling
// them up.

#include <cstdint>
#include <functional>
#include <string>

#include "core/Reporter.h"
#include "scan/ScanJournal.h"
#include "session/Scanner.h"

namespace orvan {

// "journal" under the data folder (which ends with "/").
std::string ScanJournalPath(const std::string& dataFolder);

class ScanJournalling {
public:
    // The reporter's status line tells when the journal cannot be written.
    ScanJournalling(Scanner& scanner, Reporter& reporter);

    // Off, nothing is written. On, a journal is kept whenever the scanner has a data folder.
    bool enabled = true;
    // The least time between two records.
    int64_t intervalMs = 1000;
    // Milliseconds of a steady clock and seconds since the epoch; tests set their own.
    std::function<int64_t()> steadyMs;
    std::function<int64_t()> wallSeconds;

    // A session reset: the old journal goes, a new one starts with the next record.
    void Start();
    // After every analysed frame.
    void AfterFrame();
    // "Finish Scan": the last cells and a finish record go to the disk, and the file is closed.
    // It stays until the scan is saved (see DiscardScanJournal).
    void Finish();
    // Drops the journal of this session without writing more (the file itself stays).
    void Stop();

    // Waits until the records handed over are on the disk.
    void WaitUntilWritten() { writer_.Wait(); }

    // Records written (handed to the writer) since Start.
    int32_t Records() const { return records_; }
    // Frames analysed by the running scan since Start.
    int32_t Frames() const { return frames_; }

private:
    bool Active() const;
    bool OpenFile();
    void WriteRecord(int64_t now);
    void ReportFailure(const std::string& error);

    Scanner& scanner_;
    Reporter& reporter_;
    ScanJournalWriter writer_;
    JournalCellLog log_;
    bool started_ = false;
    bool failed_ = false;
    int32_t frameWidth_ = 0;
    int32_t frameHeight_ = 0;
    int64_t startTime_ = 0;
    int64_t lastRecordMs_ = 0;
    uint64_t textureRevision_ = 0;
    bool textureChanged_ = false;
    int32_t frames_ = 0;
    int32_t framesAtRecord_ = 0; // frames_ at the last record
    int32_t records_ = 0;
};

} // namespace orvan
