#pragma once
// The scan journal: while a scan session runs, the grid cells it changes are appended to a file in
// the data folder every second or so, so that a crash, a killed process or a power cut loses at
// most the last moments of a scan.
//
// The file is a magic string followed by records. Each record is framed as
//   u32 type, u32 payload length, u32 CRC-32 of (type, length, payload), payload
// all little-endian. The first record is the header (frame size, sweep, markers, start time);
// then come cell records (every cell changed since the record before, with its accumulating
// fields), texture records (the texture colours after a grab) and a finish record. A reader
// stops at the first record that is cut off or fails its checksum: a torn tail is what a
// killed writer leaves, and everything before it is still good.

#include <array>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "scan/ScanData.h"

namespace orvan {

inline constexpr char kScanJournalMagic[8] = {'O', 'R', 'V', 'J', 'R', 'N', 'L', '1'};
// The header's device name is cut to this length.
inline constexpr size_t kMaxJournalNameBytes = 1024;

struct ScanJournalHeader {
    int32_t FrameWidth = 0;
    int32_t FrameHeight = 0;
    int32_t SweepDirection = 0;
    int64_t StartTime = 0; // seconds since the epoch
    double FrameRate = 0.0;
    std::string CaptureDeviceName;
    // The three marker lines as XA, YA, ZA, XB, YB, ZB each.
    std::array<double, 18> Markers{};
};

// The cells changed since the last record. A frame only notes the index of each cell it can
// have changed (a short list written in order, which stays in the processor's cache); a record
// folds the notes into a bitmap, one bit per cell, and copies the marked cells' fields in runs
// of neighbouring cells (a few memory copies per run); the writer thread turns those copies into
// the cells record of the file and seals it. So the scanner's thread spends a few instructions
// per cell and frame, and a record is one copy of each changed cell, however often it changed.
class JournalCellLog {
public:
    // Empties the log and sizes it for a grid of cellCount cells.
    void Resize(size_t cellCount);
    // Marks cell index as changed.
    void Mark(size_t index)
    {
        bits_[index >> 6] |= uint64_t{1} << (index & 63);
        marked_ = true;
    }
    bool Empty() const { return !marked_; }
    size_t CellCount() const { return cellCount_; }
    // The marked cells, in index order.
    std::vector<uint32_t> Indices();
    // The marked cells' fields as they are now, stamped with the frame count and time, for the
    // writer (ScanJournalWriter, or SealJournalRecord) to encode; the log starts over. spare is
    // a buffer of an earlier record: its memory is already the process's, so a record costs
    // no page faults.
    std::vector<uint8_t> TakeRecord(const ScanGrid& grid, int32_t frames, int64_t time,
                                    std::vector<uint8_t> spare = {});

private:
    friend void MarkProfileCells(const ScanData& scan, bool verticalSweep, JournalCellLog& log);
    struct Run {
        uint32_t first;
        uint32_t count;
    };
    // Folds the noted cells into the bitmap.
    void Fold();
    std::vector<uint64_t> bits_;  // one bit per cell
    std::vector<uint32_t> notes_; // cells noted since the last fold: the first noteCount_
    size_t noteCount_ = 0;
    std::vector<Run> runs_; // of the record being taken; kept for its memory
    size_t cellCount_ = 0;
    bool marked_ = false;
};

// Marks the cell each column (row, when the sweep is not vertical) of the latest frame's laser
// profile points at: the only cells the frame's accumulation can have changed. A few of them may
// have been refused (outside the scan area); recording their unchanged values is harmless.
void MarkProfileCells(const ScanData& scan, bool verticalSweep, JournalCellLog& log);

// Records without their checksum: the writer seals each on its own thread, so the scanner's
// thread only copies the bytes.
std::vector<uint8_t> EncodeJournalHeader(const ScanJournalHeader& header);
std::vector<uint8_t> EncodeJournalCells(const ScanGrid& grid, const std::vector<uint32_t>& cells, int32_t frames,
                                        int64_t time);
std::vector<uint8_t> EncodeJournalTexture(const ScanData& scan, int32_t frames, int64_t time);
std::vector<uint8_t> EncodeJournalFinish(int32_t frames, int64_t time);
// Puts a record into the form it has in the file (the copies of JournalCellLog::TakeRecord
// become a cells record, in scratch's memory, which is then swapped into record) and puts the
// CRC-32 into it.
void SealJournalRecord(std::vector<uint8_t>& record, std::vector<uint8_t>& scratch);
void SealJournalRecord(std::vector<uint8_t>& record);

// Appends records to a journal file on its own thread, putting each on the disk before the
// next; the scanner's thread only hands over the bytes. Failures are kept, not thrown.
class ScanJournalWriter {
public:
    ScanJournalWriter() = default;
    ~ScanJournalWriter();
    ScanJournalWriter(const ScanJournalWriter&) = delete;
    ScanJournalWriter& operator=(const ScanJournalWriter&) = delete;

    // Replaces any file at path by a new journal (magic only). False with the reason.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return file_ != nullptr; }
    // Queues a record for the writer thread, which seals and appends it.
    void Append(std::vector<uint8_t> record);
    // True while a record is queued or being written.
    bool Busy();
    // Waits until every queued record is on the disk.
    void Wait();
    // The buffer of the last record written, for the next record to be built in.
    std::vector<uint8_t> TakeSpare();
    // Waits until every queued record is on the disk, then closes the file.
    void Close();
    // The first write failure, empty when none.
    std::string Error();

private:
    void Run();

    std::FILE* file_ = nullptr;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<uint8_t>> queue_;
    std::vector<uint8_t> spare_;
    std::vector<uint8_t> scratch_; // the writer thread's encoding buffer
    bool writing_ = false;
    bool stop_ = false;
    std::string error_;
};

// What a journal holds up to its last whole record.
struct ScanJournalContents {
    ScanJournalHeader header;
    int32_t Frames = 0;    // frames the session had analysed at the last record
    int64_t LastTime = 0;  // time of the last record (the header's start time when there is none)
    int32_t Records = 0;   // whole records after the header
    bool Finished = false; // the session was finished (but its scan not saved)
    bool TornTail = false; // bytes after the last whole record were dropped
};

// Reads the journal at path. With scan given, the grid is rebuilt in it (a new empty scan of the
// header's frame size, then every record in order); without, the records are only checked.
// False with the reason when the file is missing, not a regular file, not a journal, or its
// header is damaged or declares a frame beyond the limit; the scan is then unchanged.
bool ReadScanJournal(const std::string& path, ScanJournalContents& contents, ScanData* scan, std::string& error);

} // namespace orvan
