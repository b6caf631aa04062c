#include "session/Recording.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "session/CameraControl.h"
#include "support/RecordingReporter.h"
#include "tests/videologic/FakeVideoSource.h"

namespace fs = std::filesystem;

namespace orvan {
namespace {

using testing::FakeVideoSource;
using testing::RecordingReporter;

struct RecordingFixture : ::testing::Test {
    Scanner scanner;
    FakeVideoSource source;
    RecordingReporter reporter;
    fs::path folder;

    void SetUp() override
    {
        folder = fs::temp_directory_path() /
                 ("orvan-recording-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "video");
        scanner.acquire.DataFolder = folder.string() + "/";
        scanner.recording.PreallocSize_bytes = 4096;
        ASSERT_TRUE(StartCamera(scanner, source, reporter));
        reporter = RecordingReporter{};
        source.calls.clear();
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string Out(const char* name) const { return (folder / name).string(); }
};

TEST(RecordingWithoutCamera, WarnsOnBothButtons)
{
    Scanner scanner;
    FakeVideoSource source;
    RecordingReporter reporter;
    SetRecordingFileName(scanner, source, reporter, [] { return std::optional<std::string>("x.avi"); });
    PressRecord(scanner, source, reporter);
    ASSERT_EQ(reporter.messages.size(), 2u);
    for (const auto& m : reporter.messages) {
        EXPECT_EQ(m.kind, MessageKind::Warning);
        EXPECT_EQ(m.text, "No Video is Currently Being Captured from Camera. Press Video On Button");
    }
    EXPECT_FALSE(scanner.recording.RecordNameRegistered);
}

TEST_F(RecordingFixture, SetFileNameAsksForThePreallocatedFileOnlyWhenMissing)
{
    reporter.answers = {MessageAnswer::Yes};
    SetRecordingFileName(scanner, source, reporter, [&] { return std::optional<std::string>(Out("a.avi")); });
    ASSERT_EQ(reporter.messages.size(), 2u);
    EXPECT_EQ(reporter.messages[0].text, "File Allocation of 512 Mb Required in order to Ensure Recording Integrity.");
    EXPECT_EQ(reporter.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(reporter.messages[1].kind, MessageKind::Information);
    EXPECT_EQ(reporter.messages[1].text, "Video File Path and Name Registered. Press Record to Start Recording");
    EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus), "Video File Path and Name Registered");
    EXPECT_TRUE(source.Called("CreatePreallocFile 4096"));
    EXPECT_EQ(source.preallocPath, scanner.acquire.DataFolder + "video/raf");
    EXPECT_TRUE(scanner.recording.UsePreallocFile);
    EXPECT_TRUE(scanner.recording.RecordNameRegistered);

    // Present now: no question, straight to the dialog.
    std::ofstream(folder / "video" / "raf") << "x";
    reporter = RecordingReporter{};
    scanner.recording.UsePreallocFile = false;
    SetRecordingFileName(scanner, source, reporter, [&] { return std::optional<std::string>(Out("b.avi")); });
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_TRUE(scanner.recording.UsePreallocFile);
    EXPECT_EQ(scanner.recording.RecordingFile, Out("b.avi"));
}

TEST_F(RecordingFixture, DecliningAllocationStillRegistersAndBypassesIt)
{
    reporter.answers = {MessageAnswer::No};
    bool dialogShown = false;
    SetRecordingFileName(scanner, source, reporter, [&] {
        dialogShown = true;
        return std::optional<std::string>(Out("c.avi"));
    });
    EXPECT_TRUE(dialogShown);
    EXPECT_FALSE(scanner.recording.UsePreallocFile);
    EXPECT_TRUE(scanner.recording.RecordNameRegistered);
    EXPECT_FALSE(source.Called("CreatePreallocFile 4096"));

    PressRecord(scanner, source, reporter);
    EXPECT_FALSE(source.recording.use_prealloc);
    EXPECT_EQ(source.recording.file, Out("c.avi"));
}

TEST_F(RecordingFixture, UnusableNameIsRefused)
{
    reporter.answers = {MessageAnswer::No};
    SetRecordingFileName(scanner, source, reporter,
                         [&] { return std::optional<std::string>(Out("missing/folder/c.avi")); });
    EXPECT_EQ(reporter.messages.back().kind, MessageKind::Warning);
    EXPECT_EQ(reporter.messages.back().text, "Unable to Save Path and File Name");
    EXPECT_FALSE(scanner.recording.RecordNameRegistered);
}

TEST_F(RecordingFixture, FullRecordingThroughThePreallocatedFile)
{
    scanner.recording.RecordNameRegistered = true;
    scanner.recording.UsePreallocFile = true;
    scanner.recording.RecordingFile = Out("scan.avi");
    PressRecord(scanner, source, reporter);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus), "Please Standby...Graph Being Built");
    EXPECT_FALSE(source.burst);
    EXPECT_TRUE(scanner.recording.RecordingActive);
    EXPECT_TRUE(scanner.video.LogMuted); // "Include Adjustments" is checked at start
    EXPECT_EQ(source.recording.grabber, FrameGrabberMode::BothStreams);
    EXPECT_TRUE(source.recording.use_prealloc);
    EXPECT_EQ(source.recording.prealloc_file, scanner.acquire.DataFolder + "video/raf");

    OnRecordingEvent(scanner, source, reporter, RecordingEvent::ReadyToStart, 0);
    EXPECT_EQ(reporter.messages.back().text, "Initialization Completed. Press Yes to Start Recording Now");
    EXPECT_TRUE(source.Called("BeginRecordingWrite"));
    EXPECT_EQ(scanner.recording.RecordButton.caption, "Stop");
    EXPECT_TRUE(scanner.recording.RecordButton.red_bold);
    OnRecordingEvent(scanner, source, reporter, RecordingEvent::Started, 0);
    EXPECT_TRUE(scanner.recording.RecordingInProgress);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus), "Video Recording in Progress");

    PressRecord(scanner, source, reporter); // "Stop"
    EXPECT_TRUE(source.Called("StopRecording"));
    OnRecordingEvent(scanner, source, reporter, RecordingEvent::Completed, 0);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus), "Video Recording Completed");
    EXPECT_TRUE(scanner.recording.RecordingActive); // the copy still runs

    OnRecordingEvent(scanner, source, reporter, RecordingEvent::PreallocCopyStarted, 0);
    OnRecordingEvent(scanner, source, reporter, RecordingEvent::PreallocCopyProgress, 40);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus), " Data Verification in Progress, 40% Completed");
    source.calls.clear();
    OnRecordingEvent(scanner, source, reporter, RecordingEvent::PreallocCopyCompleted, 100);
    ASSERT_EQ(reporter.progress.size(), 3u);
    EXPECT_EQ(reporter.progress[0].message, "Video Data Verification Started");
    EXPECT_EQ(reporter.progress[1].message, "Data Verification in Progress, 40% Completed");
    EXPECT_EQ(reporter.progress[1].percent, 40);
    EXPECT_EQ(reporter.progress[2].message, "Verifying Video Data Completed");
    EXPECT_EQ(reporter.progress[2].percent, 100);
    EXPECT_EQ(reporter.begins, 1);
    EXPECT_EQ(reporter.ends, 0); // the panel stays at 100 %
    EXPECT_FALSE(scanner.recording.RecordingActive);
    EXPECT_FALSE(scanner.video.LogMuted);
    EXPECT_EQ(scanner.recording.RecordButton.caption, "Record");
    EXPECT_FALSE(scanner.recording.RecordButton.red_bold);
    EXPECT_TRUE(source.Called("StartPreview")); // the camera restarted
    EXPECT_TRUE(scanner.video.VideoLive);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus), "Video Capture Streaming");
}

TEST_F(RecordingFixture, DirectRecordingFinishesOnCompletion)
{
    scanner.recording.RecordNameRegistered = true;
    scanner.recording.IncludeAdjustments = false;
    scanner.recording.RecordingFile = Out("direct.avi");
    PressRecord(scanner, source, reporter);
    EXPECT_EQ(source.recording.grabber, FrameGrabberMode::Disabled);
    EXPECT_FALSE(scanner.video.LogMuted);
    OnRecordingEvent(scanner, source, reporter, RecordingEvent::ReadyToStart, 0);
    OnRecordingEvent(scanner, source, reporter, RecordingEvent::Started, 0);
    OnRecordingEvent(scanner, source, reporter, RecordingEvent::DiskFull, 0);
    EXPECT_EQ(reporter.messages.back().text, "Disk Capacity Depleted. Recording Stopped");
    EXPECT_EQ(reporter.messages.back().kind, MessageKind::Warning);
    OnRecordingEvent(scanner, source, reporter, RecordingEvent::Completed, 0);
    EXPECT_FALSE(scanner.recording.RecordingActive);
    EXPECT_FALSE(scanner.recording.RecordingInProgress);
    EXPECT_TRUE(scanner.video.VideoLive);
    EXPECT_EQ(source.grabber, FrameGrabberMode::CaptureStream); // StartCamera's delivery
}

TEST_F(RecordingFixture, DecliningAfterPreparationAborts)
{
    scanner.recording.RecordNameRegistered = true;
    scanner.recording.RecordingFile = Out("declined.avi");
    PressRecord(scanner, source, reporter);
    reporter.answers = {MessageAnswer::No};
    OnRecordingEvent(scanner, source, reporter, RecordingEvent::ReadyToStart, 0);
    EXPECT_TRUE(source.Called("StopRecording"));
    EXPECT_FALSE(source.Called("BeginRecordingWrite"));
    EXPECT_TRUE(scanner.recording.RecordingAborted);
    EXPECT_FALSE(scanner.recording.RecordingActive);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppMessage), "Video Recording Aborted");
    EXPECT_EQ(scanner.recording.RecordButton.caption, "Record");

    reporter.status.clear();
    OnRecordingEvent(scanner, source, reporter, RecordingEvent::Completed, 0);
    EXPECT_EQ(reporter.status.size(), 1u);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppMessage), "Video Recording Aborted");
    EXPECT_FALSE(scanner.recording.RecordingAborted);
    EXPECT_FALSE(scanner.video.LogMuted);
    EXPECT_TRUE(source.burst); // frames reach the scan again
    EXPECT_FALSE(fs::exists(Out("declined.avi")));
}

TEST_F(RecordingFixture, UnregisteredNameAsksAndUsesTheDefaultFile)
{
    reporter.answers = {MessageAnswer::No};
    PressRecord(scanner, source, reporter);
    EXPECT_FALSE(scanner.recording.RecordingActive);
    EXPECT_EQ(reporter.messages.back().text,
              "Video Save Path Not Registered. Proceed with Recording? File will be Stored in Application Folder");

    reporter.answers = {MessageAnswer::Yes};
    PressRecord(scanner, source, reporter);
    EXPECT_TRUE(scanner.recording.RecordingActive);
    EXPECT_EQ(source.recording.file, scanner.acquire.DataFolder + "video/NoNameVideo.avi");
    EXPECT_EQ(source.recording.grabber, FrameGrabberMode::Disabled);
    EXPECT_FALSE(scanner.video.LogMuted);
}

TEST_F(RecordingFixture, PreallocCreationEvents)
{
    OnRecordingEvent(scanner, source, reporter, RecordingEvent::PreallocCreateStarted, 0);
    OnRecordingEvent(scanner, source, reporter, RecordingEvent::PreallocCreateProgress, 25);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus), "Resource Allocation in Progress, 25% Completed");
    OnRecordingEvent(scanner, source, reporter, RecordingEvent::PreallocCreateCompleted, 100);
    ASSERT_EQ(reporter.progress.size(), 3u);
    EXPECT_EQ(reporter.progress[0].message, "Resource Allocation in Progress ");
    EXPECT_EQ(reporter.progress[1].message, "Resource Allocation in Progress, 25% Completed");
    EXPECT_EQ(reporter.progress[2].message, "Resource Allocation Completed");
    EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus), "Resource Allocation Completed");
    EXPECT_EQ(reporter.status[0].second, "Resource Allocation in Progress");
}

} // namespace
} // namespace orvan
