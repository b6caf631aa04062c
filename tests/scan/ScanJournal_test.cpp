#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "scan/ScanJournal.h"
#include "support/GridPlanes.h"
#include "tests/scan/ScanFixtures.h"

namespace orvan::testing {
namespace {

constexpr int32_t kW = 20;
constexpr int32_t kH = 15;

ScanJournalHeader Header(int32_t w = kW, int32_t h = kH)
{
    ScanJournalHeader header;
    header.FrameWidth = w;
    header.FrameHeight = h;
    header.SweepDirection = 1;
    header.StartTime = 1'700'000'000;
    header.FrameRate = 29.97;
    header.CaptureDeviceName = "HD Webcam";
    header.Markers[4] = 12.5;
    return header;
}

// Sets a cell as accumulation does, with values whose every bit matters.
void Sample(ScanGrid& g, int32_t x, int32_t y, double depth)
{
    const size_t i = g.Index(x, y);
    g.X[i] = x + 0.1;
    g.Y[i] = y + 1.0 / 3.0;
    g.Z[i] = g.Z[i] == NoValue ? depth : (g.Z[i] + depth) / 3.0;
    g.Samples[i] = g.Samples[i] == NoValueInt ? 1 : g.Samples[i] + 1;
    g.HasData[i] = 1;
}

// A journal of three records and a finish, as bytes, with the grid after each record and the
// offset where each record starts.
struct Journal {
    std::string bytes;
    std::vector<GridPlanes> grids; // [0] the empty grid, [k] after record k
    std::vector<size_t> offsets;   // of the header, then of records 1..4
};

Journal MakeJournal(const TempFolder& folder)
{
    ScanData scan;
    StartEmptyScan(scan, kW, kH);
    Journal j;
    j.grids.push_back(GridPlanes::Of(scan.grid));
    std::vector<std::vector<uint8_t>> records;
    records.push_back(EncodeJournalHeader(Header()));

    JournalCellLog log;
    log.Resize(scan.grid.CellCount());
    for (int32_t x = 0; x < kW; ++x) {
        Sample(scan.grid, x, 3, 100.0 + x);
        log.Mark(scan.grid.Index(x, 3));
    }
    records.push_back(log.TakeRecord(scan.grid, 7, 1'700'000'001));
    j.grids.push_back(GridPlanes::Of(scan.grid));

    for (int32_t y = 0; y < kH; ++y)
        for (int32_t x = 0; x < kW; ++x) {
            const size_t i = scan.grid.Index(x, y);
            scan.grid.TexR[i] = x * 10;
            scan.grid.TexG[i] = y * 10;
            scan.grid.TexB[i] = 255;
        }
    records.push_back(EncodeJournalTexture(scan, 9, 1'700'000'002));
    j.grids.push_back(GridPlanes::Of(scan.grid));

    for (int32_t pass = 0; pass < 2; ++pass) {
        // Cells seen in an earlier record take more samples; a cell marked twice for one
        // record goes in once, with its values at the record.
        for (int32_t x = 0; x < kW; ++x) {
            Sample(scan.grid, x, 3, -7.25 + pass);
            Sample(scan.grid, x, 4 + x % 3, 1e-300);
            log.Mark(scan.grid.Index(x, 3));
            log.Mark(scan.grid.Index(x, 4 + x % 3));
        }
    }
    EXPECT_EQ(log.Indices().size(), static_cast<size_t>(2 * kW));
    records.push_back(log.TakeRecord(scan.grid, 15, 1'700'000'003));
    j.grids.push_back(GridPlanes::Of(scan.grid));
    records.push_back(EncodeJournalFinish(15, 1'700'000'004));

    // Through the writer, as a session writes it; sealed first, to know where each record starts
    // in the file (the cells copies become the file's cells record).
    for (auto& r : records)
        SealJournalRecord(r);
    const std::string path = folder.File("journal");
    ScanJournalWriter writer;
    std::string error;
    EXPECT_TRUE(writer.Open(path, error)) << error;
    size_t at = sizeof kScanJournalMagic;
    for (auto& r : records) {
        j.offsets.push_back(at);
        at += r.size();
        writer.Append(std::move(r));
    }
    j.offsets.push_back(at);
    writer.Close();
    EXPECT_EQ(writer.Error(), "");
    j.bytes = ReadBytes(path);
    EXPECT_EQ(j.bytes.size(), at);
    return j;
}

TEST(ScanJournal, ReadingRebuildsTheGridBitForBitWithTheLastRecordsCountAndTime)
{
    TempFolder folder;
    const Journal j = MakeJournal(folder);
    ScanData scan;
    ScanJournalContents c;
    std::string error;
    ASSERT_TRUE(ReadScanJournal(folder.File("journal"), c, &scan, error)) << error;
    EXPECT_EQ(GridPlanes::Difference(GridPlanes::Of(scan.grid), j.grids.back()), "");
    EXPECT_EQ(scan.FrameWidth, kW);
    EXPECT_EQ(scan.FrameHeight, kH);
    EXPECT_EQ(c.Records, 4);
    EXPECT_EQ(c.Frames, 15);
    EXPECT_EQ(c.LastTime, 1'700'000'004);
    EXPECT_TRUE(c.Finished);
    EXPECT_FALSE(c.TornTail);
    EXPECT_EQ(c.header.CaptureDeviceName, "HD Webcam");
    EXPECT_EQ(c.header.FrameRate, 29.97);
    EXPECT_EQ(c.header.Markers[4], 12.5);
    EXPECT_EQ(c.header.StartTime, 1'700'000'000);

    // Only checking gives the same count without a grid.
    ScanJournalContents checked;
    ASSERT_TRUE(ReadScanJournal(folder.File("journal"), checked, nullptr, error));
    EXPECT_EQ(checked.Records, 4);
    EXPECT_EQ(checked.Frames, 15);
}

TEST(ScanJournal, ADamagedRecordEndsTheJournalAtTheRecordBeforeIt)
{
    TempFolder folder;
    const Journal j = MakeJournal(folder);
    const auto& at = j.offsets; // at[1] record 1 (cells), at[2] texture, at[3] cells, at[4] finish, at[5] end
    struct Damage {
        const char* what;
        std::function<void(std::string&)> apply;
        size_t grid; // the grid the journal must give back
        int32_t records;
        bool torn;
    };
    const std::vector<Damage> damages{
        {"cut inside the last cells record", [&](std::string& b) { b.resize(at[3] + (at[4] - at[3]) / 2); }, 2, 2, true},
        {"cut inside a record's frame", [&](std::string& b) { b.resize(at[3] + 5); }, 2, 2, true},
        {"cut between two records", [&](std::string& b) { b.resize(at[3]); }, 2, 2, false},
        {"cut after the header", [&](std::string& b) { b.resize(at[1]); }, 0, 0, false},
        {"a flipped byte in the texture", [&](std::string& b) { b[at[2] + 40] ^= 0x20; }, 1, 1, true},
        {"a flipped bit in a cell's depth", [&](std::string& b) { b[at[3] + 40] ^= 0x01; }, 2, 2, true},
        {"a length one too long", [&](std::string& b) { b[at[3] + 4] += 1; }, 2, 2, true},
        {"a length of 4 GB", [&](std::string& b) { std::memset(&b[at[3] + 4], 0xff, 4); }, 2, 2, true},
        {"an unknown record type", [&](std::string& b) { b[at[3]] = 9; }, 2, 2, true},
        {"zeros after the last record", [&](std::string& b) { b.append(100, '\0'); }, 3, 4, true},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        std::string bytes = j.bytes;
        d.apply(bytes);
        const std::string path = folder.File("damaged");
        WriteBytes(path, bytes);
        ScanData scan;
        ScanJournalContents c;
        std::string error;
        ASSERT_TRUE(ReadScanJournal(path, c, &scan, error)) << error;
        EXPECT_EQ(GridPlanes::Difference(GridPlanes::Of(scan.grid), j.grids[d.grid]), "");
        EXPECT_EQ(c.Records, d.records);
        EXPECT_EQ(c.TornTail, d.torn);
    }
}

TEST(ScanJournal, ARecordWithAGoodChecksumButCellsBeyondTheGridIsNotApplied)
{
    TempFolder folder;
    const Journal j = MakeJournal(folder);
    // Cells of a larger grid: its last index lies beyond the header's grid.
    ScanData large;
    StartEmptyScan(large, kW * 2, kH * 2);
    const std::vector<uint32_t> cells{5, static_cast<uint32_t>(large.grid.CellCount() - 1)};
    std::vector<uint8_t> stray = EncodeJournalCells(large.grid, cells, 20, 1'700'000'009);
    SealJournalRecord(stray);
    std::string bytes = j.bytes.substr(0, j.offsets[3]);
    bytes.append(reinterpret_cast<const char*>(stray.data()), stray.size());
    WriteBytes(folder.File("stray"), bytes);
    ScanData scan;
    ScanJournalContents c;
    std::string error;
    ASSERT_TRUE(ReadScanJournal(folder.File("stray"), c, &scan, error)) << error;
    EXPECT_EQ(GridPlanes::Difference(GridPlanes::Of(scan.grid), j.grids[2]), ""); // cell 5 untouched too
    EXPECT_TRUE(c.TornTail);
}

TEST(ScanJournal, AJournalThatCannotBeReadIsRefusedWithItsReasonAndTheScanUnchanged)
{
    TempFolder folder;
    const Journal j = MakeJournal(folder);
    const auto headerOnly = [](const ScanJournalHeader& h) {
        std::vector<uint8_t> r = EncodeJournalHeader(h);
        SealJournalRecord(r);
        return std::string(kScanJournalMagic, sizeof kScanJournalMagic) + std::string(r.begin(), r.end());
    };
    std::filesystem::create_directory(folder.File("folder"));
    struct Case {
        const char* what;
        std::string name;
        std::string bytes; // written unless empty name is a folder
        std::string reason;
    };
    std::string flipped = j.bytes;
    flipped[j.offsets[0] + 20] ^= 0x40;
    const std::vector<Case> cases{
        {"no file", "missing", "", "there is no scan journal"},
        {"a folder", "folder", "", "is not a regular file"},
        {"an empty file", "empty", "-", "is not a scan journal"},
        {"another file", "other", "BM6\x01\x00\x00 some picture", "is not a scan journal"},
        {"a damaged header", "flipped", flipped, "the scan journal's header is damaged"},
        {"a cut header", "cut", j.bytes.substr(0, j.offsets[1] - 3), "the scan journal's header is damaged"},
        {"a frame of 40000 x 40000", "huge", headerOnly(Header(40000, 40000)), "not a video frame size"},
        {"a frame of 16384 x 16384", "large", headerOnly(Header(16384, 16384)), "cells a scan can hold"},
        {"a frame of 0 x 15", "zero", headerOnly(Header(0, kH)), "not a video frame size"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        if (k.bytes == "-")
            WriteBytes(folder.File(k.name), "");
        else if (!k.bytes.empty())
            WriteBytes(folder.File(k.name), k.bytes);
        ScanData scan;
        StartEmptyScan(scan, 4, 3);
        ScanJournalContents c;
        std::string error;
        EXPECT_FALSE(ReadScanJournal(folder.File(k.name), c, &scan, error));
        EXPECT_NE(error.find(k.reason), std::string::npos) << error;
        EXPECT_EQ(scan.FrameWidth, 4);
        EXPECT_EQ(scan.grid.columns, 4 + GridMargin);
    }
}

TEST(ScanJournal, TheProfileMarksOneCellPerColumnOrRowInsideTheFrameOnce)
{
    ScanData scan;
    StartEmptyScan(scan, 7, 5);
    ScanGrid& g = scan.grid;
    // Rounded half up, as accumulation rounds: -0.7 is row 0, 4.6 and 5.0 round to row 5, outside.
    const double column[] = {0.0, 2.49, 2.5, NoValue, 4.6, 5.0, -0.7};
    for (size_t x = 0; x < 7; ++x)
        g.ColumnProfile[x].LaserPos = column[x];
    JournalCellLog log;
    log.Resize(g.CellCount());
    MarkProfileCells(scan, true, log);
    MarkProfileCells(scan, true, log); // the same frame twice adds nothing
    EXPECT_EQ(log.Indices(), (std::vector<uint32_t>{static_cast<uint32_t>(g.Index(0, 0)),
                                                     static_cast<uint32_t>(g.Index(6, 0)),
                                                     static_cast<uint32_t>(g.Index(1, 2)),
                                                     static_cast<uint32_t>(g.Index(2, 3))}));
    log.TakeRecord(g, 1, 0);
    EXPECT_TRUE(log.Empty());
    EXPECT_TRUE(log.Indices().empty());
    g.RowProfile[1].LaserPos = 6.4; // column 6, the last of the frame
    g.RowProfile[2].LaserPos = 7.0; // the margin
    MarkProfileCells(scan, false, log);
    EXPECT_EQ(log.Indices(), (std::vector<uint32_t>{static_cast<uint32_t>(g.Index(6, 1))}));
}

// A record holds every marked cell with its values at the record, however the marks lie: runs
// across bitmap words and blocks, a whole word, single cells, the last cell of the grid.
TEST(ScanJournal, ARecordOfMarkedCellsRebuildsExactlyThoseCells)
{
    TempFolder folder;
    ScanData scan;
    StartEmptyScan(scan, 150, 60); // 160 x 70 cells: several blocks of marks
    ScanGrid& g = scan.grid;
    std::vector<uint32_t> cells;
    for (uint32_t i = 60; i < 200; ++i) // across words
        cells.push_back(i);
    for (uint32_t i = 4090; i < 4100; ++i) // across blocks
        cells.push_back(i);
    for (uint32_t i = 640; i < 704; ++i) // one whole word
        cells.push_back(i);
    for (const uint32_t i : {7000u, 7002u, 9999u, static_cast<uint32_t>(g.CellCount() - 1)})
        cells.push_back(i);
    JournalCellLog log;
    log.Resize(g.CellCount());
    for (const uint32_t i : cells) {
        g.X[i] = i + 0.5;
        g.Y[i] = -1.0 / (i + 1);
        g.Z[i] = i * 1e-3;
        g.Samples[i] = static_cast<int32_t>(i % 7) + 1;
        g.HasData[i] = 1;
        log.Mark(i);
    }
    std::vector<uint8_t> record = log.TakeRecord(g, 3, 1'700'000'001);
    g.Z[cells[0]] = 99.0; // a change after the record is not in it
    const GridPlanes expected = [&] {
        ScanData atRecord;
        StartEmptyScan(atRecord, 150, 60);
        for (const uint32_t i : cells) {
            atRecord.grid.X[i] = g.X[i];
            atRecord.grid.Y[i] = g.Y[i];
            atRecord.grid.Z[i] = g.Z[i];
            atRecord.grid.Samples[i] = g.Samples[i];
            atRecord.grid.HasData[i] = 1;
        }
        atRecord.grid.Z[cells[0]] = cells[0] * 1e-3;
        return GridPlanes::Of(atRecord.grid);
    }();

    ScanJournalWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(folder.File("journal"), error)) << error;
    writer.Append(EncodeJournalHeader(Header(150, 60)));
    writer.Append(std::move(record));
    writer.Close();
    ScanData read;
    ScanJournalContents c;
    ASSERT_TRUE(ReadScanJournal(folder.File("journal"), c, &read, error)) << error;
    EXPECT_EQ(c.Records, 1);
    EXPECT_EQ(c.Frames, 3);
    EXPECT_FALSE(c.TornTail);
    EXPECT_EQ(GridPlanes::Difference(GridPlanes::Of(read.grid), expected), "");
    // The same cells through EncodeJournalCells, as a test writes a journal by hand.
    std::vector<uint8_t> encoded = EncodeJournalCells(g, cells, 3, 1'700'000'001);
    SealJournalRecord(encoded);
    EXPECT_EQ(encoded.size(), 12 + 12 + 4 + cells.size() * 33);
}

} // namespace
} // namespace orvan::testing
