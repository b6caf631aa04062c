#pragma once
// A VideoSource for the logic tests: devices, sizes and controls set by the test, every call
// recorded by name, events raised by the test itself.

#include <string>
#include <vector>

#include "acquire/VideoSource.h"

namespace orvan::testing {

class FakeVideoSource : public VideoSource {
public:
    void SetListener(VideoListener* l) override { listener = l; }
    std::vector<std::string> DeviceNames() override { return devices; }
    int32_t DeviceIndex() const override { return device; }
    void SetDeviceIndex(int32_t index) override { Log("SetDeviceIndex " + std::to_string(index)); device = index; }
    std::vector<VideoSize> Sizes() override { return sizes; }
    int32_t SizeIndex() const override { return sizeIndex; }
    void SetSizeIndex(int32_t index) override
    {
        Log("SetSizeIndex " + std::to_string(index));
        sizeIndex = index;
        if (index >= 0 && index < static_cast<int32_t>(sizes.size()))
            size = sizes[static_cast<size_t>(index)];
    }
    std::vector<std::string> Inputs() override { return inputs; }
    int32_t InputIndex() const override { return input; }
    void SetInputIndex(int32_t index) override { Log("SetInputIndex " + std::to_string(index)); input = index; }
    void PollDevices() override {}

    bool StartPreview() override
    {
        Log("StartPreview");
        if (startFails) {
            if (listener)
                listener->OnLog(LogSeverity::Error, "device busy");
            return false;
        }
        previewRunning = true;
        return true;
    }
    void StopPreview() override { Log("StopPreview"); previewRunning = false; }
    bool PreviewRunning() const override { return previewRunning; }
    VideoSize CurrentSize() const override { return playerOpen ? fileSize : size; }
    double FrameRate() const override { return rate; }
    bool Interlaced() const override { return interlaced; }
    int64_t DroppedFrames() const override { return dropped; }
    void SetBurst(bool on) override { Log(on ? "Burst on" : "Burst off"); burst = on; }
    void SetBurstInterval(int32_t interval) override { Log("BurstInterval " + std::to_string(interval)); }
    void SetFrameGrabber(FrameGrabberMode mode) override { grabber = mode; }
    VideoAdjust Adjust() const override { return adjust; }
    void SetAdjust(const VideoAdjust& a) override { adjust = a; }
    ControlRange ExposureRange() override { return exposureRange; }
    void SetExposure(ControlMode mode, int32_t value) override
    {
        Log(std::string("Exposure ") + (mode == ControlMode::Automatic ? "auto " : "manual ") + std::to_string(value));
        exposure = mode == ControlMode::Automatic ? deviceAutoExposure : value;
    }
    int32_t Exposure() override { return exposure; }
    ControlRange GainRange() override { return gainRange; }
    void SetGain(ControlMode mode, int32_t value) override
    {
        Log(std::string("Gain ") + (mode == ControlMode::Automatic ? "auto " : "manual ") + std::to_string(value));
        gain = mode == ControlMode::Automatic ? deviceAutoGain : value;
    }
    int32_t Gain() override { return gain; }

    bool OpenPlayer(const std::string& path) override
    {
        Log("OpenPlayer " + path);
        if (openFails)
            return false;
        playerOpen = true;
        playerFile = path;
        return true;
    }
    void ClosePlayer() override { Log("ClosePlayer"); playerOpen = false; }
    bool PlayerOpen() const override { return playerOpen; }
    std::string PlayerFile() const override { return playerFile; }
    void PlayerPlay() override { Log("PlayerPlay"); }
    void PlayerPause() override { Log("PlayerPause"); }
    void SetPlaybackSpeed(double ratio) override { speed = ratio; }
    int64_t PlayerFrameCount() override { return frameCount; }
    int64_t PlayerPosition() const override { return 0; }
    bool CaptureFrameAt(int64_t) override { return false; }

    bool CreatePreallocFile(const std::string& path, int64_t size_bytes) override
    {
        Log("CreatePreallocFile " + std::to_string(size_bytes));
        preallocPath = path;
        return true;
    }
    bool StartRecording(const RecordingOptions& options) override
    {
        Log("StartRecording");
        recording = options;
        return true;
    }
    void BeginRecordingWrite() override { Log("BeginRecordingWrite"); }
    void StopRecording() override { Log("StopRecording"); }
    std::vector<std::string> VideoCompressors() override { return {"WMV 8", "WMV 7"}; }
    bool StartReencode(const ReencodeOptions& options) override
    {
        Log("StartReencode");
        reencode = options;
        return !reencodeFails;
    }
    void StopReencode() override { Log("StopReencode"); }

    bool Called(const std::string& call) const
    {
        for (const auto& c : calls)
            if (c == call)
                return true;
        return false;
    }

    void Log(const std::string& call) { calls.push_back(call); }

    VideoListener* listener = nullptr;
    std::vector<std::string> devices{"USB Camera", kSyntheticCameraName};
    std::vector<VideoSize> sizes{{640, 480}, {800, 600}};
    std::vector<std::string> inputs{"Camera 1"};
    int32_t device = 0, sizeIndex = 0, input = 0;
    VideoSize size{640, 480};
    VideoSize fileSize{720, 576};
    double rate = 25.0;
    bool interlaced = false;
    int64_t dropped = 0;
    bool startFails = false;
    bool openFails = false;
    bool reencodeFails = false;
    bool previewRunning = false;
    bool playerOpen = false;
    bool burst = false;
    std::string playerFile;
    FrameGrabberMode grabber = FrameGrabberMode::CaptureStream;
    VideoAdjust adjust;
    ControlRange exposureRange{true, -13, -1, 1, -6};
    ControlRange gainRange{true, 0, 255, 1, 64};
    int32_t exposure = -6, gain = 64, deviceAutoExposure = -5, deviceAutoGain = 70;
    double speed = 1.0;
    int64_t frameCount = 0;
    std::string preallocPath;
    RecordingOptions recording;
    ReencodeOptions reencode;
    std::vector<std::string> calls;
};

} // namespace orvan::testing
