/*
 * Drives the video file player from the GUI's buttons, keeping the Scanner's player flags and the
 * control captions in step with the VideoSource calls. Opening a file first stops the camera and
 * closes any open file. Closing turns burst off, frees the angle indicators, raises VideoStopped
 * and hides the configure and adjust controls. Open, Play, the position slider and Stop do nothing
 * while a recording runs.
 */
#include "session/Playback.h"

#include <filesystem>

#include "session/AngleIndicators.h"
#include "session/CameraControl.h"

namespace orvan {

void OpenVideoFile(Scanner& scanner, VideoSource& source, Reporter& reporter, const std::string& path)
{
    if (scanner.recording.RecordingActive)
        return;
    if (scanner.video.VideoLive)
        StopCamera(scanner, source, reporter);
    if (scanner.acquire.PlayerActive)
        ClosePlayerFile(scanner, source);
    // The caption gets the file name before the open is tried and falls back to the plain main
    // caption when OpenPlayerFile fails. For example, ".../clips/a.wmv" appends two spaces and
    // "a.wmv".
    scanner.video.controls.WindowCaption =
        std::string(kMainCaption) + "  " + std::filesystem::path(path).filename().string();
    if (!OpenPlayerFile(scanner, source, reporter, path))
        scanner.video.controls.WindowCaption = kMainCaption;
}

void ClosePlayerFile(Scanner& scanner, VideoSource& source)
{
    VideoState& video = scanner.video;
    // Returns early when no file is open, so a second call raises no second VideoStopped.
    if (!scanner.acquire.PlayerActive)
        return;
    source.SetBurst(false);
    scanner.acquire.PlayerActive = false;
    source.ClosePlayer();
    FreeAngleIndicators(scanner);
    scanner.events.Raise(SessionEvent::VideoStopped);
    video.controls.WindowCaption = kMainCaption;
    video.controls.ConfigureTabVisible = false;
    video.controls.AdjustGroupVisible = false;
    video.controls.HistogramChecked = false;
}

void TogglePlayerPause(Scanner& scanner, VideoSource& source, Reporter& reporter)
{
    VideoState& video = scanner.video;
    // Flips between playing and paused. Burst is on only while playing, and the button shows the
    // action the next press takes.
    if (video.PlayerPaused) {
        video.PlayerPaused = false;
        source.PlayerPlay();
        source.SetBurst(true);
        video.controls.PlayButtonCaption = "Pause";
        reporter.ShowStatus(StatusField::AppStatus, "Video Playing");
    } else {
        video.PlayerPaused = true;
        source.SetBurst(false);
        source.PlayerPause();
        video.controls.PlayButtonCaption = "Play";
        reporter.ShowStatus(StatusField::AppStatus, "Player Paused");
    }
}

void PressPlay(Scanner& scanner, VideoSource& source, Reporter& reporter)
{
    if (scanner.acquire.PlayerActive && !scanner.recording.RecordingActive)
        TogglePlayerPause(scanner, source, reporter);
}

void PlayerPositionFocused(Scanner& scanner, VideoSource& source, Reporter& reporter)
{
    // Gaining the focus only ever pauses; unlike PressPlay, it never resumes a paused player.
    if (scanner.acquire.PlayerActive && !scanner.video.PlayerPaused && !scanner.recording.RecordingActive)
        TogglePlayerPause(scanner, source, reporter);
}

void PressPlayerStop(Scanner& scanner, VideoSource& source, Reporter& reporter)
{
    if (scanner.recording.RecordingActive || !scanner.acquire.PlayerActive)
        return;
    // Without a running scan session the file closes at once. With one, only Yes closes it; No and
    // Cancel leave it open.
    if (!scanner.acquire.ScanSessionActive) {
        ClosePlayerFile(scanner, source);
        return;
    }
    if (reporter.Ask(MessageKind::Confirmation, "Scan Session In Progress. Close Anyway?",
                     MessageButtons::YesNoCancel) == MessageAnswer::Yes) {
        ClosePlayerFile(scanner, source);
    }
}

void ToggleSlowPlayback(Scanner& scanner, VideoSource& source)
{
    VideoState& video = scanner.video;
    video.SlowPlayback = !video.SlowPlayback;
    // Speed 0.1 is the "Slow" state, and the button then offers "Normal".
    source.SetPlaybackSpeed(video.SlowPlayback ? 0.1 : 1.0);
    video.controls.SlowButtonCaption = video.SlowPlayback ? "Normal" : "Slow";
}

void OnPlayerEndOfStream(Scanner& scanner, VideoSource& source)
{
    // At the end of the stream, SteppingStopped is raised and burst is switched back on.
    scanner.events.Raise(SessionEvent::SteppingStopped);
    source.SetBurst(true);
}

} // namespace orvan
