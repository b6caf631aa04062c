/*
 * Stands in for a video device and player when no real one is used. Lists come back empty and
 * indices come back as -1. Queries return zero or default values, and every start, open or create
 * call reports false. Setters and stop calls leave nothing changed.
 */
#pragma once
// A video source with nothing behind it: every call is accepted and does nothing. For runs
// whose frames come from elsewhere (a frame folder read by orvan-cli, a test's scene) while the
// session logic still talks to "the source".

#include "acquire/VideoSource.h"

namespace orvan {

class IdleVideoSource : public VideoSource {
public:
    // The listener is not stored, so nothing is ever called back.
    void SetListener(VideoListener*) override {}
    std::vector<std::string> DeviceNames() override { return {}; }
    // -1 matches no entry of the empty DeviceNames list. SizeIndex and InputIndex answer the same
    // way for their lists.
    int32_t DeviceIndex() const override { return -1; }
    void SetDeviceIndex(int32_t) override {}
    std::vector<VideoSize> Sizes() override { return {}; }
    int32_t SizeIndex() const override { return -1; }
    void SetSizeIndex(int32_t) override {}
    std::vector<std::string> Inputs() override { return {}; }
    int32_t InputIndex() const override { return -1; }
    void SetInputIndex(int32_t) override {}
    void PollDevices() override {}
    // Returning false tells the caller the preview did not start, and PreviewRunning stays false
    // to agree with it.
    bool StartPreview() override { return false; }
    void StopPreview() override {}
    bool PreviewRunning() const override { return false; }
    // A default VideoSize, with no frame rate or dropped frames beside it.
    VideoSize CurrentSize() const override { return {}; }
    double FrameRate() const override { return 0.0; }
    bool Interlaced() const override { return false; }
    int64_t DroppedFrames() const override { return 0; }
    void SetBurst(bool) override {}
    void SetBurstInterval(int32_t) override {}
    void SetFrameGrabber(FrameGrabberMode) override {}
    VideoAdjust Adjust() const override { return {}; }
    void SetAdjust(const VideoAdjust&) override {}
    ControlRange ExposureRange() override { return {}; }
    void SetExposure(ControlMode, int32_t) override {}
    int32_t Exposure() override { return 0; }
    ControlRange GainRange() override { return {}; }
    void SetGain(ControlMode, int32_t) override {}
    int32_t Gain() override { return 0; }
    // Opening any file fails, so PlayerOpen stays false and PlayerFrameCount stays 0.
    bool OpenPlayer(const std::string&) override { return false; }
    void ClosePlayer() override {}
    bool PlayerOpen() const override { return false; }
    std::string PlayerFile() const override { return {}; }
    void PlayerPlay() override {}
    void PlayerPause() override {}
    void SetPlaybackSpeed(double) override {}
    int64_t PlayerFrameCount() override { return 0; }
    int64_t PlayerPosition() const override { return 0; }
    // No frame can be captured, at any position.
    bool CaptureFrameAt(int64_t) override { return false; }
    bool CreatePreallocFile(const std::string&, int64_t) override { return false; }
    // Recording, preallocation and re-encoding all report failure and write nothing.
    bool StartRecording(const RecordingOptions&) override { return false; }
    void BeginRecordingWrite() override {}
    void StopRecording() override {}
    std::vector<std::string> VideoCompressors() override { return {}; }
    bool StartReencode(const ReencodeOptions&) override { return false; }
    void StopReencode() override {}
};

} // namespace orvan
