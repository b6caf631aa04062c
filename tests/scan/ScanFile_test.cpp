/*
 * Checks that saving and loading OSC scan text keeps its exact layout, round-trips every value,
 * and reports progress. It also checks that a cancelled or failed save leaves the previous file in
 * place. Damaged, truncated or unsupported input is refused with a reason in the status line and
 * leaves the scan untouched, whether read from memory, a file, or a source of unknown size or one
 * that fails part way. Further tests cover line endings, points outside the frame or in a taken
 * cell, and refusing paths that are not regular files. The shared fixtures (MakeScanner,
 * TempFolder, RecordingReporter) supply the scanner, the folder and the recorded messages.
 */
#include "session/ScanFileCommands.h"

#include "core/AtomicFileWriter.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "scan/ScanText.h"
#include "scan/Thumbnail.h"
#include "support/RecordingReporter.h"
#include "ScanFixtures.h"

namespace orvan {
namespace {

using testing::Lines;
using testing::MakeScanner;
using testing::ReadBytes;
using testing::RecordingReporter;
using testing::TempFolder;
using testing::WriteBytes;

constexpr size_t kHeaderLines = 4;
// The thumbnail block is one marker line ("-19000 256 256") followed by one line per pixel of the
// 256 x 256 thumbnail.
constexpr size_t kThumbLines = 1 + 65536;

TEST(ScanFile, WritesTheLayoutLineByLine)
{
    Scanner s = MakeScanner(16, 10);
    ScanGrid& g = s.scan.grid;
    // The example point of the format, and a cell whose texture was never set.
    g.X[g.Index(12, 7)] = 12;
    g.Y[g.Index(12, 7)] = 7.25;
    g.Z[g.Index(12, 7)] = -3.5;
    g.HasData[g.Index(12, 7)] = 0; // the scan file writes 1 whatever the flag
    g.TexR[g.Index(1, 0)] = NoValueInt;
    s.colors[ColorEntityIndex::Surface] = {0.5, 1.0, 0.0, 1.0, 0.5, 24 / 255.0};
    BuildThumbnail(s.scan, s.file);

    const std::vector<std::string> lines = Lines(FormatScanFile(s));
    // Total lines: header, thumbnail, 160 texture lines for the 16 x 10 frame, the -15000
    // separator, then one line per point (the populated count less its 10).
    ASSERT_EQ(lines.size(), kHeaderLines + kThumbLines + 160 + 1 + static_cast<size_t>(
                                                                         CountPopulatedCells(g, 16, 10) - 10));
    // The fifth and sixth numbers are the frame height then width (10, then 16 for this frame).
    EXPECT_EQ(lines[0], "1 0 0 0 10 16 11 0 0 -22 33 44 Test Camera 2");
    EXPECT_EQ(lines[1], "3 3 4  3.00000000000000E+0001 0 0");
    EXPECT_EQ(lines[2], "128 255 0 255 64 24"); // halves round up: 127.5 -> 128, 63.5 -> 64
    EXPECT_EQ(lines[3], "1 1 640 480 0 1 -12 7 -1");
    EXPECT_EQ(lines[4], "-19000 256 256");
    const size_t texture = kHeaderLines + kThumbLines;
    // Texture lines run row by row, one per frame cell, at texture + y * 16 + x, so texture + 159
    // is the last cell (15, 9).
    EXPECT_EQ(lines[texture], "0 0 0");
    EXPECT_EQ(lines[texture + 1], "64 64 64");
    EXPECT_EQ(lines[texture + 16 * 9 + 15], "105 99 24"); // x 15, y 9
    EXPECT_EQ(lines[texture + 160], "-15000");
    EXPECT_EQ(lines[texture + 161], "0 0.25 -3.5 0 1");
    // The point set at (12, 7) appears with 1 as its last field even though its HasData flag was
    // cleared.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "12 7.25 -3.5 7 1"), lines.end());
}

TEST(ScanFile, NewScanWithoutTextureWritesResetColour)
{
    // A bare Scanner without the fixture's texture writes the reset colour 32 for each of the 12
    // cells and has no point lines after the separator.
    Scanner s;
    s.scan.FrameWidth = 4;
    s.scan.FrameHeight = 3;
    AllocateScanGrid(s.scan, 4 + GridMargin, 3 + GridMargin);
    const std::vector<std::string> lines = Lines(FormatScanFile(s));
    for (size_t i = 0; i < 12; ++i)
        EXPECT_EQ(lines[kHeaderLines + kThumbLines + i], "32 32 32");
    EXPECT_EQ(lines.back(), "-15000");
}

TEST(ScanFile, RoundTripKeepsEveryValueAndReSaveIsIdentical)
{
    TempFolder dir;
    Scanner s = MakeScanner(23, 17);
    s.colors[ColorEntityIndex::Surface] = {48 / 255.0, 168 / 255.0, 48 / 255.0, 1.0, 1.0, 24 / 255.0};
    BuildThumbnail(s.scan, s.file);
    RecordingReporter rep;
    ASSERT_TRUE(SaveScanFile(s, dir.File("a.osc"), rep));

    Scanner back;
    ASSERT_TRUE(LoadScanFile(back, dir.File("a.osc"), rep));
    EXPECT_TRUE(rep.messages.empty());
    EXPECT_EQ(back.scan.FrameWidth, 23);
    EXPECT_EQ(back.scan.FrameHeight, 17);
    EXPECT_EQ(back.file.CaptureDeviceName, "Test Camera 2");
    EXPECT_EQ(back.file.FrameRate, 30.0);
    EXPECT_EQ(back.file.ModelTextureSize.Width, 640);
    EXPECT_EQ(back.file.ModelTextureSize.Height, 480);
    EXPECT_EQ(back.file.TextureOffsetY, -12);
    EXPECT_EQ(back.file.TextureOffsetX, 7);
    EXPECT_EQ(back.file.TextureModeRecord, -1);
    EXPECT_EQ(back.file.HeaderSpare, s.file.HeaderSpare);
    EXPECT_EQ(back.view.PointSize, 3);
    EXPECT_EQ(back.view.RenderMode, 3);
    EXPECT_EQ(back.view.OutputMode, 4);
    EXPECT_DOUBLE_EQ(back.colors[ColorEntityIndex::Surface].Green, 168 / 255.0);
    EXPECT_DOUBLE_EQ(back.colors[ColorEntityIndex::Surface].Value5, 1.0);
    const ScanGrid& a = s.scan.grid;
    const ScanGrid& b = back.scan.grid;
    for (int32_t y = 0; y < 17; ++y) {
        for (int32_t x = 0; x < 23; ++x) {
            const size_t i = a.Index(x, y), j = b.Index(x, y);
            ASSERT_EQ(b.TexR[j], a.TexR[i]);
            ASSERT_EQ(b.TexG[j], a.TexG[i]);
            ASSERT_EQ(b.TexB[j], a.TexB[i]);
            ASSERT_EQ(b.X[j], a.X[i]);
            ASSERT_EQ(b.Y[j], a.Y[i]);
            // Depth comes back within a relative 1e-7, with a small absolute term for zero depths;
            // X and Y must match exactly.
            ASSERT_NEAR(b.Z[j], a.Z[i], 1e-7 * std::fabs(a.Z[i]) + 1e-12);
            // Loading sets HasData to 1 exactly for the cells that received a point.
            ASSERT_EQ(b.HasData[j], a.X[i] != NoValue ? 1 : 0);
        }
    }
    EXPECT_TRUE(back.scan.SurfaceAllocated);

    // A second save of what was read is the same file, the device name included.
    BuildThumbnail(back.scan, back.file);
    ASSERT_TRUE(SaveScanFile(back, dir.File("b.osc"), rep));
    const std::string first = ReadBytes(dir.File("a.osc"));
    EXPECT_TRUE(first == ReadBytes(dir.File("b.osc")));

    // Files saved while each load added a blank before the name get it back without them.
    std::string blanks = first;
    // Three blanks go in before the device name; loading strips them, and the re-saved text
    // matches the original exactly.
    blanks.insert(blanks.find("Test Camera"), "   ");
    Scanner healed;
    ASSERT_TRUE(LoadScanText(healed, blanks, rep));
    EXPECT_EQ(healed.file.CaptureDeviceName, "Test Camera 2");
    BuildThumbnail(healed.scan, healed.file);
    EXPECT_TRUE(FormatScanFile(healed) == first);
}

TEST(ScanFile, ReportsSaveAndLoadProgress)
{
    TempFolder dir;
    Scanner s = MakeScanner(8, 4);
    RecordingReporter save;
    ASSERT_TRUE(SaveScanFile(s, dir.File("p.osc"), save));
    // There is at least a 0% entry, a 100% entry and one row entry between them.
    ASSERT_GE(save.progress.size(), 3u);
    EXPECT_EQ(save.progress.front().title, "OSC File Save Progress");
    EXPECT_EQ(save.progress.front().message, "OSC File Save Progress ");
    EXPECT_EQ(save.progress.front().percent, 0);
    EXPECT_EQ(save.progress.back().message, "OSC File Save Progress ");
    EXPECT_EQ(save.progress.back().percent, 100);
    std::vector<int> rows;
    // The entries between the first and the last are the per-row percentages; the message text
    // keeps its trailing blank throughout.
    for (size_t i = 1; i + 1 < save.progress.size(); ++i) {
        EXPECT_EQ(save.progress[i].message, "OSC File Save Progress ");
        rows.push_back(save.progress[i].percent);
    }
    // Round(y * 50 / 4) for y = 1..3 (12.5 rounds to even), then 50 + the same.
    EXPECT_EQ(rows, (std::vector<int>{12, 25, 38, 50, 62, 75, 88}));
    // Each save or load records exactly one pause of 350 and one begin/end pair of progress.
    EXPECT_EQ(save.pauses, std::vector<int>{350});
    EXPECT_EQ(save.begins, 1);
    EXPECT_EQ(save.ends, 1);

    RecordingReporter load;
    Scanner back;
    ASSERT_TRUE(LoadScanFile(back, dir.File("p.osc"), load));
    EXPECT_EQ(load.progress.front().message, "OSC File Loading Progress ");
    EXPECT_EQ(load.progress.front().percent, 0);
    EXPECT_EQ(load.progress.back().percent, 100);
    EXPECT_EQ(load.pauses, std::vector<int>{350});
    EXPECT_EQ(load.begins, 1);
    EXPECT_EQ(load.ends, 1);
}

TEST(ScanFile, CancelledOrFailedSaveKeepsThePreviousFile)
{
    TempFolder dir;
    const std::string path = dir.File("keep.osc");
    WriteBytes(path, "the previous scan");
    Scanner s = MakeScanner(40, 30);
    RecordingReporter rep;
    // Cancelling after three progress pumps makes the save fail part way through the 40 x 30 scan.
    rep.cancelAfterPumps = 3;
    EXPECT_FALSE(SaveScanFile(s, path, rep));
    EXPECT_EQ(ReadBytes(path), "the previous scan");
    // Only the original name remains in the folder, so no partial or temporary file is left
    // behind.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"keep.osc"});
    // A cancel shows no message box, yet the progress is still ended once.
    EXPECT_TRUE(rep.messages.empty());
    EXPECT_EQ(rep.ends, 1);

    RecordingReporter fail;
    // A folder that does not exist makes the save fail before progress begins, with an error box
    // and the path in the status line.
    EXPECT_FALSE(SaveScanFile(s, dir.File("no-such-folder/x.osc"), fail));
    EXPECT_EQ(fail.MessageTexts(), std::vector<std::string>{"Saving of OSC file Failed"});
    EXPECT_EQ(fail.messages[0].kind, MessageKind::Error);
    EXPECT_NE(fail.LastStatus(StatusField::AppMessage).find("no-such-folder"), std::string::npos);
    EXPECT_EQ(fail.begins, 0);
}

TEST(ScanFile, FileWithoutThumbnailLoadsShiftedByOneCell)
{
    Scanner s = MakeScanner(5, 3);
    std::vector<std::string> lines = Lines(FormatScanFile(s));
    // Dropping the thumbnail block mimics a file written without one.
    lines.erase(lines.begin() + kHeaderLines, lines.begin() + kHeaderLines + kThumbLines);
    std::string text;
    for (const auto& l : lines)
        text += l + "\r\n";
    Scanner back;
    RecordingReporter rep;
    ASSERT_TRUE(LoadScanText(back, text, rep));
    const ScanGrid& a = s.scan.grid;
    const ScanGrid& b = back.scan.grid;
    // Cell k holds the texture of cell k + 1; the last cell keeps its reset colour.
    for (int32_t k = 0; k < 14; ++k) {
        const int32_t x = k % 5, y = k / 5;
        const int32_t nx = (k + 1) % 5, ny = (k + 1) / 5;
        EXPECT_EQ(b.TexR[b.Index(x, y)], a.TexR[a.Index(nx, ny)]) << k;
        EXPECT_EQ(b.TexB[b.Index(x, y)], a.TexB[a.Index(nx, ny)]) << k;
    }
    EXPECT_EQ(b.TexR[b.Index(4, 2)], kResetColour);
    // Points still load into their own cells; only the texture is shifted.
    EXPECT_EQ(b.X[b.Index(3, 0)], 3.0);
}

TEST(ScanFile, OpenAndVersionFailuresLeaveTheScanUnchanged)
{
    TempFolder dir;
    Scanner s = MakeScanner(6, 4);
    RecordingReporter rep;
    // A missing file fails at opening, before any progress starts.
    EXPECT_FALSE(LoadScanFile(s, dir.File("missing.osc"), rep));
    EXPECT_EQ(rep.MessageTexts(), std::vector<std::string>{"Opening of OSC file Failed"});
    EXPECT_EQ(rep.begins, 0);

    std::string text = FormatScanFile(MakeScanner(3, 3));
    // Changing the leading version digit to 3 gives a warning, not an error, and nothing of the
    // scan is replaced.
    text[0] = '3';
    RecordingReporter version;
    EXPECT_FALSE(LoadScanText(s, text, version));
    ASSERT_EQ(version.messages.size(), 1u);
    EXPECT_EQ(version.messages[0].text, "OSC File Version Not Supported");
    EXPECT_EQ(version.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(version.begins, 0);
    EXPECT_EQ(s.scan.FrameWidth, 6);
    EXPECT_EQ(s.file.CaptureDeviceName, "Test Camera 2");
}

// A source that does not know its size beforehand, as a pipe would be: loops that run to a
// count read from the text must end where the text ends.
class SizeUnknownSource : public TextSource {
public:
    // Read hands out up to maxBytes from the current position until the text is used up, then
    // returns 0.
    explicit SizeUnknownSource(std::string text) : text_(std::move(text)) {}
    size_t Read(char* dst, size_t maxBytes) override
    {
        const size_t n = std::min(maxBytes, text_.size() - at_);
        std::copy_n(text_.data() + at_, n, dst);
        at_ += n;
        return n;
    }
    // Reporting the largest allowed size means no check on the size can reject the text before it
    // is read.
    uint64_t Size() const override { return kMaxScanTextBytes; }
    std::string Error() const override { return {}; }

private:
    std::string text_;
    size_t at_ = 0;
};

// What hostile or damaged input does: the box, the reason in the status line, and the scan.
TEST(ScanFile, DamagedInputIsRefusedWithItsReason)
{
    const std::string good = FormatScanFile(MakeScanner(6, 4));
    // The reason names the first appended point line, one past the last line of the saved text.
    const std::string pointLine = "line " + std::to_string(Lines(good).size() + 1) + ": ";
    const size_t separator = good.find("-15000");
    std::string malformedTexture = good;
    // The +2 skips the line break so that only the five characters "0 0 0" are replaced, turning
    // the middle value into "x".
    malformedTexture.replace(good.find("\r\n0 0 0\r\n") + 2, 5, "0 x 0");
    std::string malformedPoint = good;
    // Searching from the separator finds the y of the first point, not a texture or header value.
    malformedPoint.replace(good.find("0.25", separator), 4, "0.2.5");
    std::string wrongSeparator = good;
    wrongSeparator.replace(separator, 6, "-15001");

    const struct {
        const char* name;
        std::string text;
        std::string reason;
    } cases[] = {
        {"empty file", "", "line 1: expected the file version, found the end of the file"},
        {"malformed texture", malformedTexture, "expected a texture value, found \"x\""},
        {"malformed point", malformedPoint, "expected a point's y, found \"0.2.5\""},
        {"truncated in the texture", good.substr(0, separator - 40), "found the end of the file"},
        {"truncated in a point", good.substr(0, good.size() - 5), "expected a point's"},
        {"wrong separator", wrongSeparator, "expected the separator -15000, found \"-15001\""},
        {"negative frame", "1 0 0 0 -5 6 0 0 0 0 0 0 cam\r\n",
         "the frame size 6 x -5 is not a video frame size"},
        {"absurd frame", "1 0 0 0 16000 16000 0 0 0 0 0 0 cam\r\n", "cells a scan can hold"},
        {"frame beyond the file", "1 0 0 0 2000 2000 0 0 0 0 0 0 cam\r\n", "too short for the texture"},
        {"huge thumbnail", good.substr(0, good.find("-19000")) + "-19000 2000000000 2000000000\r\n",
         "found the end of the file"},
        {"x not a number", good + "nan 2 1 2 1\r\n", pointLine + "a point's x is not a finite number"},
        {"y infinite", good + "1 -INF 1 2 1\r\n", pointLine + "a point's y is not a finite number"},
        {"z infinite", good + "1 2 inf 2 1\r\n", pointLine + "a point's z is not a finite number"},
        {"z beyond a double", good + "1 2 1e999 2 1\r\n",
         pointLine + "expected a point's z, found \"1e999\""},
    };
    TempFolder dir;
    // Each case is written to a file once, then loaded both from memory and from that file.
    for (const auto& c : cases) {
        // The same from memory and from a file, which is parsed as it is read.
        WriteBytes(dir.File("damaged.osc"), c.text);
        for (const bool fromFile : {false, true}) {
            Scanner s = MakeScanner(5, 5);
            RecordingReporter rep;
            EXPECT_FALSE(fromFile ? LoadScanFile(s, dir.File("damaged.osc"), rep) : LoadScanText(s, c.text, rep))
                << c.name;
            EXPECT_EQ(rep.MessageTexts(), std::vector<std::string>{"Opening of OSC file Failed"}) << c.name;
            const std::string status = rep.LastStatus(StatusField::AppMessage);
            EXPECT_NE(status.find(c.reason), std::string::npos) << c.name << ": " << status;
            EXPECT_NE(status.find("the scan was left as it was"), std::string::npos) << c.name;
            // Progress begun by a failing load is ended as well.
            EXPECT_EQ(rep.begins, rep.ends) << c.name;
            EXPECT_EQ(s.scan.FrameWidth, 5) << c.name;
            // The fixture's texture value at (1, 0) staying 7 shows the grid was not touched, not
            // just the frame size.
            EXPECT_EQ(s.scan.grid.TexR[s.scan.grid.Index(1, 0)], 7) << c.name;
        }
        // Where the size is not known beforehand, a frame larger than the text is found out
        // at the end of the text instead.
        Scanner s = MakeScanner(5, 5);
        RecordingReporter rep;
        SizeUnknownSource source(c.text);
        const ScanTextReadResult result = ReadScanText(s, source, ScanTextKind::Scan, rep, {"t", "m", "r"});
        EXPECT_EQ(result.outcome, ReadOutcome::Damaged) << c.name;
        // Only the frame-beyond-the-file case changes here: without a known size it runs out of
        // text while reading the texture.
        const bool sizeCheck = c.reason == "too short for the texture";
        EXPECT_NE(result.reason.find(sizeCheck ? "found the end of the file" : c.reason), std::string::npos)
            << c.name << ": " << result.reason;
        EXPECT_EQ(s.scan.FrameWidth, 5) << c.name;
    }
}

// A source that fails part way: the text would otherwise look whole up to a row of points.
class FailingSource : public TextSource {
public:
    // Only the first half of the text is ever delivered, and from then on Error reports a read
    // failure.
    explicit FailingSource(std::string text) : text_(std::move(text)) {}
    size_t Read(char* dst, size_t maxBytes) override
    {
        // The inner min keeps the subtraction from going below zero once at_ reaches half the
        // text.
        const size_t n = std::min(maxBytes, text_.size() / 2 - std::min(at_, text_.size() / 2));
        std::copy_n(text_.data() + at_, n, dst);
        at_ += n;
        return n;
    }
    // The full length is reported, so the size check passes and only the read failure can refuse
    // the text.
    uint64_t Size() const override { return text_.size(); }
    std::string Error() const override { return at_ >= text_.size() / 2 ? "cannot read \"scan.osc\"" : ""; }

private:
    std::string text_;
    size_t at_ = 0;
};

TEST(ScanFile, ReadFailureIsDamageEvenWhereTheTextCouldEnd)
{
    // Half the text ends inside the point block, where an end of text is a normal end.
    Scanner full = MakeScanner(40, 30);
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 40; ++x) {
            const size_t i = full.scan.grid.Index(x, y);
            full.scan.grid.X[i] = x;
            full.scan.grid.Y[i] = y;
            full.scan.grid.Z[i] = 1.5;
        }
    std::string text = FormatScanFile(full);
    text = text.substr(0, text.find("-15000")) + "-15000\r\n" + std::string(text.size(), ' ');
    Scanner s = MakeScanner(5, 5);
    RecordingReporter rep;
    FailingSource source(text);
    const ScanTextReadResult result = ReadScanText(s, source, ScanTextKind::Scan, rep, {"t", "m", "r"});
    EXPECT_EQ(result.outcome, ReadOutcome::Damaged);
    // The source's own error is the reason, not an end of text among the points.
    EXPECT_EQ(result.reason, "cannot read \"scan.osc\"");
    EXPECT_EQ(s.scan.FrameWidth, 5);
}

TEST(ScanFile, LineEndsOfAnyKindAndPointsOutsideTheFrame)
{
    const std::string good = FormatScanFile(MakeScanner(6, 4));
    std::string lf, cr;
    for (char c : good) {
        if (c != '\r')
            lf += c;
        // Turning each \n into \r makes every CRLF into \r\r, which the next line collapses to a
        // single \r.
        cr += c == '\n' ? '\r' : c;
    }
    cr.erase(std::unique(cr.begin(), cr.end(), [](char a, char b) { return a == '\r' && b == '\r'; }), cr.end());
    for (const std::string* text : {&lf, &cr}) {
        Scanner s;
        RecordingReporter rep;
        ASSERT_TRUE(LoadScanText(s, *text, rep));
        EXPECT_EQ(s.file.CaptureDeviceName, "Test Camera 2");
        // Both line-end styles load and save back to the same number of lines as the CRLF
        // original.
        EXPECT_EQ(Lines(FormatScanFile(s)).size(), Lines(good).size());
    }
}

// Every point a load keeps is written by the next save: points whose cell lies outside the
// frame (in the margin of the grid too, which no save writes) are skipped and counted, and a
// second point for a cell replaces the first, counted as well.
TEST(ScanFile, PointsOutsideTheFrameOrInATakenCellAreCounted)
{
    // 8 points to begin with: the cells (x, y) of a 6 x 4 frame with (x + y) % 3 == 0.
    enum Fate { Loaded, Outside, Replaced };
    const struct {
        const char* line;
        Fate fate;
    } points[] = {
        {"16 2 1 2 1", Outside},
        {"-1.5 2 1 2 1", Outside}, // -1.5 rounds to -1
        {"3 1e300 1 2 1", Outside},
        {"15.4 13.4 9 2 1", Outside}, // the last cell of the margin
        {"5.5 1 9 1 1", Outside},     // the first column of the margin
        {"0 0.4 7 0 1", Replaced},    // cell (0, 0)
        {"-0.7 2.5 4 3 1", Replaced}, // cell (0, 3): halves round up, negatives toward zero
        {"1 0 5 0 1", Loaded},
    };
    // The 8 points of the fixture start as Loaded, and each listed point adds to its fate, so the
    // summary expects 9, 5 and 2.
    int64_t count[3] = {8, 0, 0};
    for (const auto& p : points)
        ++count[p.fate];
    const std::string summary = std::to_string(count[Loaded]) + " points loaded; " +
                                std::to_string(count[Outside]) + " points outside the frame were skipped; " +
                                std::to_string(count[Replaced]) + " points replaced an earlier point of their cell";
    for (const ScanTextKind kind : {ScanTextKind::Scan, ScanTextKind::Model}) {
        const Scanner base = MakeScanner(6, 4);
        std::string input = kind == ScanTextKind::Scan ? FormatScanFile(base) : FormatModelText(base);
        for (const auto& p : points)
            input += std::string(p.line) + "\r\n";
        Scanner s;
        SilentReporter quiet;
        const ScanTextReadResult result = ReadScanText(s, input, kind, quiet, {"t", "m", "r"});
        ASSERT_EQ(result.outcome, ReadOutcome::Loaded) << result.reason;
        EXPECT_EQ(LoadSummary(result), summary);
        const ScanGrid& g = s.scan.grid;
        // The later point for cell (0, 0) wins, so its depth is 7.
        EXPECT_EQ(g.Z[g.Index(0, 0)], 7.0);
        // The stored X keeps its unrounded -0.7; only the cell choice uses the rounded value.
        EXPECT_EQ(g.X[g.Index(0, 3)], -0.7);
        EXPECT_EQ(g.X[g.Index(15, 13)], NoValue);
        // 5.5 rounds up to column 6, the first margin column, so nothing is stored there.
        EXPECT_EQ(g.X[g.Index(6, 1)], NoValue);

        // What was loaded is what the next save writes.
        Scanner again;
        const std::string saved = kind == ScanTextKind::Scan ? FormatScanFile(s) : FormatModelText(s);
        const ScanTextReadResult reload = ReadScanText(again, saved, kind, quiet, {"t", "m", "r"});
        // The save writes only the points that were kept, so reloading it counts them all as
        // loaded, with nothing skipped or replaced.
        EXPECT_EQ(LoadSummary(reload), std::to_string(count[Loaded]) + " points loaded");
    }
}

// Only regular files are read: opening a pipe waits for a writer, and a device may never end.
TEST(ScanFile, OnlyRegularFilesAreRead)
{
    TempFolder dir;
    // A named pipe in the temporary folder, which LoadScanFile must refuse rather than wait on for
    // a writer.
    ASSERT_EQ(mkfifo(dir.File("pipe.osc").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.File("folder.osc"));
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {dir.File("pipe.osc"), "pipe.osc\" is a pipe, not a file"},
        {dir.File("folder.osc"), "folder.osc\" is a folder, not a file"},
        {"/dev/zero", "\"/dev/zero\" is a device, not a file"},
    };
    for (const auto& c : cases) {
        Scanner s = MakeScanner(5, 5);
        RecordingReporter rep;
        EXPECT_FALSE(LoadScanFile(s, c.path, rep)) << c.path;
        EXPECT_EQ(rep.MessageTexts(), std::vector<std::string>{"Opening of OSC file Failed"}) << c.path;
        const std::string status = rep.LastStatus(StatusField::AppMessage);
        EXPECT_NE(status.find(c.reason), std::string::npos) << status;
        EXPECT_EQ(s.scan.FrameWidth, 5);
        // Whole-file reads (model files, settings) refuse them the same way.
        std::string bytes, error;
        // The same reason text comes from ReadWholeFile, so scan and whole-file reads refuse these
        // paths alike.
        EXPECT_FALSE(ReadWholeFile(c.path, kMaxScanTextBytes, bytes, error)) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

} // namespace
} // namespace orvan
