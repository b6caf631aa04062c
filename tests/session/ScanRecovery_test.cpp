/*
 * Tests for offering recovery of an interrupted scan from the journal in the data folder. The
 * fixture fixes local time to UTC, points the data folder at a temporary folder and writes a
 * journal by hand: the magic bytes, a header record and, if asked, one cell record and a finish
 * record, each sealed before it is written. OfferScanRecovery reads the journal and asks through
 * the reporter. On Yes it restores the grid as unsaved work and keeps the journal until
 * MarkWorkSaved; after No, or with an empty or damaged journal, the journal is removed.
 * RecoverScanQuestion builds the question from the journal contents and a current time.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "scan/ScanJournal.h"
#include "session/ScanJournalling.h"
#include "session/ScanRecovery.h"
#include "session/UnsavedWork.h"
#include "support/GridPlanes.h"
#include "support/RecordingReporter.h"
#include "support/TempFolder.h"

namespace orvan::testing {
namespace {

// Local time is UTC in these tests, so the texts do not depend on the machine.
class ScanRecoveryTest : public ::testing::Test {
protected:
    ScanRecoveryTest()
    {
        // tzset must follow setenv so that later local-time conversions pick up UTC and the time
        // in the question text is the same on every machine.
        setenv("TZ", "UTC", 1);
        tzset();
        scanner.acquire.DataFolder = folder.Path() + "/";
        std::filesystem::create_directory(folder.File("data")); // the working pictures go there
    }

    // A journal of a 12 x 8 scan with one cell record (cell (2, 3) at depth 5) at `time`.
    void WriteJournal(int64_t time, bool withRecord = true, bool finished = false)
    {
        ScanData scan;
        StartEmptyScan(scan, 12, 8);
        // The expected planes are taken from the same grid that is journalled, so the recovered
        // grid can be compared plane by plane.
        const size_t cell = scan.grid.Index(2, 3);
        scan.grid.X[cell] = 2.0;
        scan.grid.Y[cell] = 3.25;
        scan.grid.Z[cell] = 5.0;
        scan.grid.Samples[cell] = 1;
        scan.grid.HasData[cell] = 1;
        expected = GridPlanes::Of(scan.grid);
        ScanJournalHeader header;
        header.FrameWidth = 12;
        header.FrameHeight = 8;
        // The header's start time is one minute before the time of the last record.
        header.StartTime = time - 60;
        header.CaptureDeviceName = "USB Camera";
        std::ofstream out(Journal(), std::ios::binary);
        out.write(kScanJournalMagic, sizeof kScanJournalMagic);
        std::vector<std::vector<uint8_t>> records{EncodeJournalHeader(header)};
        if (withRecord)
            records.push_back(EncodeJournalCells(scan.grid, {static_cast<uint32_t>(cell)}, 240, time));
        if (finished)
            records.push_back(EncodeJournalFinish(240, time));
        for (auto& r : records) {
            // Each record is sealed before it is written; this is what lets the damage test below
            // detect one altered byte.
            SealJournalRecord(r);
            out.write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(r.size()));
        }
    }
    std::string Journal() const { return ScanJournalPath(scanner.acquire.DataFolder); }
    bool JournalExists() const { return std::filesystem::exists(Journal()); }

    TempFolder folder;
    Scanner scanner;
    RecordingReporter reporter;
    GridPlanes expected;
};

constexpr int64_t kDay = 86400;
// The constant is rounded down to a whole number of days (a multiple of 86400 seconds) and then 14
// * 3600 + 5 * 60 = 50700 seconds are added.
constexpr int64_t k1405 = 1'765'000'000 - 1'765'000'000 % kDay + 14 * 3600 + 5 * 60; // a day at 14:05 UTC

TEST_F(ScanRecoveryTest, TheQuestionNamesTheFramesAndTheTimeWithTheDateWhenNotToday)
{
    ScanJournalContents c;
    c.Frames = 240;
    c.LastTime = k1405;
    // One hour later on the same day the question shows only the time, and 240 takes the plural
    // "Frames".
    EXPECT_EQ(RecoverScanQuestion(c, k1405 + 3600), "A Scan of 240 Frames from 14:05 Was Interrupted. Recover Scan?");
    c.Frames = 1;
    // A day later the date is added, and a count of 1 takes the singular "Frame".
    EXPECT_EQ(RecoverScanQuestion(c, k1405 + kDay), "A Scan of 1 Frame from 2025-12-06 14:05 Was Interrupted. Recover Scan?");
    c.Finished = true;
    c.Frames = 9;
    // A finished journal changes the wording from "Was Interrupted" to "Was Not Saved".
    EXPECT_EQ(RecoverScanQuestion(c, k1405), "A Finished Scan of 9 Frames from 14:05 Was Not Saved. Recover Scan?");
}

TEST_F(ScanRecoveryTest, YesRecoversTheGridAsAnUnsavedScanAndKeepsTheJournalUntilSaved)
{
    WriteJournal(k1405);
    reporter.answers.push_back(MessageAnswer::Yes);
    ASSERT_TRUE(OfferScanRecovery(scanner, reporter));
    ASSERT_EQ(reporter.messages.size(), 1u) << reporter.messages.back().text;
    EXPECT_EQ(reporter.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_NE(reporter.messages[0].text.find("A Scan of 240 Frames from "), std::string::npos);
    // An empty difference string means no grid plane differs from the journalled one.
    EXPECT_EQ(GridPlanes::Difference(GridPlanes::Of(scanner.scan.grid), expected), "");
    EXPECT_EQ(scanner.scan.FrameWidth, 12);
    EXPECT_EQ(scanner.file.CaptureDeviceName, "USB Camera");
    EXPECT_TRUE(HasUnsavedWork(scanner));
    EXPECT_TRUE(JournalExists()); // a crash before the save still finds it

    // With no session running, MarkWorkSaved removes the journal.
    MarkWorkSaved(scanner); // what a save does
    EXPECT_FALSE(JournalExists());
}

TEST_F(ScanRecoveryTest, NoRemovesTheJournalAndLeavesTheScanAsItWas)
{
    WriteJournal(k1405);
    reporter.answers.push_back(MessageAnswer::No);
    EXPECT_FALSE(OfferScanRecovery(scanner, reporter));
    EXPECT_FALSE(JournalExists());
    EXPECT_FALSE(scanner.scan.GridAllocated);
    EXPECT_FALSE(HasUnsavedWork(scanner));
}

TEST_F(ScanRecoveryTest, NothingIsAskedWithoutAJournalOrWithoutARecordInIt)
{
    EXPECT_FALSE(OfferScanRecovery(scanner, reporter));
    // A journal holding only a header asks nothing but is still removed.
    WriteJournal(k1405, false);
    EXPECT_FALSE(OfferScanRecovery(scanner, reporter));
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_FALSE(JournalExists());
}

TEST_F(ScanRecoveryTest, ADamagedJournalIsReportedAndRemoved)
{
    WriteJournal(k1405);
    std::fstream f(Journal(), std::ios::in | std::ios::out | std::ios::binary);
    // Byte 30 is overwritten. The expected text blames the header, so the change falls inside the
    // sealed header record.
    f.seekp(30);
    f.put('\x7f');
    f.close();
    EXPECT_FALSE(OfferScanRecovery(scanner, reporter));
    EXPECT_EQ(reporter.MessageTexts(),
              std::vector<std::string>{"The Interrupted Scan Cannot Be Recovered: the scan journal's header is damaged"});
    EXPECT_FALSE(JournalExists());
}

TEST_F(ScanRecoveryTest, ASaveDuringARunningSessionKeepsItsJournal)
{
    WriteJournal(k1405);
    // While a scan session is running, a save leaves the journal on disk.
    scanner.acquire.ScanSessionActive = true;
    MarkWorkSaved(scanner);
    EXPECT_TRUE(JournalExists());
}

} // namespace
} // namespace orvan::testing
