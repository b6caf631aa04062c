/*
 * Re-encodes the open video file to WMV, optionally between a start frame and a stop frame taken
 * from player positions. PressTranscode starts a transcode when none is running and stops one when
 * one is. Before starting, it checks that the player is open and that the frame range is valid or
 * confirmed by the user. StartTranscode closes the player, disables the frame grabber and asks the
 * source to re-encode. StopTranscode and the Completed event re-enable the grabber and reset the
 * button. All of this shares scanner.transcode, where TranscodeActive tells whether a re-encode is
 * running.
 */
#include "session/Transcode.h"

#include <exception>
#include <filesystem>

#include "session/Playback.h"

namespace fs = std::filesystem;

namespace orvan {

namespace {

bool HasWmvExtension(const fs::path& path)
{
    std::string ext = path.extension().string();
    // ASCII-only lowering, so ".WMV" and ".Wmv" both match.
    for (char& ch : ext)
        ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    return ext == ".wmv";
}

void StartTranscode(Scanner& scanner, VideoSource& source, Reporter& reporter)
{
    TranscodeState& t = scanner.transcode;
    // The file name is read before ClosePlayerFile closes the player.
    const std::string file = source.PlayerFile();
    ClosePlayerFile(scanner, source);
    ReencodeOptions options;
    options.source = file;
    // With no target file chosen, the output goes beside the source.
    options.target = t.TargetFile.empty() ? TranscodeTargetPath(file) : t.TargetFile;
    options.start_frame = t.TranscodeStartFrame;
    options.stop_frame = t.TranscodeStopFrame;
    options.use_compressor = t.UseCodec;
    // The grabber stays disabled while encoding; StopTranscode and the Completed event set it to
    // their own modes again.
    source.SetFrameGrabber(FrameGrabberMode::Disabled);
    // On failure the player is already closed and TranscodeActive stays false.
    if (!source.StartReencode(options)) {
        reporter.Tell(MessageKind::Error, "Video Transcoding Failed");
        return;
    }
    t.TranscodeActive = true;
    // The enabled "Stop" label means the next press reaches StopTranscode.
    t.TranscodeButton = {"Stop", true};
}

} // namespace

std::string TranscodeTargetPath(const std::string& source)
{
    const fs::path path(source);
    fs::path target = path;
    // "scan.wmv" becomes "scan transcoded.wmv", so the source is not overwritten; "scan.avi"
    // becomes "scan.wmv".
    if (HasWmvExtension(path))
        target.replace_filename(path.stem().string() + " transcoded.wmv");
    else
        target.replace_extension(".wmv");
    return target.string();
}

void ResetTranscodeFrames(Scanner& scanner)
{
    TranscodeState& t = scanner.transcode;
    t.TranscodeStartFrame = 0;
    t.StartFrameSet = false;
    t.StartFrameCaption = "Start Frame";
    // These are the values StartTranscode passes when the frames are left unset.
    t.TranscodeStopFrame = -1;
    t.StopFrameSet = false;
    t.StopFrameCaption = "Stop Frame";
    t.Progress = 0;
}

void SetTranscodeStartFrame(Scanner& scanner, int32_t position)
{
    // Without an open player the position means nothing and is ignored.
    if (!scanner.acquire.PlayerActive)
        return;
    TranscodeState& t = scanner.transcode;
    t.TranscodeStartFrame = position;
    t.StartFrameSet = true;
    t.StartFrameCaption = "Start Frame:" + std::to_string(position);
}

void SetTranscodeStopFrame(Scanner& scanner, int32_t position)
{
    if (!scanner.acquire.PlayerActive)
        return;
    TranscodeState& t = scanner.transcode;
    t.TranscodeStopFrame = position;
    t.StopFrameSet = true;
    t.StopFrameCaption = "Stop Frame:" + std::to_string(position);
}

bool PressTranscodeSettings(Scanner& scanner, Reporter& reporter)
{
    // True only while the player is stopped, letting the caller open the compressor list.
    if (scanner.acquire.PlayerActive) {
        reporter.Tell(MessageKind::Information, "Compressor Settings List Requires that Video Player is Stopped");
        return false;
    }
    return true;
}

void StopTranscode(Scanner& scanner, VideoSource& source)
{
    TranscodeState& t = scanner.transcode;
    // Cleared even when nothing is running, so a logged video error forces at most one stop.
    scanner.video.VideoErrorLogged = false;
    if (!t.TranscodeActive)
        return;
    source.StopReencode();
    source.SetFrameGrabber(FrameGrabberMode::CaptureStream);
    t.TranscodeButton = {"Transcoding Completed", false};
    t.TranscodeActive = false;
}

void PressTranscode(Scanner& scanner, VideoSource& source, Reporter& reporter)
{
    TranscodeState& t = scanner.transcode;
    try {
        // After this stop TranscodeActive is false, so the press continues to the checks below.
        if (scanner.video.VideoErrorLogged)
            StopTranscode(scanner, source);
        // A running transcode has closed the player: "Stop" must work without an open file.
        if (t.TranscodeActive) {
            StopTranscode(scanner, source);
            return;
        }
        if (!scanner.acquire.PlayerActive) {
            reporter.Tell(MessageKind::Information, "Transcoding Video Requires Video Player. Open Video File First");
            return;
        }
        // Start 100 with stop 50, or equal frames, only warns. If only one frame is set, the flow
        // goes on to the confirmation question.
        if (t.StartFrameSet && t.StopFrameSet) {
            if (t.TranscodeStartFrame < t.TranscodeStopFrame) {
                reporter.Tell(MessageKind::Information, "Video Preview will Not be Available During Transcode Process");
                StartTranscode(scanner, source, reporter);
            } else {
                reporter.Tell(MessageKind::Warning, "Start Frame Or Stop Frame Not Set Correctly");
            }
            return;
        }
        if (reporter.Ask(MessageKind::Confirmation, "Start/Stop Frames Not Set. Transcode Entire Video?",
                         MessageButtons::YesNo) == MessageAnswer::Yes) {
            reporter.Tell(MessageKind::Information, "Video Preview wiil Not be Availble During Transcode Process");
            StartTranscode(scanner, source, reporter);
        }
    } catch (const std::exception&) {
        StopTranscode(scanner, source);
        reporter.Tell(MessageKind::Error, "Video Transcoding Failed");
    }
}

void OnTranscodeEvent(Scanner& scanner, VideoSource& source, Reporter& reporter, TranscodeEvent event, int percent)
{
    TranscodeState& t = scanner.transcode;
    switch (event) {
    case TranscodeEvent::Started:
        reporter.ShowStatus(StatusField::AppStatus, "Video Transcoding Started");
        t.Progress = 0;
        break;
    case TranscodeEvent::Progress:
        reporter.ShowStatus(StatusField::AppStatus,
                            " Video Transcoding in Progress " + std::to_string(percent) + "% Completed");
        t.Progress = percent;
        break;
    case TranscodeEvent::Completed:
        // Completion sets BothStreams, not the CaptureStream that StopTranscode sets.
        source.SetFrameGrabber(FrameGrabberMode::BothStreams);
        reporter.ShowStatus(StatusField::AppStatus, "Video Transcoding Completed");
        t.Progress = 100;
        // The pauses keep "Transcoding Completed" visible before the button returns to a disabled
        // "Transcode".
        reporter.Pause(500);
        t.TranscodeButton = {"Transcoding Completed", false};
        reporter.Pause(1200);
        t.TranscodeButton = {"Transcode", false};
        // The transcode counts as active until both pauses are over.
        t.TranscodeActive = false;
        break;
    }
}

} // namespace orvan
