/*
 * Checks the model file. FormatModelText lays a scanner out as text, and SaveModelFile packs that
 * text as one zlib stream. OpenModelFile, OpenModelBytes and ReadModelTextFrom read it back.
 * ZlibPack and ZlibUnpack call zlib directly, so the checks on the packed bytes do not rest on the
 * code under test. The tests pin the line layout and the rounding of colours and point coordinates
 * against the scan file's. They also cover the soften history, the refusal of damaged or oversized
 * packed data with its reason, and the bounds MaxScanTextBytes and UnpackBytes keep on unpacked
 * text. The FilePackaging tests cover both packing engines and the file-to-file compress and
 * decompress.
 */
#include "session/ScanFileCommands.h"

#include <zlib.h>

#include <algorithm>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "scan/FilePackaging.h"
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

// The thumbnail block is the header line "-19000 256 256" followed by 65536 lines, one for each of
// 256 x 256. The texture section starts right after it: five lines into a model text, four into a
// scan file.
constexpr size_t kThumbLines = 1 + 65536;

std::string ZlibPack(const std::string& plain, int level)
{
    // compressBound is the most compress2 can write for this input, so the buffer is cut back to
    // the size compress2 reports.
    uLongf size = compressBound(static_cast<uLong>(plain.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(plain.data()),
              static_cast<uLong>(plain.size()), level);
    out.resize(size);
    return out;
}

std::string ZlibUnpack(const std::string& packed, size_t plainSize)
{
    // The caller passes the exact plain size. uncompress writes no more than the buffer holds, so
    // a stream longer than plainSize does not give Z_OK, and size comes back as the bytes written.
    std::string out(plainSize, '\0');
    uLongf size = static_cast<uLongf>(plainSize);
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(packed.data()),
                         static_cast<uLong>(packed.size())),
              Z_OK);
    out.resize(size);
    return out;
}

TEST(ModelFile, WritesTheModelLayout)
{
    // A 16 x 10 grid shows in the header as 10 16, height before width, and in 160 texture lines.
    Scanner s = MakeScanner(16, 10);
    ScanGrid& g = s.scan.grid;
    // Cell (1, 0) lands on the second texture line, where its missing red is written as the stored
    // NoValueInt, -10000.
    g.TexR[g.Index(1, 0)] = NoValueInt;
    // v x 255 = 2.5 and v x 127 = 0.5 round to even (2 and 0), where the scan file gives 3 and 1.
    s.colors[ColorEntityIndex::Surface] = {2.5 / 255, 1.0, 0.0, 1.0, 0.5 / 127, 24 / 255.0};
    const SoftenHistoryEntry vertLowSubtract{-1, 1, -1, -1, 1};
    s.soften.Entries[0] = vertLowSubtract;
    s.soften.Entries[2] = vertLowSubtract; // entry 1 was undone
    s.soften.Count = 3;

    const std::vector<std::string> lines = Lines(FormatModelText(s));
    EXPECT_EQ(lines[0], "1 0 0 0 10 16 11 0 0 -22 33 44 Test Camera 2");
    EXPECT_EQ(lines[1], "3 3 4 0 0 0");
    EXPECT_EQ(lines[2], "2 255 0 255 0 24");
    EXPECT_EQ(lines[3], "-1 1 -1 -1 1 -1 1 -1 -1 1 -10000");
    EXPECT_EQ(lines[4], "1 1 640 480 2048 1 -12 7 -1");
    EXPECT_EQ(lines[5], "-19000 256 256");
    // The texture section follows the five head lines and the thumbnail block.
    const size_t texture = 5 + kThumbLines;
    EXPECT_EQ(lines[texture + 1], "-10000 0 1"); // stored values, no replacement
    // The 160 texture lines run from texture to texture + 159. The separator -15000 comes next,
    // and the points follow it.
    EXPECT_EQ(lines[texture + 160], "-15000");
    EXPECT_EQ(lines[texture + 161], "0 0.25 -3.5 0 2");      // x 0: created by Patch
    EXPECT_EQ(lines[texture + 162], "3 0.25 -3.462963 0 1"); // measured
    // The scan file rounds the same surface colour with halves up, so the two formats differ on
    // this line only in the first and fifth values.
    EXPECT_EQ(Lines(FormatScanFile(s))[2], "3 255 0 255 1 24");

    ResetSoftenHistory(s.soften);
    // With the history reset, the history line holds only its end marker.
    EXPECT_EQ(Lines(FormatModelText(s))[3], "-10000");
}

TEST(ModelFile, SaveAndOpenKeepEveryValue)
{
    TempFolder dir;
    Scanner s = MakeScanner(21, 13);
    s.soften.Entries[0] = {1, -1, 1, -1, -1};
    s.soften.Count = 1;
    BuildThumbnail(s.scan, s.file);
    RecordingReporter save;
    ASSERT_TRUE(SaveModelFile(s, dir.File("m.omd"), save));
    EXPECT_EQ(save.status.front().second, "Export Progress OMD");
    EXPECT_EQ(save.progress.front().message, "OMD File Save Progress ");
    EXPECT_EQ(save.progress[save.progress.size() - 2].message, "Finalizing Data. This may take a moment... ");
    // The step before the last reports 75; the later check shows that only the final report passes
    // 75.
    EXPECT_EQ(save.progress[save.progress.size() - 2].percent, 75);
    EXPECT_EQ(save.progress.back().title, "OMD File Saving Completed ");
    EXPECT_EQ(save.progress.back().message, "Save Completed ");
    EXPECT_EQ(save.progress.back().percent, 100);
    for (const auto& p : save.progress)
        EXPECT_LE(p.percent, p.percent == 100 ? 100 : 75);

    // The file is one standard zlib stream of the plain text.
    const std::string plain = FormatModelText(s);
    // ZlibUnpack needs the exact plain size, so a stream holding more or less than the formatted
    // text fails here.
    EXPECT_EQ(ZlibUnpack(ReadBytes(dir.File("m.omd")), plain.size()), plain);

    Scanner back;
    // Count is set to 9 before the open and must survive it.
    back.soften.Count = 9;
    RecordingReporter open;
    ASSERT_TRUE(OpenModelFile(back, dir.File("m.omd"), open));
    EXPECT_TRUE(open.messages.empty());
    EXPECT_EQ(open.begins, 1);
    EXPECT_EQ(open.ends, 1);
    EXPECT_EQ(open.pauses, std::vector<int>{1000});
    EXPECT_EQ(open.progress.back().title, "OMD File Loading Completed ");
    EXPECT_EQ(open.progress.back().message, "Loading Completed ");
    EXPECT_EQ(back.soften.Entries[0], (SoftenHistoryEntry{1, -1, 1, -1, -1}));
    // Entry 1 was not in the file, so it reads as NoValueInt.
    EXPECT_EQ(back.soften.Entries[1][0], NoValueInt);
    EXPECT_EQ(back.soften.Count, 9); // the pass counter is not the file's
    const ScanGrid& a = s.scan.grid;
    const ScanGrid& b = back.scan.grid;
    for (size_t i = 0; i < a.CellCount(); ++i) {
        // A cell keeps its HasData flag only where X holds a value; cells without X come back with
        // 0.
        ASSERT_EQ(b.HasData[i], a.X[i] != NoValue ? a.HasData[i] : 0) << i;
        ASSERT_EQ(b.TexG[i], a.TexG[i]) << i;
    }
    // A re-save is the same text, the device name included.
    BuildThumbnail(back.scan, back.file);
    EXPECT_TRUE(FormatModelText(back) == plain);
}

TEST(ModelFile, CellsArePlacedWithHalvesUpAsInTheScanFile)
{
    Scanner s = MakeScanner(70, 70);
    // Three points are appended after the file's own points, each line giving x, y and z first.
    // The halves y 56.5, y 57.5 and x 12.5 round up, so the points land at (10, 57), (11, 58) and
    // (13, 3) in both readers.
    const std::string points = "10 56.5 1.5 56 1\r\n11 57.5 2.5 57 2\r\n12.5 3 3.5 3 1\r\n";
    Scanner model, scan;
    RecordingReporter rep;
    ASSERT_TRUE(ReadModelTextFrom(model, FormatModelText(s) + points, rep));
    ASSERT_TRUE(LoadScanText(scan, FormatScanFile(s) + points, rep));
    for (const Scanner* back : {&model, &scan}) {
        const ScanGrid& g = back->scan.grid;
        EXPECT_EQ(g.Z[g.Index(10, 57)], 1.5);
        EXPECT_EQ(g.Z[g.Index(11, 58)], 2.5);
        EXPECT_EQ(g.Z[g.Index(13, 3)], 3.5);
    }
    // The second point carries 2 in its last field, and the model read leaves its HasData at 0.
    EXPECT_EQ(model.scan.grid.HasData[model.scan.grid.Index(11, 58)], 0);
}

// Converting a scan to a model and back keeps every point in the cell it was written from:
// a half that rounds up (to an odd row or column), also next to a point of its own.
TEST(ModelFile, ConvertingToAndFromScanFilesKeepsEveryPoint)
{
    Scanner s = MakeScanner(70, 70);
    ScanGrid& g = s.scan.grid;
    const struct {
        int32_t x, y;
        double px, py;
    } points[] = {{10, 55, 10, 54.5}, {10, 54, 10, 54.25}, {13, 20, 12.5, 20}, {12, 20, 12, 20.25}};
    for (const auto& p : points) {
        const size_t i = g.Index(p.x, p.y);
        g.X[i] = p.px;
        g.Y[i] = p.py;
        g.Z[i] = 2.5;
        g.HasData[i] = 1;
    }
    for (size_t i = 0; i < g.CellCount(); ++i)
        g.HasData[i] = g.X[i] != NoValue ? 1 : 0; // the scan file knows no other flag
    BuildThumbnail(s.scan, s.file);
    const std::string osc = FormatScanFile(s);

    RecordingReporter rep;
    Scanner fromScan, fromModel;
    fromModel.file.FrameRate = 30.0; // the model file has none: the open keeps the one it had
    ASSERT_TRUE(LoadScanText(fromScan, osc, rep));
    BuildThumbnail(fromScan.scan, fromScan.file);
    // The model text is made from the scanner read from the scan file. The path is therefore scan
    // file, scanner, model text, scanner, and at the end scan file again.
    ASSERT_TRUE(ReadModelTextFrom(fromModel, FormatModelText(fromScan), rep));
    EXPECT_EQ(rep.LastStatus(StatusField::AppMessage),
              std::to_string(CountPopulatedCells(g, 70, 70) - 10) + " points loaded");
    for (const auto& p : points)
        EXPECT_EQ(fromModel.scan.grid.Y[g.Index(p.x, p.y)], p.py) << p.x << " " << p.y;
    BuildThumbnail(fromModel.scan, fromModel.file);
    // The final scan file must match the first byte for byte, so no point moved or was lost along
    // the way.
    EXPECT_TRUE(FormatScanFile(fromModel) == osc);
}

TEST(ModelFile, HistoryBeyondItsEntriesIsDropped)
{
    Scanner s = MakeScanner(4, 4);
    std::vector<std::string> lines = Lines(FormatModelText(s));
    std::string history;
    // 130 history entries are given, all of 1s except the last, which holds -1s, and then the end
    // marker; the read still succeeds.
    for (int i = 0; i < 130; ++i)
        history += i == 129 ? "-1 -1 -1 -1 -1 " : "1 1 1 1 1 ";
    lines[3] = history + "-10000";
    std::string text;
    for (const auto& l : lines)
        text += l + "\r\n";
    Scanner back;
    RecordingReporter rep;
    ASSERT_TRUE(ReadModelTextFrom(back, text, rep));
    // Entries[127] keeps its 1s, so the -1 entry beyond it did not overwrite the end of the
    // history.
    EXPECT_EQ(back.soften.Entries[127], (SoftenHistoryEntry{1, 1, 1, 1, 1}));

    // A history line without -10000 fails, naming the line and the marker it lacks.
    lines[3] = "1 1 1 1 1";
    text.clear();
    for (const auto& l : lines)
        text += l + "\r\n";
    EXPECT_FALSE(ReadModelTextFrom(back, text, rep));
    EXPECT_NE(rep.LastStatus(StatusField::AppMessage).find("line 4: the soften history has no end marker -10000"),
              std::string::npos);
}

TEST(ModelFile, OpensOnlyItsOwnExtensionAndKeepsTheOldFileOnCancel)
{
    TempFolder dir;
    Scanner s = MakeScanner(30, 20);
    RecordingReporter rep;
    ASSERT_TRUE(SaveModelFile(s, dir.File("m.omd"), rep));
    // The copy differs only in the case of its extension. The open refuses it without a message
    // box, leaves the grid unallocated, and still ends its progress once.
    std::filesystem::copy_file(dir.File("m.omd"), dir.File("m.Omd"));
    Scanner other;
    RecordingReporter mixed;
    EXPECT_FALSE(OpenModelFile(other, dir.File("m.Omd"), mixed));
    EXPECT_TRUE(mixed.messages.empty());
    EXPECT_EQ(other.scan.GridAllocated, false);
    EXPECT_EQ(mixed.ends, 1);

    const std::string before = ReadBytes(dir.File("m.omd"));
    Scanner changed = MakeScanner(31, 20);
    RecordingReporter cancel;
    // The reporter cancels after two pumps. The save then fails, leaving the old bytes in place,
    // no extra file beside them and no message.
    cancel.cancelAfterPumps = 2;
    EXPECT_FALSE(SaveModelFile(changed, dir.File("m.omd"), cancel));
    EXPECT_EQ(ReadBytes(dir.File("m.omd")), before);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"m.Omd", "m.omd"}));
    EXPECT_TRUE(cancel.messages.empty());

    RecordingReporter fail;
    EXPECT_FALSE(SaveModelFile(s, dir.File("none/m.omd"), fail));
    EXPECT_EQ(fail.MessageTexts(), std::vector<std::string>{"Saving of OMD file Failed"});
}

// Damaged, hostile and foreign packed files: the box, the reason, and the scan left alone.
TEST(ModelFile, DamagedPackedFilesAreRefusedWithTheirReason)
{
    const std::string plain = FormatModelText(MakeScanner(8, 6));
    const std::string packed = PackBytes(plain);
    std::string flipped = packed;
    // XOR with 0x55 changes one byte in the middle of the deflate data.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x55);
    std::string badCheck = packed;
    // A zlib stream ends with the Adler-32 check of its plain text, so flipping one bit there
    // leaves the deflate data whole but fails the check.
    badCheck.back() = static_cast<char>(badCheck.back() ^ 1);
    // A small header followed by 6 MB of blanks: more than a 4 x 4 model can hold.
    const std::string bomb = ZlibPack("1 0 0 0 4 4 0 0 0 0 0 0 x\r\n" + std::string(6u << 20, ' '), 1);
    // A megabyte of zero bytes packs small but has no head giving a frame size, so it fails at the
    // text's first line.
    const std::string zeros = ZlibPack(std::string(1u << 20, '\0'), 1);
    std::string damagedText = plain;
    // The first -15000 is the texture separator. Altering it keeps the packing valid and damages
    // only the text.
    damagedText.replace(damagedText.find("-15000"), 6, "-1500x");

    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty file", "", "ends early"},
        {"not packed", plain, "damaged"},
        {"flipped byte", flipped, "damaged"},
        {"wrong check sum", badCheck, "damaged"},
        {"truncated", packed.substr(0, packed.size() / 2), "ends early"},
        {"data after the stream", packed + "xyz", "3 bytes after the end of the packed data"},
        {"bomb", bomb, "bytes its model can hold"},
        {"bomb without a header", zeros, "line 1: expected the file version"},
        {"malformed text", PackBytes(damagedText), "expected the separator -15000, found \"-1500x\""},
    };
    for (const auto& c : cases) {
        Scanner s = MakeScanner(5, 5);
        RecordingReporter rep;
        EXPECT_FALSE(OpenModelBytes(s, c.bytes, rep)) << c.name;
        EXPECT_EQ(rep.MessageTexts(), std::vector<std::string>{"Opening of OMD file Failed"}) << c.name;
        const std::string status = rep.LastStatus(StatusField::AppMessage);
        EXPECT_NE(status.find(c.reason), std::string::npos) << c.name << ": " << status;
        // Every refusal still begins and ends its progress exactly once.
        EXPECT_EQ(rep.begins, 1) << c.name;
        EXPECT_EQ(rep.ends, 1) << c.name;
        // FrameWidth staying at 5 shows that a refused file leaves the scanner's scan as it was.
        EXPECT_EQ(s.scan.FrameWidth, 5) << c.name;
    }

    std::string version = plain;
    // The first character is the file version. A 3 there is refused as unsupported, with a warning
    // rather than a damage error.
    version[0] = '3';
    Scanner s = MakeScanner(5, 5);
    RecordingReporter rep;
    EXPECT_FALSE(OpenModelBytes(s, PackBytes(version), rep));
    EXPECT_EQ(rep.MessageTexts(), std::vector<std::string>{"OMD File Version Not Supported"});
    EXPECT_EQ(rep.messages[0].kind, MessageKind::Warning);
}

TEST(FilePackaging, EitherEngineUnpacksTheOther)
{
    const std::string plain = FormatModelText(MakeScanner(40, 30));
    for (PackingEngine engine : {PackingEngine::Zlib, PackingEngine::Libdeflate}) {
        const std::string packed = PackBytes(plain, engine);
        // Each engine must shrink this text to under a quarter of its size, and its output must be
        // a stream plain zlib can unpack.
        EXPECT_LT(packed.size(), plain.size() / 4);
        EXPECT_EQ(ZlibUnpack(packed, plain.size()), plain);
        std::string back, reason;
        ASSERT_TRUE(UnpackBytes(packed, plain.size(), back, reason)) << reason;
        EXPECT_EQ(back, plain);
        // A limit one byte below the plain size fails, so the limit is the most the text may
        // reach.
        EXPECT_FALSE(UnpackBytes(packed, plain.size() - 1, back, reason));
    }
    std::string back, reason;
    // A level 1 stream made by zlib itself unpacks too.
    ASSERT_TRUE(UnpackBytes(ZlibPack(plain, 1), plain.size(), back, reason));
    EXPECT_EQ(back, plain);
}

// The bound a model's unpacked text is held to must hold the longest lines the writers make:
// int32 extremes in the texture, reals of 15 characters and a five-digit row in the points.
TEST(ModelFile, LongestLinesMeetTheTextBound)
{
    // One column of 10001 rows makes the last row number 10000, which has five digits. int32
    // minimum texture values and reals written with 15 characters give the longest lines either
    // writer makes.
    Scanner s = MakeScanner(1, 10001);
    ScanGrid& g = s.scan.grid;
    for (int32_t y = 0; y < 10001; ++y) {
        const size_t i = g.Index(0, y);
        g.TexR[i] = g.TexG[i] = g.TexB[i] = std::numeric_limits<int32_t>::min();
        g.X[i] = -1.2345678e-300;
        g.Y[i] = -0.000012345678;
        g.Z[i] = -1.2345678e+300;
    }
    for (const bool model : {false, true}) {
        const std::string text = model ? FormatModelText(s) : FormatScanFile(s);
        EXPECT_LE(text.size(), MaxScanTextBytes(1, 10001));
        const std::vector<std::string> lines = Lines(text);
        // Model texts have five head lines before the thumbnail, scan files four.
        const size_t texture = (model ? 5 : 4) + kThumbLines;
        size_t longestTexture = 0, longestPoint = 0;
        for (size_t k = texture; k < texture + 10001; ++k)
            longestTexture = std::max(longestTexture, lines[k].size() + 2);
        // texture + 10001 is the separator, and the points begin after it.
        for (size_t k = texture + 10002; k < lines.size(); ++k)
            longestPoint = std::max(longestPoint, lines[k].size() + 2);
        // The longest lines equal the constants exactly, so each constant is as large as the
        // longest line and no larger.
        EXPECT_EQ(longestTexture, size_t{kMaxTextureLineBytes});
        EXPECT_EQ(longestPoint, size_t{kMaxPointLineBytes}) << lines.back();
    }
}

// The unpacked text never takes more memory than its limit allows: the limit of the frame its
// head declares, or what the packed size can give at most (1032 bytes per packed byte).
TEST(FilePackaging, UnpackingTakesNoMoreMemoryThanItsLimit)
{
    // Height comes before width, as in the model header's fields.
    const auto head = [](int32_t width, int32_t height) {
        return "1 0 0 0 " + std::to_string(height) + " " + std::to_string(width) + " 0 0 0 0 0 0 cam\r\n";
    };
    const auto filled = [](std::string text, size_t size) {
        text.resize(size, ' ');
        return text;
    };
    const size_t frameLimit = MaxScanTextBytes(100, 100);
    const struct {
        const char* name;
        std::string text;
        size_t maxBytes;
        bool withHead;
        bool ok;
        size_t capacityLimit; // 0: the packed size's bound
    } cases[] = {
        {"a text as long as its frame allows", filled(head(100, 100), frameLimit), kMaxScanTextBytes, true,
         true, frameLimit},
        {"one byte longer", filled(head(100, 100), frameLimit + 1), kMaxScanTextBytes, true, false,
         frameLimit},
        {"the largest frame, a short text", filled(head(3840, 2160), 200000), kMaxScanTextBytes, true, true,
         0},
        {"no head, a text at the limit", filled("x", 3000000), 3000000, false, true, 3000000},
        {"no head, beyond the limit", filled("x", 3000001), 3000000, false, false, 3000000},
    };
    // Reads the frame size from the start of the text. If the read fails, width and height stay 0,
    // and the limit is whatever MaxScanTextBytes gives for that.
    const std::function<size_t(std::string_view)> limitFromHead = [](std::string_view text) {
        int32_t width = 0, height = 0;
        std::string reason;
        ReadScanTextFrameSize(text, width, height, reason);
        return MaxScanTextBytes(width, height);
    };
    for (const auto& c : cases) {
        const std::string packed = PackBytesAtLevel(c.text, PackingEngine::Libdeflate, 1);
        std::string plain, reason;
        // Without a head the limit is c.maxBytes alone; with a head, the frame's limit from
        // limitFromHead applies as well.
        const bool ok = UnpackBytes(packed, c.maxBytes, plain, reason,
                                    c.withHead ? limitFromHead : std::function<size_t(std::string_view)>());
        EXPECT_EQ(ok, c.ok) << c.name << ": " << reason;
        if (ok) {
            EXPECT_TRUE(plain == c.text) << c.name;
            // For the 3840 x 2160 frame, the tighter bound is 1032 times the packed bytes. A
            // packed size of 200 bytes, for example, would allow 206400. 64 bytes are allowed
            // above either bound.
            const size_t bound = c.capacityLimit != 0 ? c.capacityLimit : 1032 * packed.size();
            EXPECT_LE(plain.capacity(), bound + 64) << c.name;
        } else {
            // A text over its limit is refused with the same reason that the bomb case reports.
            EXPECT_NE(reason.find("bytes its model can hold"), std::string::npos) << c.name << ": " << reason;
        }
    }
}

TEST(FilePackaging, FileToFileOperations)
{
    TempFolder dir;
    const std::string text = FormatModelText(MakeScanner(10, 10));
    WriteBytes(dir.File("a"), text);
    // Source and destination are one path, yet the file afterwards must hold the whole text
    // packed.
    ASSERT_TRUE(CompressFile(dir.File("a"), dir.File("a"))); // in place
    EXPECT_EQ(ZlibUnpack(ReadBytes(dir.File("a")), text.size()), text);
    ASSERT_TRUE(DecompressFile(dir.File("a"), dir.File("al")));
    EXPECT_EQ(ReadBytes(dir.File("al")), text);

    WriteBytes(dir.File("empty"), "");
    // An empty file packs to a stream that unpacks back to an empty file.
    ASSERT_TRUE(CompressFile(dir.File("empty"), dir.File("empty.z")));
    ASSERT_TRUE(DecompressFile(dir.File("empty.z"), dir.File("empty.out")));
    EXPECT_EQ(ReadBytes(dir.File("empty.out")), "");

    // Not a zlib stream: no destination, nothing raised.
    EXPECT_FALSE(DecompressFile(dir.File("al"), dir.File("never")));
    // A missing source fails the same way.
    EXPECT_FALSE(DecompressFile(dir.File("missing"), dir.File("never")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("never")));
    // The folder holds only the files made above; the failed operations left nothing behind.
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"a", "al", "empty", "empty.out", "empty.z"}));
}

} // namespace
} // namespace orvan
