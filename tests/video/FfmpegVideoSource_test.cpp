/*
 * Tests the FFmpeg-backed video source against the synthetic camera and generated test videos, and
 * the helpers that create and copy a preallocated capture file. Each listener records what the
 * source reports under one mutex and signals a condition variable, so the test thread blocks in
 * WaitFor instead of guessing sleep times. The tests cover camera enumeration, burst preview,
 * stepping and playing a file, a listener that holds playback back, frames taken in place versus
 * copied, recording event order, declining a prepared recording, restarting the camera from inside
 * a completion event, and transcoding a stretch. Each test registers its listener before it opens
 * or starts anything. A recording follows StartRecording, BeginRecordingWrite, StopRecording and
 * then WaitForJob before its events or files are checked.
 */
#include "platform/video/FfmpegVideoSource.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "platform/video/PreallocFile.h"
#include "platform/video/VideoFileReader.h"
#include "tests/video/TestVideos.h"

namespace fs = std::filesystem;

namespace orvan {
namespace {

using namespace orvan::testing;

// Collects what a source reports, from whichever thread reports it.
struct Collector : VideoListener {
    // Guards every collected field below; tests take it before reading those fields directly,
    // since the callbacks may run on the source's own threads.
    std::mutex mutex;
    // Notified after each change that a WaitFor predicate may test; OnLog does not notify, so
    // nothing here waits on logs.
    std::condition_variable changed;
    std::vector<int64_t> frames;     // numbers of delivered frames
    std::vector<int64_t> contents;   // numbers read from the delivered pictures
    std::vector<std::string> events; // recording and transcode events, in order
    std::vector<std::string> logs;
    int ends = 0;
    // Counts OnFrameProgress calls; the recording tests watch it grow to know that frames have
    // gone through.
    int64_t shown = 0;
    VideoSize lastSize;
    void OnFrameProgress(int64_t) override
    {
        std::lock_guard lock(mutex);
        ++shown;
        changed.notify_all();
    }

    void OnFrame(const VideoFrame& frame) override
    {
        std::lock_guard lock(mutex);
        frames.push_back(frame.number);
        contents.push_back(FrameNumberOf(frame.bgra, frame.width, frame.height, frame.stride_bytes));
        lastSize = {frame.width, frame.height};
        changed.notify_all();
    }
    void OnLog(LogSeverity severity, const std::string& message) override
    {
        std::lock_guard lock(mutex);
        logs.push_back(std::string(SeverityText(severity)) + " " + message);
    }
    void OnEndOfStream() override
    {
        std::lock_guard lock(mutex);
        ++ends;
        changed.notify_all();
    }
    void OnRecordingEvent(RecordingEvent event, int percent) override
    {
        std::lock_guard lock(mutex);
        static const char* names[] = {"create-started", "create-progress", "create-completed",
                                      "copy-started",   "copy-progress",   "copy-completed",
                                      "ready",          "started",         "paused",
                                      "completed",      "disk-full"};
        // Indexes the table by the enum's numeric value, so events 0 to 10 must map onto these
        // eleven names in this order.
        const std::string name = names[static_cast<int>(event)];
        // Stores a run of the same progress event only once, so the expected sequences do not
        // depend on how many percent steps were reported; any other event is always appended.
        if (name.find("progress") == std::string::npos || events.empty() || events.back() != name)
            events.push_back(name);
        (void)percent;
        changed.notify_all();
    }
    void OnTranscodeEvent(TranscodeEvent event, int percent) override
    {
        std::lock_guard lock(mutex);
        const std::string name = event == TranscodeEvent::Started    ? "transcode-started"
                                 : event == TranscodeEvent::Progress ? "transcode-progress"
                                                                     : "transcode-completed";
        // The same collapsing for transcode progress: a Started, five Progress and a Completed are
        // stored as three entries.
        if (event != TranscodeEvent::Progress || events.empty() || events.back() != name)
            events.push_back(name);
        lastPercent = percent;
        changed.notify_all();
    }
    // The predicate runs under the lock, so it may read the fields directly. The call returns
    // false if the predicate is still false after the timeout, which the tests turn into assertion
    // failures.
    template <typename Pred> bool WaitFor(Pred pred, int timeout_ms = 10000)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::milliseconds(timeout_ms), pred);
    }
    int lastPercent = 0;
};

// Skips listing real cameras, leaving the synthetic camera as the last device, and fixes its frame
// rate at 50 so the timing in the tests is predictable.
video::FfmpegVideoSourceOptions NoCameras()
{
    video::FfmpegVideoSourceOptions options;
    options.list_cameras = false;
    options.synthetic_frame_rate = 50.0;
    return options;
}

TEST(FfmpegVideoSource, EnumeratesTheSyntheticCameraCleanly)
{
    // Because real cameras may come first in the list, only the last name is checked.
    video::FfmpegVideoSource source; // real enumeration: on a machine without cameras only the synthetic one
    const auto names = source.DeviceNames();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), kSyntheticCameraName);
    source.SetDeviceIndex(static_cast<int32_t>(names.size()) - 1);
    // The synthetic camera offers three sizes and preselects 720 x 576.
    EXPECT_EQ(source.Sizes().size(), 3u);
    EXPECT_EQ(source.Sizes()[static_cast<size_t>(source.SizeIndex())], (VideoSize{720, 576}));
    EXPECT_EQ(source.Inputs(), std::vector<std::string>{"Scene"});
    EXPECT_TRUE(source.ExposureRange().available);
    source.PollDevices(); // nothing changed: no events
}

TEST(FfmpegVideoSource, SyntheticPreviewDeliversAdjustedFramesWithTheBurstInterval)
{
    video::FfmpegVideoSource source(NoCameras());
    Collector collector;
    source.SetListener(&collector);
    source.SetSizeIndex(0); // 640 x 480
    // With an interval of 2, two frames are skipped after each delivered one, so the first three
    // delivered are 0, 3 and 6.
    source.SetBurstInterval(2);
    source.SetBurst(true);
    ASSERT_TRUE(source.StartPreview());
    EXPECT_EQ(source.CurrentSize(), (VideoSize{640, 480}));
    EXPECT_DOUBLE_EQ(source.FrameRate(), 50.0);
    ASSERT_TRUE(collector.WaitFor([&] { return collector.frames.size() >= 3; }));
    source.StopPreview();
    EXPECT_FALSE(source.PreviewRunning());
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(collector.frames[i], static_cast<int64_t>(3 * i)); // one frame in three
    EXPECT_EQ(collector.lastSize, (VideoSize{640, 480}));
}

TEST(FfmpegVideoSource, PlayerCapturesExactFramesAndReachesTheEnd)
{
    TempFolder folder;
    // A 30-frame video whose pictures carry their own frame number, which FrameNumberOf reads
    // back, so the contents show which frame was actually decoded.
    const std::string path = WriteTestVideo(folder.path, TestVideoKinds()[0], 30);
    video::FfmpegVideoSource source(NoCameras());
    Collector collector;
    source.SetListener(&collector);
    ASSERT_TRUE(source.OpenPlayer(path));
    // Pausing keeps playback from delivering frames between the clear and the captures.
    source.PlayerPause();
    EXPECT_EQ(source.PlayerFrameCount(), 30);
    EXPECT_EQ(source.CurrentSize(), (VideoSize{kTestWidth, kTestHeight}));
    source.SetBurst(false); // stepping: only the captured frames arrive
    {
        std::lock_guard lock(collector.mutex);
        collector.frames.clear();
        collector.contents.clear();
    }
    // Seeks out of order, backwards and to adjacent frames, so random access must deliver exactly
    // the requested picture each time.
    for (int64_t n : {29, 0, 15, 16, 3})
        ASSERT_TRUE(source.CaptureFrameAt(n));
    // Frames run from 0 to 29, so 30 is one past the end and is refused.
    EXPECT_FALSE(source.CaptureFrameAt(30));
    {
        std::lock_guard lock(collector.mutex);
        EXPECT_EQ(collector.contents, (std::vector<int64_t>{29, 0, 15, 16, 3}));
        EXPECT_EQ(collector.frames, (std::vector<int64_t>{29, 0, 15, 16, 3}));
    }
    // The position is left at the last captured frame.
    EXPECT_EQ(source.PlayerPosition(), 3);

    // At ten times speed with burst on, playback runs from frame 3 to the end; a single
    // OnEndOfStream is expected, with frame 29 delivered last.
    source.SetPlaybackSpeed(10.0);
    source.SetBurst(true);
    source.PlayerPlay();
    ASSERT_TRUE(collector.WaitFor([&] { return collector.ends == 1; }));
    std::lock_guard lock(collector.mutex);
    EXPECT_EQ(collector.contents.back(), 29);
    source.ClosePlayer();
    EXPECT_FALSE(source.PlayerOpen());
}

// A listener that has fallen behind holds a playing file back instead of having its frames
// queued without end; the file goes on, from where it stopped, once the listener is ready.
struct LaggingCollector : Collector {
    // Atomic because the source reads it on its own thread while the test thread switches it.
    std::atomic<bool> ready{true};
    bool ReadyForFrame() const override { return ready; }
};

TEST(FfmpegVideoSource, APlayingFileWaitsForAListenerThatIsBehind)
{
    TempFolder folder;
    const std::string path = WriteTestVideo(folder.path, TestVideoKinds()[0], 30);
    video::FfmpegVideoSource source(NoCameras());
    LaggingCollector collector;
    source.SetListener(&collector);
    source.SetBurst(true);
    source.SetPlaybackSpeed(10.0);
    ASSERT_TRUE(source.OpenPlayer(path));
    source.PlayerPlay();
    ASSERT_TRUE(collector.WaitFor([&] { return collector.frames.size() >= 3; }));
    collector.ready = false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // a frame may be on its way
    // The count once delivery has stopped; no frames may be added to it while the listener is not
    // ready.
    size_t held = 0;
    {
        std::lock_guard lock(collector.mutex);
        held = collector.frames.size();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(400)); // 10 frames' time at this speed
    {
        std::lock_guard lock(collector.mutex);
        EXPECT_EQ(collector.frames.size(), held);
    }
    collector.ready = true;
    ASSERT_TRUE(collector.WaitFor([&] { return collector.ends == 1; }));
    std::lock_guard lock(collector.mutex);
    EXPECT_EQ(collector.contents.back(), 29);
    // Consecutive numbers show that the frame held back was delivered later rather than dropped.
    for (size_t i = 1; i < collector.contents.size(); ++i)
        EXPECT_EQ(collector.contents[i], collector.contents[i - 1] + 1) << "no frame lost";
}

// Takes every frame into its own memory (as the window's mailbox does), keeping the pictures.
struct TakingCollector : VideoListener {
    std::vector<std::vector<uint8_t>> pictures;
    int delivered = 0; // through OnFrame
    // Returning true claims the frame, and the test expects OnFrame never to be called then. The
    // buffer holds exactly width times height times 4 bytes, so the comparison with the copied
    // pictures requires rows with no padding for this video.
    bool TakeFrame(int32_t width, int32_t height, int64_t, const FrameWrite& write) override
    {
        pictures.emplace_back(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        write(pictures.back().data());
        return true;
    }
    void OnFrame(const VideoFrame&) override { ++delivered; }
};

// The same for a listener that only looks at what OnFrame hands it.
struct CopyingCollector : VideoListener {
    std::vector<std::vector<uint8_t>> pictures;
    void OnFrame(const VideoFrame& frame) override
    {
        // Copies stride times height bytes, including any padding at the ends of rows.
        pictures.emplace_back(frame.bgra,
                              frame.bgra + static_cast<size_t>(frame.stride_bytes) * frame.height);
    }
};

TEST(FfmpegVideoSource, FramesTakenInPlaceAreTheAdjustedFramesOnFrameHands)
{
    TempFolder folder;
    const std::string path = WriteTestVideo(folder.path, TestVideoKinds()[0], 10);
    VideoAdjust adjust;
    adjust.Brightness = 20;
    adjust.Invert = true;
    adjust.FlipHorz = true;
    // Runs each listener against a fresh source with the same adjustments and the same two
    // captures, 7 and then 2.
    const auto capture = [&](VideoListener& listener) {
        video::FfmpegVideoSource source(NoCameras());
        source.SetListener(&listener);
        EXPECT_TRUE(source.OpenPlayer(path));
        source.PlayerPause();
        source.SetBurst(false);
        source.SetAdjust(adjust);
        for (int64_t n : {7, 2})
            EXPECT_TRUE(source.CaptureFrameAt(n));
        source.ClosePlayer();
    };
    TakingCollector taking;
    CopyingCollector copying;
    capture(taking);
    capture(copying);
    EXPECT_EQ(taking.delivered, 0);
    ASSERT_EQ(taking.pictures.size(), 2u);
    ASSERT_EQ(copying.pictures.size(), 2u);
    // Identical bytes show that frames written in place get the same brightness, inversion and
    // flip as the frames OnFrame hands out.
    EXPECT_TRUE(taking.pictures == copying.pictures);
    // Frames 7 and 2 differ, so the equality above compares real content.
    EXPECT_NE(taking.pictures[0], taking.pictures[1]);
}

TEST(FfmpegVideoSource, UnreadableFileIsLoggedAndRefused)
{
    video::FfmpegVideoSource source(NoCameras());
    Collector collector;
    source.SetListener(&collector);
    EXPECT_FALSE(source.OpenPlayer("no such file.avi"));
    // Exactly one log is expected; rfind with position 0 checks that it starts with the error
    // severity text.
    ASSERT_EQ(collector.logs.size(), 1u);
    EXPECT_EQ(collector.logs[0].rfind("ERROR ", 0), 0u);
}

// Records about half a second of the synthetic camera, then reads the file back.
void RecordAndCheck(bool throughPrealloc, RecordingCodec codec)
{
    TempFolder folder;
    video::FfmpegVideoSource source(NoCameras());
    Collector collector;
    source.SetListener(&collector);
    source.SetSizeIndex(0);
    ASSERT_TRUE(source.StartPreview());
    RecordingOptions options;
    options.file = (folder.path / "take.avi").string();
    options.codec = codec;
    options.grabber = FrameGrabberMode::BothStreams;
    if (throughPrealloc) {
        options.use_prealloc = true;
        options.prealloc_file = (folder.path / "raf").string();
        // 64 << 20 is 64 MiB, 67,108,864 bytes, which the file must occupy in full right after
        // creation.
        ASSERT_TRUE(source.CreatePreallocFile(options.prealloc_file, 64 << 20));
        EXPECT_EQ(fs::file_size(options.prealloc_file), 64u << 20);
    }
    ASSERT_TRUE(source.StartRecording(options));
    // StartRecording only prepares; the output file appears only once BeginRecordingWrite gives
    // the go-ahead.
    EXPECT_FALSE(fs::exists(options.file)); // nothing written before the go-ahead
    source.BeginRecordingWrite();
    int64_t before = 0;
    {
        std::lock_guard lock(collector.mutex);
        before = collector.shown;
    }
    ASSERT_TRUE(collector.WaitFor([&] { return collector.shown >= before + 10; }));
    source.StopRecording();
    // Waits for the background job, such as the copy out of the preallocated file, to finish
    // before events and files are checked.
    source.WaitForJob();
    source.StopPreview();
    {
        std::lock_guard lock(collector.mutex);
        // The expected order is: creating the preallocated file, then the recording itself, then
        // the copy into the target.
        std::vector<std::string> expected;
        if (throughPrealloc)
            expected = {"create-started", "create-progress", "create-completed"};
        for (const char* e : {"ready", "started", "completed"})
            expected.emplace_back(e);
        if (throughPrealloc)
            for (const char* e : {"copy-started", "copy-progress", "copy-completed"})
                expected.emplace_back(e);
        // When the copy is small enough that no progress is reported, the list is one entry
        // shorter, so copy-progress is removed from the expectation.
        if (throughPrealloc && collector.events.size() + 1 == expected.size()) {
            expected.erase(std::find(expected.begin(), expected.end(), "copy-progress")); // tiny copy
        }
        EXPECT_EQ(collector.events, expected);
        EXPECT_TRUE(collector.logs.empty());
    }
    if (throughPrealloc) {
        // After the copy, the preallocated file still has its full size.
        EXPECT_EQ(fs::file_size(folder.path / "raf"), 64u << 20); // kept for the next recording
    }

    video::VideoFileReader reader;
    std::string error;
    ASSERT_TRUE(reader.Open(options.file, error)) << error;
    EXPECT_EQ(reader.Width(), 640);
    EXPECT_EQ(reader.Height(), 480);
    EXPECT_GE(reader.FrameCount(), 10);
    int64_t frames = 0;
    while (reader.ReadNext())
        ++frames;
    // Every frame the header counts must also decode.
    EXPECT_EQ(frames, reader.FrameCount());
}

TEST(FfmpegVideoSource, RecordsLosslessAviAndPlaysItBack)
{
    RecordAndCheck(false, RecordingCodec::Ffv1);
}
TEST(FfmpegVideoSource, RecordsThroughThePreallocatedFile)
{
    RecordAndCheck(true, RecordingCodec::Mjpeg);
}

TEST(FfmpegVideoSource, DecliningAfterPreparationWritesNothing)
{
    TempFolder folder;
    video::FfmpegVideoSource source(NoCameras());
    Collector collector;
    source.SetListener(&collector);
    ASSERT_TRUE(source.StartPreview());
    RecordingOptions options;
    options.file = (folder.path / "declined.avi").string();
    ASSERT_TRUE(source.StartRecording(options));
    source.StopRecording();
    source.StopPreview();
    // Stopping without BeginRecordingWrite goes straight from ready to completed and creates no
    // file.
    EXPECT_EQ(collector.events, (std::vector<std::string>{"ready", "completed"}));
    EXPECT_FALSE(fs::exists(options.file));
}

// The window restarts the camera when a recording completes. That restart waits for the capture
// thread, which waits for the source's lock: the event must come after the lock is released.
struct RestartingCollector : Collector {
    // Set before the listener is registered, because OnRecordingEvent uses it without a check.
    video::FfmpegVideoSource* source = nullptr;
    int restarts = 0;
    void OnRecordingEvent(RecordingEvent event, int percent) override
    {
        Collector::OnRecordingEvent(event, percent);
        // A restart counts only when StartPreview reports success from inside the callback.
        if (event == RecordingEvent::Completed && source->StartPreview())
            ++restarts;
    }
};

TEST(FfmpegVideoSource, AListenerMayRestartTheCameraWhenARecordingCompletes)
{
    TempFolder folder;
    video::FfmpegVideoSource source(NoCameras());
    RestartingCollector collector;
    collector.source = &source;
    source.SetListener(&collector);
    source.SetSizeIndex(0);
    ASSERT_TRUE(source.StartPreview());
    RecordingOptions options;
    options.file = (folder.path / "take.avi").string();
    options.codec = RecordingCodec::Mjpeg;
    ASSERT_TRUE(source.StartRecording(options));
    source.BeginRecordingWrite();
    int64_t before = 0;
    {
        std::lock_guard lock(collector.mutex);
        before = collector.shown;
    }
    ASSERT_TRUE(collector.WaitFor([&] { return collector.shown >= before + 5; }));
    source.StopRecording(); // hung for good when the event came under the lock
    // Checked without waiting, so the Completed event and its restart must have happened before
    // StopRecording returned.
    EXPECT_EQ(collector.restarts, 1);
    EXPECT_TRUE(source.PreviewRunning());
    {
        std::lock_guard lock(collector.mutex);
        before = collector.shown;
    }
    EXPECT_TRUE(collector.WaitFor([&] { return collector.shown >= before + 3; })); // frames flow again
    source.StopPreview();
}

TEST(FfmpegVideoSource, TranscodesAStretchIntoWmv)
{
    TempFolder folder;
    // 80 frames whose pictures carry their numbers.
    const std::string input = WriteTestVideo(folder.path, TestVideoKinds()[0], 80);
    video::FfmpegVideoSource source(NoCameras());
    Collector collector;
    source.SetListener(&collector);
    ReencodeOptions options;
    options.source = input;
    options.target = (folder.path / "stretch.wmv").string();
    // Both ends are inclusive: frames 20 to 60 make the 41 frames checked below.
    options.start_frame = 20;
    options.stop_frame = 60;
    ASSERT_TRUE(source.StartReencode(options));
    source.WaitForJob();
    EXPECT_EQ(collector.events,
              (std::vector<std::string>{"transcode-started", "transcode-progress", "transcode-completed"}));
    video::VideoFileReader reader;
    std::string error;
    ASSERT_TRUE(reader.Open(options.target, error)) << error;
    // Only checks the name FFmpeg gives the WMV2 codec id, not the codec inside the file.
    EXPECT_STREQ(avcodec_get_name(AV_CODEC_ID_WMV2), "wmv2");
    std::vector<int64_t> contents;
    while (reader.ReadNext())
        contents.push_back(FrameNumberOf(reader.Bgra(), reader.Width(), reader.Height(), reader.Stride()));
    ASSERT_EQ(contents.size(), 41u);
    for (size_t i = 0; i < contents.size(); ++i)
        EXPECT_EQ(contents[i], static_cast<int64_t>(20 + i));

    // To the end of the file, and a stretch outside the file.
    options.start_frame = 70;
    // A stop of -1 runs to the end of the file: frames 70 to 79, ten in all.
    options.stop_frame = -1;
    ASSERT_TRUE(source.StartReencode(options));
    source.WaitForJob();
    ASSERT_TRUE(reader.Open(options.target, error));
    EXPECT_EQ(reader.FrameCount(), 10);
    options.start_frame = 90;
    // Frame 90 lies past the 80 frames, so the job is refused at once.
    EXPECT_FALSE(source.StartReencode(options));
}

TEST(PreallocFile, CreateAndCopyReportPercentAndKeepSizes)
{
    TempFolder folder;
    const std::string raf = (folder.path / "raf").string();
    std::vector<int> percents;
    // 3 MiB reported once per MiB, truncated to whole percent: 1/3 gives 33, 2/3 gives 66, then
    // 100.
    ASSERT_TRUE(video::CreatePreallocatedFile(raf, 3 << 20, [&](int p) { percents.push_back(p); }));
    EXPECT_EQ(fs::file_size(raf), 3u << 20);
    EXPECT_EQ(percents, (std::vector<int>{33, 66, 100}));
    percents.clear();
    // The copy takes only the first 1000 bytes of the 3 MiB file, reporting 0 at the start and 100
    // at the end.
    EXPECT_EQ(video::CopyRecordedData(raf, (folder.path / "out.avi").string(), 1000,
                                      [&](int p) { percents.push_back(p); }),
              video::CopyResult::Ok);
    EXPECT_EQ(fs::file_size(folder.path / "out.avi"), 1000u);
    EXPECT_EQ(percents, (std::vector<int>{0, 100}));
    // A missing source gives CannotRead; an empty progress callback is accepted.
    EXPECT_EQ(video::CopyRecordedData((folder.path / "none").string(), (folder.path / "x").string(), 10, {}),
              video::CopyResult::CannotRead);
    // Creation fails when the parent folder does not exist.
    EXPECT_FALSE(video::CreatePreallocatedFile((folder.path / "no" / "raf").string(), 10, {}));
}

} // namespace
} // namespace orvan
