#include "shellext/FileProperties.h"

#include <gtest/gtest.h>

#include "ScanTextFixture.h"

namespace orvan::shellext {
namespace {

using orvan::testing::ScanText;
using orvan::testing::ScanTextOptions;

std::vector<std::string> Texts(const std::vector<StatLine>& lines)
{
    std::vector<std::string> texts;
    for (const auto& l : lines)
        texts.push_back(l.text);
    return texts;
}

TEST(FileProperties, StatsOfAScanFile)
{
    const auto p = ReadFileProperties(ScanText({}), ScanFileKind::Scan);
    ASSERT_TRUE(p);
    const auto lines = StatLines(*p, ScanFileKind::Scan);
    ASSERT_EQ(lines.size(), 25u);
    const std::vector<std::string> expected = {
        "", ".osc File Version:", "1", "", "Capture Device:", "Test Camera", "", "Camera Resolution:",
        "720x576", "", "Frame Rate:", "25", "", "Texture Size:", "640x480", "", "Scan Lines:", "0", "",
        "Points:", "0", "", "Triangles:", "0", ""};
    EXPECT_EQ(Texts(lines), expected);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].bold, !lines[i].text.empty() && lines[i].text.back() == ':') << i;
}

TEST(FileProperties, ValuesAsThePageShowsThem)
{
    const struct {
        ScanTextOptions options;
        size_t line;
        const char* shown;
    } cases[] = {
        {{.version = 257}, 2, "1"},
        {{.frameRate = " 2.99700000000000E+0001"}, 11, "29.97"},
        {{.frameRate = " 2.99760000000000E+0001"}, 11, "29.98"},
        {{.frameRate = " 1.23456000000000E+0005"}, 11, "1.235E+05"},
        {{.frameRate = "30"}, 11, "30"},
        {{.device = "   \tUSB\x01 Cam "}, 5, "USB Cam "},
        {{.device = ""}, 5, ""},
        {{.frameWidth = 1920, .frameHeight = 1080}, 8, "1920x1080"},
    };
    for (const auto& c : cases) {
        const auto p = ReadFileProperties(ScanText(c.options), ScanFileKind::Scan);
        ASSERT_TRUE(p) << c.shown;
        EXPECT_EQ(StatLines(*p, ScanFileKind::Scan)[c.line].text, c.shown);
    }
}

TEST(FileProperties, ModelFileSkipsTheSoftenHistoryLine)
{
    const auto p = ReadFileProperties(ScanText({.model = true}), ScanFileKind::Model);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->textureWidth, 640);
    ASSERT_TRUE(p->thumbnail);
    EXPECT_EQ(StatLines(*p, ScanFileKind::Model)[1].text, ".omd File Version:");
}

TEST(FileProperties, ThumbnailIsCopiedOneToOne)
{
    const auto p = ReadFileProperties(ScanText({}), ScanFileKind::Scan);
    ASSERT_TRUE(p && p->thumbnail);
    const Picture& t = *p->thumbnail;
    ASSERT_EQ(t.width, 256);
    ASSERT_EQ(t.height, 256);
    for (int y : {0, 17, 255}) {
        for (int x : {0, 100, 255}) {
            const uint8_t* px = t.bgra.data() + (y * 256 + x) * 4;
            EXPECT_EQ(px[2], x);
            EXPECT_EQ(px[1], y);
            EXPECT_EQ(px[0], (x + y) % 256);
        }
    }
}

TEST(FileProperties, WrongMarkerKeepsTheTextButNoThumbnail)
{
    const auto p = ReadFileProperties(ScanText({.marker = -15000}), ScanFileKind::Scan);
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->thumbnail);
    EXPECT_EQ(StatLines(*p, ScanFileKind::Scan)[8].text, "720x576");
}

// A text whose thumbnail header gives w x h, and no pixels.
std::string WithThumbnailSize(int w, int h)
{
    std::string text = ScanText({.thumbnailSide = 0});
    text.replace(text.find("-19000 0 0"), 10, "-19000 " + std::to_string(w) + " " + std::to_string(h));
    return text;
}

TEST(FileProperties, DamagedTextShowsNothing)
{
    const std::string good = ScanText({});
    std::string badNumber = good;
    badNumber.replace(badNumber.find("720"), 3, "7x0");
    std::string wideThumbnail = ScanText({.thumbnailSide = 2});
    wideThumbnail.insert(wideThumbnail.find("0 0 0\r\n"), 100, ' ');
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"", "the end of the file"},
        {badNumber, "\"7x0\""},
        {good.substr(0, good.size() / 2), "the end of the file"},
        {good.substr(0, 60), "line"},
        {ScanText({.thumbnailSide = 0}), "out of range"},
        {WithThumbnailSize(5000, 5000), "out of range"},
        {WithThumbnailSize(1025, 1), "out of range"},
        {ScanText({.device = " " + std::string(70000, 'x')}), "the header takes more than 65536 bytes"},
        {wideThumbnail, "the thumbnail block takes more than"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadFileProperties(c.text, ScanFileKind::Scan, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(FileProperties, KindFollowsTheExtension)
{
    EXPECT_EQ(KindOfFile("a/b/scan.omd"), ScanFileKind::Model);
    EXPECT_EQ(KindOfFile("scan.OMD"), ScanFileKind::Model);
    EXPECT_EQ(KindOfFile("scan.osc"), ScanFileKind::Scan);
    EXPECT_EQ(KindOfFile("scan.omd.osc"), ScanFileKind::Scan);
}

} // namespace
} // namespace orvan::shellext

// Files written by the scanner itself.
#include "tests/support/TempFolder.h"
#include "core/Reporter.h"
#include "session/Scanner.h"
#include "session/ScanFileCommands.h"

namespace orvan::shellext {
namespace {

TEST(FileProperties, ReadsWhatTheScanFileWriterWrites)
{
    orvan::testing::TempFolder folder;
    for (const auto& [rate, shown] : {std::pair{25.0, "25"}, std::pair{29.97, "29.97"}}) {
        Scanner scanner;
        scanner.scan.FrameWidth = 8;
        scanner.scan.FrameHeight = 6;
        AllocateScanGrid(scanner.scan, 8 + GridMargin, 6 + GridMargin);
        scanner.file.CaptureDeviceName = "USB Camera";
        scanner.file.FrameRate = rate;
        const std::string path = folder.File("scan.osc");
        SilentReporter reporter;
        ASSERT_TRUE(SaveScanFile(scanner, path, reporter));
        std::string error;
        const auto p = ReadFilePropertiesFromDisk(path, ScanFileKind::Scan, &error);
        ASSERT_TRUE(p) << error;
        const auto lines = StatLines(*p, ScanFileKind::Scan);
        EXPECT_EQ(lines[5].text, "USB Camera");
        EXPECT_EQ(lines[8].text, "8x6");
        EXPECT_EQ(lines[11].text, shown);
        EXPECT_TRUE(p->thumbnail);
    }
}

} // namespace
} // namespace orvan::shellext
