// A video whose frames are larger than a scan file can hold is refused when it opens, with the
// reason, instead of making a scan that could not be opened again.

#include "platform/video/VideoFileFrameSource.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/video/VideoFileWriter.h"
#include "tests/video/TestVideos.h"

namespace orvan {
namespace {

using namespace orvan::testing;

TEST(VideoFileFrameSource, FramesLargerThanAScanCanHoldAreRefusedAtOpening)
{
    TempFolder folder;
    struct Case {
        int32_t width, height;
        const char* error; // empty: opens
    };
    for (const Case& c :
         {Case{4096, 2160, "the frame size 4096 x 2160 has more than the 8294400 cells a scan can hold"},
          Case{3840, 2160, ""}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        video::WriterOptions w;
        w.path = (folder.path / ("big" + std::to_string(c.width) + ".avi")).string();
        w.container = "avi";
        w.encoder = "mjpeg";
        w.quality = 10;
        w.width = c.width;
        w.height = c.height;
        {
            av_log_set_level(AV_LOG_ERROR);
            video::VideoFileWriter writer;
            std::string error;
            ASSERT_TRUE(writer.Open(w, error)) << error;
            const std::vector<uint8_t> frame = NumberedFrame(1, c.width, c.height);
            ASSERT_TRUE(writer.Write(frame.data(), c.width * 4));
            ASSERT_TRUE(writer.Finish());
        }
        video::VideoFileFrameSource source;
        std::string error;
        if (*c.error) {
            EXPECT_FALSE(source.Open(w.path, error));
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            EXPECT_NE(error.find(w.path), std::string::npos) << error;
            EXPECT_FALSE(source.Reader().IsOpen());
        } else {
            ASSERT_TRUE(source.Open(w.path, error)) << error;
            FrameView frame;
            ASSERT_EQ(source.Next(frame, error), FrameRead::Frame) << error;
            EXPECT_EQ(frame.width, c.width);
        }
    }
}

} // namespace
} // namespace orvan
