#include "calib/MarkerFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <random>
#include <sys/resource.h>
#include <unistd.h>

#include "core/NumberText.h"
#include "support/RecordingReporter.h"

namespace orvan {
namespace {

namespace fs = std::filesystem;
using testing::RecordingReporter;

class MarkerFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("orvan-marker-" + std::to_string(rd()));
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }
    static std::string Read(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const fs::path& p, const std::string& text)
    {
        std::ofstream(p, std::ios::binary) << text;
    }
    static MarkerSet Sample()
    {
        MarkerSet m;
        m.MarkerLines[0] = {100, 20.5, 0, 101, 400, 0};
        m.MarkerLines[1] = {300, 21, 200, 302.25, 401, 200};
        m.MarkerLines[2] = {500, -1.5, 0, 499, 399, -0.125};
        return m;
    }
    fs::path dir_;
};

TEST_F(MarkerFileTest, WritesThreeLinesOfE23Values)
{
    RecordingReporter reporter;
    const fs::path path = dir_ / "a.mcf";
    ASSERT_EQ(SaveMarkerFile(path, 2, Sample(), reporter), MarkerFileResult::Done);
    EXPECT_EQ(Read(path), "1 2 1 1  1.00000000000000E+0002  2.05000000000000E+0001  0.00000000000000E+0000"
                          "  1.01000000000000E+0002  4.00000000000000E+0002  0.00000000000000E+0000\r\n"
                          "  3.00000000000000E+0002  2.10000000000000E+0001  2.00000000000000E+0002"
                          "  3.02250000000000E+0002  4.01000000000000E+0002  2.00000000000000E+0002\r\n"
                          "  5.00000000000000E+0002 -1.50000000000000E+0000  0.00000000000000E+0000"
                          "  4.99000000000000E+0002  3.99000000000000E+0002 -1.25000000000000E-0001\r\n");
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_FALSE(fs::exists(dir_ / "a.mcf.partial"));
}

TEST_F(MarkerFileTest, ReadsBackWhatItWrote)
{
    RecordingReporter reporter;
    MarkerSet written = Sample();
    written.MarkerLines[1].ZA = 1.0 / 3.0; // not exact in 15 digits: read back as written
    const fs::path path = dir_ / "b.MCF";
    ASSERT_EQ(SaveMarkerFile(path, 1, written, reporter), MarkerFileResult::Done);

    MarkerSet read;
    int32_t sweep = 2;
    ASSERT_EQ(LoadMarkerFile(path, sweep, read, reporter), MarkerFileResult::Done);
    EXPECT_EQ(sweep, 1);
    for (size_t i = 0; i < 3; ++i) {
        const TMarkerLine& a = read.MarkerLines[i];
        const TMarkerLine& b = written.MarkerLines[i];
        for (auto [x, y] : {std::pair{a.XA, b.XA}, {a.YA, b.YA}, {a.XB, b.XB}, {a.YB, b.YB}, {a.ZB, b.ZB}})
            EXPECT_EQ(x, y);
        if (i != 1) {
            EXPECT_EQ(a.ZA, b.ZA);
        }
    }
    double third = 0;
    ASSERT_TRUE(ParseReal(E23(1.0 / 3.0).substr(1), third));
    EXPECT_EQ(read.MarkerLines[1].ZA, third);
    // A second write of what was read gives the same file.
    const std::string first = Read(path);
    SaveMarkerFile(path, sweep, read, reporter);
    EXPECT_EQ(Read(path), first);

    EXPECT_TRUE(read.AllSet());
    EXPECT_EQ(read.ButtonCaptions[0], "Marker Left Set");
    EXPECT_EQ(read.ButtonCaptions[2], "Marker Right Set");
    EXPECT_EQ(read.SweepDirectionItem, 0);
    EXPECT_EQ(read.ZEditTexts[2], "0.33333333");
    EXPECT_EQ(read.ZEditTexts[3], "200");
    EXPECT_EQ(read.ZEditTexts[5], "-0.125");
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(MarkerFileTest, SweepDirectionDecidesCaptionsAndSelection)
{
    struct Case {
        int32_t direction;
        const char* first;
        const char* last;
        int32_t item;
    };
    for (const Case& c : {Case{1, "Marker Left Set", "Marker Right Set", 0},
                          Case{2, "Marker Top Set", "Marker Bottom Set", 1},
                          Case{7, "Marker Top Set", "Marker Bottom Set", 1}}) {
        const fs::path path = dir_ / "d.mcf";
        Write(path,
              "1 " + std::to_string(c.direction) + " 1 1 1 2 3 4 5 6\r\n1 2 3 4 5 6\r\n1 2 3 4 5 6\r\n");
        RecordingReporter reporter;
        MarkerSet m;
        m.SweepDirectionItem = 0; // "Vertical" shown before loading
        int32_t sweep = 1;
        ASSERT_EQ(LoadMarkerFile(path, sweep, m, reporter), MarkerFileResult::Done);
        EXPECT_EQ(sweep, c.direction); // stored as read
        EXPECT_EQ(m.ButtonCaptions[0], c.first);
        EXPECT_EQ(m.ButtonCaptions[1], "Marker Middle Set");
        EXPECT_EQ(m.ButtonCaptions[2], c.last);
        EXPECT_EQ(m.SweepDirectionItem, c.item);
    }
}

TEST_F(MarkerFileTest, ADamagedFileChangesNothing)
{
    const std::string good = "1 2 1 1 1 2 3 4 5 6\r\n7 8 9 10 11 12\r\n13 14 15 16 17 18\r\n";
    struct Case {
        const char* name;
        std::string text;
        const char* reason; // in the error box of "Use Previous"
    };
    const Case cases[] = {
        {"ends inside marker 1", "1 2 1 1 1 2 3 4 5 6\r\n7 8", "line 2"},
        {"letters inside marker 1", "1 2 1 1 1 2 3 4 5 6\r\n7 x 9 9 9 9\r\n1 2 3 4 5 6\r\n", "line 2"},
        {"empty file", "", "line 1"},
        {"bad sweep direction", "1 two 1 1", "line 1"},
        {"last value missing", good.substr(0, good.size() - 4), "line 3"},
        {"not a number", "1 2 1 1 1 2 3 4 5 6\r\nnan 8 9 10 11 12\r\n13 14 15 16 17 18\r\n", "line 2"},
        {"not a number, capitals", "1 2 1 1 1 2 3 NAN 5 6\r\n7 8 9 10 11 12\r\n13 14 15 16 17 18\r\n",
         "line 1"},
        {"infinite", "1 2 1 1 1 2 3 4 5 6\r\n7 8 9 10 11 12\r\n13 14 15 16 17 -inf\r\n", "line 3"},
        {"too large for a number", "1 2 1 1 1 2 3 4 5 6\r\n7 8 9 10 11 12\r\n13 14 15 16 17 1e999\r\n",
         "line 3"},
    };
    for (const Case& c : cases) {
        const fs::path path = dir_ / "p.mcf";
        Write(path, c.text);
        for (bool named : {true, false}) {
            MarkerSet m = Sample();
            m.MarkerLeftSet = true; // one marker set, two not
            const MarkerSet before = m;
            int32_t sweep = 5;
            RecordingReporter reporter;
            MarkerFileResult result;
            if (named) {
                result = LoadMarkerFile(path, sweep, m, reporter);
                EXPECT_EQ(reporter.MessageTexts(),
                          std::vector<std::string>{"Opening Marker Configuration File Failed"})
                    << c.name;
            } else {
                fs::create_directories(dir_ / "data");
                fs::copy_file(path, dir_ / "data" / "mcf", fs::copy_options::overwrite_existing);
                result = LoadDefaultMarkerFile(dir_, true, sweep, m, reporter);
                ASSERT_EQ(reporter.messages.size(), 1u) << c.name;
                EXPECT_EQ(reporter.messages[0].kind, MessageKind::Error);
                EXPECT_NE(reporter.messages[0].text.find(c.reason), std::string::npos)
                    << c.name << ": " << reporter.messages[0].text;
            }
            EXPECT_EQ(result, MarkerFileResult::Failed) << c.name;
            EXPECT_EQ(sweep, 5) << c.name;
            for (size_t i = 0; i < 3; ++i) {
                const TMarkerLine& a = m.MarkerLines[i];
                const TMarkerLine& b = before.MarkerLines[i];
                EXPECT_TRUE(a.XA == b.XA && a.YA == b.YA && a.ZA == b.ZA && a.XB == b.XB && a.YB == b.YB &&
                            a.ZB == b.ZB)
                    << c.name << ", marker " << i;
            }
            EXPECT_TRUE(m.MarkerLeftSet) << c.name;
            EXPECT_FALSE(m.MarkerMiddleSet || m.MarkerRightSet) << c.name;
            EXPECT_EQ(m.ButtonCaptions, before.ButtonCaptions) << c.name;
            EXPECT_EQ(m.ZEditTexts, before.ZEditTexts) << c.name;
        }
    }
}

TEST_F(MarkerFileTest, ExtraTokensAndBareLineFeedsAreRead)
{
    const fs::path path = dir_ / "e.mcf";
    Write(path, "1 1 1 1 1 2 3 4 5 6 extra words\n1 2 3 4 5 6.5\n1 2 3 4 5 7");
    MarkerSet m;
    int32_t sweep = 0;
    RecordingReporter reporter;
    EXPECT_EQ(LoadMarkerFile(path, sweep, m, reporter), MarkerFileResult::Done);
    EXPECT_EQ(m.MarkerLines[1].ZB, 6.5);
    EXPECT_EQ(m.MarkerLines[2].ZB, 7);
}

TEST_F(MarkerFileTest, AMissingFileChangesNothing)
{
    MarkerSet m = Sample();
    int32_t sweep = 2;
    RecordingReporter reporter;
    EXPECT_EQ(LoadMarkerFile(dir_ / "missing.mcf", sweep, m, reporter), MarkerFileResult::OpenFailed);
    EXPECT_EQ(LoadDefaultMarkerFile(dir_, true, sweep, m, reporter), MarkerFileResult::OpenFailed);
    EXPECT_EQ(LoadMarkerFile(dir_ / "folder.mcf", sweep, m, reporter), MarkerFileResult::OpenFailed);
    EXPECT_EQ(reporter.MessageTexts(), std::vector<std::string>(3, kMarkerLoadOpenFailed));
    EXPECT_EQ(reporter.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(sweep, 2);
    EXPECT_FALSE(m.AllSet());
    EXPECT_EQ(m.MarkerLines[1].XB, 302.25);
}

TEST_F(MarkerFileTest, LoadSettingsTakesOnlyMcfInLowerOrUpperCase)
{
    struct Case {
        const char* name;
        bool loaded;
    };
    for (const Case& c :
         {Case{"m.mcf", true}, Case{"m.MCF", true}, Case{"m.Mcf", false}, Case{"m.mcf.txt", false},
          Case{"m", false}, Case{"mcf", false}, Case{".mcf", true}, Case{"m.mcfx", false}}) {
        const fs::path path = dir_ / c.name;
        Write(path, "1 2 1 1 1 2 3 4 5 6\r\n1 2 3 4 5 6\r\n1 2 3 4 5 6\r\n");
        MarkerSet m;
        int32_t sweep = 1;
        RecordingReporter reporter;
        EXPECT_EQ(LoadMarkerFile(path, sweep, m, reporter),
                  c.loaded ? MarkerFileResult::Done : MarkerFileResult::Ignored)
            << c.name;
        EXPECT_EQ(sweep, c.loaded ? 2 : 1) << c.name;
        EXPECT_TRUE(reporter.messages.empty()) << c.name;
    }
}

TEST_F(MarkerFileTest, DefaultFileLivesInTheDataFolder)
{
    RecordingReporter reporter;
    // The "data" folder is made when missing.
    ASSERT_EQ(SaveDefaultMarkerFile(dir_, 2, Sample(), reporter), MarkerFileResult::Done);
    EXPECT_EQ(Read(dir_ / "data" / "mcf"), MarkerFileText(2, Sample()));

    MarkerSet m;
    int32_t sweep = 1;
    // "Use Previous" without video does nothing.
    EXPECT_EQ(LoadDefaultMarkerFile(dir_, false, sweep, m, reporter), MarkerFileResult::Ignored);
    EXPECT_FALSE(m.AllSet());
    EXPECT_EQ(LoadDefaultMarkerFile(dir_, true, sweep, m, reporter), MarkerFileResult::Done);
    EXPECT_EQ(sweep, 2);
    EXPECT_EQ(m.MarkerLines[2].ZB, -0.125);
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(MarkerFileTest, AFailedWriteKeepsThePreviousFile)
{
    RecordingReporter reporter;
    const fs::path path = dir_ / "keep.mcf";
    Write(path, "old");

    // The target is a folder: nothing can be written there.
    fs::create_directories(dir_ / "taken.mcf");
    EXPECT_EQ(SaveMarkerFile(dir_ / "taken.mcf", 1, Sample(), reporter), MarkerFileResult::OpenFailed);
    // The folder does not exist.
    EXPECT_EQ(SaveMarkerFile(dir_ / "no" / "x.mcf", 1, Sample(), reporter), MarkerFileResult::OpenFailed);
    EXPECT_EQ(reporter.MessageTexts(), std::vector<std::string>(2, kMarkerSaveOpenFailed));

    if (geteuid() != 0) { // permissions do not stop root
        fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::remove);
        reporter.messages.clear();
        EXPECT_EQ(SaveMarkerFile(path, 1, Sample(), reporter), MarkerFileResult::OpenFailed);
        EXPECT_EQ(SaveDefaultMarkerFile(dir_, 1, Sample(), reporter), MarkerFileResult::OpenFailed);
        EXPECT_EQ(reporter.MessageTexts(), std::vector<std::string>(2, kMarkerSaveOpenFailed));
        fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::add);
    }
    EXPECT_EQ(Read(path), "old");
}

TEST_F(MarkerFileTest, AWriteThatFailsPartWayReportsAndKeepsThePreviousFile)
{
    RecordingReporter reporter;
    const fs::path path = dir_ / "full.mcf";
    Write(path, "old");
    // A file size limit stops the write part-way, as a full disk would.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limit = old;
    limit.rlim_cur = 16;
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
    const MarkerFileResult result = SaveMarkerFile(path, 1, Sample(), reporter);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, handler);

    EXPECT_EQ(result, MarkerFileResult::Failed);
    EXPECT_EQ(reporter.MessageTexts(), std::vector<std::string>{kMarkerSaveFailed});
    EXPECT_EQ(Read(path), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

} // namespace
} // namespace orvan
