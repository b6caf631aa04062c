#include "session/Transcode.h"

#include <gtest/gtest.h>

#include "session/Playback.h"
#include "support/RecordingReporter.h"
#include "tests/videologic/FakeVideoSource.h"

namespace orvan {
namespace {

using testing::FakeVideoSource;
using testing::RecordingReporter;

struct TranscodeFixture : ::testing::Test {
    Scanner scanner;
    FakeVideoSource source;
    RecordingReporter reporter;
    void Open()
    {
        OpenVideoFile(scanner, source, reporter, "/videos/take.avi");
        ASSERT_TRUE(scanner.acquire.PlayerActive);
        reporter = RecordingReporter{};
    }
};

TEST(TranscodeTarget, NamesTheWmvBesideTheSource)
{
    EXPECT_EQ(TranscodeTargetPath("/v/take.avi"), "/v/take.wmv");
    EXPECT_EQ(TranscodeTargetPath("/v/take.mpg"), "/v/take.wmv");
    EXPECT_EQ(TranscodeTargetPath("/v/take.WMV"), "/v/take transcoded.wmv");
    EXPECT_EQ(TranscodeTargetPath("/v/take.wmv"), "/v/take transcoded.wmv");
}

TEST_F(TranscodeFixture, NeedsAnOpenFile)
{
    PressTranscode(scanner, source, reporter);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, "Transcoding Video Requires Video Player. Open Video File First");
    EXPECT_TRUE(PressTranscodeSettings(scanner, reporter));
    Open();
    EXPECT_FALSE(PressTranscodeSettings(scanner, reporter));
    EXPECT_EQ(reporter.messages.back().text, "Compressor Settings List Requires that Video Player is Stopped");
}

TEST_F(TranscodeFixture, BothFramesSetRunsTheStretch)
{
    Open();
    SetTranscodeStartFrame(scanner, 20);
    SetTranscodeStopFrame(scanner, 60);
    EXPECT_EQ(scanner.transcode.StartFrameCaption, "Start Frame:20");
    EXPECT_EQ(scanner.transcode.StopFrameCaption, "Stop Frame:60");
    PressTranscode(scanner, source, reporter);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, "Video Preview will Not be Available During Transcode Process");
    EXPECT_FALSE(scanner.acquire.PlayerActive); // the player file is closed for the transcode
    EXPECT_EQ(source.reencode.source, "/videos/take.avi");
    EXPECT_EQ(source.reencode.target, "/videos/take.wmv");
    EXPECT_EQ(source.reencode.start_frame, 20);
    EXPECT_EQ(source.reencode.stop_frame, 60);
    EXPECT_TRUE(scanner.transcode.TranscodeActive);
    EXPECT_EQ(scanner.transcode.TranscodeButton.caption, "Stop");
    EXPECT_TRUE(scanner.transcode.TranscodeButton.red_bold);

    OnTranscodeEvent(scanner, source, reporter, TranscodeEvent::Started, 0);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus), "Video Transcoding Started");
    OnTranscodeEvent(scanner, source, reporter, TranscodeEvent::Progress, 37);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus), " Video Transcoding in Progress 37% Completed");
    EXPECT_EQ(scanner.transcode.Progress, 37);
    OnTranscodeEvent(scanner, source, reporter, TranscodeEvent::Completed, 100);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus), "Video Transcoding Completed");
    EXPECT_EQ(reporter.pauses, (std::vector<int>{500, 1200}));
    EXPECT_EQ(scanner.transcode.Progress, 100);
    EXPECT_EQ(scanner.transcode.TranscodeButton.caption, "Transcode");
    EXPECT_FALSE(scanner.transcode.TranscodeButton.red_bold);
    EXPECT_FALSE(scanner.transcode.TranscodeActive);
    EXPECT_EQ(source.grabber, FrameGrabberMode::BothStreams);
}

TEST_F(TranscodeFixture, BadOrMissingFrames)
{
    Open();
    SetTranscodeStartFrame(scanner, 30);
    SetTranscodeStopFrame(scanner, 30);
    PressTranscode(scanner, source, reporter);
    EXPECT_EQ(reporter.messages.back().kind, MessageKind::Warning);
    EXPECT_EQ(reporter.messages.back().text, "Start Frame Or Stop Frame Not Set Correctly");
    EXPECT_FALSE(scanner.transcode.TranscodeActive);

    // Only a start frame: asks about the entire video and runs from the start frame to the end.
    ResetTranscodeFrames(scanner);
    EXPECT_EQ(scanner.transcode.StartFrameCaption, "Start Frame");
    SetTranscodeStartFrame(scanner, 12);
    reporter.answers = {MessageAnswer::No};
    PressTranscode(scanner, source, reporter);
    EXPECT_EQ(reporter.messages.back().text, "Start/Stop Frames Not Set. Transcode Entire Video?");
    EXPECT_FALSE(scanner.transcode.TranscodeActive);
    reporter.answers = {MessageAnswer::Yes};
    PressTranscode(scanner, source, reporter);
    EXPECT_EQ(reporter.messages.back().text, "Video Preview wiil Not be Availble During Transcode Process");
    EXPECT_TRUE(scanner.transcode.TranscodeActive);
    EXPECT_EQ(source.reencode.start_frame, 12);
    EXPECT_EQ(source.reencode.stop_frame, -1);
}

TEST_F(TranscodeFixture, PressingAgainStops)
{
    Open();
    SetTranscodeStartFrame(scanner, 1);
    SetTranscodeStopFrame(scanner, 5);
    PressTranscode(scanner, source, reporter);
    ASSERT_TRUE(scanner.transcode.TranscodeActive);
    // The transcode closed the player; "Stop" still stops it.
    const size_t boxes = reporter.messages.size();
    PressTranscode(scanner, source, reporter);
    EXPECT_TRUE(source.Called("StopReencode"));
    EXPECT_FALSE(scanner.transcode.TranscodeActive);
    EXPECT_EQ(scanner.transcode.TranscodeButton.caption, "Transcoding Completed");
    EXPECT_EQ(reporter.messages.size(), boxes);
}

TEST_F(TranscodeFixture, FailureToStartShowsTheBox)
{
    Open();
    source.reencodeFails = true;
    SetTranscodeStartFrame(scanner, 1);
    SetTranscodeStopFrame(scanner, 5);
    PressTranscode(scanner, source, reporter);
    EXPECT_EQ(reporter.messages.back().kind, MessageKind::Error);
    EXPECT_EQ(reporter.messages.back().text, "Video Transcoding Failed");
    EXPECT_FALSE(scanner.transcode.TranscodeActive);
}

} // namespace
} // namespace orvan
