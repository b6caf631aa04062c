// The thumbnailer program as the desktop runs it: INPUT OUTPUT SIZE.

#include <gtest/gtest.h>
#include <zlib.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ScanTextFixture.h"
#include "scan/FilePackaging.h"
#include "shellext/PngWriter.h"
#include "tests/support/TempFolder.h"

namespace orvan::shellext {
namespace {

using orvan::testing::ScanText;
using orvan::testing::TempFolder;

uint32_t U32(const std::string& s, size_t at)
{
    return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
           (uint32_t(uint8_t(s[at + 2])) << 8) | uint32_t(uint8_t(s[at + 3]));
}

// Decodes the PNGs our writer makes (RGBA, filter 0, one IDAT) back into a picture.
Picture DecodePng(const std::string& png)
{
    Picture p;
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    p.width = static_cast<int32_t>(U32(png, 16));
    p.height = static_cast<int32_t>(U32(png, 20));
    const size_t idat = png.find("IDAT");
    const uint32_t length = U32(png, idat - 4);
    std::string raw(static_cast<size_t>(p.height) * (static_cast<size_t>(p.width) * 4 + 1), '\0');
    uLongf rawSize = raw.size();
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize,
                         reinterpret_cast<const Bytef*>(png.data() + idat + 4), length),
              Z_OK);
    for (int32_t y = 0; y < p.height; ++y) {
        const char* row = raw.data() + static_cast<size_t>(y) * (static_cast<size_t>(p.width) * 4 + 1) + 1;
        for (int32_t x = 0; x < p.width; ++x) {
            const char* px = row + x * 4;
            p.bgra.insert(p.bgra.end(), {uint8_t(px[2]), uint8_t(px[1]), uint8_t(px[0]), uint8_t(px[3])});
        }
    }
    return p;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the program (stopped after 60 s, should it ever wait) and returns its exit status; what it
// says goes to *message.
int RunThumbnailer(const std::string& arguments, std::string* message = nullptr)
{
    TempFolder folder;
    const std::string said = folder.File("stderr");
    const int status = std::system(
        ("timeout 60 '" + std::string(ORVAN_THUMBNAILER) + "' " + arguments + " 2>'" + said + "'").c_str());
    if (message != nullptr)
        *message = ReadAll(said);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool IsTheFixturesThumbnail(const Picture& p)
{
    if (p.width != 256 || p.height != 256)
        return false;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const uint8_t* px = p.bgra.data() + (y * 256 + x) * 4;
            if (px[2] != x || px[1] != y || px[0] != (x + y) % 256)
                return false;
        }
    return true;
}

TEST(Thumbnailer, PngEqualsTheFilesThumbnailBlock)
{
    TempFolder folder;
    const std::string scan = folder.Write("part.osc", ScanText({}));
    ASSERT_EQ(RunThumbnailer("'" + scan + "' '" + folder.File("full.png") + "' 256"), 0);
    EXPECT_TRUE(IsTheFixturesThumbnail(DecodePng(ReadAll(folder.File("full.png")))));

    ASSERT_EQ(RunThumbnailer("'" + scan + "' '" + folder.File("small.png") + "' 128"), 0);
    const Picture small = DecodePng(ReadAll(folder.File("small.png")));
    EXPECT_EQ(small.width, 128);
    EXPECT_EQ(small.height, 128);
    // A 2 x 2 box average: red of (2x, 2x+1) averages to 2x + 0.5, rounded half up.
    EXPECT_EQ(small.bgra[(10 * 128 + 10) * 4 + 2], 21);
}

TEST(Thumbnailer, FilesWithoutAThumbnailGetNone)
{
    TempFolder folder;
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"nothumb.osc", ScanText({.marker = 0})},
        {"empty.osc", ""},
        {"garbage.omd", "not a packed file"},
        {"truncated.osc", ScanText({}).substr(0, 5000)},
    };
    for (const auto& c : cases) {
        const std::string input = folder.Write(c.name, c.content);
        const std::string output = folder.File(std::string(c.name) + ".png");
        EXPECT_NE(RunThumbnailer("'" + input + "' '" + output + "' 128"), 0) << c.name;
        EXPECT_FALSE(std::ifstream(output).good()) << c.name;
    }
    EXPECT_NE(RunThumbnailer("'" + folder.File("missing.osc") + "' '" + folder.File("x.png") + "' 128"), 0);
}

TEST(Thumbnailer, ReadsOnlyTheHeaderAndTheThumbnailBlock)
{
    TempFolder folder;
    // A scan that goes on for a gigabyte after its thumbnail (a sparse file: nothing of it is
    // on disk), and a model file.
    const std::string large = folder.Write("large.osc", ScanText({}));
    std::filesystem::resize_file(large, uint64_t{1} << 30);
    const std::string model = folder.Write("model.omd", PackBytes(ScanText({.model = true})));
    for (const std::string& input : {large, model}) {
        const std::string output = input + ".png";
        std::string message;
        ASSERT_EQ(RunThumbnailer("'" + input + "' '" + output + "' 256", &message), 0) << input << message;
        EXPECT_TRUE(IsTheFixturesThumbnail(DecodePng(ReadAll(output)))) << input;
    }
}

TEST(Thumbnailer, HostileInputsGetAClearErrorAndNoPicture)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.File("folder.osc"));
    ASSERT_EQ(mkfifo(folder.File("pipe.osc").c_str(), 0600), 0);
    // A broken header and then more blanks than a header and thumbnail can take, packed small.
    std::string bomb = "1 0 0 0 576";
    bomb.resize(size_t{64} << 20, ' ');
    folder.Write("bomb.omd", PackBytes(bomb));
    folder.Write("damaged.omd", PackBytes(ScanText({.model = true})).substr(0, 3000));
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"pipe.osc", "is a pipe, not a regular file"},
        {"folder.osc", "is a folder, not a regular file"},
        {"bomb.omd", "the packed text holds more than"},
        {"damaged.omd", "the packed data ends early"},
    };
    for (const auto& c : cases) {
        const std::string output = folder.File(std::string(c.name) + ".png");
        std::string message;
        EXPECT_EQ(RunThumbnailer("'" + folder.File(c.name) + "' '" + output + "' 128", &message), 1)
            << c.name;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
        EXPECT_FALSE(std::filesystem::exists(output)) << c.name;
    }
}

} // namespace
} // namespace orvan::shellext
