// Reading the header and thumbnail from files as stored: only as far as they go, with a bound on
// what a hostile file can make the reader take, and without writing anything.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ScanTextFixture.h"
#include "scan/FilePackaging.h"
#include "shellext/FileProperties.h"
#include "tests/support/TempFolder.h"

namespace orvan::shellext {
namespace {

using orvan::testing::ScanText;
using orvan::testing::TempFolder;

// Gives a text and then texture lines without end, counting what was taken.
class EndlessSource : public TextSource {
public:
    explicit EndlessSource(std::string start) : start_(std::move(start)) {}
    size_t Read(char* dst, size_t maxBytes) override
    {
        static constexpr std::string_view kLine = "12 34 56\r\n";
        for (size_t i = 0; i < maxBytes; ++i, ++taken_)
            dst[i] = taken_ < start_.size() ? start_[taken_] : kLine[(taken_ - start_.size()) % kLine.size()];
        return maxBytes;
    }
    uint64_t Size() const override { return UINT64_MAX; }
    std::string Error() const override { return {}; }
    uint64_t Taken() const { return taken_; }

private:
    std::string start_;
    uint64_t taken_ = 0;
};

// Gives bytes from memory, counting what was taken.
class CountingSource : public TextSource {
public:
    explicit CountingSource(std::string_view bytes) : bytes_(bytes) {}
    size_t Read(char* dst, size_t maxBytes) override
    {
        const size_t n = std::min(maxBytes, bytes_.size() - taken_);
        std::copy_n(bytes_.data() + taken_, n, dst);
        taken_ += n;
        return n;
    }
    uint64_t Size() const override { return bytes_.size(); }
    std::string Error() const override { return {}; }
    uint64_t Taken() const { return taken_; }

private:
    std::string_view bytes_;
    uint64_t taken_ = 0;
};

// Texture lines that do not pack to almost nothing.
std::string NoisyTexture(size_t lines)
{
    std::string t;
    uint32_t state = 12345;
    for (size_t i = 0; i < lines; ++i) {
        state = state * 1103515245u + 12345u;
        t += std::to_string(state >> 24) + " " + std::to_string((state >> 16) & 255) + " " +
             std::to_string((state >> 8) & 255) + "\r\n";
    }
    return t;
}

TEST(StoredFileProperties, ReadsNoFurtherThanTheThumbnailBlock)
{
    const std::string scan = ScanText({});
    EndlessSource endless(scan);
    std::string error;
    const auto p = ReadStoredFileProperties(endless, ScanFileKind::Scan, &error);
    ASSERT_TRUE(p && p->thumbnail) << error;
    // The text up to the end of the thumbnail block and at most one reading window more.
    EXPECT_LT(endless.Taken(), scan.size() + (uint64_t{128} << 10));

    const std::string model = ScanText({.model = true});
    const std::string headPacked = PackBytes(model);
    const std::string packed = PackBytes(model + NoisyTexture(800000));
    ASSERT_GT(packed.size(), headPacked.size() + (size_t{1} << 20));
    CountingSource counting(packed);
    const auto m = ReadStoredFileProperties(counting, ScanFileKind::Model, &error);
    ASSERT_TRUE(m && m->thumbnail) << error;
    EXPECT_EQ(m->textureWidth, 640);
    EXPECT_LT(counting.Taken(), headPacked.size() + (uint64_t{192} << 10));
}

TEST(StoredFileProperties, HostileFilesGetAClearReason)
{
    const std::string model = ScanText({.model = true});
    const std::string packed = PackBytes(model);
    // A broken header followed by more blanks than the bound allows, packed to a small file.
    const std::string blanks(kMaxPropertyTextBytes + 1024, ' ');
    std::string tooWide = ScanText({.thumbnailSide = 0, .model = true}).substr(0, 300);
    tooWide.replace(tooWide.find("-19000 0 0"), 10, "-19000 1025 1025");
    std::string emptyBlocks = "\x78\x01";
    for (uint64_t i = 0; i < kMaxPropertyTextBytes / 4; ++i)
        emptyBlocks += std::string_view("\x00\x00\x00\xff\xff", 5); // stored blocks of no bytes
    const struct {
        const char* name;
        std::string bytes;
        ScanFileKind kind;
        const char* reason;
    } cases[] = {
        {"packed model", packed, ScanFileKind::Model, nullptr},
        {"plain scan", ScanText({}), ScanFileKind::Scan, nullptr},
        {"plain text named as a model", model, ScanFileKind::Model, "the packed data is damaged"},
        {"packed model cut short", packed.substr(0, packed.size() / 2), ScanFileKind::Model, "ends early"},
        {"packed model, a byte changed", packed.substr(0, 40) + '\xff' + packed.substr(41),
         ScanFileKind::Model, "damaged"},
        {"blanks after the version, packed", PackBytes("1 " + blanks), ScanFileKind::Model,
         "the packed text holds more than"},
        {"blanks after the version", "1 " + blanks, ScanFileKind::Scan, "the file takes more than"},
        {"packed blocks of no text", emptyBlocks, ScanFileKind::Model, "the packed data takes more than"},
        {"thumbnail side above the bound, packed", PackBytes(tooWide), ScanFileKind::Model,
         "thumbnail size 1025 x 1025 is out of range"},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto p = ReadStoredFileProperties(c.bytes, c.kind, &error);
        if (c.reason == nullptr) {
            EXPECT_TRUE(p && p->thumbnail) << c.name << ": " << error;
            continue;
        }
        EXPECT_FALSE(p) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(StoredFileProperties, ModelFilesAreReadWithoutWritingBesideThem)
{
    TempFolder folder;
    // A file of the user's own that has the name an unpacked copy would once have taken.
    const std::string own = ScanText({.device = " Not This One"});
    const std::string beside = folder.Write("scan.omdt", own);
    const std::string good = folder.Write("scan.omd", PackBytes(ScanText({.model = true})));
    std::string error;
    const auto p = ReadFilePropertiesFromDisk(good, ScanFileKind::Model, &error);
    ASSERT_TRUE(p && p->thumbnail) << error;
    EXPECT_EQ(DisplayDeviceName(p->deviceName), "Test Camera");
    EXPECT_EQ(ReadAll(beside), own);

    // Damaged: nothing is shown, least of all the file beside it.
    const std::string bad = folder.Write("scan.omd", "not a packed file");
    EXPECT_FALSE(ReadFilePropertiesFromDisk(bad, ScanFileKind::Model, &error));
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    EXPECT_EQ(ReadAll(beside), own);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"scan.omd", "scan.omdt"}));
}

TEST(StoredFileProperties, OnlyRegularFilesAreRead)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.File("folder.osc"));
    ASSERT_EQ(mkfifo(folder.File("pipe.omd").c_str(), 0600), 0);
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"folder.osc", "is a folder, not a regular file"},
        {"pipe.omd", "is a pipe, not a regular file"},
        {"missing.osc", "cannot open"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadFilePropertiesFromDisk(folder.File(c.name), KindOfFile(c.name), &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

} // namespace
} // namespace orvan::shellext
