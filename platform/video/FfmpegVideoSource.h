#pragma once
// The VideoSource of the program: V4L2 cameras through libavdevice, the synthetic camera, video
// files through libavformat/libavcodec, AVI recording and WMV re-encoding.
//
// Threads: a capture thread runs the preview (and writes the recording), a player thread plays
// files, a job thread copies recordings out and re-encodes. Each calls the listener from its own
// thread; calls into this object are safe from the owner's thread while they run.

#include <atomic>
#include <condition_variable>
#include <memory>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "acquire/LaserSwitch.h"
#include "acquire/VideoSource.h"

namespace orvan::video {

class LiveInput;
class VideoFileReader;
class QueuedWriter;

struct DeviceEntry {
    std::string name;
    std::string path; // empty for the synthetic camera
};

struct FfmpegVideoSourceOptions {
    bool list_cameras = true;        // false: only the synthetic camera (tests, demos)
    double synthetic_frame_rate = 25.0;
};

class FfmpegVideoSource : public VideoSource, public LaserSwitch {
public:
    explicit FfmpegVideoSource(FfmpegVideoSourceOptions options = {});
    ~FfmpegVideoSource() override;

    void SetListener(VideoListener* listener) override;

    std::vector<std::string> DeviceNames() override;
    int32_t DeviceIndex() const override;
    void SetDeviceIndex(int32_t index) override;
    std::vector<VideoSize> Sizes() override;
    int32_t SizeIndex() const override;
    void SetSizeIndex(int32_t index) override;
    std::vector<std::string> Inputs() override;
    int32_t InputIndex() const override;
    void SetInputIndex(int32_t index) override;
    void PollDevices() override;

    bool StartPreview() override;
    void StopPreview() override;
    bool PreviewRunning() const override;

    VideoSize CurrentSize() const override;
    double FrameRate() const override;
    bool Interlaced() const override;
    int64_t DroppedFrames() const override;

    void SetBurst(bool on) override;
    void SetBurstInterval(int32_t interval) override;
    void SetFrameGrabber(FrameGrabberMode mode) override;
    VideoAdjust Adjust() const override;
    void SetAdjust(const VideoAdjust& adjust) override;

    ControlRange ExposureRange() override;
    void SetExposure(ControlMode mode, int32_t value) override;
    int32_t Exposure() override;
    ControlRange GainRange() override;
    void SetGain(ControlMode mode, int32_t value) override;
    int32_t Gain() override;

    bool OpenPlayer(const std::string& path) override;
    void ClosePlayer() override;
    bool PlayerOpen() const override;
    std::string PlayerFile() const override;
    void PlayerPlay() override;
    void PlayerPause() override;
    void SetPlaybackSpeed(double ratio) override;
    int64_t PlayerFrameCount() override;
    int64_t PlayerPosition() const override;
    bool CaptureFrameAt(int64_t number) override;

    bool CreatePreallocFile(const std::string& path, int64_t size_bytes) override;
    bool StartRecording(const RecordingOptions& options) override;
    void BeginRecordingWrite() override;
    void StopRecording() override;

    std::vector<std::string> VideoCompressors() override;
    bool StartReencode(const ReencodeOptions& options) override;
    void StopReencode() override;

    // The synthetic camera's laser; cameras and the player have none.
    std::optional<int64_t> SwitchLaser(bool on) override;

    // Waits until the job thread (copy-out, re-encoding) is idle; for the command line and tests.
    void WaitForJob();

private:
    enum class RecordState { Idle, Prepared, Writing };
    using ListenerCall = std::function<void(VideoListener&)>;

    // The source's lock. Listener calls posted while it is held are made when the outermost
    // lock is released, never under it: a listener may call back into the source (a finished
    // recording restarts the camera, which waits for the capture thread, which waits for this
    // lock). Handing a frame over (TakeFrame, OnFrame) is data, not an event, and stays inside.
    class EventLock {
    public:
        explicit EventLock(const FfmpegVideoSource& source);
        ~EventLock();
        EventLock(const EventLock&) = delete;
        EventLock& operator=(const EventLock&) = delete;
        // Waits on wake, the lock released meanwhile (other threads then take it as their own).
        template <class Predicate>
        void Wait(std::condition_variable_any& wake, Predicate ready)
        {
            const int depth = std::exchange(source_.lockDepth_, 0);
            wake.wait(lock_, ready);
            source_.lockDepth_ = depth;
        }

    private:
        const FfmpegVideoSource& source_;
        std::unique_lock<std::recursive_mutex> lock_;
    };
    // Queues a listener call; the caller holds an EventLock.
    void Post(ListenerCall call) const;

    void CaptureLoop();
    void PlayerLoop();
    bool ListenerReadyForFrame() const;
    void Deliver(const uint8_t* bgra, int32_t width, int32_t height, int32_t stride, int64_t number,
                 bool force, bool keepAdjusted);
    void Log(LogSeverity severity, const std::string& message);
    void FinishRecordingLocked(bool diskFull);
    void RunJob(std::function<void()> job);
    void StopPlayerThread();
    const DeviceEntry* CurrentDevice() const;
    bool IsSynthetic() const;

    FfmpegVideoSourceOptions options_;
    mutable std::recursive_mutex mutex_; // guards everything below but the atomics
    VideoListener* listener_ = nullptr;
    mutable int lockDepth_ = 0;
    mutable std::vector<ListenerCall> outbox_;
    std::vector<DeviceEntry> devices_;
    std::vector<std::string> lastPolled_;
    int32_t device_ = -1;
    std::vector<VideoSize> sizes_;
    int32_t size_ = -1;
    std::vector<std::string> inputs_;
    int32_t input_ = -1;

    // Live preview.
    std::unique_ptr<LiveInput> live_;
    std::thread captureThread_;
    std::atomic<bool> captureRun_{false};
    std::atomic<int64_t> dropped_{0};
    VideoSize liveSize_{};
    double liveRate_ = 0.0;
    bool liveInterlaced_ = false;

    // Delivery and processing.
    std::atomic<bool> burst_{false};
    std::atomic<int32_t> burstInterval_{0};
    FrameGrabberMode grabber_ = FrameGrabberMode::CaptureStream;
    VideoAdjust adjust_;
    std::vector<uint8_t> scratch_; // adjusted copy of a frame
    int32_t syntheticExposure_ = -6;
    int32_t syntheticGain_ = 64;

    // Player.
    std::unique_ptr<VideoFileReader> reader_;
    std::string playerFile_;
    std::thread playerThread_;
    std::atomic<bool> playerRun_{false};
    std::atomic<bool> playing_{false};
    std::atomic<double> speed_{1.0};
    std::condition_variable_any playerWake_;

    // Recording.
    RecordState record_ = RecordState::Idle;
    RecordingOptions recording_;
    std::unique_ptr<QueuedWriter> writer_;
    std::atomic<bool> writeFailed_{false};
    std::atomic<bool> writeDiskFull_{false};

    // Job thread (copy-out, re-encoding).
    std::thread jobThread_;
    std::atomic<bool> jobStop_{false};
};

} // namespace orvan::video
