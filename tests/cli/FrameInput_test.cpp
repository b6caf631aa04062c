// What the scan commands open: a folder of BMP frames is refused at opening when its frames are
// larger than a scan file can hold, with the reason, before anything is scanned.

#include "cli/FrameInput.h"

#include <gtest/gtest.h>

#include "core/BmpImage.h"
#include "support/TempFolder.h"

namespace orvan::cli {
namespace {

TEST(FrameInput, FramesTheScanFilesCannotHoldAreRefusedAtOpening)
{
    struct Case {
        int32_t width, height;
        const char* error; // empty: opens
    };
    const Case cases[] = {
        {4096, 2160, "the frame size 4096 x 2160 has more than the 8294400 cells a scan can hold"},
        {1, 16385, "the frame size 1 x 16385 is not a video frame size"},
        {1, 16384, ""},
        {3, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        testing::TempFolder dir;
        ASSERT_TRUE(WriteBmp24(dir.File("frame00000.bmp"), Image(c.width, c.height, 1, 2, 3)));
        if (!*c.error) {
            ASSERT_TRUE(WriteBmp24(dir.File("frame00001.bmp"), Image(c.width, c.height, 4, 5, 6)));
        }
        std::string error;
        std::unique_ptr<FrameSource> source = OpenFrameInput(dir.path(), error);
        if (*c.error) {
            EXPECT_EQ(source, nullptr);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            EXPECT_NE(error.find("frame00000.bmp"), std::string::npos) << error;
            continue;
        }
        ASSERT_NE(source, nullptr) << error;
        // The first frame, read at opening, and the next come in order.
        FrameView frame;
        for (uint8_t blue : {1, 4}) {
            ASSERT_EQ(source->Next(frame, error), FrameRead::Frame) << error;
            EXPECT_EQ(frame.width, c.width);
            EXPECT_EQ(frame.height, c.height);
            EXPECT_EQ(frame.bgra[0], blue);
        }
        EXPECT_EQ(source->FrameName(), "frame00001.bmp");
        EXPECT_EQ(source->Next(frame, error), FrameRead::End);
    }
}

TEST(FrameInput, AFirstFrameThatDoesNotReadIsRefusedAtOpening)
{
    testing::TempFolder dir;
    dir.Write("frame00000.bmp", "BM not a picture");
    std::string error;
    EXPECT_EQ(OpenFrameInput(dir.path(), error), nullptr);
    EXPECT_NE(error.find("frame00000.bmp"), std::string::npos) << error;
    EXPECT_NE(error.find("BMP picture"), std::string::npos) << error;
}

} // namespace
} // namespace orvan::cli
