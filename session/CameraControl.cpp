/*
 * Drives the capture source for the scanner: it starts and stops the camera, opens video files for
 * the player, and copies the source's devices, sizes, inputs, gain, exposure and frame counts into
 * the video controls and status fields. StartCamera and OpenPlayerFile both pass through
 * PrepareFrameSize, which checks the frame size and sizes the scan grid and measuring volume, or
 * stops or closes the source when it refuses the size. HandleVideoLog sets VideoErrorLogged, which
 * the start and open paths clear before calling the source and test afterwards, so a warning or
 * error logged during that call fails the start. A change of device, size or input stops a live
 * camera, applies the choice and starts the camera again.
 */
#include "session/CameraControl.h"

#include <algorithm>
#include <cstdio>

#include "scan/FrameSizeLimit.h"
#include "session/AngleIndicators.h"
#include "session/Playback.h"
#include "session/RenderCommands.h"
#include "session/SurfaceCommands.h"
#include "session/VideoPresets.h"
#include "scan/ScanData.h"

namespace orvan {

namespace {

// A size list entry, e.g. 640 by 480 gives "640 x 480".
std::string SizeText(const VideoSize& size)
{
    return std::to_string(size.width) + " x " + std::to_string(size.height);
}

} // namespace

// %.4G keeps four significant digits and drops trailing zeros: 30.0 gives "30", 29.97 gives
// "29.97", 59.9401 gives "59.94", and 123456 switches to exponent form "1.235E+05"; 32 bytes hold
// any such result.
std::string FrameRateText(double rate)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4G", rate);
    return text;
}

// Rebuilds all three lists from the source on each call, re-formatting every size entry and taking
// each selection index as the source reports it.
void ListVideoDevices(Scanner& scanner, VideoSource& source)
{
    VideoControls& c = scanner.video.controls;
    c.DeviceList = source.DeviceNames();
    c.DeviceSelected = source.DeviceIndex();
    c.SizeList.clear();
    for (const VideoSize& size : source.Sizes())
        c.SizeList.push_back(SizeText(size));
    c.SizeSelected = source.SizeIndex();
    c.InputList = source.Inputs();
    c.InputSelected = source.InputIndex();
}

// Any open player file is closed first, so the button then acts only on the camera. While a scan
// session runs, only a Yes answer stops the camera; No or Cancel leave it live.
void PressVideoButton(Scanner& scanner, VideoSource& source, Reporter& reporter)
{
    if (scanner.acquire.PlayerActive)
        ClosePlayerFile(scanner, source);
    if (!scanner.video.VideoLive) {
        StartCamera(scanner, source, reporter);
        return;
    }
    if (!scanner.acquire.ScanSessionActive) {
        StopCamera(scanner, source, reporter);
        return;
    }
    if (reporter.Ask(MessageKind::Confirmation, "Scan Session In Progress. Close Anyway?",
                     MessageButtons::YesNoCancel) == MessageAnswer::Yes) {
        StopCamera(scanner, source, reporter);
    }
}

bool StartCamera(Scanner& scanner, VideoSource& source, Reporter& reporter)
{
    VideoState& video = scanner.video;
    VideoControls& c = video.controls;
    if (scanner.acquire.PlayerActive)
        ClosePlayerFile(scanner, source);
    // The message is cleared and the model and grid are marked not ready before anything can fail,
    // so they stay cleared after a failed start too.
    reporter.ShowStatus(StatusField::AppMessage, "");
    scanner.file.ModelFileLoaded = false;
    scanner.acquire.GridReady = false;

    // Only a problem reported during this start counts; an old one must not block every start.
    video.VideoErrorLogged = false;
    const bool started = source.StartPreview();
    // The device name is taken even when the preview failed; an index outside the name list leaves
    // the previous name.
    const auto names = source.DeviceNames();
    const int32_t device = source.DeviceIndex();
    if (device >= 0 && device < static_cast<int32_t>(names.size()))
        video.VideoDeviceName = names[static_cast<size_t>(device)];
    // A start the source reports as successful is still treated as failed if HandleVideoLog
    // recorded a warning or error during it.
    if (!started || video.VideoErrorLogged) {
        source.StopPreview();
        return false;
    }

    // When PrepareFrameSize returns false, it has already stopped the preview and shown the
    // reason.
    if (!PrepareFrameSize(scanner, source, reporter, VideoSourceKind::Camera))
        return false;

    // Intervals outside 0..10 fall back to 0. The slider shows the inverse: interval 3 gives
    // position 7 and "Frame Grab Rate 7", interval 0 gives 10.
    if (scanner.settings.FrameGrabInterval < 0 || scanner.settings.FrameGrabInterval > 10)
        scanner.settings.FrameGrabInterval = 0;
    source.SetBurstInterval(scanner.settings.FrameGrabInterval);
    c.FrameGrabRate.position = 10 - scanner.settings.FrameGrabInterval;
    c.FrameGrabRate.label = "Frame Grab Rate " + std::to_string(c.FrameGrabRate.position);
    source.SetFrameGrabber(FrameGrabberMode::CaptureStream);
    source.SetBurst(true);

    // VideoLive is set only after the size checks pass, so a refused size leaves the camera
    // counted as off.
    video.VideoLive = true;
    DrawAngleIndicators(scanner);
    reporter.ShowStatus(StatusField::AppStatus, "Video Capture Streaming");
    reporter.ShowStatus(StatusField::FrameSize, " Video Size " + std::to_string(scanner.scan.FrameWidth) + " x " +
                                                    std::to_string(scanner.scan.FrameHeight));
    scanner.events.Raise({SessionEvent::VideoSizeChanged, scanner.scan.FrameWidth, scanner.scan.FrameHeight});
    c.RecordGroupVisible = true;
    c.AdjustGroupVisible = true;
    c.VideoButtonCaption = "Video Off";
    ResetClipBox(scanner);
    c.ApplyEnabled = true;
    c.ConfigureTabVisible = true;
    c.AdjustTabVisible = true;
    ResetVideoAdjustments(scanner, source);
    video.VideoFrameRate = source.FrameRate();
    // The patch distance slider's maximum follows the frame width, e.g. 1280 for a 1280-wide
    // frame.
    c.PatchDistanceMax = scanner.scan.FrameWidth;
    video.VideoErrorLogged = false;
    return true;
}

// Undoes StartCamera's state: burst off, VideoLive cleared, preview stopped, angle indicators
// freed and VideoStopped raised, then the record, adjust and configure controls are hidden and the
// histogram box is unchecked.
void StopCamera(Scanner& scanner, VideoSource& source, Reporter& reporter)
{
    VideoControls& c = scanner.video.controls;
    source.SetBurst(false);
    scanner.video.VideoLive = false;
    source.StopPreview();
    FreeAngleIndicators(scanner);
    scanner.events.Raise(SessionEvent::VideoStopped);
    c.VideoButtonCaption = "Video On";
    c.RecordGroupVisible = false;
    c.AdjustGroupVisible = false;
    c.HistogramChecked = false;
    c.ConfigureTabVisible = false;
    reporter.ShowStatus(StatusField::FrameSize, "No Video");
}

bool PrepareFrameSize(Scanner& scanner, VideoSource& source, Reporter& reporter, VideoSourceKind kind)
{
    VideoState& video = scanner.video;
    VideoControls& c = video.controls;
    ScanData& scan = scanner.scan;
    const VideoSize size = source.CurrentSize();

    // Two thresholds apply: below 640x480 only warns and turns the histogram off, while below
    // 320x240 refuses. E.g. 352x288 continues with LowResolution set, and 320x200 stops the
    // source.
    if (size.height < kFullFrameSize.height || size.width < kFullFrameSize.width) {
        reporter.ShowStatus(StatusField::AppMessage, "Higher Video Resolution Recommended");
        video.LowResolution = true;
        c.HistogramChecked = false;
        c.HistogramEnabled = false;
        if (size.height < kMinFrameSize.height || size.width < kMinFrameSize.width) {
            reporter.ShowStatus(StatusField::AppMessage, "Video Resolution Not Supported");
            if (kind == VideoSourceKind::Camera)
                source.StopPreview();
            else
                source.ClosePlayer();
            // The grid still has the previous size: so does the frame.
            return false;
        }
    } else {
        c.HistogramEnabled = true;
        video.LowResolution = false;
        if (kind == VideoSourceKind::Camera)
            reporter.ShowStatus(StatusField::AppStatus, source.Interlaced() ? "Video is Interlaced" : "");
    }
    // A frame larger than the scan files hold would make scans that cannot be opened again.
    if (std::string reason = FrameSizeBeyondLimit(size.width, size.height); !reason.empty()) {
        // A non-empty reason from FrameSizeBeyondLimit refuses the size and is added to the
        // message.
        reporter.ShowStatus(StatusField::AppMessage, "Video Resolution Not Supported: " + reason);
        if (kind == VideoSourceKind::Camera)
            source.StopPreview();
        else
            source.ClosePlayer();
        return false;
    }
    // The frame size changes only here, so each refusal above leaves the previous width and height
    // in place.
    scan.FrameWidth = size.width;
    scan.FrameHeight = size.height;

    // The measuring volume follows the frame: 1920x1080 gives half-width 960, half-height 540 and
    // depth 1920.
    video.Volume.HalfWidth = scan.FrameWidth / 2;
    video.Volume.HalfHeight = scan.FrameHeight / 2;
    video.Volume.Depth = scan.FrameWidth;
    video.ViewArrangement = 2;

    // Only the file path shows the size here; StartCamera shows it itself after its own set-up.
    if (kind == VideoSourceKind::File)
        reporter.ShowStatus(StatusField::FrameSize, " Video Size " + std::to_string(scan.FrameWidth) + "x" +
                                                        std::to_string(scan.FrameHeight));

    FreeScanGrid(scan);
    FreeSurface(scan);
    // The grid is larger than the frame by GridMargin in each direction, and the old grid and
    // surface are freed first.
    const bool allocated = AllocateScanGrid(scan, scan.FrameWidth + GridMargin, scan.FrameHeight + GridMargin);
    FreeSurface(scan);
    if (!allocated) {
        reporter.ShowStatus(StatusField::AppMessage, "Video Resolution Not Supported");
        if (kind == VideoSourceKind::Camera)
            source.StopPreview();
        else
            source.ClosePlayer();
        return false;
    }

    // The budget is computed in 64-bit: 6 x width x height overflows 32 bits for huge frames.
    UpdateSurfaceBudget(scan);
    // An oversized surface budget only warns, and the size is still accepted with true; the camera
    // path also calls ShowPoints before its message.
    if (scan.SurfaceTooLarge) {
        if (kind == VideoSourceKind::Camera) {
            ShowPoints(scanner);
            reporter.Tell(MessageKind::Error, "Video Resolution Exceeds Maximum 32bit System Memory Size");
        } else {
            reporter.Tell(MessageKind::Error, "Video Resolution Exceeds Maximum 32bit Memory Size");
        }
    }
    return true;
}

bool OpenPlayerFile(Scanner& scanner, VideoSource& source, Reporter& reporter, const std::string& path)
{
    VideoState& video = scanner.video;
    VideoControls& c = video.controls;
    if (video.VideoLive)
        StopCamera(scanner, source, reporter);
    // A VideoErrorLogged flag still set here, from an earlier failure or from stopping the camera,
    // makes the open return false at once; the flag is cleared so that the next attempt can
    // proceed.
    if (video.VideoErrorLogged) {
        video.VideoErrorLogged = false;
        return false;
    }
    video.VideoDeviceName = kPlayerDeviceName;
    scanner.file.ModelFileLoaded = false;
    scanner.acquire.GridReady = false;

    // If the open fails, or any problem is logged while opening, the player is closed, the flag
    // cleared and a single error reported.
    if (!source.OpenPlayer(path) || video.VideoErrorLogged) {
        source.ClosePlayer();
        video.VideoErrorLogged = false;
        reporter.Tell(MessageKind::Error, "Opening Video File Failed");
        return false;
    }
    if (!PrepareFrameSize(scanner, source, reporter, VideoSourceKind::File)) {
        source.ClosePlayer();
        return false;
    }
    // Files always use interval 0, whatever the FrameGrabInterval setting the camera uses.
    source.SetBurstInterval(0);
    source.SetFrameGrabber(FrameGrabberMode::CaptureStream);
    source.SetBurst(true);

    scanner.acquire.PlayerActive = true;
    scanner.acquire.PlayerFileName = path;
    video.PlayerPaused = false;
    reporter.ShowStatus(StatusField::AppStatus, "Video Playing");
    DrawAngleIndicators(scanner);
    scanner.events.Raise({SessionEvent::VideoSizeChanged, scanner.scan.FrameWidth, scanner.scan.FrameHeight});
    c.PlayButtonCaption = "Pause";
    c.CodecList = source.VideoCompressors();

    ResetClipBox(scanner);
    c.ApplyEnabled = true;
    c.ConfigureTabVisible = true;
    c.AdjustTabVisible = true;
    c.PatchDistanceMax = scanner.scan.FrameWidth;
    video.VideoFrameRate = source.FrameRate();
    ResetVideoAdjustments(scanner, source);
    c.AdjustGroupVisible = true;

    // A zero or negative frame count leaves PlayerPositionMax as it was, and counts above
    // INT32_MAX are capped to fit the 32-bit slider maximum.
    const int64_t frames = source.PlayerFrameCount();
    if (frames > 0)
        c.PlayerPositionMax = static_cast<int32_t>(std::min<int64_t>(frames, INT32_MAX));
    video.VideoErrorLogged = false;
    return true;
}

namespace {

// Shared by the three list changes. With the camera live it stops, applies, relists and restarts
// whatever relist says; otherwise it applies and relists only when asked. If the restart fails,
// the camera stays off.
template <typename Apply>
void ChangeSelection(Scanner& scanner, VideoSource& source, Reporter& reporter, Apply apply, bool relist)
{
    if (scanner.video.VideoLive) {
        StopCamera(scanner, source, reporter);
        apply();
        ListVideoDevices(scanner, source);
        StartCamera(scanner, source, reporter);
        return;
    }
    apply();
    if (relist)
        ListVideoDevices(scanner, source);
}

} // namespace

void ChangeVideoDevice(Scanner& scanner, VideoSource& source, Reporter& reporter, int32_t index)
{
    // A device change relists even with the camera off, and OnVideoDeviceSelected also resets gain
    // and exposure for the new device.
    ChangeSelection(
        scanner, source, reporter,
        [&] {
            source.SetDeviceIndex(index);
            OnVideoDeviceSelected(scanner, source);
        },
        true);
}

void ChangeVideoSize(Scanner& scanner, VideoSource& source, Reporter& reporter, int32_t index)
{
    ChangeSelection(scanner, source, reporter, [&] { source.SetSizeIndex(index); }, false);
    // The shown selection is read back from the source afterwards rather than copied from index.
    scanner.video.controls.SizeSelected = source.SizeIndex();
}

void ChangeVideoInput(Scanner& scanner, VideoSource& source, Reporter& reporter, int32_t index)
{
    ChangeSelection(scanner, source, reporter, [&] { source.SetInputIndex(index); }, false);
    scanner.video.controls.InputSelected = source.InputIndex();
}

void OnVideoDeviceSelected(Scanner& scanner, VideoSource& source)
{
    VideoState& video = scanner.video;
    VideoControls& c = video.controls;
    // AdjustmentsReady is false while the sliders and source settings change, and becomes true
    // again at the end.
    video.AdjustmentsReady = false;
    ListVideoDevices(scanner, source);

    const ControlRange gain = source.GainRange();
    c.Gain.enabled = gain.available;
    if (gain.available) {
        // Gain starts in manual mode at 48 whenever the device offers a gain range.
        constexpr int32_t kStartGain = 48;
        c.Gain.min = gain.min;
        c.Gain.max = gain.max;
        source.SetGain(ControlMode::Manual, kStartGain);
        c.Gain.label = "Gain " + std::to_string(kStartGain);
        c.Gain.position = kStartGain;
    }
    const ControlRange exposure = source.ExposureRange();
    c.Exposure.enabled = exposure.available;
    if (exposure.available) {
        c.Exposure.min = exposure.min;
        c.Exposure.max = exposure.max;
        // Exposure goes to automatic mode with the stored value; then the value the source reports
        // is stored back and shown.
        source.SetExposure(ControlMode::Automatic, video.CameraExposure);
        video.CameraExposure = source.Exposure();
        c.Exposure.position = video.CameraExposure;
        c.Exposure.label = "Exposure " + std::to_string(video.CameraExposure);
    }
    video.AdjustmentsReady = true;
}

void OnVideoDeviceEvent(Scanner& scanner, VideoSource& source, Reporter& reporter, DeviceEventKind kind,
                        const std::string& device)
{
    // Arrival and Removal are always announced and relisted; Lost with the camera off returns
    // without relisting.
    switch (kind) {
    case DeviceEventKind::Arrival:
        reporter.Tell(MessageKind::Information, device + " Found");
        break;
    case DeviceEventKind::Removal:
        reporter.Tell(MessageKind::Warning, device + " Lost");
        break;
    case DeviceEventKind::Lost:
        if (!scanner.video.VideoLive)
            return;
        // A running scan's session tells it in its own words (ScanSession::OnDeviceEvent).
        if (!scanner.acquire.ScanSessionActive || scanner.acquire.PlayerActive)
            reporter.Tell(MessageKind::Warning, "Video Device Lost");
        break;
    }
    ListVideoDevices(scanner, source);
}

void OnVideoFrameProgress(Scanner& scanner, VideoSource& source, Reporter& reporter, int64_t number)
{
    VideoControls& c = scanner.video.controls;
    const std::string frame = "Frame " + std::to_string(number);
    const std::string rate = "Frame Rate " + FrameRateText(source.FrameRate());
    // The player takes precedence over the camera labels. While recording, the frame count and
    // dropped frames go to the status fields instead of the camera frame label, which keeps its
    // last value.
    if (scanner.acquire.PlayerActive) {
        c.PlayerFrameLabel = frame;
        c.PlayerFrameRateLabel = rate;
    } else if (scanner.video.VideoLive) {
        c.CameraFrameRateLabel = rate;
        if (scanner.recording.RecordingInProgress) {
            reporter.ShowStatus(StatusField::AppStatus,
                                "Recording Video:  Frame Count " + std::to_string(number) + "  Dropped Frames " +
                                    std::to_string(source.DroppedFrames()));
            reporter.ShowStatus(StatusField::AppMessage, " Press Stop to Complete Recording");
        } else {
            c.CameraFrameLabel = frame;
        }
    }
}

void HandleVideoLog(Scanner& scanner, Reporter& reporter, LogSeverity severity, const std::string& message)
{
    // Info lines and muted logs change nothing. Any other severity sets VideoErrorLogged, which
    // StartCamera and OpenPlayerFile read after calling the source to decide that the start
    // failed.
    if (severity == LogSeverity::Info || scanner.video.LogMuted)
        return;
    scanner.video.VideoErrorLogged = true;
    const std::string text = std::string(SeverityText(severity)) + " " + message;
    reporter.ShowStatus(StatusField::AppStatus, " ");
    reporter.ShowStatus(StatusField::AppMessage, text);
    reporter.Tell(MessageKind::Information, text);
}

} // namespace orvan
