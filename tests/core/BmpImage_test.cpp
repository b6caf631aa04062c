#include "core/BmpImage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include <sys/stat.h>

namespace orvan {
namespace {

// A 3 x 2 picture whose every pixel is distinct: rows of 3 pixels make 9 bytes, so 24-bit rows
// carry 3 bytes of padding.
Image SamplePicture()
{
    Image img(3, 2);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x) {
            uint8_t* p = img.Pixel(x, y);
            p[0] = static_cast<uint8_t>(10 + x);      // blue
            p[1] = static_cast<uint8_t>(100 + y);     // green
            p[2] = static_cast<uint8_t>(200 + x + y); // red
            p[3] = 255;
        }
    return img;
}

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// Builds a 32-bit file by hand (rows top-down or bottom-up, optional bitfield masks), the way
// capture programs store frames.
std::vector<uint8_t> Make32Bit(const Image& img, bool topDown, bool bitfields)
{
    const size_t header = 14 + 40 + (bitfields ? 12 : 0);
    std::vector<uint8_t> b(header + img.bgra.size(), 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<uint32_t>(b.size()));
    Put32(b, 10, static_cast<uint32_t>(header));
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<uint32_t>(img.width));
    Put32(b, 22, static_cast<uint32_t>(topDown ? -img.height : img.height));
    b[26] = 1;
    b[28] = 32;
    Put32(b, 30, bitfields ? 3 : 0);
    if (bitfields) {
        Put32(b, 54, 0x00FF0000u);
        Put32(b, 58, 0x0000FF00u);
        Put32(b, 62, 0x000000FFu);
    }
    for (int32_t y = 0; y < img.height; ++y) {
        const int32_t fileRow = topDown ? y : img.height - 1 - y;
        std::copy(img.Pixel(0, y), img.Pixel(0, y) + img.StrideBytes(),
                  b.begin() + static_cast<std::ptrdiff_t>(header + img.StrideBytes() * static_cast<size_t>(fileRow)));
    }
    return b;
}

TEST(BmpImage, Writes24BitBottomUpWithPaddedRows)
{
    const std::vector<uint8_t> b = EncodeBmp24(SamplePicture());
    ASSERT_EQ(b.size(), 54u + 2 * 12);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[28], 24);
    EXPECT_EQ(b[22], 2); // positive height: bottom-up
    // The first stored row is the bottom picture row (y = 1): pixel 0 is B 10, G 101, R 201.
    EXPECT_EQ(b[54], 10);
    EXPECT_EQ(b[55], 101);
    EXPECT_EQ(b[56], 201);
    EXPECT_EQ(b[54 + 9], 0); // padding
}

TEST(BmpImage, RoundTripsEveryStoredForm)
{
    const Image img = SamplePicture();
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"24-bit bottom-up", EncodeBmp24(img)},
        {"32-bit bottom-up", Make32Bit(img, false, false)},
        {"32-bit top-down", Make32Bit(img, true, false)},
        {"32-bit bitfields", Make32Bit(img, true, true)},
    };
    for (const Case& c : cases) {
        const BmpReadResult r = ReadBmp(c.bytes);
        ASSERT_TRUE(r.Ok()) << c.name << ": " << r.error;
        EXPECT_EQ(r.image.width, 3) << c.name;
        EXPECT_EQ(r.image.height, 2) << c.name;
        EXPECT_EQ(r.image.bgra, img.bgra) << c.name;
    }
}

TEST(BmpImage, Reads24BitTopDown)
{
    // Flip a bottom-up file into a top-down one: negative height, rows reversed.
    const Image img = SamplePicture();
    std::vector<uint8_t> b = EncodeBmp24(img);
    Put32(b, 22, static_cast<uint32_t>(-2));
    std::vector<uint8_t> rows(b.begin() + 54, b.end());
    std::copy(rows.begin() + 12, rows.end(), b.begin() + 54);
    std::copy(rows.begin(), rows.begin() + 12, b.begin() + 66);
    const BmpReadResult r = ReadBmp(b);
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.image.bgra, img.bgra);
}

TEST(BmpImage, RejectsDamagedAndUnsupportedFiles)
{
    const std::vector<uint8_t> good = EncodeBmp24(SamplePicture());
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* errorPart;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, "too short"});
    cases.push_back({"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 30), "truncated"});
    // Losing the whole last row's bytes is an error; losing only its padding is tolerated.
    cases.push_back({"pixels cut", std::vector<uint8_t>(good.begin(), good.end() - 12), "truncated"});
    auto b = good;
    b[0] = 'P';
    cases.push_back({"signature", b, "signature"});
    b = good;
    b[28] = 8;
    cases.push_back({"8-bit", b, "8 bits per pixel"});
    b = good;
    Put32(b, 30, 1);
    cases.push_back({"RLE", b, "compressed"});
    b = good;
    Put32(b, 18, 0);
    cases.push_back({"zero width", b, "width"});
    b = good;
    Put32(b, 22, 0x7FFFFFFF);
    cases.push_back({"huge height", b, "height"});
    b = good;
    Put32(b, 22, 0x80000000u);
    cases.push_back({"most negative height", b, "height"});
    b = good;
    Put32(b, 10, 0xFFFFFFF0u);
    cases.push_back({"offset past end", b, "truncated"});
    b = good;
    Put32(b, 14, 12);
    cases.push_back({"old core header", b, "unsupported BMP header"});
    b = Make32Bit(SamplePicture(), false, true);
    Put32(b, 54, 0x000000FFu);
    cases.push_back({"swapped masks", b, "masks"});
    for (const Case& c : cases) {
        const BmpReadResult r = ReadBmp(c.bytes);
        EXPECT_FALSE(r.Ok()) << c.name;
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << c.name << ": " << r.error;
        EXPECT_TRUE(r.image.bgra.empty()) << c.name;
    }
    // Every cut of a good file is an error or a complete picture, never a read past the end
    // (the sanitizer build checks the latter).
    for (size_t n = 0; n < good.size(); ++n) {
        const BmpReadResult r = ReadBmp(std::span(good.data(), n));
        if (r.Ok()) {
            EXPECT_EQ(r.image.bgra, SamplePicture().bgra) << n;
        }
    }
    EXPECT_TRUE(ReadBmp(std::span(good.data(), good.size() - 3)).Ok()); // last row's padding only
}

TEST(BmpImage, FileRoundTripAndErrorsNameThePath)
{
    const auto dir = std::filesystem::temp_directory_path() / ("orvan_bmp_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "picture.bmp").string();
    std::string error;
    ASSERT_TRUE(WriteBmp24(path, SamplePicture(), &error)) << error;
    const BmpReadResult r = ReadBmpFile(path);
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.image.bgra, SamplePicture().bgra);

    const BmpReadResult missing = ReadBmpFile((dir / "missing.bmp").string());
    EXPECT_NE(missing.error.find("missing.bmp"), std::string::npos);
    EXPECT_FALSE(WriteBmp24((dir / "no" / "such" / "folder.bmp").string(), SamplePicture(), &error));
    EXPECT_NE(error.find("folder.bmp"), std::string::npos);
    std::filesystem::remove_all(dir);
}

// A file's header is weighed against the file and the caller's limit before any pixel memory is
// taken, and only regular files are opened: a pipe would block the reader for good.
TEST(BmpImage, FileHeadersAreCheckedBeforeThePixelsAreRead)
{
    const auto dir = std::filesystem::temp_directory_path() / ("orvan_bmp_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    auto headerClaiming = [](int32_t side) {
        std::vector<uint8_t> b = EncodeBmp24(SamplePicture());
        b.resize(54);
        Put32(b, 18, static_cast<uint32_t>(side));
        Put32(b, 22, static_cast<uint32_t>(side));
        return b;
    };
    auto write = [&dir](const char* name, const std::vector<uint8_t>& bytes, uint64_t size) {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        std::filesystem::resize_file(path, size); // a sparse file: the size costs no disk
        return path;
    };
    const uint64_t full16k = 54 + uint64_t{16384} * 16384 * 3;
    struct Case {
        std::string path;
        int64_t maxPixels;
        const char* errorPart;
    };
    const std::string fifo = (dir / "fifo.bmp").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const Case& c : {
             Case{write("header-only.bmp", headerClaiming(32768), 54), kBmpMaxSide * int64_t{kBmpMaxSide},
                  "truncated"},
             Case{write("header-only-16k.bmp", headerClaiming(16384), 54), kBmpMaxPixels, "truncated"},
             Case{write("full-16k.bmp", headerClaiming(16384), full16k), 3840 * 2160, "more than the 8294400"},
             Case{fifo, kBmpMaxPixels, "is a pipe"},
             Case{"/dev/zero", kBmpMaxPixels, "is a device"},
         }) {
        const BmpReadResult r = ReadBmpFile(c.path, c.maxPixels);
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << c.path << ": " << r.error;
        EXPECT_TRUE(r.image.bgra.empty()) << c.path;
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace orvan
