/*
 * Drives the scan journal through a session. Start removes the old file and sizes the cell log to
 * the grid. AfterFrame counts the frames of an unpaused pre-scan, marks the cells of accumulated
 * profiles, and writes a record once intervalMs has passed and the writer is idle. Finish writes
 * what is left plus a finish record and closes the file. The file is opened by the first record,
 * and a writer error sets failed_, after which nothing more is written until Start.
 */
#include "session/ScanJournalling.h"

#include <chrono>
#include <filesystem>

namespace orvan {

// Plain concatenation, so dataFolder must already end with the separator.
std::string ScanJournalPath(const std::string& dataFolder) { return dataFolder + "journal"; }

ScanJournalling::ScanJournalling(Scanner& scanner, Reporter& reporter) : scanner_(scanner), reporter_(reporter)
{
    // Default clocks; both are public members that can be replaced before Start.
    steadyMs = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    wallSeconds = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
}

// A missing data folder turns journalling off even when enabled is true.
bool ScanJournalling::Active() const { return enabled && !scanner_.acquire.DataFolder.empty(); }

void ScanJournalling::Start()
{
    // Closes any file still open from a previous session before that file is removed.
    Stop();
    // Without a grid there is no cell count to size the log by, so the session stays unstarted and
    // AfterFrame does nothing.
    if (!Active() || !scanner_.scan.GridAllocated)
        return;
    // The reset is deliberate: the journal of an earlier session is no longer wanted.
    std::error_code ignored;
    std::filesystem::remove(ScanJournalPath(scanner_.acquire.DataFolder), ignored);
    started_ = true;
    failed_ = false;
    frameWidth_ = scanner_.scan.FrameWidth;
    frameHeight_ = scanner_.scan.FrameHeight;
    // One log entry per grid cell; AfterFrame compares the counts to notice a rebuilt grid.
    log_.Resize(scanner_.scan.grid.CellCount());
    startTime_ = wallSeconds();
    lastRecordMs_ = steadyMs();
    // Starting from the current revision means only a texture change after Start counts.
    textureRevision_ = scanner_.revisions.texture;
    textureChanged_ = false;
    frames_ = 0;
    framesAtRecord_ = 0;
    records_ = 0;
}

void ScanJournalling::AfterFrame()
{
    if (!started_ || failed_)
        return;
    const AcquireState& st = scanner_.acquire;
    const ScanData& scan = scanner_.scan;
    if (!st.ScanSessionActive)
        return;
    if (scan.FrameWidth != frameWidth_ || scan.FrameHeight != frameHeight_ || !scan.GridAllocated ||
        scan.grid.CellCount() != log_.CellCount()) {
        // The grid was made anew under the session (the camera came back at another size):
        // the journal no longer describes it.
        Stop();
        return;
    }
    if (scanner_.revisions.texture != textureRevision_) {
        textureRevision_ = scanner_.revisions.texture;
        textureChanged_ = true;
    }
    // A paused scan or another scan mode adds no frames and marks no cells.
    if (!st.ScanPaused && st.ScanMode == kScanModePre) {
        ++frames_;
        if (st.LastFrameAccumulated)
            MarkProfileCells(scan, st.SweepDirection == kSweepVertical, log_);
    }
    const int64_t now = steadyMs();
    // Frames that changed no cell still advance the count a recovery reports.
    const bool news = !log_.Empty() || textureChanged_ || frames_ != framesAtRecord_;
    // Example: with intervalMs 1000, a frame 1200 ms after the last record writes one if there is
    // news. While the writer is busy, the write waits for a later frame and the marks keep
    // gathering in log_.
    if (now - lastRecordMs_ >= intervalMs && news && !writer_.Busy())
        WriteRecord(now);
}

void ScanJournalling::Finish()
{
    if (!started_ || failed_) {
        Stop();
        return;
    }
    // Writes whatever gathered since the last record, ignoring intervalMs and whether the writer
    // is busy.
    if (!log_.Empty() || textureChanged_ || frames_ != framesAtRecord_)
        WriteRecord(steadyMs());
    // Skipped when WriteRecord just failed, or when the file was never opened because no record
    // was ever written.
    if (writer_.IsOpen() && !failed_) {
        writer_.Append(EncodeJournalFinish(frames_, wallSeconds()));
        ++records_;
    }
    writer_.Close();
    // Checked after Close so that an error from the last appends is still reported.
    if (const std::string error = writer_.Error(); !error.empty())
        ReportFailure(error);
    started_ = false;
}

void ScanJournalling::Stop()
{
    // The file stays on disk; only Start, or removal by the recovery code, deletes it.
    writer_.Close();
    started_ = false;
}

bool ScanJournalling::OpenFile()
{
    std::string error;
    if (!writer_.Open(ScanJournalPath(scanner_.acquire.DataFolder), error)) {
        ReportFailure(error);
        return false;
    }
    ScanJournalHeader header;
    header.FrameWidth = frameWidth_;
    header.FrameHeight = frameHeight_;
    header.SweepDirection = scanner_.acquire.SweepDirection;
    header.StartTime = startTime_;
    header.FrameRate = scanner_.file.FrameRate;
    header.CaptureDeviceName = scanner_.file.CaptureDeviceName;
    // Each marker line fills six consecutive slots, A's coordinates then B's, so Markers needs six
    // entries per marker line.
    size_t k = 0;
    for (const TMarkerLine& m : scanner_.markers.MarkerLines)
        for (const double v : {m.XA, m.YA, m.ZA, m.XB, m.YB, m.ZB})
            header.Markers[k++] = v;
    writer_.Append(EncodeJournalHeader(header));
    return true;
}

void ScanJournalling::WriteRecord(int64_t now)
{
    if (!writer_.IsOpen() && !OpenFile())
        return;
    // A write error from an earlier record stops the journal before anything more is appended.
    if (const std::string error = writer_.Error(); !error.empty()) {
        ReportFailure(error);
        return;
    }
    const int64_t time = wallSeconds();
    // The texture record goes before the cell record, and both carry the same frame count and wall
    // time.
    if (textureChanged_) {
        writer_.Append(EncodeJournalTexture(scanner_.scan, frames_, time));
        textureChanged_ = false;
        ++records_;
    }
    // A record is written even with no marked cells when frames advanced, so a recovery reports
    // the right frame count.
    if (!log_.Empty() || frames_ != framesAtRecord_) {
        writer_.Append(log_.TakeRecord(scanner_.scan.grid, frames_, time, writer_.TakeSpare()));
        ++records_;
    }
    framesAtRecord_ = frames_;
    lastRecordMs_ = now;
}

void ScanJournalling::ReportFailure(const std::string& error)
{
    // The scan goes on; only its protection against a crash is gone for this session.
    failed_ = true;
    // Closed at once, so no later record reaches the file this session.
    writer_.Close();
    reporter_.ShowStatus(StatusField::AppMessage, "Scan Journal Stopped: " + error);
}

} // namespace orvan
