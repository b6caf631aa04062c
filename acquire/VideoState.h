#pragma once
// The state of the video sources as the scanner sees it: which source runs, the frame rate,
// exposure and gain, the log flags, and what the camera, player and adjustment controls show.
// The GUI mirrors VideoControls into its widgets. Shared flags live elsewhere: PlayerActive,
// GridReady, ScanSessionActive and DataFolder in AcquireState, the presets and the frame grab
// interval in GeneralSettings.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "acquire/VideoSource.h"
#include "scan/GeneralSettings.h"

namespace orvan {

inline constexpr const char* kUnknownVideoDevice = "Unknown Video Device";
inline constexpr const char* kPlayerDeviceName = "Video Scan Recording";
inline constexpr const char* kMainCaption = "ORVAN 3D Scanner, ALPHA Version";

struct SliderState {
    bool enabled = true;
    int32_t min = 0;
    int32_t max = 0;
    int32_t position = 0;
    std::string label;
};

// What the camera tab, the player and the adjustment group show.
struct VideoControls {
    std::string VideoButtonCaption = "Video On";
    bool RecordGroupVisible = false;
    bool AdjustGroupVisible = false;
    bool ConfigureTabVisible = false;
    bool AdjustTabVisible = false;
    bool ApplyEnabled = false;
    bool HistogramChecked = false;
    bool HistogramEnabled = true;
    bool FlipHorzChecked = false;
    bool FlipVertChecked = false;
    bool InvertChecked = false;
    bool BWChecked = false;
    bool CameraDeinterlaceChecked = false;
    bool PlayerDeinterlaceChecked = false;
    SliderState Brightness{true, -255, 255, 0, "Brightness 0"};
    SliderState Contrast{true, -127, 127, 0, "Contrast 0"};
    SliderState Exposure{false, 0, 0, 0, "Exposure"};
    SliderState Gain{false, 0, 0, 0, "Gain"};
    SliderState FrameGrabRate{true, 0, 10, 10, "Frame Grab Rate"};
    std::string CameraFrameLabel = "Frame";
    std::string CameraFrameRateLabel = "Frame Rate";
    std::string PlayerFrameLabel = "Frame";
    std::string PlayerFrameRateLabel = "Frame Rate";
    std::string PlayButtonCaption = "Play";
    std::string SlowButtonCaption = "Slow";
    int32_t PlayerPositionMin = 1;
    int32_t PlayerPositionMax = 1; // the position slider; its position belongs to the session
    int32_t PlayerPosition = 0;
    std::string WindowCaption = kMainCaption;
    std::vector<std::string> CodecList;
    std::vector<std::string> DeviceList, SizeList, InputList;
    int32_t DeviceSelected = -1, SizeSelected = -1, InputSelected = -1;
    int32_t PatchDistanceMax = 0; // the patch distance slider of the surface tools
};

// The 3D view's volume, set from the frame size at every video start.
struct ViewVolume {
    int32_t HalfWidth = 360;
    int32_t HalfHeight = 288;
    int32_t Depth = 720; // the volume spans -Depth..+Depth
};

struct VideoState {
    bool VideoLive = false;
    bool PlayerPaused = false;
    bool SlowPlayback = false;
    std::string VideoDeviceName = kUnknownVideoDevice;
    bool LowResolution = false;
    double VideoFrameRate = 0.0;
    int32_t CameraExposure = 0;
    int32_t CameraGain = 0;
    bool AdjustmentsReady = true;
    int32_t ViewArrangement = 1;   // 2: the video is the large view
    ViewVolume Volume;
    // Log flags: LogMuted while a recording with grabbed frames runs; VideoErrorLogged when the
    // source reported a problem since the last check.
    bool LogMuted = false;
    bool VideoErrorLogged = false;
    VideoControls controls;
};

inline constexpr int64_t kPreallocFileSize = 512LL * 1024 * 1024;

// A speed button of the record and transcode groups: "Stop" shows in red bold.
struct ButtonLook {
    std::string caption;
    bool red_bold = false;
};

struct RecordingState {
    bool RecordingActive = false;      // started and not yet finished
    bool RecordingInProgress = false;  // frames are being written
    bool RecordingAborted = false;     // declined after preparation
    bool RecordNameRegistered = false;
    bool UsePreallocFile = false;
    bool IncludeAdjustments = true;    // "Include Adjustments" box
    std::string RecordingFile;         // the registered name
    RecordingCodec Codec = RecordingCodec::Ffv1;
    int64_t PreallocSize_bytes = kPreallocFileSize;
    ButtonLook RecordButton{"Record", false};
};

struct TranscodeState {
    bool TranscodeActive = false;
    int32_t TranscodeStartFrame = 0;
    int32_t TranscodeStopFrame = -1; // -1: the end of the file
    bool StartFrameSet = false;
    bool StopFrameSet = false;
    bool UseCodec = false; // "Use Codec" box
    std::string TargetFile; // the WMV to write; empty: beside the source (TranscodeTargetPath)
    ButtonLook TranscodeButton{"Transcode", false};
    std::string StartFrameCaption = "Start Frame";
    std::string StopFrameCaption = "Stop Frame";
    int32_t Progress = 0;
};

} // namespace orvan
