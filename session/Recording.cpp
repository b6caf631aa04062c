/*
 * Runs camera recording from the GUI through the VideoSource. SetRecordingFileName prepares the
 * preallocated file and registers a name, PressRecord starts or stops a recording, and
 * OnRecordingEvent follows the source's events to the end. RecordingState carries the shared
 * flags: RecordingActive from start to finish, RecordingInProgress while writing, and
 * RecordingAborted from a declined start until its Completed event. With a preallocated file,
 * Completed is followed by a copy phase, and only PreallocCopyCompleted finishes the recording and
 * restarts the camera.
 */
#include "session/Recording.h"

#include <filesystem>
#include <system_error>

#include "session/CameraControl.h"

namespace fs = std::filesystem;

namespace orvan {

namespace {

constexpr const char* kNoCameraVideo = "No Video is Currently Being Captured from Camera. Press Video On Button";

// Shared guard for both buttons: without live camera video the user gets a warning and nothing
// else happens.
bool CameraRunsOrWarn(const Scanner& scanner, Reporter& reporter)
{
    if (scanner.video.VideoLive)
        return true;
    reporter.Tell(MessageKind::Warning, kNoCameraVideo);
    return false;
}

// Back to ("Record", false), the pair that ReadyToStart replaces with ("Stop", true) when writing
// begins.
void ResetRecordButton(RecordingState& recording) { recording.RecordButton = {"Record", false}; }

// The end of every recording: the camera starts again with the normal frame delivery.
void FinishRecording(Scanner& scanner, VideoSource& source)
{
    ResetRecordButton(scanner.recording);
    scanner.recording.RecordingActive = false;
    // VideoLive is cleared here, and the callers then call StartCamera.
    source.SetFrameGrabber(FrameGrabberMode::BothStreams);
    scanner.video.VideoLive = false;
}

// A file name is usable when its folder exists and it names no folder.
bool UsableRecordingName(const std::string& path)
{
    // An empty name is refused. A bare name such as "clip.avi" is checked against the current
    // folder ".".
    if (path.empty())
        return false;
    std::error_code error;
    const fs::path p(path);
    // A name that is an existing folder is refused, even though its parent exists.
    if (fs::is_directory(p, error))
        return false;
    const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
    return fs::is_directory(folder, error);
}

void StartRecordingWith(Scanner& scanner, VideoSource& source, Reporter& reporter, FrameGrabberMode grabber)
{
    RecordingState& recording = scanner.recording;
    reporter.ShowStatus(StatusField::AppStatus, "Please Standby...Graph Being Built");
    // Burst stays off during the recording. It comes back on when StartRecording fails here or
    // when an aborted recording completes.
    source.SetBurst(false);
    RecordingOptions options;
    options.file = recording.RecordingFile;
    options.grabber = grabber;
    options.codec = recording.Codec;
    options.use_prealloc = recording.UsePreallocFile;
    if (recording.UsePreallocFile)
        options.prealloc_file = PreallocFilePath(scanner.acquire.DataFolder);
    // RecordingActive is set before the call and cleared again when the start fails.
    recording.RecordingActive = true;
    if (!source.StartRecording(options)) {
        recording.RecordingActive = false;
        source.SetBurst(true);
    }
}

} // namespace

// Plain concatenation, so dataFolder is expected to end with a separator; "/data/" gives
// "/data/video/raf".
std::string VideoFolder(const std::string& dataFolder) { return dataFolder + "video"; }
std::string PreallocFilePath(const std::string& dataFolder) { return dataFolder + "video/raf"; }
std::string DefaultRecordingPath(const std::string& dataFolder) { return dataFolder + "video/NoNameVideo.avi"; }

void SetRecordingFileName(Scanner& scanner, VideoSource& source, Reporter& reporter, const ChooseFile& chooseFile)
{
    RecordingState& recording = scanner.recording;
    // Does nothing while a recording runs or when no camera video is live.
    if (!CameraRunsOrWarn(scanner, reporter) || recording.RecordingActive)
        return;
    std::error_code error;
    const std::string prealloc = PreallocFilePath(scanner.acquire.DataFolder);
    // An existing preallocated file is reused without asking. Otherwise the user chooses between
    // creating one of PreallocSize_bytes and recording without it.
    if (fs::exists(prealloc, error)) {
        recording.UsePreallocFile = true;
    } else if (reporter.Ask(MessageKind::Confirmation,
                            "File Allocation of 512 Mb Required in order to Ensure Recording Integrity.",
                            MessageButtons::YesNo) == MessageAnswer::Yes) {
        // The video folder is created first because the preallocated file lives in it; errors are
        // not checked here.
        fs::create_directories(VideoFolder(scanner.acquire.DataFolder), error);
        // UsePreallocFile follows the create's result, so a failed creation records without a
        // preallocated file.
        recording.UsePreallocFile = source.CreatePreallocFile(prealloc, recording.PreallocSize_bytes);
    } else {
        recording.UsePreallocFile = false;
    }

    // A missing chooser counts as cancelled, and cancelling leaves any earlier registration as it
    // was.
    const std::optional<std::string> chosen = chooseFile ? chooseFile() : std::nullopt;
    if (!chosen)
        return;
    // An unusable name clears an earlier registration, so Record falls back to asking about the
    // default path.
    if (!UsableRecordingName(*chosen)) {
        reporter.Tell(MessageKind::Warning, "Unable to Save Path and File Name");
        recording.RecordNameRegistered = false;
        return;
    }
    recording.RecordingFile = *chosen;
    reporter.ShowStatus(StatusField::AppStatus, "Video File Path and Name Registered");
    reporter.Tell(MessageKind::Information, "Video File Path and Name Registered. Press Record to Start Recording");
    recording.RecordNameRegistered = true;
}

void PressRecord(Scanner& scanner, VideoSource& source, Reporter& reporter)
{
    RecordingState& recording = scanner.recording;
    // A press during a recording only asks the source to stop; the flags change later in
    // OnRecordingEvent.
    if (recording.RecordingActive) {
        source.StopRecording();
        return;
    }
    if (!CameraRunsOrWarn(scanner, reporter))
        return;
    if (recording.RecordNameRegistered) {
        FrameGrabberMode grabber = FrameGrabberMode::Disabled;
        // When deinterlacing is checked or adjustments are included, frames still go through the
        // grabber (BothStreams) and the log is muted until the recording ends. Otherwise the
        // grabber is disabled.
        if (scanner.video.controls.CameraDeinterlaceChecked || recording.IncludeAdjustments) {
            grabber = FrameGrabberMode::BothStreams;
            scanner.video.LogMuted = true;
        }
        StartRecordingWith(scanner, source, reporter, grabber);
        return;
    }
    // Without a registered name the user must agree to the default file, and the recording then
    // runs with the grabber disabled whatever the check boxes say.
    if (reporter.Ask(MessageKind::Confirmation,
                     "Video Save Path Not Registered. Proceed with Recording? File will be Stored in Application "
                     "Folder",
                     MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    std::error_code error;
    fs::create_directories(VideoFolder(scanner.acquire.DataFolder), error);
    recording.RecordingFile = DefaultRecordingPath(scanner.acquire.DataFolder);
    StartRecordingWith(scanner, source, reporter, FrameGrabberMode::Disabled);
}

void OnRecordingEvent(Scanner& scanner, VideoSource& source, Reporter& reporter, RecordingEvent event, int percent)
{
    RecordingState& recording = scanner.recording;
    // The percent text is built once for the progress cases below.
    const std::string p = std::to_string(percent);
    switch (event) {
    case RecordingEvent::ReadyToStart:
        reporter.ShowStatus(StatusField::AppStatus, "Initialization Completed");
        // Declining marks the recording aborted and stops it. The Completed event that follows
        // then only restores burst and the log, and the camera keeps running.
        if (reporter.Ask(MessageKind::Confirmation, "Initialization Completed. Press Yes to Start Recording Now",
                         MessageButtons::YesNo) == MessageAnswer::Yes) {
            recording.RecordButton = {"Stop", true};
            source.BeginRecordingWrite();
        } else {
            recording.RecordingInProgress = false;
            recording.RecordingAborted = true;
            recording.RecordingActive = false;
            source.StopRecording();
            reporter.ShowStatus(StatusField::AppMessage, "Video Recording Aborted");
            ResetRecordButton(recording);
        }
        break;
    case RecordingEvent::Started:
        recording.RecordingInProgress = true;
        reporter.ShowStatus(StatusField::AppStatus, "Video Recording in Progress");
        break;
    case RecordingEvent::Paused:
        break;
    case RecordingEvent::Completed:
        if (recording.RecordingAborted) {
            reporter.ShowStatus(StatusField::AppMessage, "Video Recording Aborted");
            recording.RecordingAborted = false;
            recording.RecordingInProgress = false;
            // The camera keeps running: frames flow to the scan again and the log speaks again.
            scanner.video.LogMuted = false;
            source.SetBurst(true);
            break;
        }
        reporter.ShowStatus(StatusField::AppStatus, "Video Recording Completed");
        recording.RecordingInProgress = false;
        if (recording.UsePreallocFile)
            break; // the copy-completed event finishes the job
        // Without a preallocated file, Completed ends the recording at once, unmutes the log and
        // restarts the camera.
        FinishRecording(scanner, source);
        scanner.video.LogMuted = false;
        StartCamera(scanner, source, reporter);
        break;
    // Only warns; no flag changes here.
    case RecordingEvent::DiskFull:
        reporter.Tell(MessageKind::Warning, "Disk Capacity Depleted. Recording Stopped");
        break;
    case RecordingEvent::PreallocCopyStarted:
        reporter.ReportProgress("", "Video Data Verification Started", 0);
        reporter.BeginProgress();
        reporter.ShowStatus(StatusField::AppStatus, " Verifying Video Data Started");
        break;
    case RecordingEvent::PreallocCopyProgress:
        reporter.ReportProgress("", "Data Verification in Progress, " + p + "% Completed", percent);
        reporter.ShowStatus(StatusField::AppStatus, " Data Verification in Progress, " + p + "% Completed");
        break;
    case RecordingEvent::PreallocCopyCompleted:
        reporter.ReportProgress("", "Verifying Video Data Completed", 100);
        reporter.ShowStatus(StatusField::AppStatus, "Verifying Video Data Completed");
        // FinishRecording runs only for a preallocated recording, but the log is unmuted and the
        // camera started in every case.
        if (recording.UsePreallocFile)
            FinishRecording(scanner, source);
        scanner.video.LogMuted = false;
        StartCamera(scanner, source, reporter);
        break;
    case RecordingEvent::PreallocCreateStarted:
        reporter.ReportProgress("", "Resource Allocation in Progress ", 0);
        reporter.BeginProgress();
        reporter.ShowStatus(StatusField::AppStatus, "Resource Allocation in Progress");
        break;
    case RecordingEvent::PreallocCreateProgress: {
        const std::string text = "Resource Allocation in Progress, " + p + "% Completed";
        reporter.ReportProgress("", text, percent);
        reporter.ShowStatus(StatusField::AppStatus, text);
        break;
    }
    case RecordingEvent::PreallocCreateCompleted:
        reporter.ReportProgress("", "Resource Allocation Completed", 100);
        reporter.ShowStatus(StatusField::AppStatus, "Resource Allocation Completed");
        break;
    }
}

} // namespace orvan
