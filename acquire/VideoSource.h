#pragma once
// A video source: capture devices, a file player, recording and re-encoding behind one
// interface, so that the scanner's logic runs the same on a camera, a video file, the synthetic
// camera or a test's fake. Adapters live in platform/video; nothing here knows FFmpeg.
//
// Threads: frames and events reach the listener on the thread that runs the work: the source's
// own worker thread for live video, playback, recording and re-encoding, and the caller's thread
// for calls that say so (CaptureFrameAt, StartPreview's failure log, CreatePreallocFile). A GUI
// forwards them to its own thread; core's handlers expect to run on the owner's thread.

#include <cstdint>
#include <string>
#include <vector>

#include "acquire/VideoAdjust.h"
#include "acquire/VideoEvents.h"

namespace orvan {

struct VideoSize {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const VideoSize&) const = default;
};

// The device list always ends with the synthetic camera, so a machine without hardware can
// still run every command.
inline constexpr const char* kSyntheticCameraName = "Synthetic Scanner";

// Where processed frames go while a recording runs (the capture component's frame grabber).
enum class FrameGrabberMode {
    Disabled,      // the recording takes the raw camera frames; no frame delivery
    CaptureStream, // delivery only (outside recordings and transcodes)
    BothStreams,   // processed frames are delivered and recorded
};

enum class ControlMode { Automatic, Manual };

// A camera control (exposure, gain) as the device reports it.
struct ControlRange {
    bool available = false;
    int32_t min = 0;
    int32_t max = 0;
    int32_t step = 1;
    int32_t default_value = 0;
};

enum class RecordingCodec {
    Ffv1,  // lossless: the laser line's sub-pixel profile survives unchanged (default)
    Mjpeg, // smaller files, visible block artefacts around the laser line
};

struct RecordingOptions {
    std::string file;          // the AVI file to write
    bool use_prealloc = false; // write through the preallocated file, then copy it out
    std::string prealloc_file; // the preallocated file when use_prealloc
    FrameGrabberMode grabber = FrameGrabberMode::Disabled; // BothStreams: record adjusted frames
    RecordingCodec codec = RecordingCodec::Ffv1;
    int32_t mjpeg_quality = 3; // qscale 2 (best) .. 31 for RecordingCodec::Mjpeg
};

struct ReencodeOptions {
    std::string source;             // the file to read
    std::string target;             // the WMV file to write (video only)
    int64_t start_frame = 0;        // first frame written
    int64_t stop_frame = -1;        // last frame written; -1: to the end of the file
    bool use_compressor = false;    // use the compressor chosen in VideoCompressors, else the default
    int32_t compressor = 0;         // index into VideoCompressors()
};

class VideoSource {
public:
    virtual ~VideoSource() = default;

    // Events go to listener (nullptr: dropped). Set it before starting anything.
    virtual void SetListener(VideoListener* listener) = 0;

    // Devices, sizes and inputs. Indices are 0-based; -1 means none.
    virtual std::vector<std::string> DeviceNames() = 0;
    virtual int32_t DeviceIndex() const = 0;
    virtual void SetDeviceIndex(int32_t index) = 0;
    virtual std::vector<VideoSize> Sizes() = 0; // of the current device
    virtual int32_t SizeIndex() const = 0;
    virtual void SetSizeIndex(int32_t index) = 0;
    virtual std::vector<std::string> Inputs() = 0; // of the current device
    virtual int32_t InputIndex() const = 0;
    virtual void SetInputIndex(int32_t index) = 0;
    // Compares the device list with the last one and raises arrival and removal events.
    virtual void PollDevices() = 0;

    // Live video of the current device. StartPreview returns false (after a log event) when the
    // device cannot be opened; starting a running preview restarts it.
    virtual bool StartPreview() = 0;
    virtual void StopPreview() = 0;
    virtual bool PreviewRunning() const = 0;

    // The running source (preview or player): size, frame rate, interlacing, dropped frames.
    virtual VideoSize CurrentSize() const = 0;
    virtual double FrameRate() const = 0;
    virtual bool Interlaced() const = 0;
    virtual int64_t DroppedFrames() const = 0;

    // Frame delivery to OnFrame: burst on or off, and the interval (0: every frame; n: one frame
    // in n + 1).
    virtual void SetBurst(bool on) = 0;
    virtual void SetBurstInterval(int32_t interval) = 0;
    virtual void SetFrameGrabber(FrameGrabberMode mode) = 0;

    // Processing applied to delivered (and, with BothStreams, recorded) frames.
    virtual VideoAdjust Adjust() const = 0;
    virtual void SetAdjust(const VideoAdjust& adjust) = 0;

    // Exposure and gain of the current device.
    virtual ControlRange ExposureRange() = 0;
    virtual void SetExposure(ControlMode mode, int32_t value) = 0;
    virtual int32_t Exposure() = 0;
    virtual ControlRange GainRange() = 0;
    virtual void SetGain(ControlMode mode, int32_t value) = 0;
    virtual int32_t Gain() = 0;

    // Player. OpenPlayer opens and starts playing; false when the file cannot be read.
    virtual bool OpenPlayer(const std::string& path) = 0;
    virtual void ClosePlayer() = 0;
    virtual bool PlayerOpen() const = 0;
    virtual std::string PlayerFile() const = 0;
    virtual void PlayerPlay() = 0;
    virtual void PlayerPause() = 0;
    virtual void SetPlaybackSpeed(double ratio) = 0; // 1.0 normal, 0.1 slow
    virtual int64_t PlayerFrameCount() = 0;          // 0 when unknown
    virtual int64_t PlayerPosition() const = 0;      // number of the last frame shown
    // Positions the player on frame `number` (0-based) and delivers exactly that frame to
    // OnFrame on the caller's thread, whatever the burst setting. False past the end.
    virtual bool CaptureFrameAt(int64_t number) = 0;

    // Recording. CreatePreallocFile writes the file with its creation events (on the caller's
    // thread). StartRecording prepares and raises ReadyToStart; BeginRecordingWrite lets writing
    // begin (Started); StopRecording ends it (Completed, then the copy events when the
    // preallocated file was used).
    virtual bool CreatePreallocFile(const std::string& path, int64_t size_bytes) = 0;
    virtual bool StartRecording(const RecordingOptions& options) = 0;
    virtual void BeginRecordingWrite() = 0;
    virtual void StopRecording() = 0;

    // Re-encoding a stretch of a file into WMV, with its events.
    virtual std::vector<std::string> VideoCompressors() = 0;
    virtual bool StartReencode(const ReencodeOptions& options) = 0;
    virtual void StopReencode() = 0;
};

} // namespace orvan
