/*
 * Builds, seals, writes and reads back the scan journal's records. On the scanner's thread,
 * MarkProfileCells notes the cells each frame can have changed, and JournalCellLog::TakeRecord
 * copies their fields in runs, in machine byte order, into a buffer that is often the writer's
 * spare. ScanJournalWriter's thread turns those copies into a little-endian cells record, adds the
 * CRC-32, then writes and syncs it before taking the next, and hands buffers back through
 * TakeSpare. ReadScanJournal checks the magic and header, then applies each whole record in order
 * until the file ends or a record is cut off, fails its checksum or does not fit the header.
 */
#include "scan/ScanJournal.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/FileSync.h"
#include "core/Rounding.h"
#include "core/SystemError.h"
#include "scan/FrameSizeLimit.h"

namespace orvan {
namespace {

enum RecordType : uint32_t { kHeader = 1, kCells = 2, kTexture = 3, kFinish = 4 };

constexpr size_t kFrameBytes = 12;              // type, length, CRC
// 33 bytes per cell in a file's cells record: u32 index, three f64 coordinates, i32 Samples and
// one byte of HasData.
constexpr size_t kCellBytes = 4 + 3 * 8 + 4 + 1; // index, X, Y, Z, Samples, HasData
constexpr size_t kStampBytes = 4 + 8;           // frames, time
// Bound for the header record, read before the frame size is known; every later record is bounded
// by MaxPayload instead.
constexpr size_t kMaxHeaderPayload = 64 * 1024;

// ---- little-endian bytes ------------------------------------------------------------------

class Encoder {
public:
    // The first 12 bytes are left zero for the frame; Finish fills in type and length, and the CRC
    // field stays zero until SealJournalRecord.
    explicit Encoder(uint32_t type, size_t payload) : type_(type) { bytes_.reserve(kFrameBytes + payload); bytes_.resize(kFrameBytes); }
    void U8(uint8_t v) { bytes_.push_back(v); }
    void U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void U64(uint64_t v)
    {
        for (int i = 0; i < 8; ++i)
            bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void I64(int64_t v) { U64(static_cast<uint64_t>(v)); }
    void F64(double v) { U64(std::bit_cast<uint64_t>(v)); }
    void Bytes(const void* data, size_t size)
    {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + size);
    }
    // Fills in the type and length and hands the record over; SealJournalRecord adds the CRC.
    std::vector<uint8_t> Finish()
    {
        Put32(0, type_);
        // The length excludes the 12-byte frame, so a header-only encoder gives length 0. Finish
        // moves bytes_ out, so an Encoder builds one record only.
        Put32(4, static_cast<uint32_t>(bytes_.size() - kFrameBytes));
        return std::move(bytes_);
    }
    static uint32_t RecordCrc(const uint8_t* frame, const uint8_t* payload, size_t length)
    {
        // The CRC covers the type and length (the frame's first 8 bytes) and the payload, never
        // its own field, so it can be written into the frame afterwards.
        uLong crc = crc32(0L, Z_NULL, 0);
        crc = crc32(crc, frame, 8);
        // zlib takes lengths as uInt: feed a large payload in pieces.
        while (length > 0) {
            const auto piece = static_cast<uInt>(std::min<size_t>(length, 1u << 30));
            crc = crc32(crc, payload, piece);
            payload += piece;
            length -= piece;
        }
        return static_cast<uint32_t>(crc);
    }

private:
    void Put32(size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes_[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    }
    uint32_t type_;
    std::vector<uint8_t> bytes_;
};

class Decoder {
public:
    // Reads do not check bounds: callers check Left or Remaining before each group of reads.
    Decoder(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
    bool Left(size_t n) const { return static_cast<size_t>(end_ - p_) >= n; }
    size_t Remaining() const { return static_cast<size_t>(end_ - p_); }
    uint8_t U8() { return *p_++; }
    uint32_t U32()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(*p_++) << (8 * i);
        return v;
    }
    uint64_t U64()
    {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v |= static_cast<uint64_t>(*p_++) << (8 * i);
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    int64_t I64() { return static_cast<int64_t>(U64()); }
    double F64() { return std::bit_cast<double>(U64()); }
    const uint8_t* Take(size_t n)
    {
        const uint8_t* at = p_;
        p_ += n;
        return at;
    }

private:
    const uint8_t* p_;
    const uint8_t* end_;
};

// ---- reading ------------------------------------------------------------------------------

struct Record {
    uint32_t type = 0;
    std::vector<uint8_t> payload;
};

enum class RecordRead { Ok, End, Bad };

// Reads the next record whose payload is at most maxPayload bytes. Bad for a record that is cut
// off, too long for its kind or fails its checksum; nothing is allocated before the length has
// been checked against the bound and against the bytes the file still has.
RecordRead ReadRecord(std::ifstream& in, uint64_t fileLeft, size_t maxPayload, Record& record)
{
    uint8_t frame[kFrameBytes];
    if (fileLeft == 0)
        return RecordRead::End;
    // fileLeft is what the caller still counts as unread, so a frame or payload running past the
    // end of the file is Bad rather than a short read.
    if (fileLeft < kFrameBytes || !in.read(reinterpret_cast<char*>(frame), kFrameBytes))
        return RecordRead::Bad;
    Decoder d(frame, kFrameBytes);
    record.type = d.U32();
    const uint32_t length = d.U32();
    const uint32_t crc = d.U32();
    // fileLeft is at least kFrameBytes here, so the subtraction cannot wrap. Example: 100 bytes
    // left and a length of 95 is refused, because only 88 follow the frame.
    if (length > maxPayload || length > fileLeft - kFrameBytes)
        return RecordRead::Bad;
    record.payload.resize(length);
    if (length > 0 && !in.read(reinterpret_cast<char*>(record.payload.data()), length))
        return RecordRead::Bad;
    // A record that passes this check has the exact payload it was sealed with; a damaged record
    // is reported as Bad with the same result as a cut-off one.
    if (Encoder::RecordCrc(frame, record.payload.data(), length) != crc)
        return RecordRead::Bad;
    return RecordRead::Ok;
}

bool DecodeHeader(const std::vector<uint8_t>& payload, ScanJournalHeader& h, std::string& error)
{
    Decoder d(payload.data(), payload.size());
    // 180 bytes: version, width, height, sweep, start time, frame rate, 18 markers and the name
    // length. The name follows as the rest of the payload.
    constexpr size_t fixed = 4 + 4 + 4 + 4 + 8 + 8 + 18 * 8 + 4;
    if (!d.Left(fixed)) {
        error = "the journal's header is too short";
        return false;
    }
    const uint32_t version = d.U32();
    if (version != 1) {
        error = "the journal has version " + std::to_string(version) + ", this scanner reads version 1";
        return false;
    }
    h.FrameWidth = d.I32();
    h.FrameHeight = d.I32();
    h.SweepDirection = d.I32();
    h.StartTime = d.I64();
    h.FrameRate = d.F64();
    for (double& m : h.Markers)
        m = d.F64();
    const uint32_t nameLength = d.U32();
    // The name must fill the payload exactly, so trailing bytes after it are also refused.
    if (nameLength > kMaxJournalNameBytes || d.Remaining() != nameLength) {
        error = "the journal's header is damaged";
        return false;
    }
    h.CaptureDeviceName.assign(reinterpret_cast<const char*>(d.Take(nameLength)), nameLength);
    // The frame size is checked last because it decides how large a grid StartEmptyScan and
    // MaxPayload will size.
    if (std::string reason = FrameSizeBeyondLimit(h.FrameWidth, h.FrameHeight); !reason.empty()) {
        error = "the journal's header declares " + reason;
        return false;
    }
    return true;
}

// Applies a whole record to the scan (when given). False when its content does not fit the
// header, which a correct checksum over wrong content would mean: a bug, or a crafted file.
bool ApplyRecord(const Record& r, ScanJournalContents& c, ScanData* scan)
{
    Decoder d(r.payload.data(), r.payload.size());
    // Every record after the header starts with the stamp: i32 frames and i64 time.
    if (!d.Left(kStampBytes))
        return false;
    const int32_t frames = d.I32();
    const int64_t time = d.I64();
    const ScanJournalHeader& h = c.header;
    // The cell count is (width + margin) × (height + margin), the same size MaxPayload assumes for
    // a cells record.
    const size_t cellCount = static_cast<size_t>(h.FrameWidth + GridMargin) * static_cast<size_t>(h.FrameHeight + GridMargin);
    switch (r.type) {
    case kCells: {
        if (!d.Left(4))
            return false;
        const uint32_t count = d.U32();
        // count is a u32, so count × 33 cannot overflow a 64-bit size_t. The payload must be
        // exactly the stamp, the count and count cells.
        if (count > cellCount || d.Remaining() != size_t{count} * kCellBytes)
            return false;
        // Every index is checked before any cell changes: a record is applied whole or not at all.
        Decoder check = d;
        // The copy walks the cells ahead of d, reading only the indices and skipping the 29 field
        // bytes of each.
        for (uint32_t k = 0; k < count; ++k) {
            if (check.U32() >= cellCount)
                return false;
            check.Take(kCellBytes - 4);
        }
        // With no scan given, the record is only checked and counted.
        ScanGrid* g = scan != nullptr ? &scan->grid : nullptr;
        for (uint32_t k = 0; k < count; ++k) {
            const uint32_t i = d.U32();
            const double x = d.F64();
            const double y = d.F64();
            const double z = d.F64();
            const int32_t samples = d.I32();
            const uint8_t has = d.U8();
            if (g != nullptr) {
                g->X[i] = x;
                g->Y[i] = y;
                g->Z[i] = z;
                g->Samples[i] = samples;
                g->HasData[i] = has;
            }
        }
        break;
    }
    case kTexture: {
        // A texture record holds only the frame's pixels, row by row, 3 bytes each, without the
        // grid's margin; EncodeJournalTexture writes them in the same order.
        const size_t pixels = static_cast<size_t>(h.FrameWidth) * static_cast<size_t>(h.FrameHeight);
        if (d.Remaining() != pixels * 3)
            return false;
        if (scan != nullptr) {
            ScanGrid& g = scan->grid;
            const uint8_t* p = d.Take(pixels * 3);
            for (int32_t y = 0; y < h.FrameHeight; ++y) {
                for (int32_t x = 0; x < h.FrameWidth; ++x, p += 3) {
                    const size_t i = g.Index(x, y);
                    g.TexR[i] = p[0];
                    g.TexG[i] = p[1];
                    g.TexB[i] = p[2];
                }
            }
        }
        break;
    }
    case kFinish:
        if (d.Remaining() != 0)
            return false;
        c.Finished = true;
        break;
    // Unknown types, including a second header, end the read as a torn tail.
    default: return false;
    }
    // The contents take the stamp only once the record has been applied, so Frames and LastTime
    // always describe the last whole record.
    c.Frames = frames;
    c.LastTime = time;
    ++c.Records;
    return true;
}

// The largest payload a valid record can have: a cells record listing every cell, or a texture
// record. For 640×480: 650×490 = 318500 cells give 4 + 318500×33 = 10,510,504 bytes, which beats
// 921,600 texture bytes, plus the 12-byte stamp.
size_t MaxPayload(const ScanJournalHeader& h)
{
    const size_t cells = static_cast<size_t>(h.FrameWidth + GridMargin) * static_cast<size_t>(h.FrameHeight + GridMargin);
    const size_t pixels = static_cast<size_t>(h.FrameWidth) * static_cast<size_t>(h.FrameHeight);
    return kStampBytes + std::max(4 + cells * kCellBytes, pixels * 3);
}

} // namespace

// ---- cell log -----------------------------------------------------------------------------

// The copies a JournalCellLog record holds (never in a file; the writer encodes them as a cells
// record), in the machine's own byte order:
//   frame (type kCellCopies, length, 0), frames, time, run count, cell count,
//   runs (first cell, cell count) ..., then the runs' X, Y, Z, Samples and HasData, each field
//   of every run one after the other.
constexpr uint32_t kCellCopies = 0x80000002u;
// 32 bytes: the frame, frames, time, run count and cell count, after which the runs begin.
constexpr size_t kCopiesHead = kFrameBytes + 4 + 8 + 4 + 4;
// 29 bytes per copied cell, as the cells record's 33 bytes minus the index, which the runs carry
// instead.
constexpr size_t kCopiedCellBytes = 3 * 8 + 4 + 1;

// The notes hold this many cells before they are folded into the bitmap between records (about
// two seconds of a sweep over a 4K frame's columns; 1 MB).
constexpr size_t kMaxNotes = size_t{1} << 18;

void JournalCellLog::Resize(size_t cellCount)
{
    cellCount_ = cellCount;
    // One bit per cell, rounded up to whole words: 318500 cells need 4977 words.
    bits_.assign((cellCount + 63) / 64, 0);
    // The notes array has a fixed length; noteCount_ tells how much of it is in use.
    notes_.assign(kMaxNotes, 0);
    noteCount_ = 0;
    runs_.clear();
    runs_.reserve(4096);
    marked_ = false;
}

void JournalCellLog::Fold()
{
    uint64_t* const bits = bits_.data();
    // Word index >> 6, bit index & 63: cell 130 sets bit 2 of word 2. A cell noted twice just sets
    // the same bit again.
    for (size_t k = 0; k < noteCount_; ++k)
        bits[notes_[k] >> 6] |= uint64_t{1} << (notes_[k] & 63);
    noteCount_ = 0;
}

std::vector<uint32_t> JournalCellLog::Indices()
{
    // Unlike TakeRecord, Indices leaves the bits and marked_ set, so the same cells are still
    // recorded by the next TakeRecord.
    Fold();
    std::vector<uint32_t> indices;
    // word &= word - 1 clears the lowest set bit, so each pass visits one marked cell.
    for (size_t w = 0; w < bits_.size(); ++w)
        for (uint64_t word = bits_[w]; word != 0; word &= word - 1)
            indices.push_back(static_cast<uint32_t>(64 * w + static_cast<size_t>(std::countr_zero(word))));
    return indices;
}

std::vector<uint8_t> JournalCellLog::TakeRecord(const ScanGrid& g, int32_t frames, int64_t time,
                                                std::vector<uint8_t> spare)
{
    // The marked cells as runs of neighbours, clearing the marks. The whole bitmap is read: a
    // bit per cell is little to read once a second, and it spares every mark the bookkeeping of
    // where the marks are.
    Fold();
    runs_.clear();
    size_t cells = 0;
    for (size_t w = 0; w < bits_.size(); ++w) {
        uint64_t word = bits_[w];
        if (word == 0)
            continue;
        bits_[w] = 0;
        while (word != 0) {
            // Example: word 0b0111'0110 gives a run at bit 1 of length 2, then after clearing
            // those bits a run at bit 4 of length 3.
            const int start = std::countr_zero(word);
            const int length = std::countr_one(word >> start);
            const auto first = static_cast<uint32_t>(64 * w + static_cast<size_t>(start));
            // A run ending at bit 63 of one word continues into bit 0 of the next word rather than
            // starting a new run.
            if (!runs_.empty() && runs_.back().first + runs_.back().count == first)
                runs_.back().count += static_cast<uint32_t>(length);
            else
                runs_.push_back({first, static_cast<uint32_t>(length)});
            cells += static_cast<size_t>(length);
            // When the run reaches bit 63 the word is simply emptied, since a shift by 64 is
            // undefined for a 64-bit value.
            word = length + start >= 64 ? 0 : word & ~(((uint64_t{1} << length) - 1) << start);
        }
    }
    marked_ = false;

    // Their fields, a few memory copies per run. The buffer may be longer than the record (its
    // frame tells the length): it is never shortened, so that its bytes are filled only when it
    // first grows, not at every record.
    const size_t size = kCopiesHead + runs_.size() * sizeof(Run) + cells * kCopiedCellBytes;
    std::vector<uint8_t> record = std::move(spare);
    // Growing to the full capacity means later smaller records never resize, and so never
    // zero-fill again. Bytes past size keep an older record's content.
    if (record.size() < size)
        record.resize(std::max(size, record.capacity()));
    uint8_t* p = record.data();
    const auto put = [&p](const void* from, size_t bytes) {
        if (bytes == 0)
            return;
        std::memcpy(p, from, bytes);
        p += bytes;
    };
    const uint32_t type = kCellCopies;
    const auto length = static_cast<uint32_t>(size - kFrameBytes);
    const uint32_t noCrc = 0;
    const auto runCount = static_cast<uint32_t>(runs_.size());
    const auto cellCount = static_cast<uint32_t>(cells);
    put(&type, 4);
    put(&length, 4);
    // The CRC field is left zero here; SealJournalRecord computes the CRC only after re-encoding.
    put(&noCrc, 4);
    put(&frames, 4);
    put(&time, 8);
    put(&runCount, 4);
    put(&cellCount, 4);
    put(runs_.data(), runs_.size() * sizeof(Run));
    // Each field is written for all runs before the next field begins, in the order X, Y, Z,
    // Samples, HasData, which is the order EncodeCellCopies reads them back.
    const auto copyField = [&](const auto& plane) {
        const size_t bytes = sizeof(plane[0]);
        for (const Run& r : runs_)
            put(&plane[r.first], r.count * bytes);
    };
    copyField(g.X);
    copyField(g.Y);
    copyField(g.Z);
    copyField(g.Samples);
    copyField(g.HasData);
    return record;
}

void MarkProfileCells(const ScanData& scan, bool verticalSweep, JournalCellLog& log)
{
    const ScanGrid& g = scan.grid;
    // Clamped to the grid, so a frame size larger than the grid cannot index past it.
    const int32_t width = std::min(scan.FrameWidth, g.columns);
    const int32_t height = std::min(scan.FrameHeight, g.rows);
    // RoundHalfUp for the positions that can land inside the frame: a position in (-1, 0)
    // truncates to 0, and NoValue and NaN fail the range test.
    const auto cell = [](double pos, int32_t limit) {
        // Example with limit 480: 12.5 rounds to 13, -0.3 gives 0, and 479.7 rounds to 480 and is
        // refused.
        if (!(pos > -1.0 && pos < static_cast<double>(limit)))
            return -1;
        auto at = static_cast<int32_t>(pos);
        if (pos - at >= 0.5)
            ++at;
        return at < limit ? at : -1;
    };
    // Each cell is noted in the list, in order: a bit set in the bitmap itself would miss the
    // cache at most columns, as the frame's analysis has pushed the bitmap out of it.
    const int32_t most = std::max(width, height);
    // A log that was never sized by Resize has no notes, and the frame is then not marked at all.
    if (log.notes_.size() < static_cast<size_t>(most))
        return;
    // A frame notes at most one cell per column or row, so folding first whenever fewer than that
    // many slots are free keeps the writes in bounds.
    if (log.noteCount_ + static_cast<size_t>(most) > log.notes_.size())
        log.Fold();
    uint32_t* const notes = log.notes_.data();
    size_t n = log.noteCount_;
    const auto columns = static_cast<size_t>(g.columns);
    // The count is kept in a local and stored once at the end.
    const auto mark = [&](size_t index) { notes[n++] = static_cast<uint32_t>(index); };
    if (verticalSweep) {
        const int32_t count = std::min<int32_t>(width, static_cast<int32_t>(g.ColumnProfile.size()));
        const ProfileCell* profile = g.ColumnProfile.data();
        for (int32_t x = 0; x < count; ++x) {
            const int32_t y = cell(profile[x].LaserPos, height);
            if (y >= 0)
                mark(static_cast<size_t>(y) * columns + static_cast<size_t>(x));
        }
    } else {
        const int32_t count = std::min<int32_t>(height, static_cast<int32_t>(g.RowProfile.size()));
        const ProfileCell* profile = g.RowProfile.data();
        for (int32_t y = 0; y < count; ++y) {
            const int32_t x = cell(profile[y].LaserPos, width);
            if (x >= 0)
                mark(static_cast<size_t>(y) * columns + static_cast<size_t>(x));
        }
    }
    // marked_ is set only when a cell was noted, so a frame without a laser leaves an empty log
    // empty.
    if (n != log.noteCount_)
        log.marked_ = true;
    log.noteCount_ = n;
}

namespace {

// The cells record of the file from the copies of a JournalCellLog record, in out.
void EncodeCellCopies(const std::vector<uint8_t>& copies, std::vector<uint8_t>& out)
{
    // Fields are read with memcpy at the offsets TakeRecord wrote them to, in the machine's byte
    // order.
    const uint8_t* p = copies.data() + kFrameBytes;
    int32_t frames = 0;
    int64_t time = 0;
    uint32_t runCount = 0;
    uint32_t cellCount = 0;
    std::memcpy(&frames, p, 4);
    std::memcpy(&time, p + 4, 8);
    std::memcpy(&runCount, p + 12, 4);
    std::memcpy(&cellCount, p + 16, 4);
    const uint8_t* runs = copies.data() + kCopiesHead;
    // Each run is read as 8 bytes, first then count, as TakeRecord copied the Run array. Each
    // field block is cellCount entries long.
    const uint8_t* xs = runs + size_t{runCount} * 8;
    const uint8_t* ys = xs + size_t{cellCount} * 8;
    const uint8_t* zs = ys + size_t{cellCount} * 8;
    const uint8_t* samples = zs + size_t{cellCount} * 8;
    const uint8_t* has = samples + size_t{cellCount} * 4;

    // The exact size of the file's cells record. out's earlier content is overwritten in full.
    out.resize(kFrameBytes + kStampBytes + 4 + size_t{cellCount} * kCellBytes);
    uint8_t* o = out.data();
    // Little-endian, whatever the machine.
    const auto put = [&o](uint64_t v, int bytes) {
        for (int b = 0; b < bytes; ++b)
            *o++ = static_cast<uint8_t>(v >> (8 * b));
    };
    // The value is loaded in machine order and then re-emitted by put one byte at a time,
    // little-endian, so the file is the same on any machine.
    const auto load = [](const uint8_t* at, size_t k, size_t bytes) {
        uint64_t v = 0;
        if (bytes == 8) {
            std::memcpy(&v, at + k * 8, 8);
        } else if (bytes == 4) {
            uint32_t u = 0;
            std::memcpy(&u, at + k * 4, 4);
            v = u;
        } else {
            v = at[k];
        }
        return v;
    };
    put(kCells, 4);
    // The CRC is left zero here; SealJournalRecord fills it in after this returns.
    put(out.size() - kFrameBytes, 4);
    put(0, 4);
    put(static_cast<uint32_t>(frames), 4);
    put(static_cast<uint64_t>(time), 8);
    put(cellCount, 4);
    size_t k = 0;
    for (uint32_t r = 0; r < runCount; ++r) {
        uint32_t first = 0;
        uint32_t count = 0;
        std::memcpy(&first, runs + size_t{r} * 8, 4);
        std::memcpy(&count, runs + size_t{r} * 8 + 4, 4);
        for (uint32_t c = 0; c < count; ++c, ++k) {
            // The index of the c-th cell of a run is first + c, while k counts cells across all
            // runs into the field blocks.
            put(first + c, 4);
            put(load(xs, k, 8), 8);
            put(load(ys, k, 8), 8);
            put(load(zs, k, 8), 8);
            put(load(samples, k, 4), 4);
            put(load(has, k, 1), 1);
        }
    }
}

// Reads the first four bytes as a little-endian u32; callers make sure the record has at least a
// frame.
uint32_t RecordType(const std::vector<uint8_t>& record)
{
    uint32_t type = 0;
    for (int i = 0; i < 4; ++i)
        type |= static_cast<uint32_t>(record[static_cast<size_t>(i)]) << (8 * i);
    return type;
}

} // namespace

// ---- records ------------------------------------------------------------------------------

std::vector<uint8_t> EncodeJournalHeader(const ScanJournalHeader& h)
{
    // Cut to the bound that DecodeHeader accepts, so a long device name never makes the journal
    // unreadable.
    const std::string name = h.CaptureDeviceName.substr(0, kMaxJournalNameBytes);
    Encoder e(kHeader, 256 + name.size());
    // Version 1, which is the only version DecodeHeader accepts.
    e.U32(1);
    e.I32(h.FrameWidth);
    e.I32(h.FrameHeight);
    e.I32(h.SweepDirection);
    e.I64(h.StartTime);
    e.F64(h.FrameRate);
    for (const double m : h.Markers)
        e.F64(m);
    e.U32(static_cast<uint32_t>(name.size()));
    e.Bytes(name.data(), name.size());
    return e.Finish();
}

std::vector<uint8_t> EncodeJournalCells(const ScanGrid& g, const std::vector<uint32_t>& cells, int32_t frames,
                                        int64_t time)
{
    JournalCellLog log;
    log.Resize(g.CellCount());
    // Mark has no bounds check, so every index must be below g.CellCount(). Duplicate indices
    // share one bit and are written once.
    for (const uint32_t i : cells)
        log.Mark(i);
    std::vector<uint8_t> record;
    // Converted to a cells record at once, still unsealed (CRC zero); SealJournalRecord then only
    // adds the CRC.
    EncodeCellCopies(log.TakeRecord(g, frames, time), record);
    return record;
}

std::vector<uint8_t> EncodeJournalTexture(const ScanData& scan, int32_t frames, int64_t time)
{
    const ScanGrid& g = scan.grid;
    // Only the frame's pixels are written, without the margin, matching the pixels × 3 payload
    // that ApplyRecord expects.
    const size_t pixels = static_cast<size_t>(scan.FrameWidth) * static_cast<size_t>(scan.FrameHeight);
    Encoder e(kTexture, kStampBytes + pixels * 3);
    e.I32(frames);
    e.I64(time);
    for (int32_t y = 0; y < scan.FrameHeight; ++y) {
        for (int32_t x = 0; x < scan.FrameWidth; ++x) {
            const size_t i = g.Index(x, y);
            // The colours of a grab are bytes; the clamp keeps a stray value from wrapping.
            e.U8(static_cast<uint8_t>(std::clamp(g.TexR[i], 0, 255)));
            e.U8(static_cast<uint8_t>(std::clamp(g.TexG[i], 0, 255)));
            e.U8(static_cast<uint8_t>(std::clamp(g.TexB[i], 0, 255)));
        }
    }
    return e.Finish();
}

std::vector<uint8_t> EncodeJournalFinish(int32_t frames, int64_t time)
{
    Encoder e(kFinish, kStampBytes);
    e.I32(frames);
    e.I64(time);
    return e.Finish();
}

void SealJournalRecord(std::vector<uint8_t>& record, std::vector<uint8_t>& scratch)
{
    // A record shorter than a frame is left as it is, without a CRC.
    if (record.size() < kFrameBytes)
        return;
    // Copies are turned into a cells record first, so the CRC covers the bytes that go into the
    // file. Afterwards scratch holds the copies' buffer.
    if (RecordType(record) == kCellCopies) {
        EncodeCellCopies(record, scratch);
        record.swap(scratch);
    }
    // The CRC goes into bytes 8..11, little-endian, after the type and length are final.
    const uint32_t crc = Encoder::RecordCrc(record.data(), record.data() + kFrameBytes, record.size() - kFrameBytes);
    for (int i = 0; i < 4; ++i)
        record[8 + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (8 * i));
}

// Allocates a fresh scratch buffer on each call; the writer's thread keeps its own scratch_
// instead.
void SealJournalRecord(std::vector<uint8_t>& record)
{
    std::vector<uint8_t> scratch;
    SealJournalRecord(record, scratch);
}

// ---- writer -------------------------------------------------------------------------------

ScanJournalWriter::~ScanJournalWriter() { Close(); }

bool ScanJournalWriter::Open(const std::string& path, std::string& error)
{
    Close();
    std::error_code ignored;
    // Any earlier file at path is removed first, and a removal error is ignored, so a creation
    // failure below reports the reason.
    std::filesystem::remove(path, ignored);
    int number = 0;
    // On failure number carries the system error, which SystemErrorText turns into the message.
    std::FILE* file = CreateNewFile(path, 0600, number);
    if (file == nullptr) {
        error = "cannot create " + path + ": " + SystemErrorText(number);
        return false;
    }
    // The magic is written before the thread starts, so every record follows it.
    if (std::fwrite(kScanJournalMagic, 1, sizeof kScanJournalMagic, file) != sizeof kScanJournalMagic) {
        error = "cannot write " + path;
        std::fclose(file);
        return false;
    }
    file_ = file;
    stop_ = false;
    error_.clear();
    // The thread is started last, after file_ and the flags are set, because it reads them.
    thread_ = std::thread(&ScanJournalWriter::Run, this);
    return true;
}

void ScanJournalWriter::Append(std::vector<uint8_t> record)
{
    // With no open file the record is dropped.
    if (file_ == nullptr)
        return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(record));
    changed_.notify_all();
}

bool ScanJournalWriter::Busy()
{
    std::lock_guard lock(mutex_);
    return writing_ || !queue_.empty();
}

void ScanJournalWriter::Wait()
{
    std::unique_lock lock(mutex_);
    // Also returns when no file is open, so Wait never blocks on a closed writer.
    changed_.wait(lock, [&] { return file_ == nullptr || (!writing_ && queue_.empty()); });
}

std::vector<uint8_t> ScanJournalWriter::TakeSpare()
{
    std::lock_guard lock(mutex_);
    // Leaves spare_ empty, so each buffer is handed out once.
    return std::move(spare_);
}

std::string ScanJournalWriter::Error()
{
    std::lock_guard lock(mutex_);
    return error_;
}

void ScanJournalWriter::Close()
{
    // A writer that is not open, or already closed, has no thread to join.
    if (file_ == nullptr)
        return;
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so the thread cannot miss the wakeup between its check and its wait.
        stop_ = true;
        changed_.notify_all();
    }
    // Run returns only once the queue is empty, so join waits until every queued record is
    // written; the file is closed only after that, since the thread writes to it.
    thread_.join();
    std::fclose(file_);
    file_ = nullptr;
}

void ScanJournalWriter::Run()
{
    for (;;) {
        std::vector<uint8_t> record;
        {
            std::unique_lock lock(mutex_);
            // Stop does not end the loop while records are queued, so a Close drains the queue
            // first.
            changed_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            if (queue_.empty())
                return; // stopping, and everything is written
            record = std::move(queue_.front());
            queue_.pop_front();
            // writing_ keeps Busy and Wait reporting work after the record has left the queue and
            // until it is written.
            writing_ = true;
        }
        // Each record goes to the disk whole before the next one is started; a crash in between
        // leaves at most this record torn.
        const bool copies = record.size() >= kFrameBytes && RecordType(record) == kCellCopies;
        // Sealing, writing and syncing happen outside the lock, so Append on the scanner's thread
        // never waits for the disk.
        SealJournalRecord(record, scratch_);
        std::string failure;
        if (std::fwrite(record.data(), 1, record.size(), file_) != record.size())
            failure = "the scan journal could not be written";
        else if (const int number = SyncFileToDisk(file_); number != 0)
            failure = "the scan journal could not be written: " + SystemErrorText(number);
        // The copies' buffer goes back to the scanner's thread as the spare; the encoding keeps
        // its own for the next record.
        if (copies)
            record.swap(scratch_);
        std::lock_guard lock(mutex_);
        writing_ = false;
        // Of the buffers written, the one with the largest capacity is kept as the spare for
        // TakeSpare; a smaller one is freed here.
        if (record.capacity() > spare_.capacity())
            spare_ = std::move(record);
        // Only the first failure is kept. Later records are still written after a failure.
        if (!failure.empty() && error_.empty())
            error_ = failure;
        changed_.notify_all();
    }
}

// ---- reader -------------------------------------------------------------------------------

bool ReadScanJournal(const std::string& path, ScanJournalContents& contents, ScanData* scan, std::string& error)
{
    // Cleared first, so Finished, TornTail and the counters describe only this file.
    contents = {};
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = "there is no scan journal at " + path;
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = path + " is not a regular file";
        return false;
    }
    // The size is taken once; from here on left, not the stream, decides where the file ends.
    const uint64_t size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) {
        error = "cannot open " + path;
        return false;
    }
    char magic[sizeof kScanJournalMagic];
    if (size < sizeof magic || !in.read(magic, sizeof magic) ||
        std::memcmp(magic, kScanJournalMagic, sizeof magic) != 0) {
        error = path + " is not a scan journal";
        return false;
    }
    uint64_t left = size - sizeof magic;
    Record record;
    // A missing, damaged or wrongly typed first record makes the whole journal unreadable.
    if (ReadRecord(in, left, kMaxHeaderPayload, record) != RecordRead::Ok || record.type != kHeader) {
        error = "the scan journal's header is damaged";
        return false;
    }
    // left always counts the bytes after the last whole record read.
    left -= kFrameBytes + record.payload.size();
    if (!DecodeHeader(record.payload, contents.header, error))
        return false;
    contents.LastTime = contents.header.StartTime;

    // Records are applied to a separate scan, so the caller's scan stays unchanged if the header's
    // scan cannot be started.
    ScanData rebuilt;
    ScanData* target = nullptr;
    if (scan != nullptr) {
        if (!StartEmptyScan(rebuilt, contents.header.FrameWidth, contents.header.FrameHeight)) {
            error = "there is not enough memory for the journal's scan";
            return false;
        }
        target = &rebuilt;
    }
    // Computed from the decoded header, so a record's length is checked against the largest
    // payload this frame size allows.
    const size_t maxPayload = MaxPayload(contents.header);
    for (;;) {
        const RecordRead read = ReadRecord(in, left, maxPayload, record);
        if (read == RecordRead::End)
            break;
        // A bad record or one that does not fit the header ends the read as a torn tail, still
        // with true; the records before it stay applied and counted.
        if (read == RecordRead::Bad || !ApplyRecord(record, contents, target)) {
            contents.TornTail = true;
            break;
        }
        left -= kFrameBytes + record.payload.size();
    }
    // The rebuilt scan replaces the caller's only here, after every whole record was applied.
    if (scan != nullptr)
        *scan = std::move(rebuilt);
    return true;
}

} // namespace orvan
