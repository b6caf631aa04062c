// The frame mailbox between the video source's thread and the window's: frames written in place
// or copied in arrive in order with their pixels, a live source that runs far ahead loses its
// oldest frames (a file never does), and buffers go round through the pool.

#include "app/video/FrameMailbox.h"

#include <gtest/gtest.h>

namespace orvan {
namespace {

// A frame of 3 x 2 pixels whose bytes count up from first.
FrameWrite Counting(uint8_t first, uint8_t** written = nullptr)
{
    return [first, written](uint8_t* bgra) {
        for (int i = 0; i < 3 * 2 * 4; ++i)
            bgra[i] = static_cast<uint8_t>(first + i);
        if (written != nullptr)
            *written = bgra;
    };
}

TEST(FrameMailbox, WrittenAndCopiedFramesArriveInOrderWithTheirPixels)
{
    FrameMailbox mailbox;
    uint8_t* written = nullptr;
    EXPECT_TRUE(mailbox.PostWritten(3, 2, 5, Counting(10, &written), false)); // wakes the window
    // A copied frame with padded rows: the mailbox packs them.
    std::vector<uint8_t> padded(2 * 16, 0xEE);
    for (int y = 0; y < 2; ++y)
        for (int i = 0; i < 12; ++i)
            padded[static_cast<size_t>(y * 16 + i)] = static_cast<uint8_t>(100 + y * 12 + i);
    VideoFrame frame;
    frame.bgra = padded.data();
    frame.width = 3;
    frame.height = 2;
    frame.stride_bytes = 16;
    frame.number = 6;
    EXPECT_FALSE(mailbox.Post(frame, false)); // joins the pending wake-up

    auto frames = mailbox.TakeAll();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0]->bgra.data(), written); // written in place: no copy
    EXPECT_EQ(frames[0]->number, 5);
    EXPECT_EQ(frames[1]->number, 6);
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(frames[0]->bgra[static_cast<size_t>(i)], 10 + i);
        EXPECT_EQ(frames[1]->bgra[static_cast<size_t>(i)], 100 + i);
    }
    EXPECT_EQ(frames[1]->View().stride_bytes, 12);
    EXPECT_EQ(mailbox.Posted(), 2);
    EXPECT_TRUE(mailbox.TakeAll().empty());

    // A buffer handed back is the one the next frame is written into.
    uint8_t* recycled = frames[1]->bgra.data();
    mailbox.Recycle(std::move(frames[1]));
    EXPECT_TRUE(mailbox.PostWritten(3, 2, 7, Counting(0, &written), false));
    EXPECT_EQ(written, recycled);
}

TEST(FrameMailbox, ALiveSourceFarAheadLosesItsOldestFramesAFileNone)
{
    for (const bool file : {false, true}) {
        SCOPED_TRACE(file);
        FrameMailbox mailbox(2);
        for (int n = 0; n < 5; ++n)
            mailbox.PostWritten(3, 2, n, Counting(static_cast<uint8_t>(n)), file);
        const auto frames = mailbox.TakeAll();
        std::vector<int64_t> numbers;
        for (const auto& f : frames)
            numbers.push_back(f->number);
        EXPECT_EQ(numbers, file ? (std::vector<int64_t>{0, 1, 2, 3, 4}) : (std::vector<int64_t>{3, 4}));
        EXPECT_EQ(mailbox.Dropped(), file ? 0 : 3);
        EXPECT_EQ(mailbox.Posted(), 5);
        EXPECT_EQ(frames.back()->bgra[0], 4); // the dropped frame's buffer holds the new pixels
    }
}

TEST(FrameMailbox, NothingToWriteIsNoFrame)
{
    FrameMailbox mailbox;
    EXPECT_FALSE(mailbox.PostWritten(0, 2, 0, Counting(0), false));
    EXPECT_FALSE(mailbox.PostWritten(3, 2, 0, FrameWrite(), false));
    EXPECT_TRUE(mailbox.TakeAll().empty());
    EXPECT_EQ(mailbox.Posted(), 0);
}

} // namespace
} // namespace orvan
