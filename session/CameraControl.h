#pragma once
// Camera set-up and video start: device, size and input lists, starting and stopping the
// camera, the frame-size set-up shared with the player, device events, frame progress texts and
// the capture log.

#include <cstdint>
#include <string>

#include "acquire/VideoEvents.h"
#include "acquire/VideoSource.h"
#include "core/Reporter.h"
#include "session/Scanner.h"

namespace orvan {

enum class VideoSourceKind { Camera, File };

// Lowest frame size that works, and the size below which the histogram is off.
inline constexpr VideoSize kMinFrameSize{320, 240};
inline constexpr VideoSize kFullFrameSize{640, 480};

// Fills the device, size and input lists and their selections from the source.
void ListVideoDevices(Scanner& scanner, VideoSource& source);

// "Video On" / "Video Off": closes an open file first, then starts or stops the camera (asking
// first while a scan session runs).
void PressVideoButton(Scanner& scanner, VideoSource& source, Reporter& reporter);
// Starts the camera; false when it did not start (the reason has been shown).
bool StartCamera(Scanner& scanner, VideoSource& source, Reporter& reporter);
void StopCamera(Scanner& scanner, VideoSource& source, Reporter& reporter);

// Takes the frame size from the running source, checks its limits and re-allocates the scan
// grid. False when the size is refused: the source has then been stopped and the previous frame
// size kept.
bool PrepareFrameSize(Scanner& scanner, VideoSource& source, Reporter& reporter, VideoSourceKind kind);

// Set-up after the player's file has been chosen: opens it and configures delivery.
bool OpenPlayerFile(Scanner& scanner, VideoSource& source, Reporter& reporter, const std::string& path);

// Device, size or input picked from the lists (0-based index). A running camera restarts.
void ChangeVideoDevice(Scanner& scanner, VideoSource& source, Reporter& reporter, int32_t index);
void ChangeVideoSize(Scanner& scanner, VideoSource& source, Reporter& reporter, int32_t index);
void ChangeVideoInput(Scanner& scanner, VideoSource& source, Reporter& reporter, int32_t index);

// A device has been selected: gain and exposure sliders from the device's ranges.
void OnVideoDeviceSelected(Scanner& scanner, VideoSource& source);
void OnVideoDeviceEvent(Scanner& scanner, VideoSource& source, Reporter& reporter, DeviceEventKind kind,
                        const std::string& device);

// Frame counter and rate texts for every frame the source shows.
void OnVideoFrameProgress(Scanner& scanner, VideoSource& source, Reporter& reporter, int64_t number);

// A capture log line: anything but INFO is shown once (unless muted) and marks the start failed.
void HandleVideoLog(Scanner& scanner, Reporter& reporter, LogSeverity severity, const std::string& message);

// The frame rate as the labels show it: general format, 4 significant digits ("25", "29.97").
std::string FrameRateText(double rate);

} // namespace orvan
