#pragma once
// Small test videos made on the spot: frame n shows n as eight black or white bars (bit 7 on
// the left), wide enough to survive lossy codecs, so a decoded frame tells its own number.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/video/VideoFileWriter.h"

namespace orvan::testing {

inline constexpr int32_t kTestWidth = 160;
inline constexpr int32_t kTestHeight = 120;

inline std::vector<uint8_t> NumberedFrame(int64_t n, int32_t width = kTestWidth, int32_t height = kTestHeight)
{
    std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const int bit = 7 - x * 8 / width;
            const uint8_t v = ((n >> bit) & 1) ? 200 : 50;
            uint8_t* p = &px[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    return px;
}

// Reads the number back from the middle of each bar; -1 when a bar is neither dark nor bright.
inline int64_t FrameNumberOf(const uint8_t* bgra, int32_t width, int32_t height, int32_t stride)
{
    int64_t n = 0;
    for (int bit = 7; bit >= 0; --bit) {
        const int32_t x = (7 - bit) * width / 8 + width / 16;
        const uint8_t* p = bgra + static_cast<size_t>(height / 2) * stride + static_cast<size_t>(x) * 4;
        const int luma = (p[0] + p[1] + p[2]) / 3;
        if (luma > 170)
            n |= int64_t{1} << bit;
        else if (luma > 85)
            return -1;
    }
    return n;
}

struct TestVideo {
    const char* name;      // file name with extension
    const char* container; // muxer
    const char* encoder;
    int32_t gop;
    int32_t b_frames;
    int32_t quality;
};

// The containers the player must position in exactly.
inline const std::vector<TestVideo>& TestVideoKinds()
{
    static const std::vector<TestVideo> kinds = {
        {"ffv1.avi", "avi", "ffv1", 0, -1, 0},
        {"mjpeg.avi", "avi", "mjpeg", 0, -1, 3},
        {"wmv2.wmv", "asf", "wmv2", 12, 0, 4},
        {"mpeg1.mpg", "mpeg", "mpeg1video", 12, 2, 3},
        {"mpeg2.mov", "mov", "mpeg2video", 12, 2, 4},
    };
    return kinds;
}

inline std::string WriteTestVideo(const std::filesystem::path& folder, const TestVideo& kind, int64_t frames,
                                  AVRational rate = {25, 1})
{
    video::WriterOptions options;
    options.path = (folder / kind.name).string();
    options.container = kind.container;
    options.encoder = kind.encoder;
    options.width = kTestWidth;
    options.height = kTestHeight;
    options.frame_rate = rate;
    options.gop = kind.gop;
    options.max_b_frames = kind.b_frames;
    options.quality = kind.quality;
    av_log_set_level(AV_LOG_ERROR);
    video::VideoFileWriter writer;
    std::string error;
    EXPECT_TRUE(writer.Open(options, error)) << error;
    for (int64_t n = 0; n < frames; ++n) {
        const auto px = NumberedFrame(n);
        EXPECT_TRUE(writer.Write(px.data(), kTestWidth * 4));
    }
    EXPECT_TRUE(writer.Finish());
    return options.path;
}

// A fresh folder for one test, removed at the end.
struct TempFolder {
    std::filesystem::path path;
    TempFolder()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               ("orvan-video-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
};

} // namespace orvan::testing
