#include "platform/video/VideoFileReader.h"

#include <random>

#include <gtest/gtest.h>

#include "tests/video/TestVideos.h"

namespace orvan {
namespace {

using namespace orvan::testing;

int64_t ShownNumber(const video::VideoFileReader& reader)
{
    return FrameNumberOf(reader.Bgra(), reader.Width(), reader.Height(), reader.Stride());
}

class ContainerTest : public ::testing::TestWithParam<TestVideo> {};

TEST_P(ContainerTest, ReadsEveryFrameOnceInOrder)
{
    TempFolder folder;
    const std::string path = WriteTestVideo(folder.path, GetParam(), 60);
    video::VideoFileReader reader;
    std::string error;
    ASSERT_TRUE(reader.Open(path, error)) << error;
    EXPECT_EQ(reader.Width(), kTestWidth);
    EXPECT_EQ(reader.Height(), kTestHeight);
    EXPECT_NEAR(reader.FrameRate(), 25.0, 0.01);
    EXPECT_EQ(reader.FrameCount(), 60);
    int64_t expected = 0;
    while (reader.ReadNext()) {
        ASSERT_EQ(reader.FrameNumber(), expected);
        ASSERT_EQ(ShownNumber(reader), expected);
        ++expected;
    }
    EXPECT_EQ(expected, 60);
}

TEST_P(ContainerTest, PositionsOnExactlyTheAskedFrame)
{
    TempFolder folder;
    const std::string path = WriteTestVideo(folder.path, GetParam(), 80);
    video::VideoFileReader reader;
    std::string error;
    ASSERT_TRUE(reader.Open(path, error)) << error;
    // Frame 0, the last frame, frames around the key frames (every 12), backwards and forwards.
    std::vector<int64_t> order = {79, 0, 11, 12, 13, 23, 24, 25, 1, 47, 48, 36, 35, 78, 2, 60, 59, 61, 0, 79};
    std::mt19937 random(7);
    for (int i = 0; i < 20; ++i)
        order.push_back(static_cast<int64_t>(random() % 80));
    for (int64_t n : order) {
        ASSERT_TRUE(reader.ReadFrame(n)) << "frame " << n;
        ASSERT_EQ(reader.FrameNumber(), n);
        ASSERT_EQ(ShownNumber(reader), n) << "asked for " << n;
    }
    EXPECT_FALSE(reader.ReadFrame(80));
    EXPECT_FALSE(reader.ReadFrame(-1));
    // Stepping one by one after a seek stays exact.
    ASSERT_TRUE(reader.ReadFrame(30));
    for (int64_t n = 31; n < 50; ++n) {
        ASSERT_TRUE(reader.ReadFrame(n));
        ASSERT_EQ(ShownNumber(reader), n);
    }
}

INSTANTIATE_TEST_SUITE_P(Containers, ContainerTest, ::testing::ValuesIn(TestVideoKinds()),
                         [](const auto& p) {
                             std::string name = p.param.name;
                             for (char& ch : name)
                                 if (ch == '.')
                                     ch = '_';
                             return name;
                         });

TEST(VideoFileReader, NonVideoFilesFailCleanly)
{
    TempFolder folder;
    video::VideoFileReader reader;
    std::string error;
    EXPECT_FALSE(reader.Open((folder.path / "missing.avi").string(), error));
    EXPECT_NE(error.find("missing.avi"), std::string::npos);
    const auto junk = folder.path / "junk.avi";
    std::FILE* f = std::fopen(junk.string().c_str(), "wb");
    std::fputs("this is not a video", f);
    std::fclose(f);
    EXPECT_FALSE(reader.Open(junk.string(), error));
    EXPECT_FALSE(reader.ReadNext());
    EXPECT_FALSE(reader.ReadFrame(0));
}

} // namespace
} // namespace orvan
