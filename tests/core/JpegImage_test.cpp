#include "core/JpegImage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "support/TempFolder.h"

namespace orvan {
namespace {

std::vector<char> ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::vector<char>& bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A flat 16 x 8 picture, written and read back: the colour survives the lossy round trip.
TEST(JpegImage, WritesAndReadsBackAPicture)
{
    testing::TempFolder folder;
    const std::string path = (folder.path() / "flat.jpg").string();
    std::vector<uint8_t> rgb(16 * 8 * 3);
    for (size_t i = 0; i < rgb.size(); i += 3) {
        rgb[i] = 200;
        rgb[i + 1] = 100;
        rgb[i + 2] = 50;
    }
    ASSERT_TRUE(WriteJpegRgb(path, rgb.data(), 16, 8, 100));
    Image image;
    ASSERT_TRUE(ReadJpeg(path, image));
    ASSERT_EQ(image.width, 16);
    ASSERT_EQ(image.height, 8);
    const uint8_t* p = image.Pixel(7, 3);
    EXPECT_NEAR(p[2], 200, 2);
    EXPECT_NEAR(p[1], 100, 2);
    EXPECT_NEAR(p[0], 50, 2);
}

// Files that are not whole pictures, or pictures too large to hold, come back as false with
// an empty image and nothing printed or ended.
TEST(JpegImage, RefusesWhatItCannotHold)
{
    testing::TempFolder folder;
    const std::string good = (folder.path() / "good.jpg").string();
    std::vector<uint8_t> rgb(8 * 8 * 3, 90);
    ASSERT_TRUE(WriteJpegRgb(good, rgb.data(), 8, 8, 90));
    const std::vector<char> bytes = ReadAll(good);

    // The frame header (FF C0) holds the height and width as big-endian 16-bit numbers.
    std::vector<char> huge = bytes;
    for (size_t i = 0; i + 8 < huge.size(); ++i) {
        if (static_cast<uint8_t>(huge[i]) == 0xFF && static_cast<uint8_t>(huge[i + 1]) == 0xC0) {
            huge[i + 5] = huge[i + 7] = static_cast<char>(0xFF);
            huge[i + 6] = huge[i + 8] = static_cast<char>(0xF0);
            break;
        }
    }
    struct Case {
        const char* name;
        std::vector<char> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"not a picture", {'B', 'M', 0, 0}},
        {"cut after the header", std::vector<char>(bytes.begin(), bytes.begin() + 200)},
        {"65520 x 65520 claimed", huge},
    };
    for (const Case& c : cases) {
        const std::string path = (folder.path() / "bad.jpg").string();
        WriteAll(path, c.bytes);
        Image image(2, 2);
        EXPECT_FALSE(ReadJpeg(path, image)) << c.name;
        EXPECT_TRUE(image.Empty()) << c.name;
    }
    Image image;
    EXPECT_FALSE(ReadJpeg((folder.path() / "missing.jpg").string(), image));
}

} // namespace
} // namespace orvan
